/*
 * Reads and writes the one-line percentages file. LeerPorcentajes drops a UTF-8 BOM, keeps only
 * the first line, decodes it as Windows-1252, splits it on single blanks and passes each of the
 * first 49 fields to the caller's rule, keeping nothing unless every field passes.
 * LeerFicheroPorcentajes feeds it at most one megabyte of the file. LineaPorcentajes and
 * EscribirFicheroPorcentajes do the reverse through GuardarBytes. PorcentajeEntero and
 * PorcentajeDecimal are the two rules windows pass in, and both turn a zero into the empty "no
 * value" text.
 */
#include "io/FicheroPorcentajes.h"

#include "core/LeerEntero.h"
#include "io/GuardarFichero.h"
#include "io/RazonSistema.h"
#include "lang/Windows1252.h"

#include <QFile>
#include <QStringList>

namespace zephalin {

namespace {
// A percentages line is short; anything this large is not one.
constexpr qint64 TAMANO_MAXIMO = 1024 * 1024;
} // namespace

LecturaPorcentajes LeerPorcentajes(const QByteArray& bytes, const AceptarPorcentaje& aceptar)
{
    LecturaPorcentajes r;
    QByteArrayView datos(bytes);
    if (datos.startsWith("\xEF\xBB\xBF"))
        datos = datos.sliced(3);
    qsizetype fin = 0;
    // Stops at the first CR or LF; a file with no line end is read as one whole line.
    while (fin < datos.size() && datos[fin] != '\r' && datos[fin] != '\n')
        ++fin;
    const QString linea = DecodificarWindows1252(datos.first(fin)).trimmed();
    // Two blanks in a row give an empty field, which the rule then judges.
    const QStringList campos = linea.split(QLatin1Char(' '));
    // Splitting an empty line still gives one field, so it is reported as 0 values; fields past
    // the 49th are ignored.
    if (linea.isEmpty() || campos.size() < NUMEROS_PORCENTAJES) {
        r.Detalle = QStringLiteral("hay ") + QString::number(linea.isEmpty() ? 0 : campos.size()) +
                    QStringLiteral(" valores y se esperan 49");
        return r;
    }
    for (int n = 1; n <= NUMEROS_PORCENTAJES; ++n) {
        const auto valor = aceptar(n, campos[n - 1]);
        if (!valor) {
            r.Detalle = QStringLiteral("número ") + QString::number(n) + QStringLiteral(": '") + campos[n - 1].left(20) +
                        QLatin1Char('\'');
            // Drops the values already accepted, so a refused line hands back none.
            r.Valores = {};
            return r;
        }
        r.Valores[n] = *valor;
    }
    r.Correcta = true;
    return r;
}

LecturaPorcentajes LeerFicheroPorcentajes(const QString& ruta, const AceptarPorcentaje& aceptar)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        LecturaPorcentajes r;
        r.Detalle = RazonDeFichero(f);
        return r;
    }
    // Only the first line counts; a huge file is read no further than that.
    return LeerPorcentajes(f.read(TAMANO_MAXIMO), aceptar);
}

QByteArray LineaPorcentajes(const ValoresPorcentajes& valores)
{
    QStringList campos;
    for (int n = 1; n <= NUMEROS_PORCENTAJES; ++n)
        campos << (valores[n].isEmpty() ? QStringLiteral("0") : valores[n]);
    return CodificarWindows1252(campos.join(QLatin1Char(' '))) + "\r\n";
}

EscrituraPorcentajes EscribirFicheroPorcentajes(const QString& ruta, const ValoresPorcentajes& valores)
{
    EscrituraPorcentajes r;
    r.Error = GuardarBytes(ruta, LineaPorcentajes(valores));
    if (!r.Error.isEmpty()) return r;
    r.Correcta = true;
    return r;
}

std::optional<QString> PorcentajeEntero(const QString& campo)
{
    const QByteArray latin = campo.toLatin1();
    // Characters outside Latin-1 become '?' in toLatin1 and are refused here, as are signs and
    // blanks.
    for (char c : latin)
        if (c < '0' || c > '9')
            return std::nullopt;
    const auto v = LeerEntero(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())), 0, 100);
    if (!v)
        return std::nullopt;
    // "0" and "00" are tested before the leading-zero rule, so they give "no value" instead of a
    // refusal.
    if (*v == 0)
        return QString();
    // The lists offer "1".."100" as written: "05" is not one of them.
    if (latin.front() == '0')
        return std::nullopt;
    return campo;
}

std::optional<int64_t> DiezmilesimasPorcentaje(const QString& texto)
{
    if (texto.isEmpty() || texto.size() > 5)
        return std::nullopt;
    int separadores = 0, digitos = 0, decimales = 0;
    int64_t valor = 0;
    for (QChar c : texto) {
        if (c == u',' || c == u'.') {
            ++separadores;
        } else if (c >= u'0' && c <= u'9') {
            ++digitos;
            // Counts the digits after the separator. For "12,25", only 2 and 5 come after the
            // comma, so decimales is 2 and valor is 1225, which is then scaled by 100 to give
            // 122500.
            decimales += separadores;
            valor = valor * 10 + (c.unicode() - u'0');
        } else {
            return std::nullopt;
        }
    }
    // Refuses texts like "1,2.3" or a lone ",".
    if (separadores > 1 || digitos == 0)
        return std::nullopt;
    for (; decimales < 4; ++decimales)
        valor *= 10;
    return valor;
}


std::optional<QString> PorcentajeDecimal(const QString& campo)
{
    const auto v = DiezmilesimasPorcentaje(campo);
    if (!v)
        return std::nullopt;
    if (*v == 0)
        return QString();
    return campo;
}

} // namespace zephalin
