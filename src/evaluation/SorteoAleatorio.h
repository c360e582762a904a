#pragma once
// The random winning draw of the scrutiny window: K numbers of 1..V that
// keep the numbers the player fixed, and for the six-number games a
// complementary number and a reintegro.
#include "core/GeneradorAleatorio.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zephalin {

struct SorteoGenerado {
    std::vector<uint8_t> Numeros;  // the K numbers to mark (shuffled ones first, then the fixed ones ascending)
    uint8_t Complementario = 0;    // 0 = "--": none, or the value found is above 49
    uint8_t Reintegro = 0;         // 0..9
};

// `fijos[i]` is true when number i (1..90) is fixed; fixed numbers above V
// are not drawn. The generator is used as it comes (the caller seeds it).
// With conComplementario the complementary and the reintegro are drawn too.
SorteoGenerado GenerarSorteoAleatorio(int V, int K, const std::array<bool, 91>& fijos, GeneradorAleatorio& generador,
                                      bool conComplementario);

} // namespace zephalin
