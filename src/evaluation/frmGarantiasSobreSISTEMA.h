#pragma once
// "Cálculo de Garantías y de Porcentajes sobre SISTEMA": the current system
// (Apuestas) measured against a base system loaded from a bet file, every
// bet of the file a reference combination. The result is read in the
// fixed-pitch summary box; the table's labels stand outside the visible area
// and hold the texts the summary, the report and the save options read.
// Opened modally by the main window; left only through "&Volver".
#include "core/EstadoTrabajo.h"
#include "evaluation/PanelProgresoGarantias.h"
#include "evaluation/ResultadoGarantias.h"
#include "ui/DialogoSoloVolver.h"

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace zephalin {

class frmGarantiasSobreSISTEMA : public DialogoSoloVolver {
public:
    // What the window reads of the main window: the conditioned count it
    // shows and the highest number selected on its grid (0 when none).
    struct DatosPrincipal {
        int64_t apuestasCondicionadas = 0;
        int numeroMayorSeleccionado = 0;
    };

    frmGarantiasSobreSISTEMA(EstadoTrabajo& estado, const QString& idioma, DatosPrincipal principal,
                             QWidget* padre = nullptr);
    ~frmGarantiasSobreSISTEMA() override;

    // ---- controls ----
    QLabel *lblEtiquetaK{}, *lblTitApuestasCondicionadas{}, *lblTitApuestasReducidas{}, *lblTitSistemaBASE{},
        *lblTitApuestas{};
    QLineEdit *txtApuCondicionadas{}, *txtApuReducidas{}, *txtFicheroASCII{}, *txtApuCargadasSistemaBASE{};
    QToolButton *cmdDesdeFichero{}, *imgINICombinacion{}, *cmdGuardar{}, *cmdVerInformeTabulado{};
    QPushButton *cmdVisorNumeros{}, *cmdCalcularGarantias{}, *cmdVolver{}, *cmdCerrar{};
    QWidget* picNumerosSistemaBASE{};
    QLabel* lblTitNumerosSistemaBase{};
    std::array<QLabel*, 90> lblNumero{};
    QPlainTextEdit* txtResumen{};
    PanelProgresoGarantias Progreso;

    // ---- form-level state ----
    std::unique_ptr<ResultadoGarantias> Resultados;
    int16_t detener = FALSO;
    MatrizApuestas ApuestasSistemaBase;   // real numbers, rows 1..the loaded count
    std::vector<int32_t> ContadorBase;    // 1..90: bets of the base holding each number
    int NumeroMayorSeleccionado = 0;
    int NumeroMayorBase = 0;

    // ---- handlers, also called by tests ----
    void cmdDesdeFichero_Click();
    void imgINICombinacion_Click();
    void cmdCalcularGarantias_Click() { CalcularGarantias(); }
    void cmdGuardar_Click();
    void cmdVerInformeTabulado_Click();
    void cmdVisorNumeros_Click();
    void cmdCerrar_Click();
    void cmdVolver_Click();

    void CalcularGarantias();
    void DeshabilitarControles();
    void HabilitarControles();
    // The loaded count as the box shows it (digit grouping read back).
    int64_t ApuestasCargadas() const;

    // Bet fila of the base as one line in the save format FormatoNumero.
    QString FormatearApuestaBase(int64_t fila, const QString& separador, int cuantos) const;

    static QString NombreInforme(); // "ZEPHALIN_GARANTIAS_SISTEMA.txt"

private:
    void CrearControles();
    void Cargar();
    bool ComprobarResultados();
    void BorrarBase();
    // The same controls off while work runs, on again after it.
    void FijarControles(bool habilitados);

    EstadoTrabajo& estado_;
    QString idioma_;
    DatosPrincipal principal_;
    int K_;
};

} // namespace zephalin
