/*
 * Computes binomial coefficients and converts K-combinations to and from their 1-based
 * lexicographic rank. Small coefficients come from a Pascal table built at compile time; larger
 * ones are computed with 128-bit arithmetic. The table-based rank reads a flat binomial table that
 * must be filled for the same K and V before it is used.
 */
#include "reduction/RangoCombinaciones.h"

#include "core/EstadoTrabajo.h"

#include <array>
#include <limits>

namespace zephalin {
namespace {

// Pascal's triangle up to the largest field the system knows (90 numbers)
// and every k a rank can use; C(90, 12) is about 1.3e14, well inside 64 bits.
constexpr int kMaxN = 90;
constexpr int kMaxK = 12;

struct Pascal {
    std::array<std::array<int64_t, kMaxK + 1>, kMaxN + 1> c{};
    constexpr Pascal()
    {
        for (int n = 0; n <= kMaxN; ++n) {
            c[n][0] = 1;
            // Row 0 keeps only C(0, 0) = 1, and each later row adds the two cells above it.
            for (int k = 1; k <= kMaxK; ++k) c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
        }
    }
};
constexpr Pascal kPascal{};

int64_t CombinacionesCalculadas(int n, int k)
{
    // Multiplicative form: each partial product is itself a binomial, so the
    // division is exact; 128-bit intermediates keep it from overflowing.
    if (k > n - k) k = n - k;
    unsigned __int128 r = 1;
    constexpr auto tope = static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max());
    for (int i = 1; i <= k; ++i) {
        r = r * static_cast<unsigned>(n - k + i) / static_cast<unsigned>(i);
        if (r > tope) return std::numeric_limits<int64_t>::max();
    }
    return static_cast<int64_t>(r);
}

} // namespace

int64_t CombinacionesCSN(int n, int k)
{
    if (n < 0 || k < 0 || k > n) return 0;
    if (n <= kMaxN && k <= kMaxK) return kPascal.c[n][k];
    return CombinacionesCalculadas(n, k);
}

int64_t ObtenerPosicionCSN(int /*K*/, int N, std::span<const uint8_t> c)
{
    int64_t rango = CombinacionesCSN(N, 6);
    // This subtracts the combinations that come after the given one. For N = 7 and {1..6}, the sum
    // is 6, giving rank 7 - 6 = 1; for {2..7}, every term is 0, giving rank 7.
    for (int i = 0; i < 6; ++i) rango -= CombinacionesCSN(N - c[i], 6 - i);
    return rango;
}

void ObtenerCombinacionCSN(int64_t rango, int K, int N, std::span<uint8_t> c)
{
    int64_t acumulado = 0;
    int anterior = 0;
    for (int i = 1; i <= K - 1; ++i) {
        int valor = anterior + 1;
        for (;;) {
            const int64_t termino = CombinacionesCSN(N - valor, K - i);
            // Each value is kept at its lowest choice that still reaches the rank. For K = 2, N =
            // 4 and rank 4, the first value is 2 after skipping 3, and the last is 2 + (4 - 3) =
            // 3, giving {2, 3}.
            if (acumulado + termino >= rango) break;
            acumulado += termino;
            ++valor;
        }
        c[i - 1] = static_cast<uint8_t>(valor);
        anterior = valor;
    }
    c[K - 1] = static_cast<uint8_t>(anterior + (rango - acumulado));
}

void CalcularTablaCombinatoria(std::vector<int32_t>& tabla, int K, int V)
{
    // Row 0 and column 0 stay 0, so a position p = V adds nothing to the rank.
    tabla.assign(static_cast<std::size_t>(V + 1) * static_cast<std::size_t>(K + 1), 0);
    for (int i = 1; i <= V; ++i)
        for (int j = 1; j <= K; ++j) {
            const int64_t v = CombinacionesCSN(i, j);
            tabla[static_cast<std::size_t>(i) * (K + 1) + j] =
                v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(v);
        }
}

void CalcularTablaCombinatoria(EstadoTrabajo& estado, int K, int V) { CalcularTablaCombinatoria(estado.TablaCombinatoria, K, V); }

int32_t ObtenerPosicionCSNTabla(const std::vector<int32_t>& tabla, int32_t maxCombinaciones, int K, int V,
                                std::span<const uint8_t> p)
{
    if (K < 5 || K > 12) return 0;
    int32_t rango = maxCombinaciones;
    const std::size_t ancho = static_cast<std::size_t>(K) + 1;
    // The column is K - i + 1, the same term as C(N - c_i, 6 - i) above with a 0-based i.
    for (int i = 1; i <= K; ++i) rango -= tabla[static_cast<std::size_t>(V - p[i - 1]) * ancho + (K - i + 1)];
    return rango;
}

int32_t ObtenerPosicionCSNTabla(const EstadoTrabajo& estado, int K, int V, std::span<const uint8_t> posiciones)
{
    return ObtenerPosicionCSNTabla(estado.TablaCombinatoria, estado.MaxCombinacionesCSN, K, V, posiciones);
}

} // namespace zephalin
