#pragma once
// The width a window needs for its title to show whole in its title bar: the
// title's text in the title-bar font, beside the buttons a desktop puts there
// (system menu, minimise, maximise, close, help), as the window's style lays
// such a bar out. A narrow window of a long title ("PARES E IMPARES") is
// otherwise shown with its title cut ("PAR…ES").
#include <QStyleOptionTitleBar>

class QWidget;

namespace zephalin {

// The window's title bar at `ancho` pixels, as the style sees one.
QStyleOptionTitleBar BarraDeTitulo(const QWidget* ventana, int ancho);

int AnchoParaTitulo(const QWidget* ventana);

// Widens a window whose layout leaves it narrower than its title needs: the
// room goes to both sides of its layout, whose contents stay as they were.
void EnsancharParaTitulo(QWidget* ventana);

} // namespace zephalin
