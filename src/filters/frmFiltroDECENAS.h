#pragma once
// "DECENAS" (filter 2): accepted counts per decade 01..09 .. 40..49 and the
// accepted decade figures.
#include "filters/VentanaFiltro.h"

#include <array>

namespace zephalin {

class FilaCuentas;
class PanelFiguras;

class frmFiltroDECENAS : public VentanaFiltro {
    Q_OBJECT
public:
    explicit frmFiltroDECENAS(frmFiltros& lista);

    std::array<FilaCuentas*, 5> filas{};
    PanelFiguras* picFiguras = nullptr;

protected:
    void Guardar() override;
};

} // namespace zephalin
