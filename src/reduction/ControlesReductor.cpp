/*
 * Builds the controls that both reducer windows share: the source panel, laid out in a grid, and
 * the row of push buttons at the foot of the window. Each new widget is stored in the window's own
 * pointer members through the reference fields of the struct passed in, so the caller's members
 * are set when the call returns. Widgets are created in the order they should take focus.
 */
#include "reduction/ControlesReductor.h"

#include "ui/ControlesNombrados.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace zephalin {

// The struct is const, but its fields are references, so the window's members still change. Row 0
// holds the direct-entry radio with its label. Row 1 holds the file radio, its label, the
// read-only name box, and the open and reset buttons.
void CrearPanelFuente(QWidget* panel, const PanelFuenteReductor& f)
{
    // Passing `panel` as the parent installs the grid as the panel's layout.
    auto* rejilla = new QGridLayout(panel);
    f.optTipo[0] = Nuevo<QRadioButton>(panel, "optTipo0");
    f.optTipo[1] = Nuevo<QRadioButton>(panel, "optTipo1");
    f.lblTitAldirecto = Etiqueta(panel, "lblTitAldirecto", QStringLiteral("Al Directo"));
    f.lblTitDesdeFichero = Etiqueta(panel, "lblTitDesdeFichero", QStringLiteral("Desde Fichero :"));
    f.txtFicheroASCII = Nuevo<QLineEdit>(panel, "txtFicheroASCII");
    f.txtFicheroASCII->setReadOnly(true);
    f.cmdDesdeFichero = Nuevo<QToolButton>(panel, "cmdDesdeFichero");
    f.cmdDesdeFichero->setIcon(panel->style()->standardIcon(QStyle::SP_DialogOpenButton));
    f.cmdDesdeFichero->setToolTip(QStringLiteral("Abrir un fichero en formato ASCII"));
    f.imgINICombinacion = Nuevo<QToolButton>(panel, "imgINICombinacion");
    f.imgINICombinacion->setIcon(panel->style()->standardIcon(QStyle::SP_DialogResetButton));
    f.imgINICombinacion->setToolTip(QStringLiteral("Inicializa la combinación"));
    rejilla->addWidget(f.optTipo[0], 0, 0);
    rejilla->addWidget(f.lblTitAldirecto, 0, 1);
    rejilla->addWidget(f.optTipo[1], 1, 0);
    rejilla->addWidget(f.lblTitDesdeFichero, 1, 1);
    rejilla->addWidget(f.txtFicheroASCII, 1, 2);
    rejilla->addWidget(f.cmdDesdeFichero, 1, 3);
    rejilla->addWidget(f.imgINICombinacion, 1, 4);
}

void CrearBotonesReductor(QWidget* ventana, QBoxLayout* raiz, const BotonesReductor& botones)
{
    // With autoDefault off, none of these buttons becomes the one that Enter presses in a dialog.
    const auto boton = [ventana](const char* nombre, const QString& texto) {
        auto* b = Nuevo<QPushButton>(ventana, nombre);
        b->setText(texto);
        b->setAutoDefault(false);
        return b;
    };
    botones.cmdReducir = boton("cmdReducir", QStringLiteral("&Reducir"));
    botones.cmdGuardarASCII = boton("cmdGuardarASCII", QStringLiteral("&Guardar ASCII"));
    botones.cmdVerBlocNotas = boton("cmdVerBlocNotas", QStringLiteral("Ver &Apuestas"));
    botones.cmdVolver = boton("cmdVolver", QStringLiteral("&Volver"));
    // The row is created without a parent; adding it to `raiz` below makes `raiz` its owner.
    auto* fila = new QHBoxLayout;
    for (QPushButton* b : {botones.cmdReducir, botones.cmdGuardarASCII, botones.cmdVerBlocNotas, botones.cmdVolver})
        fila->addWidget(b);
    raiz->addLayout(fila);
}

} // namespace zephalin
