#pragma once
// "ALGEBRA": two systems of 6/49 bets loaded from bet files, and the
// operations on them (sort system 1, add, add without repeats, intersect,
// subtract) done by the engine in tools/Algebra.h. The result is shown as
// text and saved as a bet file, with extras dealt on request. Opened modally
// by the main window; left only through "&Volver".
#include "core/EstadoTrabajo.h"
#include "core/MatrizApuestas.h"
#include "ui/DialogoSoloVolver.h"
#include "ui/RejillaNumeros.h"
#include "ui/main/CeldaNumero.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zephalin {

class frmAlgebra : public DialogoSoloVolver {
public:
    // What the window takes from the main window: the title of the extras
    // (lblTitReintegros), which extras cells the game shows, and its check
    // and deal of the extras marked in a window (FALSE after its message;
    // the extras are left in EstadoTrabajo::Reintegros).
    struct DatosPrincipal {
        QString tituloReintegros = QStringLiteral("Reintegros");
        std::array<bool, 20> estrellaVisible{};
        std::function<bool(QWidget* ventana, int32_t apuestas, const QString& titulo)> comprobarReintegros;
    };

    frmAlgebra(EstadoTrabajo& estado, const QString& idioma, DatosPrincipal principal, QWidget* padre = nullptr);
    ~frmAlgebra() override;

    // ---- controls (index 0: system 1, 1: system 2) ----
    CeldasRejilla lblNumero{};   // system 1, cells 0..48
    CeldasRejilla lblNumeroS2{}; // system 2
    std::array<QLabel*, 2> lblTitNumeros{};  // lblTitNumerosS1, lblTitNumerosS2: marked cells
    std::array<QLineEdit*, 2> txtFicheroASCII{};
    std::array<QLineEdit*, 2> txtApuCargadas{};
    std::array<QPushButton*, 2> cmdDesdeFichero{};
    std::array<QToolButton*, 2> imgINICombinacion{};
    QCheckBox* chkNumerosSINOrden{};
    QWidget* picOpciones{};
    std::array<QRadioButton*, 5> optTipo{};
    std::array<QLabel*, 5> lblUtilidad{};
    QComboBox* cboTipoOrdenacion{};
    QPlainTextEdit* txtVentanaResultados{};
    QPushButton *cmdCalcular{}, *cmdGuardar{}, *cmdVolver{};
    QFrame* picREINTEGROS{};
    std::array<CeldaNumero*, 20> lblEstrella{}; // 0..19, the main window's extras cells
    QCheckBox* chkGuardarREINTEGROS{};
    QComboBox* cboTipoReintegros{};
    QLabel* lblTitReintegros{};
    QLabel* lblCalculando{};
    QFrame* picVentanaEspera{};
    QFrame* lblProgressBar{};

    // ---- form-level data ----
    std::array<MatrizApuestas, 2> ApuestasSistema; // ApuestasSistema1, ApuestasSistema2
    MatrizApuestas Resultado;

    // ---- handlers, also called by tests ----
    void cmdDesdeFichero_Click(int s);
    void imgINICombinacion_Click(int s);
    void optTipo_Click(int indice);
    void cmdCalcular_Click();
    void cmdGuardar_Click();
    void cmdVolver_Click();

    void DeshabilitarControles();
    void HabilitarControles();
    int64_t Cargadas(int s) const;

    // Lines shown in the result box at most; Guardar writes every bet.
    static constexpr int64_t LINEAS_MOSTRADAS = 100000;

private:
    void CrearControles();
    void Cargar();
    void Vaciar(int s);
    QString Mensaje(const char* texto, const char* clave) const;

    EstadoTrabajo& estado_;
    QString idioma_;
    DatosPrincipal principal_;
};

} // namespace zephalin
