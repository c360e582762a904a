#include "ui/AnchoCaja.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zephalin {

int AnchoCajaParaTexto(const QLineEdit* caja, const QString& texto)
{
    QStyleOptionFrame opcion;
    opcion.initFrom(caja);
    opcion.lineWidth = caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, caja);
    // A line edit leaves two pixels each side of its text.
    const QSize contenido(caja->fontMetrics().horizontalAdvance(texto) + 4, caja->fontMetrics().height());
    return caja->style()->sizeFromContents(QStyle::CT_LineEdit, &opcion, contenido, caja).width();
}

int AnchoCajaParaCifras(const QLineEdit* caja, int cifras)
{
    QChar ancha = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d)
        if (caja->fontMetrics().horizontalAdvance(QLatin1Char(d)) > caja->fontMetrics().horizontalAdvance(ancha))
            ancha = QLatin1Char(d);
    return AnchoCajaParaTexto(caja, QString(cifras, ancha));
}

} // namespace zephalin
