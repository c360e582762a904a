#include "ui/AnchoTitulo.h"

#include <QApplication>
#include <QLayout>
#include <QStyle>
#include <QWidget>

namespace zephalin {

QStyleOptionTitleBar BarraDeTitulo(const QWidget* ventana, int ancho)
{
    QStyleOptionTitleBar barra;
    barra.initFrom(ventana);
    barra.text = ventana->windowTitle();
    barra.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
    barra.subControls = QStyle::SC_All;
    // Desktops set titles in a bold face of the title-bar font.
    QFont fuente = QApplication::font("QMdiSubWindowTitleBar");
    fuente.setBold(true);
    barra.fontMetrics = QFontMetrics(fuente);
    barra.rect = QRect(0, 0, ancho, ventana->style()->pixelMetric(QStyle::PM_TitleBarHeight, &barra, ventana));
    return barra;
}

int AnchoParaTitulo(const QWidget* ventana)
{
    // What the bar keeps for its buttons, read off a bar wide enough for any of them.
    constexpr int ancha = 10000;
    const QStyleOptionTitleBar barra = BarraDeTitulo(ventana, ancha);
    const QRect sitio = ventana->style()->subControlRect(QStyle::CC_TitleBar, &barra, QStyle::SC_TitleBarLabel, ventana);
    // A style draws the title a little short of its place (Fusion: 14 pixels).
    constexpr int holgura = 14;
    return ancha - sitio.width() + barra.fontMetrics.horizontalAdvance(barra.text) + holgura;
}

void EnsancharParaTitulo(QWidget* ventana)
{
    QLayout* l = ventana->layout();
    const int falta = AnchoParaTitulo(ventana) - ventana->width();
    if (l == nullptr || falta <= 0) return;
    QMargins m = l->contentsMargins();
    m.setLeft(m.left() + falta / 2);
    m.setRight(m.right() + falta - falta / 2);
    l->setContentsMargins(m);
    l->activate(); // resizes the window now, before it is first painted
}

} // namespace zephalin
