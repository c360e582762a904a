#pragma once
// "BAJOS Y ALTOS" (filter 1): accepted counts of numbers 01..24 and 25..49.
#include "filters/VentanaFiltro.h"

namespace zephalin {

class FilaCuentas;

class frmFiltroALTOSBAJOS : public VentanaFiltro {
    Q_OBJECT
public:
    explicit frmFiltroALTOSBAJOS(frmFiltros& lista);

    FilaCuentas *fila0124 = nullptr, *fila2549 = nullptr;
};

} // namespace zephalin
