#pragma once
// "HOMOLOGOS" (filter 11): accepted counts 1..6 of homologous numbers, with
// the nine classes of numbers by their repeated digit sum.
#include "filters/VentanaFiltro.h"

namespace zephalin {

class FilaCuentas;

class frmFiltroHOMOLOGOS : public VentanaFiltro {
    Q_OBJECT
public:
    explicit frmFiltroHOMOLOGOS(frmFiltros& lista);

    FilaCuentas* fila = nullptr;
};

} // namespace zephalin
