#pragma once
// "COLINDANTES" (filter 15): accepted counts 0..6 of numbers that touch
// another of the bet on the 6/49 ticket.
#include "filters/VentanaFiltro.h"

namespace zephalin {

class FilaCuentas;

class frmFiltroCOLINDANTES : public VentanaFiltro {
    Q_OBJECT
public:
    explicit frmFiltroCOLINDANTES(frmFiltros& lista);

    FilaCuentas* fila = nullptr;
};

} // namespace zephalin
