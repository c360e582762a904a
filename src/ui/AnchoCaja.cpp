#include "ui/AnchoCaja.h"

#include "core/AgruparDigitos.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace zephalin {

int AnchoCajaParaTexto(const QLineEdit* caja, const QString& texto)
{
    QStyleOptionFrame opcion;
    opcion.initFrom(caja);
    opcion.lineWidth = caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, caja);
    // A line edit leaves two pixels each side of its text, and one more for
    // the cursor after it: a pixel less and it scrolls the text that pixel.
    const QSize contenido(caja->fontMetrics().horizontalAdvance(texto) + 5, caja->fontMetrics().height());
    return caja->style()->sizeFromContents(QStyle::CT_LineEdit, &opcion, contenido, caja).width();
}

int AnchoCajaParaCifras(const QLineEdit* caja, int cifras)
{
    return AnchoCajaParaTexto(caja, QString(cifras, CifraMasAncha(caja->fontMetrics())));
}

QChar CifraMasAncha(const QFontMetrics& fm)
{
    QChar ancha = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d)
        if (fm.horizontalAdvance(QLatin1Char(d)) > fm.horizontalAdvance(ancha)) ancha = QLatin1Char(d);
    return ancha;
}

QString CifrasMasAnchas(const QFontMetrics& fm, QString texto)
{
    const QChar ancha = CifraMasAncha(fm);
    for (QChar& c : texto)
        if (c.isDigit()) c = ancha;
    return texto;
}

QString CuentaMasAncha(const QFontMetrics& fm, qint64 maximo) { return CifrasMasAnchas(fm, AgruparDigitos(maximo)); }

int AnchoEtiquetaParaTextos(QLabel* etiqueta, const QStringList& textos)
{
    // The label's own size hint, for each text in turn, counts its margins,
    // indent and frame as it lays itself out.
    const QString actual = etiqueta->text();
    int ancho = etiqueta->sizeHint().width();
    for (const QString& texto : textos) {
        etiqueta->setText(texto);
        ancho = std::max(ancho, etiqueta->sizeHint().width());
    }
    etiqueta->setText(actual);
    return ancho;
}

void ReservarAnchoEtiqueta(QLabel* etiqueta, const QStringList& textos)
{
    etiqueta->setMinimumWidth(std::max(AnchoEtiquetaParaTextos(etiqueta, textos), etiqueta->minimumWidth()));
}

} // namespace zephalin
