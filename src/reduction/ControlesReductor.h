#pragma once
// Controls the T-if-M reducer and the independent reducer build alike: the
// source panel (the grid, or the bets of a file) and the row of buttons at
// the foot of the window. Created in the order both windows always had, so
// their tab order stays as it was.
#include <array>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace zephalin {

// The window's own members the source panel's controls go into.
struct PanelFuenteReductor {
    std::array<QRadioButton*, 2>& optTipo;
    QLabel*& lblTitAldirecto;
    QLabel*& lblTitDesdeFichero;
    QLineEdit*& txtFicheroASCII; // read-only: the chosen file's name
    QToolButton*& cmdDesdeFichero;
    QToolButton*& imgINICombinacion;
};

// Fills `panel` (picOpciones) with "Al Directo" and "Desde Fichero :", the
// file's box and its open and reset images, laid out in a grid.
void CrearPanelFuente(QWidget* panel, const PanelFuenteReductor& f);

// The window's own members the foot's buttons go into.
struct BotonesReductor {
    QPushButton*& cmdReducir;
    QPushButton*& cmdGuardarASCII;
    QPushButton*& cmdVerBlocNotas;
    QPushButton*& cmdVolver;
};

// "&Reducir", "&Guardar ASCII", "Ver &Apuestas" and "&Volver" in a row
// added to `raiz`; none of them is pressed by Enter.
void CrearBotonesReductor(QWidget* ventana, QBoxLayout* raiz, const BotonesReductor& b);

} // namespace zephalin
