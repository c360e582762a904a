/*
 * Checks the coverage counts and the t-if-m check against small hand-built bet tables, whose
 * expected results follow from how many numbers their rows share.
 */
#include "core/Comprobador.h"

#include <gtest/gtest.h>

using namespace zephalin;

namespace {
// Builds a table with one row per inner list, filling rows and columns from 1; k sets the row
// width.
MatrizApuestas Filas(std::initializer_list<std::initializer_list<int>> filas, int k)
{
    MatrizApuestas m(filas.size(), k);
    std::size_t f = 1;
    for (const auto& fila : filas) {
        int c = 1;
        for (int v : fila) m(f, c++) = static_cast<uint8_t>(v);
        ++f;
    }
    return m;
}
} // namespace

TEST(Comprobador, CuentaObjetivosSinCubrir)
{
    const auto sistema = Filas({{1, 2, 3}}, 3);
    const auto objetivos = Filas({{1, 2, 4}, {1, 4, 5}, {4, 5, 6}}, 3);
    // Only {1,2,4} shares two numbers with {1,2,3}, so two of the three objectives stay uncovered;
    // at 1, only {4,5,6}, sharing none, is left; at 0 every objective counts as covered.
    EXPECT_EQ(ContarObjetivosSinCubrir(sistema, objetivos, 2), 2);
    EXPECT_EQ(ContarObjetivosSinCubrir(sistema, objetivos, 1), 1);
    EXPECT_EQ(ContarObjetivosSinCubrir(sistema, objetivos, 0), 0);
}

TEST(Comprobador, NumerosAltosCuentan)
{
    const auto sistema = Filas({{85, 88, 90}}, 3);
    const auto objetivos = Filas({{1, 88, 90}}, 3);
    // 88 and 90 are shared: two matches cover the objective, three do not.
    EXPECT_EQ(ContarObjetivosSinCubrir(sistema, objetivos, 2), 0);
    EXPECT_EQ(ContarObjetivosSinCubrir(sistema, objetivos, 3), 1);
}

TEST(Comprobador, TsiMSobreCincoNumeros)
{
    // 2 if 2 over 1..4 with 3-number bets: {1,2,3} misses {?,4} pairs; adding {1,2,4},{3,4,1} covers all.
    const std::vector<uint8_t> numeros{1, 2, 3, 4};
    EXPECT_FALSE(ComprobarTsiM(Filas({{1, 2, 3}}, 3), numeros, 2, 2));
    EXPECT_TRUE(ComprobarTsiM(Filas({{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}}, 3), numeros, 2, 2));
    EXPECT_TRUE(ComprobarTsiM(Filas({{1, 2, 3}, {2, 3, 4}}, 3), numeros, 2, 1));
}
