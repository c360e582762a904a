#pragma once
// Applies the keystroke validator (core/FiltrarTecla.h) to an entry box:
// every typed character goes through its mode, a refused one is dropped with
// the system beep, a converted one is inserted in its new form, and the date
// and time masks edit the box themselves. Pasted text (keyboard shortcut,
// context menu, or the X primary selection that a middle click pastes) is
// typed through the same validator one character at a time, so a pasted
// letter never reaches a digits-only box; dropping text onto the box is
// switched off (Qt then hands no drop to it). Navigation, selection and copy
// shortcuts are untouched.
//
// The box can still be given text from code. On every way out, a window asks
// RechazarCajaNoNumerica() before it reads its boxes: a box that takes digits
// and holds text that is no number stops the window with a message, so such
// text never reaches a setting as 0.
#include <QObject>
#include <QString>

class QAction;
class QLineEdit;
class QWidget;

// Installs the filter on `caja` with `modo` (1..20). Installing again
// replaces the mode.
void InstalarFiltroTecla(QLineEdit* caja, int modo);

// Types `texto` into `caja` through the validator of `modo`, as a paste does.
// Returns false when some character was refused (the beep sounded once).
bool PegarFiltrado(QLineEdit* caja, const QString& texto, int modo);

// The paste entry of a box's standard context menu.
bool EsAccionPegar(const QAction* accion);

// The first box of `ventana` that takes digits and holds text that is no
// number (core/FiltrarTecla.h, TextoAdmitido); null when every box can be read.
QLineEdit* CajaNoNumerica(const QWidget* ventana);

// A way out of `ventana` asks this first: when some box holds text that is no
// number, the error names the text, the box takes the focus with its text
// selected, and the answer is true (stay). `idioma` is the language of the
// message.
bool RechazarCajaNoNumerica(QWidget* ventana, const QString& idioma);

class FiltroTeclado : public QObject {
    Q_OBJECT
public:
    FiltroTeclado(QLineEdit* caja, int modo);
    QLineEdit* Caja() const { return caja_; }
    int Modo() const { return modo_; }
    void FijarModo(int modo) { modo_ = modo; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLineEdit* caja_;
    int modo_;
};
