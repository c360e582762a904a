#pragma once
// "Opciones de Reducción": the guarantee, the method, reduction by percentage
// or by number of bets, exact number of bets, cycles and random order. Every
// way out (Volver, the title bar, Esc) leaves through tryLeave(): only
// "&Volver" writes the options back to the working state (a box holding text
// that is no number keeps the window open); the title bar and Esc leave them
// as they were.
#include "core/EstadoTrabajo.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmReduccion : public QDialog {
    Q_OBJECT
public:
    // `idioma`: the language shown in the main window's cboIdioma. K is the
    // working state's TipoK (the main window's cboK).
    frmReduccion(zephalin::EstadoTrabajo& estado, const QString& idioma, QWidget* padre = nullptr);

    // Closes the window; with `guardar` (the "&Volver" button) the options
    // are written back first, unless a box holds text that is no number.
    bool tryLeave(bool guardar);

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Cargar(const QString& idioma);
    void ElegirTipo(int indice);

    zephalin::EstadoTrabajo& estado_;
    const QString idioma_;
    bool saliendo_ = false;

    QLabel *lblTipo = nullptr, *lblMetodo = nullptr, *lblNApuestas = nullptr, *lblApuestasExactas = nullptr;
    QLabel *lblCiclos = nullptr, *lblAleatorio = nullptr;
    QComboBox *cboTipoReduccion = nullptr, *cboMetodo = nullptr;
    QRadioButton* optTipo[2] = {nullptr, nullptr};
    QLineEdit *txtPorcentaje = nullptr, *txtNColumnas = nullptr;
    QPushButton *cmdPorcentaje = nullptr, *cmdVolver = nullptr;
    QCheckBox *chkApuestasExactas = nullptr, *chkActivarCiclos = nullptr, *chkAleatorio = nullptr;
};

// The name the main window's opener may use for it.
using frmOpcionesReduccion = frmReduccion;
