#pragma once
// "SISTEMAS PROPIOS": re-maps a system of bets (the origin system, a bet
// file) onto other numbers (the destination numbers) through a one-to-one
// correspondence chosen in ascending order, by hand or at random, develops
// it into ApuestasSistemaPropio and hands it to the ticket printer, or saves
// it as a bet file. Only "&Volver" closes it.
#include "core/EstadoTrabajo.h"
#include "evaluation/VentanaEvaluacion.h"
#include "tools/SistemasPropios.h"
#include "ui/RejillaNumeros.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zephalin {

class CeldaNumero;

// What the window reads of the main window when it opens.
struct EntradaSistemasPropios {
    QString Idioma;                                         // cboIdioma
    int IndiceK = 4;                                        // cboK's entry (K - 2)
    QString TituloReintegros = QStringLiteral("Reintegros"); // lblTitReintegros
};

class frmSistemasPropios : public DialogoSoloVolver {
public:
    // `imprimir` opens the ticket-printing window on the first n bets of
    // ApuestasSistemaPropio (origin 2); the app passes one that shows
    // frmImprimir modally, tests record it.
    using AbridorImpresion = std::function<void(int32_t n)>;

    frmSistemasPropios(EstadoTrabajo& estado, const EntradaSistemasPropios& entrada, AbridorImpresion imprimir,
                       QWidget* padre = nullptr);
    ~frmSistemasPropios() override;

    int TipoK_SistemasPropios = 6;
    bool chequearCOMBOS() const;

    // N: the bets of the loaded origin system (never read back from the box).
    int32_t ApuestasCargadas() const { return N_; }
    const MatrizApuestas& ApuestasOrigen() const { return ApuestasOrigen_; }

    // ---- controls ----
    QComboBox *cboK{}, *cboTipoOrdenacion{}, *cboNumeros{}, *cboTipoReintegros{};
    QPushButton *cmdAlazar{}, *cmdAlazarOrden{}, *cmdVolver{};
    QToolButton *cmdDesdeFichero{}, *cmdCargarNumerosXML{}, *cmdImprimir{}, *cmdGuardar{}, *cmdVer{};
    QLineEdit *txtApuCargadas{}, *txtFicheroASCII{};
    QPlainTextEdit* txtPorcentajesNumeros{};
    QLabel *lblTitNumerosORIGEN{}, *lblTitNumerosDESTINO{}, *lblTitReintegros{}, *lblTitSistemaOrigen{},
        *lblTitSistemaDestino{}, *lblNumerosOrigen{}, *lblNumerosDestino{}, *lblTitTipoJuego{},
        *lblTitAbrirFicheroASCII{}, *lblTitApuestasCargadas{}, *lblTitElegirOrden{}, *lbltituloProgress{};
    QCheckBox *chkElegirOrden{}, *chkGuardarREINTEGROS{};
    QFrame *picNumerosORIGEN{}, *picNumerosDESTINO{}, *picREINTEGROS{}, *picVentanaEspera{};
    std::array<QFrame*, 3> BordeApuestas{};
    CeldasRejilla lblNumero{};
    CeldasRejilla lblNumeroFINAL{};
    std::array<QComboBox*, 90> cboOrden{};
    std::array<CeldaNumero*, 20> lblEstrella{};

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearControles();
    void CrearPanelOrigen();
    void CrearPanelDestino();
    void CrearPanelReintegros();
    void Cargar(const EntradaSistemasPropios& entrada);

    void cboK_Click();
    void cmdDesdeFichero_Click();
    void cboTipoOrdenacion_Click();
    void lblNumeroFINAL_Click();
    void cmdAlazar_Click();
    void cmdCargarNumerosXML_Click();
    void chkElegirOrden_Click(bool marcado);
    void cboOrden_Click(int d);
    void cmdAlazarOrden_Click();
    void cmdImprimir_Click();
    void cmdGuardar_Click(bool ver);
    void cmdVolver_Click();

    int ContarNumerosOrigen() const;
    int ContarNumerosDestino() const;
    void ListarNumerosOrigen();
    std::vector<uint8_t> NumerosDestino() const;
    bool ValidarReintegros();
    void DeshabilitarControles();
    void HabilitarControles();

    // Steps 7.1 to 7.5: the developed system, or false after the message.
    bool Desarrollar();
    void VaciarOrigen();
    void ReiniciarCombos();
    void MostrarPorcentajes(OrdenPorcentajes orden);
    void MostrarDestino();
    QString Mensaje(const char* defecto, const char* clave) const;
    void Error(const QString& texto);

    EstadoTrabajo& estado_;
    AbridorImpresion imprimir_;
    QString idioma_;
    int V_ = 49;
    int32_t N_ = 0;
    MatrizApuestas ApuestasOrigen_;
    std::vector<int32_t> ContadorNumeros_;
    std::vector<uint8_t> NumerosOrigen;
    MapaNumeros MapaNumeros_{};
    bool ActualizandoCombos = false;
};

} // namespace zephalin
