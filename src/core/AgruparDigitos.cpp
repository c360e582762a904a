#include "core/AgruparDigitos.h"

#include "core/LeerEntero.h"

#include <QLocale>

namespace zephalin {

QString AgruparDigitos(qint64 valor)
{
    QString separador = QLocale().groupSeparator();
    if (separador.isEmpty())
        separador = QStringLiteral(".");
    const bool negativo = valor < 0;
    const QString digitos = QString::number(valor).remove(QLatin1Char('-'));
    QString texto;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        if (i > 0 && (digitos.size() - i) % 3 == 0)
            texto += separador;
        texto += digitos[i];
    }
    return negativo ? QLatin1Char('-') + texto : texto;
}

qint64 LeerCuentaAgrupada(const QString& texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit() || c == QLatin1Char('-'))
            digitos += c;
    return LeerEntero(digitos.toStdString()).value_or(0);
}

} // namespace zephalin
