#pragma once
// "PANEL DE IMPRESION MODO MULTIPLE": multiple bets of 5 or 7 to 11 numbers
// of 1..49, typed or read from a multiple-bet file, printed one per ticket on
// the ticket picture with its multiple-size box. It shares the print
// calibration with the ticket printing window; "&Volver" is the only way out
// and writes it to config_imp.txt.
#include "core/EstadoTrabajo.h"
#include "printing/ControlesImpresion.h"
#include "printing/ImagenBoleto.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zephalin {

class VistaBoleto;

class frmImprimirMultiple : public DialogoSoloVolver {
    Q_OBJECT
public:
    explicit frmImprimirMultiple(EstadoTrabajo& estado, QWidget* padre = nullptr);
    ~frmImprimirMultiple() override;

    MatrizApuestas ApuestasMultiples;
    int32_t TotalMultiples = 0;
    int16_t MultiplesPorBoleto = 1;

    ImagenBoleto& Imagen() { return imagen_; }
    QStringList Lista() const;

    void CargarApuestasDeLista();
    // Prints tickets primero..ultimo; `offset` grows by one bet per ticket.
    // False when nothing could be printed (dialog cancelled, printer failed).
    bool ImprimirBoletosMultiples(int64_t& offset, int32_t primero, int32_t ultimo);

private:
    void CrearControles();
    void Cargar();
    void ActualizarCuenta();
    void cmdADDApuesta_Click();
    void cmdDelApuesta_Click();
    void cmdDELALL_Click();
    void cmdAbrirASCII_Click();
    void GuardarApuestasMultiples(int modo);
    void cmdImprimir_Click();
    void cmdVolver_Click();
    void optImBoletos_Click(int indice);

    EstadoTrabajo& estado_;
    ImagenBoleto imagen_{true};

public:
    QLineEdit *txtApuesta{}, *txtNombreQuinielaBase{}, *txtAnchuraREVERSOBOLETOS{}, *txtAlturaREVERSOBOLETOS{},
        *txtNBoleto{}, *txtPriBoleto{}, *txtUltBoleto{};
    QListWidget* lstCombinacionesMultiples{};
    QLabel *lblApuestasCargadas{}, *lblColorBoleto{};
    QComboBox *cboTipoBoleto{}, *cboTipoSorteo{}, *cboReintegro{}, *cboTipoPapel{}, *cboOrientacion{},
        *cboNombreImpresora{};
    QCheckBox *chkJOKER{}, *chkREINTEGRO{}, *chkInfoCombi{}, *chkCodigoBarras{}, *chkCabeceraBoleto{};
    std::array<QRadioButton*, 3> optImBoletos{};
    QFrame *picIntervalo{}, *picNBoleto{};
    QPushButton *cmdADDApuesta{}, *cmdDelApuesta{}, *cmdDELALL{}, *cmdAbrirASCII{}, *cmdAyudaFormatos{},
        *cmdGuardarASCII{}, *cmdVerBlocDeNotas{}, *cmdPrueba{}, *cmdGraficoAyudaImpresionReverso{}, *cmdImprimir{},
        *cmdVolver{};
    VistaBoleto* picREVBoleto{};
};

} // namespace zephalin
