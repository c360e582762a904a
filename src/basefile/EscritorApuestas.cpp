// Bet-file writer. Lines are formatted into a byte buffer by hand (two
// digits, no locale, no stream state) and written in blocks through QSaveFile,
// so a failed or abandoned write never leaves a half-written file in place.
//
// The commit makes the whole file durable before it replaces the old one; on
// a file of gigabytes that alone would hold the caller for seconds. So the
// data is sent to the disk every BYTES_ENTRE_ASENTADOS while it is written,
// between the caller's yields, and the commit finds at most the last two
// stretches still to write. Dropping a file of gigabytes (the old file the commit
// replaces, or the new one after a stop) makes the system free its blocks,
// about a second for two gigabytes: the last reference to such a file is
// let go on a thread of its own, so the caller never waits for it.
//
// A disk that is slow or busy with another program's writing holds each of
// these waits (a stretch, the last sync, the replace) for up to a second:
// given a host, the writer waits for them on a thread of their own while
// the host keeps the window live (io/GuardarFichero.h, EsperarDisco).
#include "basefile/EscritorApuestas.h"

#include "core/AgruparDigitos.h"
#include "io/GuardarFichero.h"
#include "io/RazonSistema.h"
#include "lang/Idioma.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>
#endif
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

namespace zephalin {

namespace {

constexpr std::size_t BLOQUE_ESCRITURA = 1 << 16;
// Files smaller than this are freed at once, where they are dropped.
constexpr int64_t BYTES_SOLTAR_APARTE = int64_t{64} << 20;

#ifdef Q_OS_LINUX
// Closes `fd`, the last reference to a large file, on a thread of its own.
void SoltarAparte(int fd)
{
    if (fd < 0) return;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

// A reference to the file now at `ruta` when it is a large one, else -1:
// held across the commit, it keeps the replaced file's blocks until it is
// let go with SoltarAparte().
int RetenerSiGrande(const QString& ruta)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    struct stat datos {};
    if (fd >= 0 && (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode) || datos.st_size < BYTES_SOLTAR_APARTE)) {
        ::close(fd);
        return -1;
    }
    return fd;
}
#endif
#ifdef Q_OS_UNIX
// A save of several files holds every one open until all are written, and
// a process may hold only so many (1,024 by default on Linux): for the
// length of such a save the limit is raised by the number of its files, as
// far as the system lets it, and then put back.
class FicherosAbiertosPermitidos {
public:
    explicit FicherosAbiertosPermitidos(std::size_t ficheros)
    {
        if (ficheros == 0 || ::getrlimit(RLIMIT_NOFILE, &antes_) != 0 || antes_.rlim_cur == RLIM_INFINITY) return;
        struct rlimit nuevo = antes_;
        nuevo.rlim_cur += static_cast<rlim_t>(ficheros);
        if (antes_.rlim_max != RLIM_INFINITY) nuevo.rlim_cur = std::min(nuevo.rlim_cur, antes_.rlim_max);
        cambiado_ = nuevo.rlim_cur != antes_.rlim_cur && ::setrlimit(RLIMIT_NOFILE, &nuevo) == 0;
    }
    ~FicherosAbiertosPermitidos()
    {
        if (cambiado_) ::setrlimit(RLIMIT_NOFILE, &antes_);
    }
    FicherosAbiertosPermitidos(const FicherosAbiertosPermitidos&) = delete;
    FicherosAbiertosPermitidos& operator=(const FicherosAbiertosPermitidos&) = delete;

private:
    struct rlimit antes_ {};
    bool cambiado_ = false;
};
#else
struct FicherosAbiertosPermitidos {
    explicit FicherosAbiertosPermitidos(std::size_t) {}
};
#endif

constexpr char SEPARADORES_ESTRELLAS[NUMERO_SEPARADORES] = {'*', '+', '-', ','};

void DosCifras(std::string& d, int x)
{
    d.push_back(static_cast<char>('0' + (x / 10) % 10));
    d.push_back(static_cast<char>('0' + x % 10));
}

void Numero(std::string& d, int x)
{
    if (x >= 100) d.push_back(static_cast<char>('0' + (x / 100) % 10));
    if (x >= 10) d.push_back(static_cast<char>('0' + (x / 10) % 10));
    d.push_back(static_cast<char>('0' + x % 10));
}

} // namespace

void AnadirLineaApuesta(std::string& d, const uint8_t* numeros, int K, int reintegro, int formatoNumero,
                        int separacionEstrellas)
{
    if (formatoNumero < 0 || formatoNumero >= NUMERO_FORMATOS) formatoNumero = FORMATO_FIJO;
    if (separacionEstrellas < 0 || separacionEstrellas >= NUMERO_SEPARADORES) separacionEstrellas = 0;
    char entre = 0;
    switch (formatoNumero) {
    case FORMATO_BLANCOS:
    case FORMATO_SIN_CEROS: entre = ' '; break;
    case FORMATO_COMAS: entre = ','; break;
    case FORMATO_GUIONES: entre = '-'; break;
    default: break;
    }
    for (int i = 0; i < K; ++i) {
        if (i > 0 && entre) d.push_back(entre);
        if (formatoNumero == FORMATO_SIN_CEROS) Numero(d, numeros[i]);
        else DosCifras(d, numeros[i]);
    }
    if (reintegro >= 0) {
        const char sep = SEPARADORES_ESTRELLAS[separacionEstrellas];
        if (formatoNumero == FORMATO_FIJO) {
            if (sep == '*' || sep == '+') d.push_back(sep);
            DosCifras(d, reintegro);
        } else {
            d.push_back(entre == ' ' && sep == ',' ? ' ' : sep);
            Numero(d, reintegro);
        }
    }
    d.append("\r\n");
}

EscritorApuestas::EscritorApuestas(int K, int formatoNumero, int separacionEstrellas, const QString& idioma)
    : K_(K), formato_(formatoNumero), separador_(separacionEstrellas), idioma_(idioma)
{
}

EscritorApuestas::~EscritorApuestas() { Cancelar(); }

EscritorApuestas::Esperando::Esperando(EscritorApuestas& e, Anfitrion* anfitrion)
    : e_(e), antes_(e.espera_), detenibleAntes_(e.esperaDetenible_)
{
    if (!anfitrion) return;
    e.espera_ = anfitrion;
    e.esperaDetenible_ = true;
}

EscritorApuestas::Esperando::~Esperando()
{
    e_.espera_ = antes_;
    e_.esperaDetenible_ = detenibleAntes_;
}

void EscritorApuestas::CederAlEsperar(Anfitrion* anfitrion, bool detenible)
{
    espera_ = anfitrion;
    esperaDetenible_ = anfitrion && detenible;
}

bool EscritorApuestas::Abrir(const QString& ruta)
{
    Cancelar();
    error_.clear();
    lineas_ = escritos_ = enviados_ = enDisco_ = 0;
    detenido_ = false;
    fichero_ = std::make_unique<FicheroGuardado>(ruta, idioma_);
    if (const QString fallo = AbrirGuardado(*fichero_); !fallo.isEmpty()) {
        error_ = TextoNoSePuedeEscribir(fallo, idioma_);
        fichero_.reset();
        return false;
    }
    pendiente_.clear();
    pendiente_.reserve(BLOQUE_ESCRITURA + 64);
    return true;
}

bool EscritorApuestas::Vaciar()
{
    if (!fichero_) return false;
    if (pendiente_.empty()) return true;
    const auto escrito = fichero_->write(pendiente_.data(), static_cast<qint64>(pendiente_.size()));
    escritos_ += escrito > 0 ? escrito : 0;
    if (escrito != static_cast<qint64>(pendiente_.size()))
        return Fallar(DescribirFalloFichero(*fichero_));
    pendiente_.clear();
    return escritos_ - enviados_ < entreAsentados_ || Asentar();
}

bool EscritorApuestas::Fallar(const QString& descripcion)
{
    error_ = TextoNoSePuedeEscribir(descripcion, idioma_);
    Cancelar();
    return false;
}

bool EscritorApuestas::Asentar()
{
    if (!fichero_->Volcar()) return Fallar(DescribirFalloFichero(*fichero_));
#ifdef Q_OS_LINUX
    // The stretch sent last time is waited for (the disk has mostly written
    // it meanwhile) and this one is sent without waiting: the disk writes
    // while the next lines are made, and at most two stretches are ever
    // left for the commit. A file system that cannot do this is synced.
    const int64_t enDisco = enDisco_, enviados = enviados_, escritos = escritos_;
    constexpr int SINCRONIZADO_ENTERO = -1;
    const std::optional<int> r =
        EsperarDisco(*fichero_, EsperaDisco::Tramo, espera_, esperaDetenible_, [=](int fd) {
            constexpr unsigned ESPERAR = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
            if ((enviados > enDisco && ::sync_file_range(fd, enDisco, enviados - enDisco, ESPERAR) != 0)
                || ::sync_file_range(fd, enviados, escritos - enviados, SYNC_FILE_RANGE_WRITE) != 0) {
                if (errno != EINVAL && errno != ESPIPE && errno != ENOSYS) return errno;
                return ::fdatasync(fd) != 0 ? errno : SINCRONIZADO_ENTERO;
            }
            return 0;
        });
    if (!r) return Detener();
    if (*r > 0) return Fallar(DescribirFalloGuardado(fichero_->fileName(), RazonDelSistema(*r, idioma_)));
    if (*r == SINCRONIZADO_ENTERO) {
        enDisco_ = enviados_ = escritos_;
        return true;
    }
    enDisco_ = enviados_;
    enviados_ = escritos_;
#else
    enDisco_ = escritos_;
#endif
    return true;
}

bool EscritorApuestas::Detener()
{
    detenido_ = true;
    Cancelar();
    return false;
}

bool EscritorApuestas::Anadir(const uint8_t* numeros, int reintegro)
{
    if (!fichero_) return false;
    AnadirLineaApuesta(pendiente_, numeros, K_, reintegro, formato_, separador_);
    ++lineas_;
    return pendiente_.size() < BLOQUE_ESCRITURA || Vaciar();
}

bool EscritorApuestas::Terminar(Anfitrion* anfitrion)
{
    const Esperando esperando(*this, anfitrion);
    if (!DejarListo()) return false;
    // Settling the last stretches may take a moment on a huge file: a Stop
    // pressed meanwhile still keeps the old file.
    if (anfitrion && anfitrion->CederYa()) return Detener();
    if (anfitrion) anfitrion->SinVueltaAtras();
    return Reemplazar();
}

bool EscritorApuestas::DejarListo(Anfitrion* anfitrion)
{
    const Esperando esperando(*this, anfitrion);
    if (!fichero_ || !Vaciar()) return false;
    bool detenido = false;
    if (const QString fallo = AsentarGuardado(*fichero_, espera_, esperaDetenible_ ? &detenido : nullptr); !fallo.isEmpty())
        return Fallar(fallo);
    if (detenido) return Detener();
    return true;
}

bool EscritorApuestas::Reemplazar()
{
    if (!fichero_) return false;
#ifdef Q_OS_LINUX
    const int viejo = RetenerSiGrande(fichero_->fileName());
    const QString fallo = ReemplazarGuardado(*fichero_, espera_);
    SoltarAparte(viejo);
#else
    const QString fallo = ReemplazarGuardado(*fichero_, espera_);
#endif
    if (!fallo.isEmpty()) return Fallar(fallo);
    fichero_.reset();
    enDisco_ = enviados_ = escritos_;
    return true;
}

void EscritorApuestas::Cancelar()
{
    if (fichero_) {
#ifdef Q_OS_LINUX
        const int nuevo = escritos_ >= BYTES_SOLTAR_APARTE ? ::fcntl(fichero_->handle(), F_DUPFD_CLOEXEC, 0) : -1;
        fichero_->cancelWriting();
        fichero_.reset();
        SoltarAparte(nuevo);
#else
        fichero_->cancelWriting();
#endif
    }
    fichero_.reset();
    pendiente_.clear();
}

bool EscritorApuestas::AnadirApuestas(const MatrizApuestas& apuestas, int32_t filas,
                                      const std::vector<uint8_t>* reintegros, Anfitrion* anfitrion)
{
    const Esperando esperando(*this, anfitrion);
    const auto n = std::min<std::size_t>(filas < 0 ? 0 : static_cast<std::size_t>(filas), apuestas.Filas());
    for (std::size_t r = 1; r <= n; ++r) {
        const int extra = reintegros && r < reintegros->size() ? (*reintegros)[r] : -1;
        if (!Anadir(apuestas.Fila(r).data(), extra)) return false;
        if (anfitrion && r % LINEAS_ENTRE_CESIONES_ESCRITURA == 0 && r < n) {
            anfitrion->Avance(static_cast<long long>(r), static_cast<long long>(n));
            if (anfitrion->Ceder()) return Detener();
        }
    }
    return fichero_ != nullptr;
}

ResultadoPiezas EscribirFicherosApuestas(const std::vector<PiezaApuestas>& piezas, int formatoNumero,
                                         int separacionEstrellas, const QString& idioma)
{
    ResultadoPiezas r;
    const FicherosAbiertosPermitidos abiertos(piezas.size());
    std::vector<std::unique_ptr<EscritorApuestas>> escritores;
    const auto fallar = [&](const EscritorApuestas& e, size_t desde) {
        r.mensaje = u"ERROR: "_s + e.Error();
        for (size_t i = desde; i < piezas.size(); ++i) r.noGuardadas << piezas[i].ruta;
        return r;
    };
    // Every piece written and settled beside its file; a failure drops them
    // all (with their writers) before anything is replaced.
    for (size_t i = 0; i < piezas.size(); ++i) {
        const PiezaApuestas& p = piezas[i];
        auto& e = *escritores.emplace_back(
            std::make_unique<EscritorApuestas>(p.apuestas->Columnas(), formatoNumero, separacionEstrellas, idioma));
        bool bien = e.Abrir(p.ruta);
        const std::size_t hasta = std::min(p.hasta, p.apuestas->Filas());
        for (std::size_t f = p.desde; bien && f <= hasta; ++f)
            bien = e.Anadir(p.apuestas->Fila(f).data(), p.reintegros && f < p.reintegros->size() ? (*p.reintegros)[f] : -1);
        if (!bien || !e.DejarListo()) return fallar(e, 0);
    }
    for (size_t i = 0; i < escritores.size(); ++i) {
        if (!escritores[i]->Reemplazar()) return fallar(*escritores[i], i);
        r.guardadas << piezas[i].ruta;
    }
    r.correcto = true;
    return r;
}

QStringList NombresResumidos(const QStringList& rutas)
{
    constexpr qsizetype NOMBRADOS = 10;
    QStringList n;
    for (qsizetype i = 0; i < rutas.size(); ++i) {
        if (rutas.size() > NOMBRADOS && i == NOMBRADOS - 1) {
            n << u"..."_s << QFileInfo(rutas.last()).fileName() + u" ("_s + AgruparDigitos(rutas.size()) + u')';
            break;
        }
        n << QFileInfo(rutas[i]).fileName();
    }
    return n;
}

QString MensajeFalloPiezas(const ResultadoPiezas& r, const QString& idioma)
{
    const auto nombres = [](const QStringList& rutas) { return NombresResumidos(rutas).join(u", "_s); };
    if (r.guardadas.isEmpty())
        return r.mensaje + u'\n'
               + TraducirMensaje(u"No se ha guardado ninguno de los %1 ficheros; los que ya existían no se han modificado."_s,
                                 u"FPRINCIPAL1365"_s, idioma)
                     .arg(r.noGuardadas.size());
    return r.mensaje + u'\n' + TraducirMensaje(u"Ficheros guardados:"_s, u"FPRINCIPAL1363"_s, idioma) + u' '
           + nombres(r.guardadas) + u'\n'
           + TraducirMensaje(u"Ficheros no guardados (los que ya existían no se han modificado):"_s, u"FPRINCIPAL1364"_s, idioma)
           + u' ' + nombres(r.noGuardadas);
}

ResultadoEscritura EscribirFicheroApuestas(const QString& ruta, const MatrizApuestas& apuestas, int32_t filas,
                                           const std::vector<uint8_t>* reintegros, int formatoNumero,
                                           int separacionEstrellas, Anfitrion* anfitrion)
{
    EscritorApuestas e(apuestas.Columnas(), formatoNumero, separacionEstrellas);
    bool bien = e.Abrir(ruta) && e.AnadirApuestas(apuestas, filas, reintegros, anfitrion);
    if (bien) bien = e.Terminar(anfitrion);
    if (e.Detenido()) return {false, {}, true};
    if (!bien) return {false, u"ERROR: "_s + e.Error()};
    ResultadoEscritura r{true, {}};
    // A Stop pressed as the file replaced the old one comes too late to
    // keep it; it is seen here so the player hears that the file is whole.
    r.detenidoTarde = anfitrion && anfitrion->CederYa();
    return r;
}

} // namespace zephalin
