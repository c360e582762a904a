#pragma once
// "GENERAR APUESTAS ALEATORIAS POR PORCENTAJES": the player gives some of the
// numbers 1..49 a percentage, the share of the bets that must hold it, and
// the window generates that many random 6-from-49 bets
// (tools/GeneradorPorcentajes.h) into a bet file the player names.
#include "core/EstadoTrabajo.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class frmGeneradorApuestasXPorcentaje : public QDialog {
    Q_OBJECT
public:
    frmGeneradorApuestasXPorcentaje(zephalin::EstadoTrabajo& estado, const QString& idioma, QWidget* padre = nullptr);

    int ContarNumerosConPorcentaje() const;
    void SumarPorcentajes();
    void AbrirPorcentajes();
    void GuardarPorcentajes();
    void IniciarNumeros();
    void Generar();
    void Volver();

    // Tests: the seed of the next generation (otherwise the clock's).
    void FijarSemilla(uint32_t semilla) { semilla_ = semilla; haySemilla_ = true; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Controles(bool habilitados);
    QString M(const char* defecto, const char* clave) const;

    zephalin::EstadoTrabajo& estado_;
    QString idioma_;
    bool saliendo_ = false;
    bool CargandoPorcentajes = false;
    int16_t detenido_ = 0;
    uint32_t semilla_ = 0;
    bool haySemilla_ = false;

    QGroupBox* fraPorcentajes = nullptr;
    QComboBox* cboPorcentaje[49] = {};
    QLabel* lblNumeroFINAL[49] = {};
    QLabel *lblEtqPorcentajesSeleccionados = nullptr, *lblTitNumeros = nullptr, *lblTitSumaPorcentajesSeleccionados = nullptr;
    QLabel *lblSumaPorcentajes = nullptr, *lbltitNumeroApuestas = nullptr, *lblNota = nullptr;
    QToolButton *cmdAbrirPorcentajes = nullptr, *cmdGuardarPorcentajes = nullptr, *imgININumeros = nullptr;
    QLineEdit* txtApuestas = nullptr;
    QFrame* picFondoProgressBar = nullptr;
    QProgressBar* lblProgressBar = nullptr;
    QPushButton *cmdGenerar = nullptr, *cmdVolver = nullptr, *cmdDetener = nullptr;
};
