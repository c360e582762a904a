#pragma once
// Scrutiny of a bet set against one draw: the hits of every bet and the
// number of bets per hit count, with the complementary number's second
// chance on K - 1 hits and the extra number (reintegro) of each bet.
#include "core/MatrizApuestas.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zephalin {

struct SorteoEscrutinio {
    std::vector<uint8_t> Numeros;  // the drawn numbers; 0 entries are no number
    uint8_t Complementario = 0;    // 0 = none (K other than 6 passes 0)
    bool ContarReintegros = false; // the bets carry extra numbers to compare
    uint8_t Reintegro = 0;
};

struct ResultadoEscrutinio {
    std::vector<uint8_t> AciertosPorApuesta; // index b for bet b (1..n); entry 0 unused
    std::array<int64_t, 13> PorAciertos{};   // bets with h hits, h = 0..K
    int64_t ConComplementario = 0;           // bets with K - 1 hits holding the complementary (also in PorAciertos[K - 1])
    int64_t Reintegros = 0;                  // bets whose extra number is the draw's
};

// Scrutinises rows 1..n of `apuestas` (K columns, numbers 1..90).
// `reintegros` holds the extra number of bet b at index b when
// sorteo.ContarReintegros is set; a missing entry never matches.
ResultadoEscrutinio Escrutar(const MatrizApuestas& apuestas, int64_t n, const SorteoEscrutinio& sorteo,
                             std::span<const uint8_t> reintegros = {});

} // namespace zephalin
