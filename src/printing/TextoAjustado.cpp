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

QSizeF Medida(const QFont& fuente, const QString& textoMedido, const QRectF& marco, int banderas,
              const QPaintDevice* dispositivo)
{
    return QFontMetricsF(fuente, dispositivo).boundingRect(marco, banderas, textoMedido).size();
}

} // namespace

QFont FuenteQueCabe(const QFont& base, const QString& texto, QSize caja, int banderas, const QPaintDevice* dispositivo,
                    double menor)
{
    const QString t = TextoMedido(texto);
    if (t.isEmpty() || caja.isEmpty()) return base;
    // Sizes are counted in steps: a pixel (a twip on the printed pages), or a
    // quarter of a point for a font given in points.
    const bool pixeles = base.pixelSize() > 0;
    const double paso = pixeles ? 1.0 : 0.25;
    const int inicial = static_cast<int>(std::lround((pixeles ? base.pixelSize() : base.pointSizeF()) / paso));
    const int minimo = std::max(1, static_cast<int>(std::ceil(inicial * menor)));
    const QRectF marco(QPointF(0, 0), QSizeF(caja));
    constexpr double holgura = 0.01;

    const auto conTamano = [&base, pixeles, paso](int pasos) {
        QFont f = base;
        if (pixeles)
            f.setPixelSize(pasos);
        else
            f.setPointSizeF(pasos * paso);
        return f;
    };
    const auto cabe = [&](int pasos) {
        const QSizeF medida = Medida(conTamano(pasos), t, marco, banderas, dispositivo);
        return medida.width() <= caja.width() + holgura && medida.height() <= caja.height() + holgura;
    };
    if (cabe(inicial)) return base;
    // The largest size that fits. Not a proportional jump: a wrapped text
    // that fits on one line a step smaller would be taken far too small.
    int fuera = inicial, dentro = minimo;
    if (!cabe(minimo)) return conTamano(minimo);
    while (fuera - dentro > 1) {
        const int medio = (fuera + dentro) / 2;
        (cabe(medio) ? dentro : fuera) = medio;
    }
    return conTamano(dentro);
}

double AnchoTexto(const QFont& fuente, const QString& texto, int banderas, const QPaintDevice* dispositivo)
{
    const QString t = TextoMedido(texto);
    if (t.isEmpty()) return 0;
    // A frame wider than any line, so nothing wraps that would not wrap anyway.
    return Medida(fuente, t, QRectF(0, 0, 1e6, 1e6), banderas, dispositivo).width();
}

QFont FuenteQueCabe(const QFont& base, const QStringList& textos, QSize caja, int banderas,
                    const QPaintDevice* dispositivo, double menor)
{
    // Each text only ever shrinks the font the ones before it left.
    QFont f = base;
    for (const QString& t : textos) f = FuenteQueCabe(f, t, caja, banderas, dispositivo, menor);
    return f;
}

void DibujarTextoAjustado(QPainter& pintor, const QRect& caja, int banderas, const QString& texto, const QFont& base)
{
    const QFont anterior = pintor.font();
    pintor.setFont(FuenteQueCabe(base, texto, caja.size(), banderas, pintor.device()));
    pintor.drawText(caja, banderas, texto);
    pintor.setFont(anterior);
}

namespace {

int Banderas(const QLabel* etiqueta)
{
    return static_cast<int>(etiqueta->alignment()) | (etiqueta->wordWrap() ? Qt::TextWordWrap : 0);
}

} // namespace

void AjustarEtiqueta(QLabel* etiqueta, const QFont& base)
{
    const QFont f = FuenteQueCabe(base, etiqueta->text(), etiqueta->contentsRect().size(), Banderas(etiqueta), etiqueta);
    if (etiqueta->font() != f) etiqueta->setFont(f);
}

void AjustarEtiquetas(std::span<QLabel* const> etiquetas, const QFont& base)
{
    QStringList textos;
    const QLabel* muestra = nullptr;
    for (const QLabel* l : etiquetas)
        if (!l->isHidden()) {
            textos << l->text();
            muestra = l;
        }
    if (muestra == nullptr) return;
    const QFont f = FuenteQueCabe(base, textos, muestra->contentsRect().size(), Banderas(muestra), muestra);
    for (QLabel* l : etiquetas)
        if (l->font() != f) l->setFont(f);
}

} // namespace zephalin
