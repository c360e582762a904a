#pragma once
// Scrutiny of the bets of one file against many draws of six numbers (or
// one combination): how many bet-draw pairs have each number of hits, and,
// when asked, the winning bets (3 hits or more) of every draw.
#include "core/Anfitrion.h"
#include "core/MatrizApuestas.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zephalin {

struct ControlMultiEscrutinio {
    // Ceder() is called from the calling thread between blocks of draws;
    // true stops the run. Avance(draws done, draws) comes just before it.
    Anfitrion* anfitrion = nullptr;
    int hilos = 1;           // threads sharing the draws; the result is the same for any number
    bool porSorteo = false;  // also count the winning bets of each draw
    bool vectorial = true;   // four bets at a time where the processor has AVX2 (tests compare both ways)
};

struct ResultadoMultiEscrutinio {
    std::array<int64_t, 7> PorAciertos{};              // bet-draw pairs with h hits, h = 0..6
    std::vector<std::array<int32_t, 4>> PorSorteo;      // draw d at d - 1: bets with 3, 4, 5 and 6 hits
    bool Detenido = false;                             // a stop ended the run; the counts are partial
};

// Rows 1..n of `apuestas` and rows 1..m of `sorteos`; numbers 1..63 count
// (zero cells, as the importer leaves for skipped lines, are no number).
// Columns may differ from six: a hit is a number the bet and the draw share.
ResultadoMultiEscrutinio EscrutarContraSorteos(const MatrizApuestas& apuestas, int64_t n, const MatrizApuestas& sorteos,
                                              int64_t m, const ControlMultiEscrutinio& control = {});

} // namespace zephalin
