#pragma once
// The simple scrutiny window, "ESCRUTADOR SIMPLE": the player enters one
// winning draw on a grid (left click marks, right click fixes a mark that
// the random draw keeps), the window counts the hits of every current bet
// (evaluation/Escrutinio.h), summarises them by prize category and shows the
// bets eight at a time as ticket pages. For six-number games it hands the
// winners per category to the prize calculator.
//
// Opened modally by the main window (ApuestasATRATAR set first). It reads and
// writes the shared winning draw (CombinacionGanadora, Complementario,
// ReintegroGanador) and rebuilds itself from it every time it becomes
// active: when first shown and when the prize calculator closes.
#include "core/EstadoTrabajo.h"
#include "core/GeneradorAleatorio.h"
#include "evaluation/VistaPrincipal.h"
#include "ui/RejillaNumeros.h"

#include "evaluation/VentanaEvaluacion.h"
#include <QLabel>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class frmEscrutarSimple : public zephalin::DialogoSoloVolver {
public:
    frmEscrutarSimple(zephalin::EstadoTrabajo& estado, const zephalin::VistaPrincipal& principal, QWidget* padre = nullptr);
    ~frmEscrutarSimple() override;

    // ---- public members ----
    int32_t ApuestasATRATAR = 1;                // bets 1..n of Apuestas, set by the opener
    std::vector<uint8_t> AciertosPorApuesta;    // index b: hits of bet b in the last scrutiny
    int32_t BoletoActual = 1;
    bool ComplementarioActivo = false;          // K = 6
    // Opens the prize calculator (wired by whoever builds the window); the
    // window becomes active again when it returns.
    std::function<void(frmEscrutarSimple&)> AbrirCalculadora;

    // ---- controls, by their names ----
    QFrame* picNumeros{};
    zephalin::CeldasRejilla lblNumero{};
    QLabel* lblNumeros{};
    QLabel* lblComplementario{};
    QComboBox* cboComplementario{};
    QLabel* lblTitReintegro{};
    QComboBox* cboReintegro{};
    QPushButton* cmdAuto{};
    QToolButton* imgININumeros{};
    QLabel* lblTitNumeros{};

    QLineEdit* txtTipoJuego{};
    QLineEdit* txtTipologiaCombinacion{};
    QLabel* lblTitResumenPremios{};
    QPlainTextEdit* txtPremios{};
    QFrame* picPremiosCalculadora{};
    std::array<QLineEdit*, 5> txtCalculadoraPremios{};

    QFrame* picFondoPrimitiva{};
    std::array<QLabel*, 96> lblColumna{};
    std::array<QLabel*, 8> lblNuApuesta{};
    QLabel* lblNumeroBoleto{};
    QFrame* Picture1{};
    QLabel* lblTitPremios{};
    std::array<QLabel*, 8> lblAciertosN{};
    QFrame* picCuadroReintegros{};
    std::array<QLabel*, 8> lblReintegro{};
    QLabel* lblColorPremioN{};
    QLabel* lblColorPremioN_1{};
    QLabel* lblColorPremioN_2{};
    QLabel* lblColorPremioN_3{};
    std::array<QLabel*, 4> lblEtqPremio{};

    QLabel* lblTitApuestas{};
    QLabel* lblIRNumApuesta{};
    QLineEdit* txtIrApuesta{};
    QPushButton* cmdEscrutar{};
    QPushButton* cmdPrimero{};
    QPushButton* cmdRetroceder{};
    QPushButton* cmdAvanzar{};
    QPushButton* cmdUltimo{};
    QPushButton* cmdCalculadoraPremios{};
    QComboBox* cboTipoPremioaMostrar{};
    QPushButton* cmdVerBoletosPremiados{};
    QPushButton* cmdVolver{};

    // ---- the winning-draw entry ----
    bool LeerCombinacionGanadora();
    bool Marcada(int numero) const;             // 1..90
    bool Fijada(int numero) const;
    QColor FondoCelda(int numero) const;        // the cell's background (transparent when unmarked)
    QColor FondoComplementario() const;
    void lblNumero_MouseDown(int indice, Qt::MouseButton boton); // indice 0..89
    void cboComplementario_Click();
    void cmdAuto_Click();
    void imgININumeros_Click();

    // ---- scrutiny and pages ----
    void EscrutarConComplementario();
    void EscrutarApuestas();
    void LimpiarBoleto();
    void MostrarNumerosBoleto(int32_t primera);
    void MostrarApuestasBoleto(int ultimaColumna, int32_t desplazamiento);
    void ActualizarNavegacion();
    void MostrarPagina(int32_t pagina);
    // The whole set-up and scrutiny the window repeats each time it becomes active.
    void Activar();

    // The report as written, lines ended by CR LF.
    const QString& TextoPremios() const { return textoPremios_; }

    // Handlers, also called by tests.
    void cmdEscrutar_Click();
    void cmdPrimero_Click();
    void cmdRetroceder_Click();
    void cmdAvanzar_Click();
    void cmdUltimo_Click();
    void txtIrApuesta_Intro();
    void cmdCalculadoraPremios_Click();
    void cmdVerBoletosPremiados_Click();
    void cmdVolver_Click();

    // The file "V&er" writes in the program's folder (or the user's data folder).
    static QString NombreFicheroPremiados();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearControles();
    void ReconstruirEntrada();
    void PintarCelda(int indice);
    void MarcarCelda(int indice);
    void EscrutarYMostrarPrimera();
    void EscribirInforme(const std::array<int64_t, 13>& c, int64_t j, int64_t r);
    QString Mensaje(const char* textoDefecto, const char* clave) const;

    zephalin::EstadoTrabajo& estado_;
    zephalin::VistaPrincipal principal_;
    int K_;
    int V_;
    std::array<bool, 90> marcada_{};
    std::array<bool, 90> fijada_{};
    QString textoPremios_;
    bool activadaUnaVez_ = false;
    zephalin::GeneradorAleatorio generador_;
};
