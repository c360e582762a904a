#pragma once
// "GRUPOS DE NUMEROS": the settings of the number-groups filter (4). Up to
// 210 groups of numbers, each with the hit counts 0..K it accepts, three
// groups to a page. Every edit is written at once; "&Volver" is the only way
// out and checks every group first.
#include "filters/VentanaGruposNumeros.h"

namespace zephalin {

class frmFiltros;

class frmFiltroGRUPOS : public VentanaGruposNumeros {
public:
    frmFiltroGRUPOS(EstadoTrabajo& estado, const EntornoVentanaFiltro& entorno, QWidget* padre = nullptr);
    // Opened from the filter list: its state, language and boxes, and the
    // main window behind it.
    explicit frmFiltroGRUPOS(frmFiltros& lista);

protected:
    uint8_t* Aciertos(int grupo) override;
    int MaximoAciertos() const override;
    QString TextoTitulo() const override;
};

} // namespace zephalin
