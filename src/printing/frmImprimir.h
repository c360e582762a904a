#pragma once
// "PANEL DE IMPRESION": prints a set of bets on the back of paper lottery
// tickets (up to eight bets per ticket, calibrated margins) or as pages of QR
// codes, six per page, with a viewer of the codes. The bets are copied once
// when the window opens; "&Volver" is the only way out and writes the print
// calibration to config_imp.txt.
#include "core/EstadoTrabajo.h"
#include "printing/ClsQrCode.h"
#include "printing/ControlesImpresion.h"
#include "printing/ImagenBoleto.h"
#include "printing/TextoQR.h"

#include <QDialog>
#include <QImage>
#include <QSize>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class Impresion;

namespace zephalin {

// What the opener hands over (EntregaImpresion), read when the window loads.
struct EntregaImpresion {
    uint8_t publicFormOrigen = 0;        // 0 Apuestas, 2 ApuestasSistemaPropio, 1 none
    int32_t publicApuestasImprimir = 0;  // N, bets from the first
    bool reintegrosGuardados = false;    // the main window's chkGuardarREINTEGROS
    QString nombreBase;                  // origin 0: the base's file name
};

// The base name shown in the header: the part of the trimmed path after its
// last folder separator ("/" or "\").
QString NombreBaseDeRuta(const QString& ruta);

// The ticket picture on the window (picREVBoleto), one pixel per 15 twips.
class VistaBoleto : public QWidget {
public:
    VistaBoleto(const ImagenBoleto& imagen, QWidget* padre);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const ImagenBoleto& imagen_;
};

// The margins help window.
class frmGraficoAyudaReverso : public QDialog {
public:
    explicit frmGraficoAyudaReverso(QWidget* padre = nullptr);
};

class frmImprimir : public DialogoSoloVolver {
    Q_OBJECT
public:
    frmImprimir(EstadoTrabajo& estado, const EntregaImpresion& entrega, QWidget* padre = nullptr);
    ~frmImprimir() override;

    // ---- window state ----
    MatrizApuestas TablaApuestas;            // rows 1..N, the bets' numbers
    std::vector<int> ReintegrosTabla;        // 1..N, the extra of each bet, -1 none
    int16_t ApuestasPorBoleto = 8;
    int32_t NumeroBoletos = 0;
    bool UltimoBoletoUnaApuesta = false;
    int16_t ImprimirReintegros = 0;
    std::array<int32_t, 20> ContadorReintegros{};
    int16_t DistintosReintegros = 0;
    int32_t BoletoVisor = 1;
    QString JuegoVisor = QStringLiteral("PRIMITIVA");
    ClsQrCode ClienteQR;

    ImagenBoleto& Imagen() { return imagen_; }

    // ---- operations ----
    void ConfigurarImpresora();
    void ValidarMargenes();
    // Left to us: the split of the bets into one bet file per extra value.
    void DividirPorReintegros();

    // Width and height of every requested code: picVisorQR's inner size.
    static constexpr int ANCHO_QR = 286;
    static constexpr int ALTO_QR = 270;

private:
    void CrearControles();
    void Cargar(const EntregaImpresion& entrega);
    void cboApuestasPorBoleto_Click();
    void cboTipoPapel_Click();
    void cboTipoBoleto_Click();
    void optImBoletos_Click(int indice);
    void cmdImprimir_Click();
    void cmdImprimirSiguiente_Click();
    void cmdPrueba_Click();
    void cmdImprimirResumen_Click();
    void cmdVolver_Click();
    void ActualizarBoletos();

    // Print runs (frmImprimirEjecucion.cpp). Each returns the open document
    // (nullptr when nothing was printed) so the summary can follow.
    std::unique_ptr<Impresion> ImprimirBoletos(int64_t offset, int32_t primero, int32_t ultimo);
    // A QR run stopped by a code without a picture ends its document itself,
    // keeping only the whole pages printed (none: nothing is written), tells
    // the player what the document holds and returns nullptr.
    std::unique_ptr<Impresion> ImprimirCodigosQR(int32_t primero, int32_t ultimo, const QString& juego,
                                                 bool ultimoUnaApuesta);
    std::unique_ptr<Impresion> EmpezarDocumento();
    // Extras asked for: counts them; false (after the message) when the bets
    // carry none.
    bool ContarReintegros();
    // Extras printed: counted, and with several values the player chooses
    // the grouped run or the split into files (Nada: nothing to print).
    enum class ModoReintegros { Simple, Agrupado, Nada };
    ModoReintegros DecidirReintegros();
    // Rows of a group of one extra value, in bet order.
    std::vector<size_t> FilasConReintegro(int v) const;
    // A bet of the range that has no box on the ticket: the message, false.
    bool ComprobarApuestasImprimibles(size_t desde, size_t hasta, bool conExtras);
    void ImprimirImagenBoleto(Impresion& doc, bool siguen);
    void DibujarResumen(Impresion& doc);
    OpcionesBoleto Opciones() const;
    OpcionesTextoQR OpcionesQR(const QString& juego, bool ultimoUnaApuesta) const;
    void DibujarPaginaQR(Impresion& doc);

    // QR viewer
    void MostrarBoletoVisor();
    void AbrirVisor();
    void CerrarVisor();
    void DeshabilitarPanel();
    void HabilitarPanel();

    void Error(const QString& texto);

    EstadoTrabajo& estado_;
    ImagenBoleto imagen_;
    int K_ = 6;
    bool reintegrosGuardados_ = false;
    std::array<QString, 6> titulosQR_;
    std::array<QImage, 6> imagenesQR_;
    bool titulosQRVisibles_ = true;
    QSize tamanoSinVisor_;   // the window's size before the QR viewer widened it

public:
    // ---- controls ----
    QComboBox *cboNombreImpresora{}, *cboTipoPapel{}, *cboTipoBoleto{}, *cboTipoSorteo{}, *cboApuestasPorBoleto{},
        *cboOrientacion{}, *cboTipoFondoCuadro{}, *cboTipoGeneradorQR{};
    QLabel *lblTitTipoBoleto{}, *lblTitTipoSorteo{}, *lblBoletos{}, *lblColorBoleto{}, *lblNotaMargenes{};
    QCheckBox *chkCabeceraBoleto{}, *chkCodigoBarras{}, *chkInfoCombi{}, *chkJOKER{}, *chkREINTEGRO{},
        *chkResumenBoleto{};
    std::array<QRadioButton*, 3> optImBoletos{};
    QFrame *picUnBoleto{}, *picIntervalo{}, *picMargenes{}, *picBotonVisorQR{};
    QLineEdit *txtNBoleto{}, *txtPriBoleto{}, *txtUltBoleto{}, *txtAnchuraREVERSOBOLETOS{}, *txtAlturaREVERSOBOLETOS{},
        *txtNombreQuinielaBase{};
    QPushButton *cmdImprimir{}, *cmdImprimirSiguiente{}, *cmdVolver{}, *cmdPrueba{}, *cmdAyudaMargenes{}, *cmdVisorQR{};
    QToolButton* cmdImprimirResumen{};
    VistaBoleto* picREVBoleto{};
    QFrame* picVisorContenedor{};
    QLabel *picVisorQR{}, *lblNumeroBoletoVisorQR{};
    QToolButton *cmdPRIMERBoleto{}, *boletoANT{}, *boletoSIG{}, *cmdULTIMOBoleto{}, *cmdCerrarpicContenedor{};
};

} // namespace zephalin
