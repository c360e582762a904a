#pragma once
// "SUMAS POR TRIOS" (filter 14): up to five intervals for the sum of the
// first three numbers of a bet and five for the sum of the last three.
#include "filters/VentanaRango.h"

#include <array>

namespace zephalin {

class frmFiltroSUMASPORTRIOS : public VentanaRango {
    Q_OBJECT
public:
    explicit frmFiltroSUMASPORTRIOS(frmFiltros& lista);

    std::array<QLineEdit*, 5> txtSumaMinimaT1{}, txtSumaMaximaT1{}, txtSumaMinimaT2{}, txtSumaMaximaT2{};

protected:
    bool Comprobar() override;
    void Guardar() override;
};

} // namespace zephalin
