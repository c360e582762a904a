#pragma once
// The prize calculator, "Calculadora de Premios": the winners per category
// of the last simple scrutiny times the prize per winner the player types,
// the total and the return on the stake. Beside it, the data of one official
// draw, which can be fetched from a configured results service, saved to and
// loaded from a prizes file, and whose winning combination can be handed
// back to the scrutiny window. Its texts are fixed Spanish ones.
#include "core/EstadoTrabajo.h"
#include "evaluation/CalculoPremios.h"
#include "evaluation/ConsultaSorteos.h"

#include "evaluation/VentanaEvaluacion.h"

#include <array>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmCalculadoraPremios : public zephalin::DialogoSoloVolver {
public:
    // `apuestas` and `acertantes` are the scrutiny window's ApuestasATRATAR
    // and hidden winners of categories 6, 5+C, 5, 4 and 3.
    frmCalculadoraPremios(zephalin::EstadoTrabajo& estado, int32_t apuestas, const std::array<QString, 5>& acertantes,
                          QWidget* padre = nullptr);
    ~frmCalculadoraPremios() override;

    // Controls, by their names.
    std::array<QLineEdit*, 5> txtCalculadoraAciertos{};
    std::array<QLineEdit*, 5> txtCalculadoraPremios{};
    QLineEdit* txtPremiosTOTAL{};
    QLineEdit* txtPorcentajeTOTAL{};
    QComboBox* cboTipoJuego{};
    std::array<QLineEdit*, 5> txtSorteoAciertos{};
    std::array<QLineEdit*, 5> txtSorteoPremios{};
    QFrame* picVentanaEspera{};
    QLineEdit* txtDia{};
    QLineEdit* txtMes{};
    QLineEdit* txtAnio{};
    QComboBox* cboDia{};
    QLineEdit* txtRecaudacion{};
    QLineEdit* txtBote{};
    QLineEdit* txtCombinacionGanadora{};
    QLineEdit* txtIDSorteo{};
    QPushButton* cmdConsultarUltimoSorteo{};
    QPushButton* cmdConsultarSorteo{};
    QPushButton* cmdConsultarSorteoAnterior{};
    QPushButton* cmdConsultarSorteoSiguiente{};
    QLabel* lblEtiquetaSpanish{};
    QToolButton* cmdIniValoresSorteoActual{};
    QPushButton* cmd6R{};
    QPushButton* cmdCogerColumnaGanadora{};
    QToolButton* cmdIniCalculadoraPremios{};
    QToolButton* cmdIniSorteos{};
    QToolButton* cmdCargarPremiosXML{};
    QToolButton* cmdGuardarPremiosXML{};
    QToolButton* cmdVerInformePremios{};
    QLabel* Label20{};
    QPushButton* cmdVolver{};

    // Official draw entry 1 (category 6+R), filled only by a query.
    QString AcertantesSorteo6R = QStringLiteral("0");
    QString ImportesSorteo6R = QStringLiteral("0");

    std::optional<__int128> SumarPremios() const; // cents; nullopt shows as 0
    void CalcularRentabilidad();
    QColor ColorPorcentaje() const;

    // Handlers, also called by tests.
    void cboTipoJuego_Click();
    void cmd6R_Click();
    void cmdCogerColumnaGanadora_Click();
    void cmdIniCalculadoraPremios_Click();
    void cmdIniSorteos_Click();
    void ConsultarSorteo(zephalin::TipoConsulta tipo);
    void cmdGuardarPremiosXML_Click();
    void cmdCargarPremiosXML_Click();
    void cmdVerInformePremios_Click();
    void cmdVolver_Click();

    static QString NombreFicheroInforme();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearControles();
    void Cargar(const std::array<QString, 5>& acertantes);
    void MostrarSorteo(const zephalin::SorteoPremios& s, bool desdeConsulta);
    zephalin::SorteoPremios SorteoDeLaVentana() const;
    void Error(const QString& texto);

    zephalin::EstadoTrabajo& estado_;
    int32_t apuestas_;
};
