#pragma once
// The number-based bet generator, "GENERAR APUESTAS ALEATORIAS POR NUMERO":
// the player marks numbers of 1..V (by hand, all, or a quantity at random)
// and the window writes that many different random bets of K of them to a
// bet file. Reads V, the main window's K and language; hands nothing back.
#include "ui/DialogoSoloVolver.h"
#include "ui/RejillaNumeros.h"

#include <cstdint>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmGeneradorApuestasNumeros : public zephalin::DialogoSoloVolver {
public:
    frmGeneradorApuestasNumeros(int kPrincipal, int numerosSeleccionables, const QString& idioma, QWidget* padre = nullptr);
    ~frmGeneradorApuestasNumeros() override;

    QFrame *Picture1{}, *Picture2{}, *picNumeros{}, *picAlAzar{}, *picFondoProgressBar{};
    QLabel *lblTitTipoJuego{}, *lblTitNumeros{}, *lblNumeros{}, *lblTipoCombinacion{}, *lblApuestas{},
        *lblApuestasIniciales{}, *lbltitNumeroApuestas{}, *lblProgressBar{};
    QComboBox *cboK{}, *cboNumeros{};
    zephalin::CeldasRejilla lblNumero{};
    QToolButton *imgININumeros{}, *imgALLNumeros{};
    QPushButton *cmdAlazar{}, *cmdGenerar{}, *cmdVolver{};
    QLineEdit* txtApuestas{};

    void cboK_Click();
    void imgININumeros_Click();
    void imgALLNumeros_Click();
    void cmdAlazar_Click();
    void cmdGenerar_Click();
    void cmdVolver_Click();

    // Writes the bets to `ruta`; what the save dialog's answer starts.
    void Generar(const QString& ruta);
    // Tests fix the seed; otherwise every draw is seeded from the clock.
    void FijarSemilla(uint32_t semilla) { semilla_ = semilla; }
    int ContarSeleccionados() const;
    int TipoKGenerador() const { return tipoK_; }

private:
    void CrearControles();
    void Contar();
    void BorrarSeleccion();
    void Habilitar(bool si);
    uint32_t Semilla() const;
    QString Mensaje(const char* texto, const char* clave) const;

    int V_;
    int tipoK_ = 6;
    QString idioma_;
    std::optional<uint32_t> semilla_;
};
