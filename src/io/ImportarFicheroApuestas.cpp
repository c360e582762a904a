// The bet-file importer: the file's bytes go through the engine's reader and
// each of its answers becomes the text the player reads.
#include "io/ImportarFicheroApuestas.h"

#include "core/LiberarMemoria.h"
#include "core/VaciarConAvance.h"
#include "io/LectorApuestas.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>

using namespace Qt::StringLiterals;

namespace zephalin {

namespace {

class Textos {
public:
    explicit Textos(const TraductorMensajes& t) : traducir_(t) {}
    QString operator()(const char* defecto, const char* clave) const { return TextoTraducido(traducir_, defecto, clave); }

private:
    const TraductorMensajes& traducir_;
};

// "ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO (description detail)".
// A failure found in a line has no description; one raised by the file or the
// memory has no detail.
QString CajaError(const Textos& tx, const QString& descripcion, const QString& detalle)
{
    return tx("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO", "FPRINCIPAL0014") + u" ("_s
           + descripcion + u' ' + detalle + u')';
}

constexpr char SIN_MEMORIA_IMPORTAR[] = "No hay memoria suficiente para importar el fichero";

ResultadoImportacion Error(const QString& texto)
{
    return {ResultadoImportacion::Tipo::Error, 0, texto};
}

// Bytes read from the file between two yields, each piece counted (the
// reader's first pass) right after it is read, while it is still close to
// the processor: the first touch of each page of the new buffer costs as
// much as the copy, about 3 ms a megabyte, and the count about a tenth of
// that.
constexpr qint64 BYTES_ENTRE_CESIONES_FICHERO = qint64{512} << 10;

enum class Leido { Bien, Fallo, Detenido };

// The whole file into `bytes`, a stretch at a time so a file of hundreds of
// MB keeps the screen live, its lines counted as they come: the host hears
// how many so far (Avance(lines, 0)). A file that grew since it was opened
// is read to its end all the same.
Leido LeerFichero(QFile& f, QByteArray& bytes, ContadorLineasApuestas& lineas, Anfitrion* anfitrion)
{
    const qint64 tamano = std::max<qint64>(f.size(), 0);
    bytes = QByteArray(tamano, Qt::Uninitialized);
    qint64 leidos = 0;
    while (leidos < tamano) {
        char* destino = bytes.data() + leidos;
        const qint64 n = f.read(destino, std::min(BYTES_ENTRE_CESIONES_FICHERO, tamano - leidos));
        if (n < 0) return Leido::Fallo;
        if (n == 0) break; // shorter now than when it was opened
        lineas.Contar(std::string_view(destino, static_cast<std::size_t>(n)));
        leidos += n;
        SumarTrabajo(2 * n); // read, and scanned
        // After the last piece too, in a file of more than one: the reading
        // of the bets that follows starts a stretch of its own.
        if (anfitrion && (leidos < tamano || leidos > BYTES_ENTRE_CESIONES_FICHERO)) {
            anfitrion->Avance(lineas.LineasTerminadas(), 0);
            if (anfitrion->Ceder()) return Leido::Detenido;
        }
    }
    bytes.truncate(leidos);
    const QByteArray resto = f.readAll();
    lineas.Contar(std::string_view(resto.constData(), static_cast<std::size_t>(resto.size())));
    SumarTrabajo(2 * resto.size());
    bytes += resto;
    return f.error() == QFileDevice::NoError ? Leido::Bien : Leido::Fallo;
}

// The file's bytes given back behind the reader (LeerApuestas): the whole
// pages before the line it reads next, once a stretch of them lies there,
// so the buffer, as large as the file, leaves as the bets are read and not
// in a phase of its own at the end. A byte given back counts as an eighth of
// one read (core/LiberarMemoria.h).
class DevolucionFichero {
public:
    explicit DevolucionFichero(const QByteArray& bytes) : bytes_(bytes) {}

    int64_t operator()(std::size_t hasta)
    {
        const PaginasInteriores p = PaginasDentro(bytes_.constData(), hasta);
        const std::uintptr_t desde = std::max(p.inicio, devueltas_);
        if (p.fin < desde + BYTES_ENTRE_CESIONES_LIBERAR) return 0;
        DevolverPaginas(desde, p.fin);
        devueltas_ = p.fin;
        return static_cast<int64_t>(p.fin - desde) / LIBERADOS_POR_BYTE_LEIDO;
    }
    // The bytes from the first one not given back to the end.
    std::size_t Resto() const
    {
        const auto inicio = reinterpret_cast<std::uintptr_t>(bytes_.constData());
        const std::size_t hechos = devueltas_ > inicio ? static_cast<std::size_t>(devueltas_ - inicio) : 0;
        return static_cast<std::size_t>(bytes_.size()) - hechos;
    }

private:
    const QByteArray& bytes_;
    std::uintptr_t devueltas_ = 0; // the end of the pages given back
};

ResultadoImportacion Traducir(const ResultadoLectura& r, int K, int V, const Textos& tx, IntervaloReintegros extras)
{
    using T = ResultadoImportacion::Tipo;
    const QString n = QString::number(r.apuesta);
    switch (r.fallo) {
    case FalloLectura::Ninguno:
        return {T::Correcto, r.apuestas, {}};
    case FalloLectura::Detenido:
        return {T::Detenido, 0, {}};
    case FalloLectura::DemasiadasLineas:
        return {T::Aviso, 0,
                tx("SOLO SE PUEDEN IMPORTAR ", "FPRINCIPAL0013") + QString::number(MAX_LINEAS_FICHERO_APUESTAS)
                    + tx(" APUESTAS", "FPRINCIPAL0981")};
    case FalloLectura::CeroApuestas:
        return {T::Aviso, 0,
                tx("AVISO: Se han importado 0 apuestas.", "FPRINCIPAL0029") + u'\n'
                    + tx("El fichero ha de estar en formato: 01020304nn ... o 01,02,03,04,nn, ... o "
                         "01 02 03 04 nn ... o 01-02-03-04-nn- ...",
                         "FPRINCIPAL0030")
                    + u'\n' + tx("Tipo de Loto seleccionada", "FPRINCIPAL0031") + u" (K="_s + QString::number(K)
                    + u")."_s};
    case FalloLectura::MenosCampos:
        return Error(CajaError(tx, {},
                               tx("Ha elegido K=", "FPRINCIPAL0081") + QString::number(K)
                                   + tx(") y hay apuestas con ", "FPRINCIPAL0082") + QString::number(r.campos)
                                   + tx(" números (Apuesta ", "FPRINCIPAL0083") + n + u')'));
    case FalloLectura::FueraIntervalo:
        return Error(CajaError(tx, {},
                               tx("Apuestas con números fuera del intervalo 1-", "FPRINCIPAL0085")
                                   + QString::number(V) + tx(" (Apuesta ", "FPRINCIPAL0086") + n + u')'));
    case FalloLectura::NoAscendente:
        return Error(CajaError(
            tx, {}, tx("Apuestas con números no en orden ascendente (Apuesta ", "FPRINCIPAL0084") + n + u')'));
    case FalloLectura::SinReintegros:
        return Error(CajaError(tx, {},
                               u"Ha elegido la opción de Cargar Reintegros y el fichero no tiene reintegros en "
                               u"sus apuestas (Apuesta "_s
                                   + n + u')'));
    case FalloLectura::ReintegroFuera:
        return Error(CajaError(tx, {},
                               tx("Apuestas con reintegros fuera del intervalo ", "FPRINCIPAL1017")
                                   + QString::number(extras.minimo) + u'-' + QString::number(extras.maximo)
                                   + tx(" (Apuesta ", "FPRINCIPAL0086") + n + u')'));
    case FalloLectura::NoEsNumero:
        return Error(CajaError(tx,
                               tx("Hay un dato que no es un número", "FPRINCIPAL1282") + tx(" (Apuesta ", "FPRINCIPAL0086")
                                   + n + u')',
                               {}));
    case FalloLectura::SinLineas:
        return Error(CajaError(tx, tx("El fichero está vacío", "FPRINCIPAL1283"), {}));
    case FalloLectura::SinMemoria:
        return Error(CajaError(tx, tx(SIN_MEMORIA_IMPORTAR, "FPRINCIPAL1284"), {}));
    case FalloLectura::ArgumentosNoValidos:
        return Error(CajaError(
            tx, tx("Tipo de apuesta no válido (K=%1, V=%2)", "FPRINCIPAL1285").arg(QString::number(K), QString::number(V)),
            {}));
    }
    return Error(CajaError(tx, tx("Error desconocido", "FPRINCIPAL1286"), {}));
}

} // namespace

QString TextoTraducido(const TraductorMensajes& traducir, const char* defecto, const char* clave)
{
    const QString d = QString::fromUtf8(defecto);
    return traducir ? traducir(d, QString::fromLatin1(clave)) : d;
}

QString TextoNoSeAbre(const TraductorMensajes& traducir, const QString& fichero)
{
    return TextoTraducido(traducir, "No se puede abrir el fichero %1", "FPRINCIPAL1287").arg(fichero);
}

QString TextoNoSeLee(const TraductorMensajes& traducir, const QString& fichero)
{
    return TextoTraducido(traducir, "No se puede leer el fichero %1", "FPRINCIPAL1288").arg(fichero);
}

ResultadoImportacion RespuestaLectura(const ResultadoLectura& r, int K, int V, const TraductorMensajes& traducir,
                                      IntervaloReintegros extras)
{
    return Traducir(r, K, V, Textos(traducir), extras);
}

ResultadoImportacion ErrorImportacion(const QString& descripcion, const TraductorMensajes& traducir)
{
    const Textos tx(traducir);
    return Error(tx("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO", "FPRINCIPAL0014") + u" ("_s + descripcion
                 + u')');
}

namespace {

ResultadoImportacion ImportarLeyendo(const QByteArray& bytes, MatrizApuestas& apuestas,
                                     std::vector<int32_t>& contadorNumeros, std::vector<uint8_t>* reintegros, int K,
                                     int V, bool comprobarOrden, int cargarReintegros, Anfitrion* anfitrion,
                                     const TraductorMensajes& traducir, IntervaloReintegros extras,
                                     const RecuentoLineas* contadas, const DevolverLeidos& devolver)
{
    const Textos tx(traducir);
    const bool conReintegros = cargarReintegros == 1 && reintegros != nullptr;
    ApuestasLeidas leidas;
    const ResultadoLectura r =
        LeerApuestas(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), K, V, comprobarOrden,
                     conReintegros, leidas, anfitrion, extras, contadas, devolver);
    ResultadoImportacion resultado = Traducir(r, K, V, tx, extras);
    if (resultado.Correcto()) {
        // The bets were read into tables of the importer's own: they take the
        // caller's place whole, so whatever looks at the caller's tables
        // meanwhile (a repaint during a yield) sees the old bets or the new
        // ones, never a part; the old ones go only then, out of the caller's
        // state, a stretch at a time (a second import of a huge file).
        std::swap(apuestas, leidas.apuestas);
        contadorNumeros.swap(leidas.contadorNumeros);
        if (conReintegros) reintegros->swap(leidas.reintegros);
    }
    // What the caller no longer holds (or, after a failure near the end of a
    // huge file, outputs as large as the bets read) goes a stretch at a time,
    // the box counting its bets.
    VaciarConAvance(anfitrion, LIBERACION_IMPORTACION, static_cast<int64_t>(leidas.apuestas.Filas()), leidas.reintegros,
                    leidas.apuestas);
    return resultado;
}

} // namespace

ResultadoImportacion ImportarBytesApuestas(const QByteArray& bytes, MatrizApuestas& apuestas,
                                           std::vector<int32_t>& contadorNumeros,
                                           std::vector<uint8_t>* reintegros, int K, int V,
                                           bool comprobarOrden, int cargarReintegros,
                                           Anfitrion* anfitrion, const TraductorMensajes& traducir,
                                           IntervaloReintegros extras, const RecuentoLineas* contadas)
{
    return ImportarLeyendo(bytes, apuestas, contadorNumeros, reintegros, K, V, comprobarOrden, cargarReintegros,
                           anfitrion, traducir, extras, contadas, {});
}

ResultadoImportacion ImportarFicheroApuestas(const QString& fichero, MatrizApuestas& apuestas,
                                             std::vector<int32_t>& contadorNumeros,
                                             std::vector<uint8_t>* reintegros, int K, int V,
                                             bool comprobarOrden, int cargarReintegros,
                                             Anfitrion* anfitrion, const TraductorMensajes& traducir,
                                             IntervaloReintegros extras)
{
    const Textos tx(traducir);
    QFile f(fichero);
    if (fichero.isEmpty() || !f.open(QIODevice::ReadOnly))
        return Error(CajaError(tx, TextoNoSeAbre(traducir, fichero), {}));
    QByteArray bytes;
    ContadorLineasApuestas lineas(K);
    Leido leido = Leido::Fallo;
    try {
        leido = LeerFichero(f, bytes, lineas, anfitrion);
    } catch (const std::bad_alloc&) {
        return Error(CajaError(tx, tx(SIN_MEMORIA_IMPORTAR, "FPRINCIPAL1284"), {}));
    }
    f.close();
    ResultadoImportacion r;
    const RecuentoLineas contadas = lineas.Recuento();
    DevolucionFichero devolucion(bytes);
    if (leido == Leido::Detenido) r = {ResultadoImportacion::Tipo::Detenido, 0, {}};
    else if (leido == Leido::Fallo) r = Error(CajaError(tx, TextoNoSeLee(traducir, fichero), {}));
    else {
        r = ImportarLeyendo(bytes, apuestas, contadorNumeros, reintegros, K, V, comprobarOrden, cargarReintegros,
                            anfitrion, traducir, extras, &contadas, std::ref(devolucion));
    }
    // What is left of the file's bytes (all of them when the reading stopped
    // early) goes a stretch at a time, the box counting the file's lines as
    // when it was read.
    const std::size_t resto = devolucion.Resto();
    if (resto > 0) {
        const int64_t lineasResto =
            static_cast<int64_t>(static_cast<__int128>(contadas.lineas) * static_cast<int64_t>(resto) / bytes.size());
        SoltarConAvance(anfitrion, LIBERACION_IMPORTACION, lineasResto,
                        bytes.constData() + (bytes.size() - static_cast<qsizetype>(resto)), resto);
    }
    bytes = QByteArray();
    return r;
}

} // namespace zephalin
