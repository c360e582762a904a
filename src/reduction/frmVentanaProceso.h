#pragma once
// The modal progress window in which Calcular has the conditioned bets
// reduced. It starts the run as soon as it is shown, keeps the best system
// of the cycles that ended (Stop drops the cycle under way), refuses to be
// closed while the reducer runs, and closes itself at the end.
#include "core/EstadoTrabajo.h"
#include "reduction/Reductor.h"

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

class frmVentanaProceso : public QDialog {
    Q_OBJECT
public:
    // What the window needs of the main window.
    struct Enlace {
        QString idioma;                                      // the language shown in cboIdioma
        std::function<void(int32_t)> escribirApuestasReducidas; // txtApuestasReducidas = that count
        std::function<int64_t()> memoriaDisponible;             // bytes the machine can give now; unset = not known
    };

    frmVentanaProceso(zephalin::EstadoTrabajo& estado, Enlace enlace, QWidget* padre = nullptr);
    ~frmVentanaProceso() override;

    const zephalin::ResultadoReduccion& Resultado() const { return resultado_; }
    bool EnMarcha() const { return enMarcha_; }
    // Stop after this many counted cycles (tests); 0 = no limit.
    void FijarLimiteCiclos(int64_t limite) { limiteCiclos_ = limite; }
    // Cycles the reducer has counted so far (what "Ciclo actual" must show
    // at the next repaint).
    int64_t CiclosContados() const { return detalles_.ciclos; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    class Anfitrion;
    void Ejecutar();
    void Traducir();
    void FijarBarra(int porcentaje);
    void ReservarAnchos();

    zephalin::EstadoTrabajo& estado_;
    Enlace enlace_;
    zephalin::ResultadoReduccion resultado_;
    int16_t detenida_ = zephalin::FALSO;
    bool enMarcha_ = false, empezada_ = false;
    int64_t limiteCiclos_ = 0;
    int porcentajeBarra_ = 0;
    struct {
        int64_t ciclos = 0;
    } detalles_;

    QFrame* picFondoProgressBar = nullptr;
    QLabel* lblProgressBar = nullptr;
    QLabel* lblEtiquetaVerde = nullptr;
    QLabel *lblTitMetodo = nullptr, *lblMetodo = nullptr;
    QLabel *lblTitTipo = nullptr, *lblTipo = nullptr;
    QLabel *lblTitCicloActual = nullptr, *lblCiclos = nullptr;
    QLabel *lblTitApuestas = nullptr, *lblApuestasVP = nullptr;
    QPushButton* cmdDETENER = nullptr;
    QFrame* ShapeBorde = nullptr;
};
