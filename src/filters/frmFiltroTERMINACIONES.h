#pragma once
// "TERMINACIONES" (filter 9): for each last digit 0..9 the accepted counts
// of numbers ending in it (written at once by its "M"), the accepted ending
// figures, and the range of the sum of the last digits.
#include "filters/VentanaRango.h"

#include <array>

namespace zephalin {

class FilaCuentas;
class PanelFiguras;

class frmFiltroTERMINACIONES : public VentanaRango {
    Q_OBJECT
public:
    explicit frmFiltroTERMINACIONES(frmFiltros& lista);

    std::array<FilaCuentas*, 10> filas{};
    PanelFiguras* picFiguras = nullptr;
    QLineEdit *txtSumaTerminacionesMinimo = nullptr, *txtSumaTerminacionesMaximo = nullptr;

protected:
    bool Comprobar() override;
    void Guardar() override;
};

} // namespace zephalin
