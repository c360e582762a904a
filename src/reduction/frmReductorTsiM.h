#pragma once
// The T-if-M reducer window, "REDUCTOR T SI M": the player picks numbers on
// a grid (or loads the bets of a file), chooses T and M, and the covering
// engine (reduction/TsiM.h) builds the smallest system it can find. The result
// stays in this window (SistemaReducido); it never replaces the main window's
// bets. Opened modally by the main window's menu entry and tool image.
#include "core/EstadoTrabajo.h"
#include "core/GeneradorAleatorio.h"
#include "core/MatrizApuestas.h"
#include "ui/DialogoSoloVolver.h"
#include "ui/RejillaNumeros.h"

#include <QLabel>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmTsiM : public zephalin::DialogoSoloVolver {
public:
    // K comes from estado.TipoK and the game's top number from
    // estado.NumerosSeleccionables; `idioma` is the main window's language.
    frmTsiM(zephalin::EstadoTrabajo& estado, const QString& idioma, QWidget* padre = nullptr);
    ~frmTsiM() override;

    // Controls, by their names.
    QLabel* lblK{};
    QLabel* lblTitTipoJuego{};
    QComboBox* cboTipoReduccion{};
    QLabel* lblTitTipoReduccion{};
    QComboBox* cboM{};
    QLabel* lblTitTipoGarantia{};
    QLabel* lblTipoReduccion{};
    QCheckBox* chkActivarCiclos{};
    QLabel* lblTitCiclos{};
    QCheckBox* chkAleatorio{};
    QLabel* lblTitAleatorio{};
    QLineEdit* txtSemilla{};
    QLabel* lblTitSemilla{};
    QLineEdit* txtMejorReduccion{};
    QLabel* lblTitMejorReduccion{};
    QPushButton* cmdReducir{};
    QPushButton* cmdGuardarASCII{};
    QPushButton* cmdVerBlocNotas{};
    QWidget* picOpciones{};
    std::array<QRadioButton*, 2> optTipo{};
    QLabel* lblTitAldirecto{};
    QLabel* lblTitDesdeFichero{};
    QLineEdit* txtFicheroASCII{};
    QToolButton* cmdDesdeFichero{};
    QToolButton* imgINICombinacion{};
    QWidget* picNumeros{};
    zephalin::CeldasRejilla lblNumero{};
    QComboBox* cboNumeros{};
    QPushButton* cmdAlazar{};
    QToolButton* imgALLNumeros{};
    QToolButton* imgININumeros{};
    QLabel* lblTipoCombinacion{};
    QLabel* lblTitNumeros{};
    QLabel* lblApuestasIniciales{};
    QLabel* lblTitApuestas{};
    QLineEdit* txtTipologiaCombinacion{};
    QFrame* picVentanaEspera{};
    QToolButton* cmdStop{};
    QFrame* picFondoProgressBar{};
    QLabel* lblProgressBar{};
    QLabel* lblEtiquetaVerde{};
    QLabel* lblCiclos{};
    QLabel* lbltituloProgress{};
    QPushButton* cmdVolver{};

    // Form-level data.
    zephalin::MatrizApuestas ApuestasDesdeFichero; // real numbers, file order, repeated bets kept
    int32_t NumApuestasIniciales = 0;
    zephalin::MatrizApuestas SistemaReducido;      // best system of the last run that found one
    int16_t ReduccionDetenida = zephalin::FALSO;
    bool ModoAleatorio = false;
    int32_t Semilla = 0;
    int64_t Ciclos = 0;

    // Operations of the window.
    int ContarNumerosSeleccionados() const;
    void LimpiarNumeros();
    void ActualizarContadores();
    void ActualizarGarantia();
    void BloquearControles();
    void DesbloquearControles();
    // T and M as the lists show them.
    int GarantiaT() const;
    int GarantiaM() const;
    // "T si M" as lblTipoReduccion shows it.
    QString TextoGarantia(int T, int M) const;

    // Handlers, also called by tests.
    void cmdReducir_Click();
    void cmdStop_Click() { ReduccionDetenida = zephalin::VERDADERO; }
    void optTipo_Click(int indice);
    void cmdDesdeFichero_Click();
    void imgINICombinacion_Click();
    void imgALLNumeros_Click();
    void cmdAlazar_Click();
    void chkAleatorio_Click();
    void txtSemilla_DblClick();
    void cmdGuardarASCII_Click() { GuardarSistema(1); }
    void cmdVerBlocNotas_Click() { GuardarSistema(2); }
    void cmdVolver_Click();

    // Name of the file "Ver Apuestas" writes in the program's folder.
    static QString NombreFicheroVer();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearControles();
    void Cargar();
    void ReservarContadores();
    void ReservarPanel();
    void ReducirTsiM(int M);
    void GuardarSistema(int modo);
    QString Mensaje(const char* textoDefecto, const char* clave) const;
    void MostrarError(const QString& texto);

    zephalin::EstadoTrabajo& estado_;
    QString idioma_;
    int K_;
    zephalin::GeneradorAleatorio generador_;
    std::vector<QWidget*> bloqueables_;
};
