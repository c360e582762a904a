/*
 * Checks the ranking of K-combinations of 1..N against a plain lexicographic listing, along with
 * the binomial counts the ranking rests on and a table-driven variant. CombinacionesCSN gives
 * binomial coefficients. ObtenerPosicionCSN and ObtenerCombinacionCSN map a sorted combination to
 * its 1-based place in that listing and back. CalcularTablaCombinatoria fills the table that
 * ObtenerPosicionCSNTabla reads.
 */
#include "reduction/RangoCombinaciones.h"

#include "core/EstadoTrabajo.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace zephalin;

namespace {

// Every K-combination of 1..N in lexicographic order, by plain odometer.
std::vector<std::vector<uint8_t>> TodasLasCombinaciones(int N, int K)
{
    std::vector<std::vector<uint8_t>> todas;
    std::vector<uint8_t> c(K);
    for (int i = 0; i < K; ++i) c[i] = static_cast<uint8_t>(i + 1);
    for (;;) {
        todas.push_back(c);
        // Finds the rightmost entry still below its ceiling N-K+i+1. For N=5, K=3 and {1,4,5},
        // entries 2 and 1 sit at their ceilings 5 and 4, so entry 0 rises and the tail refills to
        // give {2,3,4}.
        int i = K - 1;
        while (i >= 0 && c[i] == N - K + i + 1) --i;
        if (i < 0) return todas;
        ++c[i];
        for (int j = i + 1; j < K; ++j) c[j] = static_cast<uint8_t>(c[j - 1] + 1);
    }
}

} // namespace

TEST(RangoCombinaciones, Combinaciones)
{
    EXPECT_EQ(CombinacionesCSN(49, 6), 13983816);
    // Choosing more than there are gives 0, and choosing none gives 1, even from an empty set.
    EXPECT_EQ(CombinacionesCSN(3, 5), 0);
    EXPECT_EQ(CombinacionesCSN(7, 0), 1);
    EXPECT_EQ(CombinacionesCSN(0, 0), 1);
    EXPECT_EQ(CombinacionesCSN(90, 12), 273897571557780LL);
    EXPECT_EQ(CombinacionesCSN(100, 3), 161700);
    EXPECT_EQ(CombinacionesCSN(200, 13), CombinacionesCSN(200, 187));
}

TEST(RangoCombinaciones, PosicionesConocidasDe6De49)
{
    struct Caso { std::array<uint8_t, 6> c; int64_t rango; };
    // Ranks are 1-based. {2,3,4,5,6,7} comes after all C(48,5) = 1712304 combinations that start
    // with 1, hence 1712305.
    const Caso casos[] = {
        {{1, 2, 3, 4, 5, 6}, 1},
        {{1, 2, 3, 4, 5, 7}, 2},
        {{1, 2, 3, 4, 5, 49}, 44},
        {{2, 3, 4, 5, 6, 7}, 1712305},
        {{44, 45, 46, 47, 48, 49}, 13983816},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(ObtenerPosicionCSN(6, 49, caso.c), caso.rango);
        std::array<uint8_t, 6> vuelta{};
        ObtenerCombinacionCSN(caso.rango, 6, 49, vuelta);
        EXPECT_EQ(vuelta, caso.c);
    }
}

TEST(RangoCombinaciones, RangoEsElLugarLexicografico)
{
    // Ranks follow the lexicographic listing exactly, and unranking inverts it.
    const auto todas = TodasLasCombinaciones(14, 6);
    // The C(14,6) = 3003 combinations each rank as their index in the listing plus one.
    for (std::size_t r = 0; r < todas.size(); ++r) ASSERT_EQ(ObtenerPosicionCSN(6, 14, todas[r]), int64_t(r + 1));
    for (int K : {2, 3, 5, 8}) {
        const auto lista = TodasLasCombinaciones(13, K);
        std::vector<uint8_t> c(K);
        for (std::size_t r = 0; r < lista.size(); ++r) {
            ObtenerCombinacionCSN(int64_t(r + 1), K, 13, c);
            ASSERT_EQ(c, lista[r]) << "K=" << K << " rango=" << r + 1;
        }
    }
}

TEST(RangoCombinaciones, Tabla)
{
    std::vector<int32_t> tabla;
    CalcularTablaCombinatoria(tabla, 5, 10);
    // The table is read as C(i,j), in rows of K+1 = 6 cells.
    const auto celda = [&](int i, int j) { return tabla[static_cast<std::size_t>(i) * 6 + j]; };
    EXPECT_EQ(celda(10, 5), 252);
    EXPECT_EQ(celda(3, 5), 0);
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(celda(0, j), 0);
    EXPECT_EQ(celda(7, 1), 7);

    // A coefficient past 32 bits never wraps round to a small or negative value.
    CalcularTablaCombinatoria(tabla, 12, 90);
    // C(90,12) = 273897571557780 exceeds 32 bits, so its cell, at row 90 of 13-cell rows, holds
    // INT32_MAX.
    EXPECT_EQ(tabla[90 * 13 + 12], INT32_MAX);
}

TEST(RangoCombinaciones, RangoConTablaOcupaLosMasAltos)
{
    EstadoTrabajo estado;
    CalcularTablaCombinatoria(estado, 5, 10);
    estado.MaxCombinacionesCSN = static_cast<int32_t>(CombinacionesCSN(20, 5));
    ASSERT_EQ(estado.MaxCombinacionesCSN, 15504);
    const std::array<uint8_t, 5> primera{1, 2, 3, 4, 5}, ultima{6, 7, 8, 9, 10};
    // With a range maximum of 15504 = C(20,5), the C(10,5) = 252 combinations of 1..10 take its
    // top ranks: the first gets 15504 - 252 + 1 = 15253 and the last gets 15504.
    EXPECT_EQ(ObtenerPosicionCSNTabla(estado, 5, 10, primera), 15253);
    EXPECT_EQ(ObtenerPosicionCSNTabla(estado, 5, 10, ultima), 15504);

    for (int K = 5; K <= 12; ++K) {
        const int V = K + 4;
        std::vector<int32_t> tabla;
        CalcularTablaCombinatoria(tabla, K, V);
        const auto max = static_cast<int32_t>(CombinacionesCSN(V + 3, K));
        const auto lista = TodasLasCombinaciones(V, K);
        // The maximum here is C(V+3,K), so the C(V,K) listed combinations rank from base+1 up to
        // that maximum.
        const int32_t base = max - static_cast<int32_t>(lista.size());
        for (std::size_t r = 0; r < lista.size(); ++r)
            ASSERT_EQ(ObtenerPosicionCSNTabla(tabla, max, K, V, lista[r]), base + int32_t(r + 1)) << "K=" << K;
    }
}

TEST(RangoCombinaciones, RangoConTablaSoloParaKDe5A12)
{
    std::vector<int32_t> tabla;
    CalcularTablaCombinatoria(tabla, 4, 10);
    const std::array<uint8_t, 4> c{1, 2, 3, 4};
    // With K = 4, outside 5..12, the table ranking returns 0.
    EXPECT_EQ(ObtenerPosicionCSNTabla(tabla, 210, 4, 10, c), 0);
}
