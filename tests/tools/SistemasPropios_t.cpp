// The own-systems engine: the correspondence, the development, the order
// inside each bet, the print check and the percentage list.
#include "tools/SistemasPropios.h"

#include "core/GeneradorAleatorio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace zephalin;

namespace {

// Builds a MatrizApuestas from rows given 0-based, writing each value through the matrix's 1-based
// (row, column) indexing. K is taken from the first row, so every row must be at least that long.
// An empty list gives a matrix with no rows and no columns.
MatrizApuestas Matriz(const std::vector<std::vector<uint8_t>>& filas)
{
    const int K = filas.empty() ? 0 : static_cast<int>(filas[0].size());
    MatrizApuestas m(filas.size(), K);
    for (std::size_t r = 0; r < filas.size(); ++r)
        for (int c = 1; c <= K; ++c) m(r + 1, c) = filas[r][static_cast<std::size_t>(c - 1)];
    return m;
}

} // namespace

TEST(SistemasPropios, AscendingCorrespondenceAndPositionsKept)
{
    const std::vector<uint8_t> origen{3, 8, 20}, destino{1, 2, 40};
    const MapaNumeros mapa = MapearEnOrden(origen, destino);
    EXPECT_EQ(mapa[3], 1);
    EXPECT_EQ(mapa[8], 2);
    EXPECT_EQ(mapa[20], 40);
    // MapearEnOrden pairs origin and destination in ascending order: 3→1, 8→2 and 20→40.
    // Developing the bet {3, 8, 20} therefore gives {1, 2, 40}, with each result in its origin's
    // column.
    EXPECT_EQ(DesarrollarSistema(Matriz({{3, 8, 20}}), 1, 3, mapa), Matriz({{1, 2, 40}}));

    // By hand: destinations 1, 2, 40 show 20, 3, 8.
    MapaNumeros aMano{};
    aMano[20] = 1;
    aMano[3] = 2;
    aMano[8] = 40;
    // Each column keeps its origin's slot: 3→2, 8→40 and 20→1 give {2, 40, 1}. Development alone
    // does not sort the bet.
    MatrizApuestas d = DesarrollarSistema(Matriz({{3, 8, 20}}), 1, 3, aMano);
    EXPECT_EQ(d, Matriz({{2, 40, 1}}));
    // Sorting within the bet is a separate step, and turns {2, 40, 1} into {1, 2, 40}.
    OrdenarDentroDeApuestas(d);
    EXPECT_EQ(d, Matriz({{1, 2, 40}}));
}

TEST(SistemasPropios, DevelopmentMatchesALiteralMapOnRandomSystems)
{
    GeneradorAleatorio azar(7);
    for (int caso = 0; caso < 200; ++caso) {
        const int K = static_cast<int>(azar.Entre1Y(11)) + 1, N = static_cast<int>(azar.Entre1Y(30));
        MatrizApuestas origen(static_cast<std::size_t>(N), K);
        for (int j = 1; j <= N; ++j)
            for (int i = 1; i <= K; ++i) origen(static_cast<std::size_t>(j), i) = static_cast<uint8_t>(azar.Entre1Y(90));
        // The map is filled at random, so several origins may share a destination. The only rule
        // checked is the literal lookup: each developed cell equals mapa at its origin's value.
        MapaNumeros mapa{};
        for (int x = 1; x <= 90; ++x) mapa[static_cast<std::size_t>(x)] = static_cast<uint8_t>(azar.Entre1Y(90));
        const MatrizApuestas d = DesarrollarSistema(origen, N, K, mapa);
        for (int j = 1; j <= N; ++j)
            for (int i = 1; i <= K; ++i)
                ASSERT_EQ(d(static_cast<std::size_t>(j), i), mapa[origen(static_cast<std::size_t>(j), i)]);
    }
}

TEST(SistemasPropios, OnlySixNumbersUpTo49ArePrintable)
{
    // Three cases for ComprobarImprimible: six numbers all ≤ 49 pass, a single 50 is refused as
    // NumeroMayor49, and five columns are refused as KNoSeis.
    EXPECT_EQ(ComprobarImprimible(Matriz({{1, 2, 3, 4, 5, 49}}), 1, 6), RechazoImpresion::Ninguno);
    EXPECT_EQ(ComprobarImprimible(Matriz({{1, 2, 3, 4, 5, 50}}), 1, 6), RechazoImpresion::NumeroMayor49);
    EXPECT_EQ(ComprobarImprimible(Matriz({{1, 2, 3, 4, 5}}), 1, 5), RechazoImpresion::KNoSeis);
}

TEST(SistemasPropios, PercentageListAndItsOrders)
{
    // 4 bets: 7 in 3 of them (75 %), 2 in 4, 30 in 1 (25 %), 12 in 3.
    std::vector<int32_t> cuenta(50, 0);
    cuenta[2] = 4;
    cuenta[7] = 3;
    cuenta[12] = 3;
    cuenta[30] = 1;
    // Centesimas are hundredths of a percent, so 3 bets out of 4 is 7500. Ascending order runs by
    // number (2, 7, 12, 30), which puts 7 at index 1.
    const auto asc = ListaPorcentajes(cuenta, 4, 49, OrdenPorcentajes::Ascendente);
    ASSERT_EQ(asc.size(), 4u);
    EXPECT_EQ(asc[1].Numero, 7);
    EXPECT_EQ(asc[1].Centesimas, 7500);
    // PorNumeros puts 30 (one bet, 2500) first and 2 (four bets) last. PorPorcentaje puts those
    // same two numbers at the opposite ends.
    const auto numeros = ListaPorcentajes(cuenta, 4, 49, OrdenPorcentajes::PorNumeros);
    EXPECT_EQ(numeros.front().Numero, 30);
    EXPECT_EQ(numeros.front().Centesimas, 2500);
    EXPECT_EQ(numeros.back().Numero, 2);
    const auto pct = ListaPorcentajes(cuenta, 4, 49, OrdenPorcentajes::PorPorcentaje);
    EXPECT_EQ(pct.front().Numero, 2);
    EXPECT_EQ(pct.back().Numero, 30);
    // One bet in three: 33,33; numbers above V are left out.
    std::vector<int32_t> tres(91, 0);
    tres[5] = 1;
    tres[60] = 1;
    // One bet out of 3 gives 3333 hundredths. The 60 lies above the limit of 49 passed here, so
    // only number 5 is listed.
    const auto t = ListaPorcentajes(tres, 3, 49, OrdenPorcentajes::Ascendente);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Centesimas, 3333);
}
