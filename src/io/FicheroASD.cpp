// The ASD bet file through Qt's JSON document: written whole through
// QSaveFile, read with every field checked before anything is handed out.
#include "io/FicheroASD.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <new>

using namespace Qt::StringLiterals;

namespace zephalin {

namespace {

// A whole number held by a JSON value, or -1 when it holds anything else.
int64_t Entero(const QJsonValue& v)
{
    if (!v.isDouble()) return -1;
    const double d = v.toDouble();
    if (!(d >= 0 && d <= 1e9) || std::floor(d) != d) return -1;
    return static_cast<int64_t>(d);
}

ResultadoImportacion Fallo(FalloLectura f, int32_t apuesta, int32_t campos, int K, int V,
                           const TraductorMensajes& traducir)
{
    ResultadoLectura r;
    r.fallo = f;
    r.apuesta = apuesta;
    r.campos = campos;
    return RespuestaLectura(r, K, V, traducir);
}

} // namespace

QByteArray DocumentoASD(const MatrizApuestas& apuestas, int32_t filas, int V, const std::vector<uint8_t>* reintegros)
{
    const int K = apuestas.Columnas();
    const auto n = std::min<std::size_t>(filas < 0 ? 0 : static_cast<std::size_t>(filas), apuestas.Filas());
    QJsonArray lista;
    QJsonArray extras;
    for (std::size_t r = 1; r <= n; ++r) {
        QJsonArray apuesta;
        for (int c = 1; c <= K; ++c) apuesta.append(static_cast<int>(apuestas(r, c)));
        lista.append(apuesta);
        if (reintegros) extras.append(r < reintegros->size() ? static_cast<int>((*reintegros)[r]) : 0);
    }
    QJsonObject raiz{{u"formato"_s, QString::fromLatin1(FORMATO_ASD)},
                     {u"version"_s, VERSION_ASD},
                     {u"K"_s, K},
                     {u"V"_s, V},
                     {u"apuestas"_s, lista}};
    if (reintegros) raiz.insert(u"reintegros"_s, extras);
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

ResultadoEscritura EscribirFicheroASD(const QString& ruta, const MatrizApuestas& apuestas, int32_t filas, int V,
                                      const std::vector<uint8_t>* reintegros)
{
    QByteArray bytes;
    try {
        bytes = DocumentoASD(apuestas, filas, V, reintegros);
    } catch (const std::bad_alloc&) {
        return {false, u"ERROR: No hay memoria suficiente para generar el fichero "_s + ruta};
    }
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return {false, u"ERROR: No se puede escribir el fichero "_s + ruta + u" ("_s + f.errorString() + u')'};
    return {true, {}};
}

ResultadoImportacion ImportarBytesASD(const QByteArray& bytes, MatrizApuestas& apuestas,
                                      std::vector<int32_t>& contadorNumeros, std::vector<uint8_t>* reintegros,
                                      int K, int V, int cargarReintegros, const TraductorMensajes& traducir)
{
    const auto error = [&](const QString& descripcion) { return ErrorImportacion(descripcion, traducir); };
    if (K < 2 || K > 12 || V < K || V > 90)
        return Fallo(FalloLectura::ArgumentosNoValidos, 0, 0, K, V, traducir);
    if (bytes.size() > MAX_BYTES_ASD) return error(u"El fichero es demasiado grande para un fichero ASD(json)"_s);

    try {
        QJsonParseError analisis{};
        const QJsonDocument documento = QJsonDocument::fromJson(bytes, &analisis);
        const QJsonObject raiz = documento.object();
        if (analisis.error != QJsonParseError::NoError || !documento.isObject()
            || raiz.value(u"formato"_s).toString() != QLatin1StringView(FORMATO_ASD))
            return error(u"El fichero no es un fichero ASD(json)"_s);
        if (Entero(raiz.value(u"version"_s)) != VERSION_ASD)
            return error(u"Versión del fichero ASD(json) no admitida"_s);
        const int64_t kFichero = Entero(raiz.value(u"K"_s));
        if (kFichero < 0) return error(u"El número de números por apuesta (K) del fichero no es válido"_s);
        if (kFichero != K)
            return error(u"El fichero tiene apuestas de K="_s + QString::number(kFichero)
                         + u" y ha elegido K="_s + QString::number(K));
        const int64_t vFichero = Entero(raiz.value(u"V"_s));
        if (vFichero < K || vFichero > 90) return error(u"El número mayor (V) del fichero no es válido"_s);
        const int maximo = static_cast<int>(std::min<int64_t>(vFichero, V));

        const QJsonValue valorApuestas = raiz.value(u"apuestas"_s);
        if (!valorApuestas.isArray()) return error(u"El fichero no tiene la lista de apuestas"_s);
        const QJsonArray lista = valorApuestas.toArray();
        if (lista.isEmpty()) return error(u"El fichero no tiene apuestas"_s);
        if (lista.size() > MAX_APUESTAS_ASD)
            return error(u"El fichero tiene más de "_s + QString::number(MAX_APUESTAS_ASD) + u" apuestas"_s);
        const auto M = static_cast<int32_t>(lista.size());

        const QJsonValue valorExtras = raiz.value(u"reintegros"_s);
        const bool hayExtras = !valorExtras.isUndefined();
        const QJsonArray extras = valorExtras.toArray();
        if (hayExtras && (!valorExtras.isArray() || extras.size() != lista.size()))
            return error(u"La lista de reintegros no tiene un reintegro por apuesta"_s);
        const bool conReintegros = cargarReintegros == 1 && reintegros != nullptr;
        if (conReintegros && !hayExtras) return Fallo(FalloLectura::SinReintegros, 1, 0, K, V, traducir);

        MatrizApuestas leidas(static_cast<std::size_t>(M), K);
        std::vector<int32_t> contador(static_cast<std::size_t>(V) + 1, 0);
        std::vector<uint8_t> leidosExtras;
        if (conReintegros) leidosExtras.assign(static_cast<std::size_t>(M) + 1, 0);
        for (int32_t b = 1; b <= M; ++b) {
            const QJsonValue valor = lista.at(b - 1);
            if (!valor.isArray()) return Fallo(FalloLectura::NoEsNumero, b, 0, K, V, traducir);
            const QJsonArray apuesta = valor.toArray();
            if (apuesta.size() != K)
                return Fallo(FalloLectura::MenosCampos, b, static_cast<int32_t>(apuesta.size()), K, V, traducir);
            int64_t anterior = 0;
            for (int c = 1; c <= K; ++c) {
                const QJsonValue campo = apuesta.at(c - 1);
                if (!campo.isDouble()) return Fallo(FalloLectura::NoEsNumero, b, 0, K, V, traducir);
                const int64_t x = Entero(campo);
                if (x < 1 || x > maximo) return Fallo(FalloLectura::FueraIntervalo, b, 0, K, maximo, traducir);
                if (x <= anterior) return Fallo(FalloLectura::NoAscendente, b, 0, K, V, traducir);
                anterior = x;
                leidas(static_cast<std::size_t>(b), c) = static_cast<uint8_t>(x);
                ++contador[static_cast<std::size_t>(x)];
            }
            if (hayExtras) {
                const int64_t e = Entero(extras.at(b - 1));
                if (e < 0 || e > 9) return Fallo(FalloLectura::ReintegroFuera, b, 0, K, V, traducir);
                if (conReintegros) leidosExtras[static_cast<std::size_t>(b)] = static_cast<uint8_t>(e);
            }
        }
        apuestas = std::move(leidas);
        contadorNumeros = std::move(contador);
        if (conReintegros) *reintegros = std::move(leidosExtras);
        return {ResultadoImportacion::Tipo::Correcto, M, {}};
    } catch (const std::bad_alloc&) {
        return Fallo(FalloLectura::SinMemoria, 0, 0, K, V, traducir);
    }
}

ResultadoImportacion ImportarFicheroASD(const QString& fichero, MatrizApuestas& apuestas,
                                        std::vector<int32_t>& contadorNumeros, std::vector<uint8_t>* reintegros,
                                        int K, int V, int cargarReintegros, const TraductorMensajes& traducir)
{
    QFile f(fichero);
    if (fichero.isEmpty() || !f.open(QIODevice::ReadOnly))
        return ErrorImportacion(u"No se puede abrir el fichero "_s + fichero, traducir);
    if (f.size() > MAX_BYTES_ASD)
        return ErrorImportacion(u"El fichero es demasiado grande para un fichero ASD(json)"_s, traducir);
    QByteArray bytes;
    try {
        bytes = f.read(MAX_BYTES_ASD + 1);
    } catch (const std::bad_alloc&) {
        return ErrorImportacion(u"No hay memoria suficiente para importar el fichero"_s, traducir);
    }
    if (f.error() != QFileDevice::NoError)
        return ErrorImportacion(u"No se puede leer el fichero "_s + fichero, traducir);
    return ImportarBytesASD(bytes, apuestas, contadorNumeros, reintegros, K, V, cargarReintegros, traducir);
}

} // namespace zephalin
