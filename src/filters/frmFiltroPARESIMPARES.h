#pragma once
// "PARES E IMPARES" (filter 6): one box per number of even numbers 0..6 in a
// bet; each click is written to ParesActivos at once.
#include "filters/VentanaFiltro.h"

#include <array>

class QCheckBox;

namespace zephalin {

class frmFiltroPARESIMPARES : public VentanaFiltro {
    Q_OBJECT
public:
    explicit frmFiltroPARESIMPARES(frmFiltros& lista);

    std::array<QCheckBox*, 7> chkParesImpares{};
};

} // namespace zephalin
