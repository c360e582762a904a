#pragma once
// The bet analysis: how many bets hold each number and each extra number,
// and their share of the bets.
#include "core/MatrizApuestas.h"

#include <array>
#include <cstdint>
#include <span>

namespace zephalin {

struct ResultadoAnalisis {
    std::array<int64_t, 91> ApuestasPorNumero{};    // index 1..90
    std::array<int64_t, 20> ApuestasPorReintegro{}; // index 0..19
};

// Counts rows 1..n over their first K columns (K <= the matrix's columns);
// with `reintegros` (index b for bet b) the extras are counted too. Numbers
// or extras outside the tables' bounds are not counted.
ResultadoAnalisis AnalizarApuestas(const MatrizApuestas& apuestas, int64_t n, int K,
                                   std::span<const uint8_t> reintegros = {});

// cuenta x 100 / total rounded to `decimales` decimals, halves to the even
// digit, worked out exactly in integers: the result is the percentage times
// 10^decimales. 0 when total is not above 0.
int64_t PorcentajeRedondeado(int64_t cuenta, int64_t total, int decimales);

} // namespace zephalin
