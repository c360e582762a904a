#pragma once
// "SUMAS" (filter 8): up to ten intervals of the sum of a bet's numbers, as
// alternatives; an interval of 0 and 0 is off.
#include "filters/VentanaRango.h"

#include <array>

namespace zephalin {

class frmFiltroSUMAS : public VentanaRango {
    Q_OBJECT
public:
    explicit frmFiltroSUMAS(frmFiltros& lista);

    std::array<QLineEdit*, 10> txtSumaMinima{}, txtSumaMaxima{};

protected:
    bool Comprobar() override;
    void Guardar() override;
};

} // namespace zephalin
