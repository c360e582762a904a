/*
 * Formats whole numbers with a separator every three digits, using the locale's group separator or
 * "." when it has none, and reads such a counter back. AgruparDigitos goes through the 128-bit
 * AgruparDigitosAnchos, which writes the magnitude's digits and hands them to AgruparCifras.
 */
#include "core/AgruparDigitos.h"

#include "core/LeerEntero.h"

#include <QLocale>

namespace zephalin {

QString AgruparCifras(const QString& cifras)
{
    QString separador = QLocale().groupSeparator();
    if (separador.isEmpty())
        separador = QStringLiteral(".");
    QString texto;
    for (qsizetype i = 0; i < cifras.size(); ++i) {
        // A separator goes before digit i when the digits from i to the end are a multiple of
        // three: "1620" has 3 left at i = 1, giving "1.620".
        if (i > 0 && (cifras.size() - i) % 3 == 0)
            texto += separador;
        texto += cifras[i];
    }
    return texto;
}

QString AgruparDigitos(qint64 valor) { return AgruparDigitosAnchos(valor); }

QString AgruparDigitosAnchos(__int128 valor)
{
    // Digit by digit from the units, on the magnitude, so the lowest value
    // needs no negation of its own.
    const bool negativo = valor < 0;
    // Negated as unsigned 128 bits, so the lowest __int128 also gets its magnitude.
    auto resto = negativo ? -static_cast<unsigned __int128>(valor) : static_cast<unsigned __int128>(valor);
    QString cifras;
    do {
        cifras.prepend(QLatin1Char(static_cast<char>('0' + static_cast<int>(resto % 10))));
        resto /= 10;
    } while (resto != 0);
    const QString texto = AgruparCifras(cifras);
    return negativo ? QLatin1Char('-') + texto : texto;
}

qint64 LeerCuentaAgrupada(const QString& texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit() || c == QLatin1Char('-'))
            digitos += c;
    // Only digits and minus signs reach LeerEntero; 0 when it gives no value.
    return LeerEntero(digitos.toStdString()).value_or(0);
}

} // namespace zephalin
