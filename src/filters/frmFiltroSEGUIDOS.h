#pragma once
// "SEGUIDOS" (filter 7): accepted lengths of the longest run of consecutive
// numbers and the accepted run figures.
#include "filters/VentanaFiltro.h"

namespace zephalin {

class FilaCuentas;
class PanelFiguras;

class frmFiltroSEGUIDOS : public VentanaFiltro {
    Q_OBJECT
public:
    explicit frmFiltroSEGUIDOS(frmFiltros& lista);

    FilaCuentas* fila = nullptr;
    PanelFiguras* picFiguras = nullptr;

protected:
    void Guardar() override;
};

} // namespace zephalin
