#pragma once
// "Cálculo de Garantías y de Porcentajes": how well the current system
// (Apuestas) covers every combination of the selected numbers (SISTEMA
// TOTAL), the imported bets or the conditioned bets, as the guarantee table
// (evaluation/ResultadoGarantias.h). With K = 6 the hits-of-M list reads the
// draws in which only M of the drawn numbers are among the selected ones.
// From here: the tabulated report, saving the reference combinations of a
// row, adding bets to raise a percentage, and the mini-guarantees panel.
// Opened modally by the main window; left only through "&Volver".
#include "core/EstadoTrabajo.h"
#include "evaluation/Garantias.h"
#include "evaluation/PanelProgresoGarantias.h"
#include "evaluation/ResultadoGarantias.h"
#include "ui/DialogoSoloVolver.h"

#include <array>
#include <memory>
#include <span>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zephalin {

class frmGarantiasTOTAL : public DialogoSoloVolver {
public:
    // What the window reads of the main window: whether the base is an
    // imported bet file (optBase(1)) and the conditioned count it shows.
    struct DatosPrincipal {
        bool baseImportada = false;
        int64_t apuestasCondicionadas = 0;
    };

    frmGarantiasTOTAL(EstadoTrabajo& estado, const QString& idioma, DatosPrincipal principal, QWidget* padre = nullptr);
    ~frmGarantiasTOTAL() override;

    // ---- controls ----
    QWidget* picOpciones{};
    std::array<QRadioButton*, 3> optTipoGarantias{};
    std::array<QLabel*, 3> lbltitulo{};
    QComboBox* cboTipoGarantias{};
    QLabel *lblApuestas{}, *lblPorcentajes{};
    EncabezadoColumnas* lblDe{};
    QPlainTextEdit* txtResumen{};
    QLabel *lblApuestasActuales{}, *lblTituloApuestas{};
    QPushButton *cmdCalcularGarantias{}, *cmdVolver{}, *cmdAumentarPorcentaje{}, *cmdMiniGarantias{};
    QToolButton *cmdGuardar{}, *cmdVerInformeTabulado{};
    QFrame* picVentanaGarantias{};
    QLabel* lbltituloProgress{};
    QFrame* picFondoProgressBar{};
    QFrame* lblProgressBar{};
    QToolButton* cmdSTOP{};
    QFrame* picVisorMiniGarantias{};
    QPlainTextEdit* txtMiniGarantias{};
    QPushButton* cmdCerrarpicMiniGarantias{};

    // ---- form-level state ----
    std::unique_ptr<ResultadoGarantias> Resultados;
    PanelProgresoGarantias Progreso;
    int16_t detener = FALSO;
    bool Cargando = false;
    bool UsarTipoGarantias = false;
    int64_t TotalCombinaciones = 0;
    // Bets this window added to the system (the opener refreshes the count).
    int64_t ApuestasAnadidas = 0;

    // ---- handlers, also called by tests ----
    void optTipoGarantias_Click(int indice);
    void cboTipoGarantias_Click();
    void cmdCalcularGarantias_Click() { CalcularGarantias(); }
    void cmdSTOP_Click() { detener = VERDADERO; }
    void cmdAumentarPorcentaje_Click();
    void cmdGuardar_Click();
    void cmdVerInformeTabulado_Click();
    void cmdMiniGarantias_Click();
    void cmdCerrarpicMiniGarantias_Click();
    void cmdVolver_Click();

    void CalcularGarantias();
    void DeshabilitarControles(bool conProgreso = true);
    void HabilitarControles();
    bool HayResultados() const;
    int ReferenciaElegida() const;
    // K, or the M of the hits-of-M list (1..5) when it restricts the reference.
    int NumerosReferencia() const;

    // Bet fila of the reference of kind tipo (1 every combination as
    // ApuestasGeneradas holds it, 2 conditioned, 3 imported) as one line in
    // the save format FormatoNumero.
    QString FormatearApuestaSistema(int tipo, int64_t fila, const QString& separador, int cuantos) const;
    // The same line from the numbers themselves.
    static QString FormatearNumeros(std::span<const uint8_t> numeros, int formatoNumero, const QString& separador);
    static QString SeparadorFormato(int formatoNumero);

    // The tabulated report's file ("ZEPHALIN_GARANTIAS.txt").
    static QString NombreInforme();
    QString TextoInformeTabulado() const;
    QString TextoMiniGarantias(const std::vector<TablaGarantias>& porM) const;

private:
    void CrearControles();
    void Cargar();
    QString Mensaje(const char* texto, const char* clave) const;
    void MostrarError(const QString& texto);
    // Runs `trabajo` with the progress panel, the stop image and the close lock.
    template <class F>
    auto ConProgreso(F&& trabajo);
    // The reference of the last computation, walked row by row.
    FinGarantias RecorrerFila(int fila, const VisitanteGarantias& visitar);
    std::span<const uint8_t> NumerosSeleccionados() const;
    // The conditioned bets the reference holds: the rows of
    // ApuestasCondicionadas, at most the count the main window shows.
    int64_t FilasCondicionadas() const;
    bool InformarFin(FinGarantias fin);

    EstadoTrabajo& estado_;
    QString idioma_;
    DatosPrincipal principal_;
    int K_;
    int referenciaCalculada_ = 0;
    int mCalculado_ = 0;
};

} // namespace zephalin
