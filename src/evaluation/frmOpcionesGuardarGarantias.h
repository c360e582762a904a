#pragma once
// "Opciones": which guarantee row to work on, in which number format to write
// the bets and, when raising a percentage, how many bets to add. The rows
// offered are read from the calling window's table; the choice goes back
// through the working state (FormatoNumero, TipoGarantiaGuardar,
// NumeroApuestasAumentar) and, for the caller, FilaElegida. A close from the
// title bar is a cancel: Aceptada() stays false and the three values are
// those from before the window opened.
#include "core/EstadoTrabajo.h"
#include "evaluation/ResultadoGarantias.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zephalin {

class frmOpcionesGuardarGarantias : public QDialog {
public:
    // `FormGarantias` names the caller ("frmGarantiasTOTAL" or the other
    // window); `aumentar` shows the bets-to-add box.
    frmOpcionesGuardarGarantias(EstadoTrabajo& estado, const QString& idioma, const ResultadoGarantias& tabla,
                                const QString& FormGarantias, bool aumentar, QWidget* padre = nullptr);

    QLabel* lblTitFormatoNumero{};
    QComboBox* cboFormatoNumero{};
    QLabel* lblTitGuardarApuestas{};
    QComboBox* cboTipoGarantia{};
    QLabel* lblTitNumeroApuestas{};
    QLineEdit* txtNumeroApuestas{};
    QPushButton* cmdContinuar{};

    QString FormGarantias;
    // The table row of the chosen entry (6 = top), -1 before a valid Continuar.
    int FilaElegida = -1;
    bool Aceptada() const { return aceptada_; }

    void cmdContinuar_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Cargar(const ResultadoGarantias& tabla);

    EstadoTrabajo& estado_;
    QString idioma_;
    bool aumentar_;
    std::vector<int> filas_; // table row of each entry of cboTipoGarantia
    bool aceptada_ = false;
    int16_t formatoAntes_, tipoAntes_;
    double aumentarAntes_;
};

} // namespace zephalin
