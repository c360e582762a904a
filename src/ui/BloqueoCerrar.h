#pragma once
// The close lock of secondary windows: while locked, the title bar has no
// close button and the user's close (title bar, Alt+F4) is refused, so the
// window is left only through its own buttons. Closing from code (close()
// after "Volver") still works.
//
// Each locked window refuses the user's close in its closeEvent:
//     void closeEvent(QCloseEvent* e) override {
//         if (RechazarCierreUsuario(this, e)) return;
//         ...
//     }
class QCloseEvent;
class QWidget;

// `quitar` true removes the close button and locks the window; false gives
// both back. Calling it again with the same value changes nothing.
void BloquearBotonCerrar(QWidget* ventana, bool quitar);

bool CierreBloqueado(const QWidget* ventana);

// True (and the event ignored) when `e` is a close the user asked for while
// the window is locked.
bool RechazarCierreUsuario(QWidget* ventana, QCloseEvent* e);
