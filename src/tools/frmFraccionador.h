#pragma once
// The fractioning window, "FRACCIONADOR": loads a bet file and splits it into
// files "xxx_F1.txt".."xxx_Fn.txt" beside it, either into a number of pieces
// of (almost) equal size or into pieces of the sizes listed. Reads the main
// window's K and language; hands nothing back.
#include "core/MatrizApuestas.h"
#include "ui/DialogoSoloVolver.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmFraccionador : public zephalin::DialogoSoloVolver {
public:
    frmFraccionador(int kPrincipal, const QString& idioma, QWidget* padre = nullptr);
    ~frmFraccionador() override;

    QLabel *lblTitTipoJuego{}, *lblTitFicheroAfraccionar{}, *lblTitNumeroApuestas{};
    QComboBox* cboK{};
    QLineEdit *txtFicheroASCII{}, *txtApuCargadas{}, *txtNumeroTramos{}, *txtADD{};
    QToolButton *cmdDesdeFichero{}, *imgINICombinacion{}, *cmdADD{};
    std::array<QRadioButton*, 2> optTipoFraccionado{};
    QLabel *lblPorTramos{}, *lblPorNumeros{}, *lblNumero{}, *lblEtqTotal{}, *lblTotal{}, *lblNota{};
    QListWidget* lstNumeroApuestas{};
    QPushButton *cmdBorrarUNA{}, *cmdBorrarTODAS{}, *cmdFraccionar{}, *cmdVolver{};

    void cboK_Click();
    void cmdDesdeFichero_Click();
    void imgINICombinacion_Click();
    void optTipoFraccionado_Click(int i);
    void cmdADD_Click();
    void cmdBorrarUNA_Click();
    void cmdBorrarTODAS_Click();
    void cmdFraccionar_Click();
    void cmdVolver_Click();

    // Loads a bet file; what the open dialog's answer starts.
    void Cargar(const QString& ruta);
    // The pieces' paths for the loaded file and `n` pieces.
    QStringList NombresTrozos(int n) const;
    // The pieces of an earlier split of the same file beyond the first `n`
    // ("xxx_F5.txt" after a split into 4), in piece order: left beside new
    // pieces they would no longer add up to the file.
    QStringList TrozosSobrantes(int n) const;
    int32_t ApuestasCargadas() const { return cargadas_; }
    int TipoKFraccion() const { return tipoK_; }

private:
    void CrearControles();
    void Habilitar(bool si);
    void RecalcularTotal();
    QString Mensaje(const char* texto, const char* clave) const;

    QString idioma_;
    QString NombreFichero;
    zephalin::MatrizApuestas ApuestasFraccionar;
    int32_t cargadas_ = 0;
    int tipoK_ = 6;
};
