#include "printing/TextoAjustado.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zephalin {

namespace {

// What is printed: line breaks as the text engine takes them, trailing ones
// dropped.
QString TextoMedido(const QString& texto)
{
    QString t = texto;
    t.remove(QLatin1Char('\r'));
    while (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return t;
}

} // namespace

QFont FuenteQueCabe(const QFont& base, const QString& texto, QSize caja, int banderas, const QPaintDevice* dispositivo)
{
    const QString t = TextoMedido(texto);
    if (t.isEmpty() || caja.isEmpty()) return base;
    // Pixel sizes step by a pixel (a twip on the printed pages), point sizes
    // by a quarter of a point.
    const bool pixeles = base.pixelSize() > 0;
    const double paso = pixeles ? 1.0 : 0.25;
    const double inicial = pixeles ? base.pixelSize() : base.pointSizeF();
    const double minimo = std::max(paso, std::ceil(inicial / 2 / paso) * paso);
    const QRectF marco(QPointF(0, 0), QSizeF(caja));
    constexpr double holgura = 0.01;

    QFont f = base;
    double tamano = inicial;
    for (;;) {
        const QSizeF medida = QFontMetricsF(f, dispositivo).boundingRect(marco, banderas, t).size();
        if ((medida.width() <= caja.width() + holgura && medida.height() <= caja.height() + holgura) || tamano <= minimo)
            return f;
        // Straight to the size that would fit if the metrics scaled exactly,
        // then on by single steps: hinting and rounding do not scale.
        const double factor = std::min(caja.width() / medida.width(), caja.height() / medida.height());
        const double proporcional = std::floor(tamano * factor / paso) * paso;
        tamano = std::max(minimo, std::min(tamano - paso, proporcional));
        if (pixeles)
            f.setPixelSize(static_cast<int>(tamano));
        else
            f.setPointSizeF(tamano);
    }
}

void DibujarTextoAjustado(QPainter& pintor, const QRect& caja, int banderas, const QString& texto, const QFont& base)
{
    const QFont anterior = pintor.font();
    pintor.setFont(FuenteQueCabe(base, texto, caja.size(), banderas, pintor.device()));
    pintor.drawText(caja, banderas, texto);
    pintor.setFont(anterior);
}

void AjustarEtiqueta(QLabel* etiqueta, const QFont& base)
{
    const int banderas = static_cast<int>(etiqueta->alignment()) | (etiqueta->wordWrap() ? Qt::TextWordWrap : 0);
    const QFont f = FuenteQueCabe(base, etiqueta->text(), etiqueta->contentsRect().size(), banderas, etiqueta);
    if (etiqueta->font() != f) etiqueta->setFont(f);
}

} // namespace zephalin
