#include "printing/ApuestasMultiples.h"

#include "core/LeerEntero.h"
#include "lang/Windows1252.h"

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

LecturaMultiples LeerFicheroApuestasMultiples(const QByteArray& bytes)
{
    LecturaMultiples r;
    QString texto = DecodificarWindows1252(bytes);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    int64_t numero = 0;
    for (const QString& linea : lineas) {
        ++numero;
        if (r.apuestas.size() >= MAXIMO_APUESTAS_MULTIPLES) break;
        if (linea.isEmpty()) continue;
        ++r.leidas;
        const ValidacionMultiple v = ValidarApuestaMultiple(linea);
        if (v.conversion) {
            r.error = QStringLiteral("ERROR AL CARGAR EL FICHERO (la línea ") + QString::number(numero) +
                      QStringLiteral(" tiene un número que no se puede leer)");
            return r;
        }
        if (v.Valida()) r.apuestas.append(linea);
    }
    return r;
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
