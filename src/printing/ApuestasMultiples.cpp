#include "printing/ApuestasMultiples.h"

#include "core/LeerEntero.h"
#include "io/RazonSistema.h"
#include "lang/Windows1252.h"

#include <QBuffer>
#include <QFileDevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace zephalin {

namespace {

// A part as a number: blanks around the digits allowed; a decimal point is
// read and rounded. nullopt when it is no number.
std::optional<double> LeerParte(const QString& parte)
{
    const QString t = parte.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (const auto entero = LeerEntero(t.toStdString())) return static_cast<double>(*entero);
    bool ok = false;
    const double valor = t.toDouble(&ok);
    if (!ok || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

} // namespace

ValidacionMultiple ValidarApuestaMultiple(const QString& apuesta)
{
    ValidacionMultiple v;
    const QString texto = apuesta.trimmed();
    if (texto.isEmpty()) {
        v.error = QStringLiteral("ERROR: TODOS LOS NUMEROS DEBEN ESTAR SEPARADOS POR COMAS");
        return v;
    }
    const QStringList partes = texto.split(QLatin1Char(','));
    if (partes.size() < 5) {
        v.error = QStringLiteral("ERROR: TIENE QUE HABER MINIMO 5 NUMEROS");
        return v;
    }
    if (partes.size() > 11) {
        v.error = QStringLiteral("ERROR: TIENE QUE HABER MAXIMO 11 NUMEROS");
        return v;
    }
    if (partes.size() == 6) {
        v.error = QStringLiteral("ERROR: EN MODO MULTIPLE NO SE PERMITEN APUESTAS CON 6 NUMEROS");
        return v;
    }
    std::array<int, 50> veces{};
    for (const QString& parte : partes) {
        if (parte.isEmpty()) {
            v.error = QStringLiteral("ERROR: LA APUESTA TIENE UN FORMATO INCORRECTO");
            return v;
        }
        const auto valor = LeerParte(parte);
        if (!valor) {
            v.conversion = true;
            return v;
        }
        const long redondo = std::lround(*valor);
        if (*valor < 1 || *valor > 49 || redondo < 1 || redondo > 49) {
            v.error = QStringLiteral("ERROR: TODOS LOS NUMEROS DEBEN ESTAR ENTRE 1 Y 49");
            return v;
        }
        ++veces[static_cast<size_t>(redondo)];
    }
    for (int n : veces)
        if (n > 1) {
            v.error = QStringLiteral("ERROR: LA APUESTA TIENE NUMEROS REPETIDOS");
            return v;
        }
    return v;
}

std::vector<uint8_t> NumerosMultiple(const QString& apuesta)
{
    std::vector<uint8_t> numeros;
    for (const QString& parte : apuesta.trimmed().split(QLatin1Char(','))) {
        const auto valor = LeerParte(parte);
        if (!valor) break;
        const long n = std::lround(*valor);
        if (n < 1 || n > 49) break;
        numeros.push_back(static_cast<uint8_t>(n));
    }
    return numeros;
}

int CasillaMultiple(int cuenta)
{
    if (cuenta == 5) return 0;
    if (cuenta >= 7 && cuenta <= 11) return cuenta - 6;
    return -1;
}

namespace {

QString ErrorCarga(const QString& descripcion)
{
    return QStringLiteral("ERROR AL CARGAR EL FICHERO (") + descripcion + QLatin1Char(')');
}

QString DemasiadoGrande()
{
    return ErrorCarga(QStringLiteral("el fichero ocupa más de ") + QString::number(MAXIMO_BYTES_APUESTAS_MULTIPLES >> 20) +
                      QStringLiteral(" MB y no es un fichero de apuestas múltiples"));
}

// Takes the file's lines one at a time as their bytes come. Only the line
// being read is held, and of it no more than the longest line worth reading.
class LectorLineasMultiples {
public:
    explicit LectorLineasMultiples(LecturaMultiples& r)
        : r_(r)
    {
        linea_.reserve(256);
    }

    // False once reading is over (the cap reached or a line that stops it).
    bool Bytes(const char* p, const char* fin)
    {
        while (p < fin) {
            const char c = *p;
            if (trasCR_) {
                trasCR_ = false;
                if (c == '\n') {
                    ++p;
                    continue;
                }
            }
            if (c == '\r' || c == '\n') {
                trasCR_ = c == '\r';
                ++p;
                if (!Linea()) return false;
                continue;
            }
            // The rest of the line up to its end or the end of these bytes.
            const char* tramo = p;
            while (p < fin && *p != '\r' && *p != '\n') ++p;
            const auto cabe = MAXIMO_LARGO_LINEA_MULTIPLE + 1 - linea_.size();
            linea_.append(tramo, std::min<qsizetype>(p - tramo, cabe));
        }
        return true;
    }

    // The last line, which has no line end.
    void Fin() { Linea(); }

private:
    bool Linea()
    {
        ++numero_;
        const bool larga = linea_.size() > MAXIMO_LARGO_LINEA_MULTIPLE;
        if (linea_.isEmpty()) return true;
        ++r_.leidas;
        // The count of parts is judged before any part is read: a line of
        // fewer than 5, more than 11 or exactly 6 parts is incorrect whatever
        // it holds, and is not decoded.
        const auto comas = std::count(linea_.cbegin(), linea_.cend(), ',');
        const bool partesPosibles = comas >= 4 && comas <= 10 && comas != 5;
        if (!larga && partesPosibles) {
            const QString texto = DecodificarWindows1252(linea_);
            const ValidacionMultiple v = ValidarApuestaMultiple(texto);
            if (v.conversion) {
                r_.error = ErrorCarga(QStringLiteral("la línea ") + QString::number(numero_) +
                                      QStringLiteral(" tiene un número que no se puede leer"));
                return false;
            }
            if (v.Valida()) r_.apuestas.append(texto);
        }
        linea_.clear();
        return r_.apuestas.size() < MAXIMO_APUESTAS_MULTIPLES;
    }

    LecturaMultiples& r_;
    QByteArray linea_;
    int64_t numero_ = 0;
    bool trasCR_ = false;
};

} // namespace

LecturaMultiples LeerFicheroApuestasMultiples(QIODevice& origen)
{
    LecturaMultiples r;
    if (!origen.isSequential() && origen.size() > MAXIMO_BYTES_APUESTAS_MULTIPLES) {
        r.error = DemasiadoGrande();
        r.sinLeer = true;
        return r;
    }
    LectorLineasMultiples lector(r);
    QByteArray trozo(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 n = origen.read(trozo.data(), trozo.size());
        if (n < 0) {
            // The printing window that reads these files is Spanish in every
            // language, the system's reason too.
            const auto* fichero = qobject_cast<const QFileDevice*>(&origen);
            r.error = ErrorCarga(fichero ? RazonDeFichero(*fichero, QStringLiteral("Spanish")) : origen.errorString());
            return r;
        }
        if (n == 0) break;
        total += n;
        // A device that grows while read, or has no size to ask.
        if (total > MAXIMO_BYTES_APUESTAS_MULTIPLES) {
            r.error = DemasiadoGrande();
            return r;
        }
        if (!lector.Bytes(trozo.constData(), trozo.constData() + n)) return r;
    }
    lector.Fin();
    return r;
}

LecturaMultiples LeerFicheroApuestasMultiples(const QByteArray& bytes)
{
    QBuffer origen;
    origen.setData(bytes);
    origen.open(QIODevice::ReadOnly);
    return LeerFicheroApuestasMultiples(origen);
}

MatrizApuestas CargarApuestasDeLista(const QStringList& lista)
{
    MatrizApuestas tabla(static_cast<size_t>(lista.size()), 12);
    for (qsizetype b = 0; b < lista.size(); ++b) {
        const std::vector<uint8_t> numeros = NumerosMultiple(lista[b]);
        for (size_t i = 0; i < numeros.size() && i < 12; ++i) tabla(static_cast<size_t>(b) + 1, static_cast<int>(i) + 1) = numeros[i];
    }
    return tabla;
}

} // namespace zephalin
