#pragma once
// Player tools without a window of their own to think about: how a bet file
// is cut into pieces, and the random bets drawn from a chosen set of numbers.
#include "core/Anfitrion.h"
#include "core/GeneradorAleatorio.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zephalin {

// The sizes of `tramos` pieces of `apuestas` bets in file order: as equal as
// they can be, the remainder one bet each over the first pieces (1,003 in 4:
// 251, 251, 251, 250). Empty when tramos < 1 or tramos > apuestas, as a piece
// without bets would be an empty file.
std::vector<int32_t> TamanosPorTramos(int32_t apuestas, int32_t tramos);

enum class ResultadoGeneracion {
    Correcto,
    PocosNumeros, // fewer chosen numbers than K
    Demasiadas,   // more bets asked than the chosen numbers allow
    Detenido,     // the host asked to stop, or the receiver refused a bet
};

// Draws `apuestas` different bets of K numbers (ascending within each bet)
// from `numeros` (distinct, ascending) with `generador`, and hands each to
// `recibir` (K numbers; false stops the run). Every set of K of the chosen
// numbers has the same chance of being among them. Bets come out in a fixed
// order of all C(m, K) bets (sorted), not in drawing order.
// Counts are 64-bit: C(90, 12) is 273,897,571,557,780.
ResultadoGeneracion GenerarApuestasNumeros(const std::vector<uint8_t>& numeros, int K, int64_t apuestas,
                                           GeneradorAleatorio& generador,
                                           const std::function<bool(const uint8_t*)>& recibir,
                                           Anfitrion* anfitrion = nullptr);

} // namespace zephalin
