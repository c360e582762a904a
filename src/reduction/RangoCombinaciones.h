#pragma once
// Ranking of K-combinations: the 1-based place of a combination among all
// K-combinations of 1..N in lexicographic order, and back. A rank turns a
// combination into an index of a flat table (the exact-bets adjustment marks
// the 6-of-49 space by rank; the independent reducer indexes its neighbours).
//
// Everything is exact integer arithmetic: the direct formulas read a
// precomputed Pascal table, and the table-based rank costs K reads and K
// subtractions.
#include <cstdint>
#include <span>
#include <vector>

namespace zephalin {

struct EstadoTrabajo;

// C(n, k) exactly; 0 when n < k or either is negative. Saturates at INT64_MAX
// (never reached for n <= 90, k <= 12).
int64_t CombinacionesCSN(int n, int k);

// Rank 1..C(N, 6) of six strictly ascending values of 1..N. Like the
// system's own routine it always ranks six values; K is accepted and not read.
int64_t ObtenerPosicionCSN(int K, int N, std::span<const uint8_t> combinacion);

// The combination of rank `rango` (1..C(N, K)) among the K-combinations of
// 1..N, written to combinacion[0..K-1] in ascending order. K >= 2.
void ObtenerCombinacionCSN(int64_t rango, int K, int N, std::span<uint8_t> combinacion);

// Binomial table (0..V, 1..K) stored flat, cell (i, j) at i * (K + 1) + j,
// C(i, j) as a 32-bit value (saturated at INT32_MAX where it would not fit;
// the table-based rank is only defined where every coefficient fits).
void CalcularTablaCombinatoria(std::vector<int32_t>& tabla, int K, int V);
void CalcularTablaCombinatoria(EstadoTrabajo& estado, int K, int V);

// Table-based rank of K strictly ascending positions of 1..V, for K = 5..12
// (0 for any other K): maxCombinaciones - sum C(V - p_i, K - i + 1). With
// maxCombinaciones = C(V', K) for a capacity V' >= V, the combinations of
// 1..V take the C(V, K) highest ranks of 1..C(V', K), in lexicographic order.
// The table must have been built for the same K and V.
int32_t ObtenerPosicionCSNTabla(const std::vector<int32_t>& tabla, int32_t maxCombinaciones, int K, int V,
                                std::span<const uint8_t> posiciones);
int32_t ObtenerPosicionCSNTabla(const EstadoTrabajo& estado, int K, int V, std::span<const uint8_t> posiciones);

} // namespace zephalin
