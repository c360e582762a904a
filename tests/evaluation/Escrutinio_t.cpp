// The scrutiny engines against plain literal counts: hits per bet, bets per
// hit count, the complementary's second chance and the extra numbers; the
// random draw with fixed numbers; the analysis counts and their rounding.
#include "evaluation/AnalisisApuestas.h"
#include "evaluation/Escrutinio.h"
#include "evaluation/SorteoAleatorio.h"

#include "core/GeneradorAleatorio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace zephalin;

namespace {

// K different numbers of 1..V, ascending.
std::vector<uint8_t> Apuesta(GeneradorAleatorio& g, int V, int K)
{
    // The set keeps values unique and sorted, so the loop draws until K distinct values have
    // gathered and the vector comes back ascending; K must not exceed V, or the loop cannot
    // finish.
    std::set<int> s;
    while (static_cast<int>(s.size()) < K) s.insert(static_cast<int>(g.Entre1Y(V)));
    return {s.begin(), s.end()};
}

TEST(Escrutinio, MatchesALiteralCountOnManyRandomCases)
{
    // A fixed seed makes all 400 cases the same on every run, so the case number printed by a
    // failing check can be replayed.
    GeneradorAleatorio g(77);
    for (int caso = 0; caso < 400; ++caso) {
        // K is one more than a draw of Entre1Y(11); the literal counter c below has 13 slots,
        // indexed by hit counts 0..12.
        const int K = static_cast<int>(g.Entre1Y(11)) + 1;
        // V stays above K, so Apuesta can always find K distinct numbers, and it never passes 90.
        const int V = std::min(90, K + static_cast<int>(g.Entre1Y(60)));
        const int n = static_cast<int>(g.Entre1Y(300));
        MatrizApuestas m(static_cast<std::size_t>(n), K);
        // Both the matrix and reintegros are indexed from bet 1, so slot 0 of reintegros is never
        // read; each value is Entre1Y(10) - 1.
        std::vector<uint8_t> reintegros(static_cast<std::size_t>(n) + 1);
        for (int b = 1; b <= n; ++b) {
            const auto a = Apuesta(g, V, K);
            // Matrix columns are 1-based, so the bet's element j - 1 goes to column j.
            for (int j = 1; j <= K; ++j) m(static_cast<std::size_t>(b), j) = a[static_cast<std::size_t>(j - 1)];
            reintegros[static_cast<std::size_t>(b)] = static_cast<uint8_t>(g.Entre1Y(10) - 1);
        }
        SorteoEscrutinio s;
        // Sometimes fewer numbers than K (an empty draw included).
        const int marcados = g.Entre1Y(4) == 1 ? static_cast<int>(g.Entre1Y(K + 1)) - 1 : K;
        s.Numeros = marcados > 0 ? Apuesta(g, V, marcados) : std::vector<uint8_t>{};
        // A complementary of 0 means none. It is drawn independently, so it may equal one of the
        // drawn numbers.
        s.Complementario = g.Entre1Y(2) == 1 ? static_cast<uint8_t>(g.Entre1Y(V)) : 0;
        s.ContarReintegros = g.Entre1Y(2) == 1;
        s.Reintegro = static_cast<uint8_t>(g.Entre1Y(10) - 1);

        // The engine's result is checked below against a plain count built bet by bet from the
        // same matrix and draw.
        const ResultadoEscrutinio r = Escrutar(m, n, s, reintegros);
        std::array<int64_t, 13> c{};
        int64_t j = 0, re = 0;
        for (int b = 1; b <= n; ++b) {
            int h = 0;
            bool tieneC = false;
            for (int p = 1; p <= K; ++p) {
                // Each bet position is compared with every drawn number; the bet's numbers are
                // distinct, so a position adds at most one hit.
                for (uint8_t x : s.Numeros)
                    if (m(static_cast<std::size_t>(b), p) == x) ++h;
                if (s.Complementario != 0 && m(static_cast<std::size_t>(b), p) == s.Complementario) tieneC = true;
            }
            // Hits are compared bet by bet first, so a mismatch names the exact bet rather than
            // only a wrong total.
            ASSERT_EQ(r.AciertosPorApuesta[static_cast<std::size_t>(b)], h) << "case " << caso << " bet " << b;
            ++c[static_cast<std::size_t>(h)];
            // The second chance counts only bets exactly one hit short of K that also hold the
            // complementary: with K = 6, five hits plus the complementary counts, and six hits
            // does not.
            if (h == K - 1 && tieneC) ++j;
            // The reintegro is counted only when the draw asks for it, whatever the bets' extra
            // numbers hold.
            if (s.ContarReintegros && reintegros[static_cast<std::size_t>(b)] == s.Reintegro) ++re;
        }
        EXPECT_EQ(r.PorAciertos, c) << "case " << caso;
        EXPECT_EQ(r.ConComplementario, s.Complementario != 0 ? j : 0) << "case " << caso;
        EXPECT_EQ(r.Reintegros, re) << "case " << caso;
    }
}

TEST(Escrutinio, AHandMadeTwelveBetSystem)
{
    // Draw 1 2 3 4 5 6, complementary 7, reintegro 8.
    const std::vector<std::vector<uint8_t>> apuestas = {
        {1, 2, 3, 4, 5, 6},    {1, 2, 3, 4, 5, 7},    {1, 2, 3, 4, 5, 8},    {1, 2, 3, 4, 9, 10},
        {1, 2, 3, 11, 12, 13}, {1, 2, 14, 15, 16, 17}, {1, 18, 19, 20, 21, 22}, {23, 24, 25, 26, 27, 28},
        {2, 3, 4, 5, 6, 7},    {7, 8, 9, 10, 11, 12}, {1, 3, 5, 7, 9, 11},  {30, 31, 32, 33, 34, 35}};
    MatrizApuestas m(apuestas.size(), 6);
    for (std::size_t b = 0; b < apuestas.size(); ++b)
        for (int j = 1; j <= 6; ++j) m(b + 1, j) = apuestas[b][static_cast<std::size_t>(j - 1)];
    std::vector<uint8_t> reintegros = {0, 8, 1, 8, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    // The fields are, in order: drawn numbers, complementary 7, counting of reintegros switched
    // on, and reintegro 8.
    SorteoEscrutinio s{{1, 2, 3, 4, 5, 6}, 7, true, 8};
    const ResultadoEscrutinio r = Escrutar(m, 12, s, reintegros);
    // Slot 0 stays 0 because bets start at 1. Bet 10 scores 0 even though it holds 7 and 8,
    // because neither the complementary nor the reintegro counts as a hit.
    EXPECT_EQ(r.AciertosPorApuesta, (std::vector<uint8_t>{0, 6, 5, 5, 4, 3, 2, 1, 0, 5, 0, 3, 0}));
    EXPECT_EQ(r.PorAciertos[6], 1);
    // Bets 2, 3 and 9 score 5. Bet 3's sixth number is 8, the reintegro, not the complementary, so
    // it adds nothing to ConComplementario.
    EXPECT_EQ(r.PorAciertos[5], 3);
    EXPECT_EQ(r.ConComplementario, 2); // bets 2 and 9
    EXPECT_EQ(r.PorAciertos[4], 1);
    EXPECT_EQ(r.PorAciertos[3], 2);
    EXPECT_EQ(r.PorAciertos[0], 3);
    // The reintegros of bets 1 to 12 are 8 1 8 2 3 4 5 6 7 8 9 0, so bets 1, 3 and 10 match 8.
    // Slot 0 is not a bet.
    EXPECT_EQ(r.Reintegros, 3);
    // Fewer bets asked than the matrix holds: only those count.
    EXPECT_EQ(Escrutar(m, 3, s, reintegros).PorAciertos[5], 2);
}

// The flags are indexed by the number itself, 0..90, and a true slot marks a number the draw must
// contain; slot 0 stays unused.
std::array<bool, 91> Fijos(std::initializer_list<int> numeros)
{
    std::array<bool, 91> f{};
    for (int x : numeros) f[static_cast<std::size_t>(x)] = true;
    return f;
}

TEST(SorteoAleatorio, KeepsTheFixedNumbersAndNeverRepeats)
{
    GeneradorAleatorio g(5);
    for (int vez = 0; vez < 2000; ++vez) {
        const auto s = GenerarSorteoAleatorio(49, 6, Fijos({3, 17, 40}), g, true);
        ASSERT_EQ(s.Numeros.size(), 6u);
        std::set<int> vistos(s.Numeros.begin(), s.Numeros.end());
        ASSERT_EQ(vistos.size(), 6u);
        for (int x : {3, 17, 40}) ASSERT_TRUE(vistos.count(x));
        for (int x : vistos) ASSERT_TRUE(x >= 1 && x <= 49);
        // The complementary never repeats a drawn number, and 0, meaning none, cannot be in the
        // set because all drawn numbers are 1..49.
        ASSERT_FALSE(vistos.count(s.Complementario));
        ASSERT_LE(s.Complementario, 49);
        ASSERT_LE(s.Reintegro, 9);
    }
}

// The generator is the draw's only source of chance, so two generators with equal seeds must give
// equal numbers, complementary and reintegro.
TEST(SorteoAleatorio, SameSeedSameDraw)
{
    GeneradorAleatorio a(1234), b(1234);
    const auto x = GenerarSorteoAleatorio(90, 6, Fijos({}), a, true);
    const auto y = GenerarSorteoAleatorio(90, 6, Fijos({}), b, true);
    EXPECT_EQ(x.Numeros, y.Numeros);
    EXPECT_EQ(x.Complementario, y.Complementario);
    EXPECT_EQ(x.Reintegro, y.Reintegro);
}

TEST(SorteoAleatorio, WithAsManyNumbersAsTheDrawNoSlotIsEmpty)
{
    // V = K: every number is drawn, none is "0", and no complementary is left.
    GeneradorAleatorio g(9);
    for (int vez = 0; vez < 200; ++vez) {
        const auto s = GenerarSorteoAleatorio(6, 6, Fijos({}), g, true);
        std::set<int> vistos(s.Numeros.begin(), s.Numeros.end());
        ASSERT_EQ(vistos, (std::set<int>{1, 2, 3, 4, 5, 6}));
        ASSERT_EQ(s.Complementario, 0);
        // With V = 7 and five fixed numbers, only 6 and 7 are left for the sixth slot, so the draw
        // must pick one and still give six distinct numbers.
        const auto t = GenerarSorteoAleatorio(7, 6, Fijos({1, 2, 3, 4, 5}), g, true);
        ASSERT_EQ(t.Numeros.size(), 6u);
        ASSERT_EQ(std::set<int>(t.Numeros.begin(), t.Numeros.end()).size(), 6u);
    }
}

TEST(SorteoAleatorio, AComplementaryAboveFortyNineIsNone)
{
    GeneradorAleatorio g(11);
    bool algunoNinguno = false;
    for (int vez = 0; vez < 500; ++vez) {
        const auto s = GenerarSorteoAleatorio(90, 6, Fijos({}), g, true);
        ASSERT_LE(s.Complementario, 49);
        algunoNinguno = algunoNinguno || s.Complementario == 0;
    }
    // In 500 draws from 90 numbers, at least one complementary is expected to fall above 49 and
    // come back as 0.
    EXPECT_TRUE(algunoNinguno);
}

TEST(Analisis, CountsNumbersAndExtras)
{
    MatrizApuestas m(3, 6);
    const uint8_t filas[3][6] = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {10, 11, 12, 13, 14, 15}};
    for (int b = 0; b < 3; ++b)
        for (int j = 0; j < 6; ++j) m(static_cast<std::size_t>(b + 1), j + 1) = filas[b][j];
    // The extras are indexed by bet: bets 1 and 2 have 4, and bet 3 has 19, which falls outside
    // the two bets analysed.
    const std::vector<uint8_t> extras = {0, 4, 4, 19};
    // Only the first 2 bets are analysed, with 6 numbers each.
    const auto r = AnalizarApuestas(m, 2, 6, extras);
    EXPECT_EQ(r.ApuestasPorNumero[1], 2);
    EXPECT_EQ(r.ApuestasPorNumero[4], 1);
    EXPECT_EQ(r.ApuestasPorNumero[10], 0); // bet 3 is not analysed
    EXPECT_EQ(r.ApuestasPorReintegro[4], 2);
    EXPECT_EQ(r.ApuestasPorReintegro[19], 0);
    int64_t total = 0;
    for (int64_t c : r.ApuestasPorNumero) total += c;
    // Each of the 2 bets adds its 6 positions once, so the counts per number add up to 12.
    EXPECT_EQ(total, 2 * 6); // every position counts once
}

// The expected value is the percentage times ten to the number of decimals. For example, 1/16 is
// 6.25 percent; with one decimal it is a tie that goes to the even 62. 3/16 is 18.75 and goes to
// 188. 7/800 is 0.875 and goes to 88. A total of 0 gives 0.
TEST(Analisis, PercentagesRoundHalvesToEven)
{
    struct Caso {
        int64_t cuenta, total;
        int decimales;
        int64_t esperado;
    };
    const Caso casos[] = {
        {1, 3, 2, 3333},   {2, 3, 2, 6667},  {1, 8, 1, 125},    {1, 16, 1, 62}, // 6.25 -> 6.2
        {3, 16, 1, 188},   {1, 1, 2, 10000}, {0, 5, 2, 0},      {1, 0, 2, 0},
        {1, 800, 2, 12},   {5, 800, 2, 62},  {7, 800, 2, 88},   {123456789, 987654321, 2, 1250},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PorcentajeRedondeado(c.cuenta, c.total, c.decimales), c.esperado) << c.cuenta << "/" << c.total;
}

} // namespace
