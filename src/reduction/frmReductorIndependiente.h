#pragma once
// The independent reducer's window: its own K, grid of 1..90 and imported
// bets, the reduction options, and the run with its progress panel. Results
// stay in the window (saved or viewed as a bet file); the main window's bets,
// counters and filters are never touched.
#include "core/EstadoTrabajo.h"
#include "core/GeneradorAleatorio.h"
#include "core/MatrizApuestas.h"
#include "ui/RejillaNumeros.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmReductorIndependiente : public QDialog {
    Q_OBJECT
public:
    // `idioma`: the language chosen in the main window (its cboIdioma text).
    frmReductorIndependiente(zephalin::EstadoTrabajo& estado, const QString& idioma, QWidget* padre = nullptr);
    ~frmReductorIndependiente() override;

    // Operations other parts of the window's run use.
    void LimpiarNumeros();
    int16_t ContarNumerosSeleccionados() const;
    void BloquearControles();
    void DesbloquearControles();
    void ObtenerNumerosSeleccionados();

    // The best reduction of the last run (real numbers) and its size.
    const zephalin::MatrizApuestas& SistemaReducido() const { return SistemaReducido_; }
    int32_t MejorNumeroApuestas() const { return mejorNumero_; }
    // Imported distinct bets.
    const zephalin::MatrizApuestas& ApuestasDesdeFichero() const { return ApuestasDesdeFichero_; }
    int32_t NumApuestasIniciales() const { return NumApuestasIniciales_; }

    // Test seam: the run ends after this many cycles (0 = no limit).
    void FijarMaximoCiclos(int64_t ciclos) { maximoCiclos_ = ciclos; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    friend class AnfitrionVentanaIndependiente;

    void CrearControles();
    void Cargar();
    void ReservarAnchos();
    void ElegirEntrada(QComboBox* combo, int indice, void (frmReductorIndependiente::*manejador)());

    // Handlers.
    void cboK_Click();
    void cboMetodo_Click();
    void chkAleatorio_Click();
    void optTipo_Click(int indice);
    void imgALLNumeros_Click();
    void imgINICombinacion_Click();
    void cmdAlazar_Click();
    void cmdDesdeFichero_Click();
    void txtSemilla_DblClick();
    void cmdReducir_Click();
    void GuardarMejorReduccion(int modo);

    void ActualizarContadores();
    void MarcarCelda(int indice, bool seleccionada);
    void Reducir();
    void FinImportacion();
    void FijarBarra(int porcentaje);
    bool EscribirSistema(const QString& ruta, QString& error) const;
    QString Mensaje(const char* defecto, const char* clave) const;
    void MostrarError(const QString& texto);

    zephalin::EstadoTrabajo& estado_;
    QString idioma_;

    // Form-level state.
    int16_t TipoKReductor_ = 5;
    int16_t TotalNumerosReductor_ = 0;
    std::vector<uint8_t> NumerosCombinacion_;      // ascending, position p is element p - 1
    zephalin::MatrizApuestas ApuestasDesdeFichero_;
    int32_t NumApuestasIniciales_ = 0;
    int16_t ReduccionDetenida_ = zephalin::VERDADERO;
    int64_t candidatas_ = 0;                       // what lblApuestasIniciales shows
    int32_t mejorNumero_ = 0;                      // what txtMejorReduccion shows
    zephalin::MatrizApuestas SistemaReducido_;
    int32_t Semilla_ = 0;
    zephalin::GeneradorAleatorio generador_;
    int64_t maximoCiclos_ = 0;

    // Controls, by their names.
    QLabel* lblTitTipoJuego = nullptr;
    QComboBox* cboK = nullptr;
    QLabel* lblTitTipoReduccion = nullptr;
    QComboBox* cboTipoReduccion = nullptr;
    QLabel* lblTitMetodo = nullptr;
    QComboBox* cboMetodo = nullptr;
    QLabel* lblTitSector = nullptr;
    QLineEdit* txtSEC = nullptr;
    QLabel* lblTitFactor = nullptr;
    QComboBox* cboFactor = nullptr;
    QLabel* lblTitPorcentaje = nullptr;
    QLineEdit* txtPorcentaje = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTitCiclos = nullptr;
    QCheckBox* chkActivarCiclos = nullptr;
    QLabel* lblTitAleatorio = nullptr;
    QCheckBox* chkAleatorio = nullptr;
    QLabel* lblTitSemilla = nullptr;
    QLineEdit* txtSemilla = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtPasadas = nullptr;
    QFrame* picOpciones = nullptr;
    std::array<QRadioButton*, 2> optTipo{};
    QLabel* lblTitAldirecto = nullptr;
    QLabel* lblTitDesdeFichero = nullptr;
    QLineEdit* txtFicheroASCII = nullptr;
    QToolButton* cmdDesdeFichero = nullptr;
    QToolButton* imgINICombinacion = nullptr;
    QFrame* picNumeros = nullptr;
    zephalin::CeldasRejilla lblNumero{};
    QComboBox* cboNumeros = nullptr;
    QPushButton* cmdAlazar = nullptr;
    QToolButton* imgALLNumeros = nullptr;
    QToolButton* imgININumeros = nullptr;
    QLabel* lblTitNumeros = nullptr;
    QLabel* lblNumerosCombinacion = nullptr;
    QLabel* lblTitApuestas = nullptr;
    QLabel* lblApuestasIniciales = nullptr;
    QLabel* lblTitMejorReduccion = nullptr;
    QLineEdit* txtMejorReduccion = nullptr;
    QPushButton* cmdReducir = nullptr;
    QPushButton* cmdGuardarASCII = nullptr;
    QPushButton* cmdVerBlocNotas = nullptr;
    QPushButton* cmdVolver = nullptr;
    QFrame* picVentanaEspera = nullptr;
    QToolButton* cmdStop = nullptr;
    QFrame* picFondoProgressBar = nullptr;
    QLabel* lblProgressBar = nullptr;
    QLabel* lblEtiquetaVerde = nullptr;
    QLabel* lblCiclos = nullptr;
    QLabel* lblNumeroCiclo = nullptr;
    QLabel* lbltituloProgress = nullptr;
};
