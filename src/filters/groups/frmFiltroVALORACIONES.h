#pragma once
// "GRUPOS VALORACIONES": the settings of the valuations filter. Ten groups;
// in each the player gives the numbers 1..49 selected in the main window a
// valuation 1..100 and sets up to four intervals; a bet passes a group when
// the sum of its numbers' valuations lies in one of the group's active
// intervals. What is on the screen is stored into the group only by the
// check that runs before a page change and when the window is left.
#include "core/EstadoTrabajo.h"
#include "filters/groups/VentanaDiezGrupos.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zephalin {
class frmFiltros;
}

class frmFiltroVALORACIONES : public zephalin::VentanaDiezGrupos {
    Q_OBJECT
public:
    // `seleccionado(n)`: whether number n is selected in the main window.
    // `chkFiltro`: the filter list's check box of this filter (may be null);
    // the window ticks it when the player changes a valuation or an interval.
    frmFiltroVALORACIONES(zephalin::EstadoTrabajo& estado, const QString& idioma, std::function<bool(int)> seleccionado,
                          QCheckBox* chkFiltro = nullptr, QWidget* padre = nullptr);
    // Opened from the filter list: its state, language and box of filter 13;
    // the numbers offered are those selected in the main window over the list.
    explicit frmFiltroVALORACIONES(zephalin::frmFiltros& lista);

    // Volver: checks and stores the group shown; closes when it passes.
    bool tryLeave();

    bool ValidarGuardarGrupo();
    void IniciarNumeros();
    void AbrirPorcentajes();
    void GuardarPorcentajes();
    int ContarValoraciones() const;

private:
    bool GuardarGrupo() override { return ValidarGuardarGrupo(); }
    void MostrarGrupo() override { MostrarGrupoValoraciones(); }
    void MostrarGrupoValoraciones();
    void SumarValoraciones();
    void ActualizarCuentas();

    QLabel *lblValoracionesSeleccionadas = nullptr, *lblSumaPorcentajes = nullptr;
    QLabel *lblTitValoracionesSeleccionadas = nullptr, *lblTitSumaValoraciones = nullptr;
    QLabel *lblTitMin = nullptr, *lblTitMax = nullptr;
    QPushButton* cmdVolver = nullptr;
    QGroupBox* fraPorcentajes = nullptr;
    QComboBox* cboPorcentaje[49] = {};
    QLabel* lblNumeroFINAL[49] = {};
    QLabel* lblIntervalo[4] = {};
    QToolButton *imgININumeros = nullptr, *cmdAbrirPorcentajes = nullptr, *cmdGuardarPorcentajes = nullptr;
    QLineEdit* txtValoracionMinima[4] = {};
    QLineEdit* txtValoracionMaxima[4] = {};
};
