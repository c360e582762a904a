#pragma once
// "GRUPOS ENTRE LIMITES": the settings of filter 16. Like the number groups,
// 210 groups of numbers on 70 pages, each with the hit counts 0..6 it
// accepts; below them the fewest and the most groups a bet may hit. Every
// group edit is written at once; the limits are stored when the window is
// left with every group valid. "&Volver" and the title bar both leave
// through the same check.
#include "filters/VentanaGruposNumeros.h"

class QComboBox;
class QLabel;

namespace zephalin {

class frmFiltros;

class frmFiltroGRUPOSENTRELIMITES : public VentanaGruposNumeros {
public:
    frmFiltroGRUPOSENTRELIMITES(EstadoTrabajo& estado, const EntornoVentanaFiltro& entorno, QWidget* padre = nullptr);
    // Opened from the filter list: its state, language and boxes, and the
    // main window behind it.
    explicit frmFiltroGRUPOSENTRELIMITES(frmFiltros& lista);

protected:
    uint8_t* Aciertos(int grupo) override;
    int MaximoAciertos() const override { return 6; }
    QString TextoTitulo() const override;
    bool ValidarResto() override;

private:
    QLabel *lblTitLimitesGrupos = nullptr, *lblTitMinimo = nullptr, *Label2 = nullptr, *lblTitMaximo = nullptr;
    QComboBox *cboIntervalo1 = nullptr, *cboIntervalo2 = nullptr;
};

} // namespace zephalin
