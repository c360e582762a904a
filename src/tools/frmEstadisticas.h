#pragma once
// The draw statistics window, "ESTADISTICAS": loads a draw-history file (or
// only the combinations of past draws from a bet file), and counts one of
// eight properties of the drawn numbers over the draws matching a query by
// season, draw number and day. Spanish only, as its label says: its texts
// and messages do not pass through the language files. Nothing of the
// working state is read or changed.
#include "tools/EstadisticasSorteos.h"
#include "ui/DialogoSoloVolver.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmEstadisticas : public zephalin::DialogoSoloVolver {
public:
    explicit frmEstadisticas(QWidget* padre = nullptr);
    ~frmEstadisticas() override;

    // Controls, by their names.
    QGroupBox* fraFicheros{};
    QLabel *lblTitFicheroEstadisticas{}, *Label3{}, *Label5{}, *lblTitApuestasCargadas{};
    QLineEdit *txtFicheroASCII{}, *txtSorteosCargados{};
    QPushButton* cmdDesdeFichero{};
    QToolButton* imgINIFichero{};
    QCheckBox* chkSolo6Numeros{};
    QLabel *Label9{}, *lblTemporadaDESDE{}, *Label8{}, *lblSorteoDESDE{};
    QLabel *Label11{}, *lblTemporadaHASTA{}, *Label10{}, *lblSorteoHASTA{};
    QGroupBox* fraConsultas{};
    QLabel *lblTitConsultas{}, *lblTitTipo{}, *Label2{}, *Label1{}, *Label4{}, *lblSorteosConsultados{};
    QLineEdit *txtTemporadaDESDE{}, *txtTemporadaHASTA{}, *txtSorteoDESDE{}, *txtSorteoHASTA{};
    QComboBox* cboDia{};
    QPushButton* cmdConsultar{};
    QGroupBox* fraDatos{};
    QLabel *lblTitDatos{}, *lblDatos{}, *lblSoloEspanol{};
    std::array<QRadioButton*, zephalin::NUM_ESTADISTICAS> optFiltro{};
    std::array<QLabel*, zephalin::NUM_ESTADISTICAS> lblFiltro{};
    QPlainTextEdit* txtDatos{};
    QToolButton* cmdVerInformeTabulado{};
    QPushButton* cmdVolver{};

    void cmdDesdeFichero_Click();
    void imgINIFichero_Click();
    void chkSolo6Numeros_Click();
    void optFiltro_Click(int i);
    void cmdConsultar_Click();
    void cmdVerInformeTabulado_Click();
    void cmdVolver_Click();

    // Loads a history file (the combinations-only mode goes through the bet
    // importer instead); what the dialog's answer starts.
    void Cargar(const QString& ruta);

    int64_t NumSorteosCargados() const { return static_cast<int64_t>(sorteos_.size()); }
    const std::vector<zephalin::SorteoHistorico>& Sorteos() const { return sorteos_; }
    const zephalin::ConsultaSorteos& Consulta() const { return consulta_; }
    static QString NombreFicheroInforme();

private:
    void CrearControles();
    void LimpiarResultados();
    void InicializarDatosCargados();
    void Habilitar(bool si);
    void CargarFicheroEstadisticas(const QString& ruta);
    void CargarSoloCombinaciones(const QString& ruta);
    int Seleccionada() const;

    std::vector<zephalin::SorteoHistorico> sorteos_;
    zephalin::ConsultaSorteos consulta_;
};
