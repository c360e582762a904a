#pragma once
// The caller's side of the hit-count picker: a filter's accepted counts are
// copied into the shared buffer AciertosElegidos, the picker offers its
// range, and the counts come back from the buffer when it closes. The filter
// windows and the group windows all go through here.
#include "core/AjustesFiltros.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>

class QWidget;

namespace zephalin {

class frmAciertos;

struct RangoAciertos {
    int desde = 0, hasta = 12;   // counts copied in and back (and listed)
    int minimo = 0, maximo = 12; // counts the picker offers
    bool ocultarCero = false;    // the picker's "0" hidden (smallest count 1)
};

// Copies flags[desde..hasta] into `buffer`, shows the picker modally over
// `padre`, then sets each flag of the range from the buffer (1 or 0).
void IntercambioAciertos(QWidget* padre, Tabla<uint8_t, 91>& buffer, std::span<uint8_t> flags,
                         const RangoAciertos& rango, const QString& idioma);

// The counts c of desde..hasta whose flag is 1, ascending, joined by ","
// without blanks ("0,2,3"); empty when there is none.
QString TextoAciertos(std::span<const uint8_t> flags, int desde, int hasta);

// Test hook: while set, the picker is not run modally; the hook gets it
// (shown) to click its labels, and it is then closed as "&Volver" does.
void FijarPruebaAciertos(std::function<void(frmAciertos&)> prueba);

} // namespace zephalin
