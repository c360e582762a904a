#pragma once
// "Opciones": the style in which bets are written to a bet file. It edits
// FormatoNumero and SeparacionEstrellas of the working state, and only when
// the player presses Continuar; any other way out leaves both as they were.
#include "core/EstadoTrabajo.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace zephalin {

class frmOpcionesGuardar : public QDialog {
public:
    // `tituloReintegros` is the caption the main window gives its extras, so
    // the separator's label names them as the player sees them.
    frmOpcionesGuardar(EstadoTrabajo& estado, const QString& idioma, const QString& tituloReintegros,
                       QWidget* padre = nullptr);

    QLabel* lblTitFormatoNumero{};
    QComboBox* cboFormatoNumero{};
    QLabel* lblEtqEstrellas{};
    QComboBox* cboSeparacionEstrellas{};
    QPushButton* cmdContinuar{};

    void cmdContinuar_Click();

private:
    EstadoTrabajo& estado_;
};

} // namespace zephalin
