// The split sizes and the number-based generator: distinct, valid bets drawn
// evenly from the chosen numbers, and the refusals.
#include "tools/Fraccionar.h"

#include "core/Combinatoria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <vector>

using namespace zephalin;

// Each case pairs a bet count and a piece count with the sizes expected. An empty vector is the
// answer when there are more pieces than bets, zero or negative pieces, or zero bets.
TEST(Fraccionar, TheRemainderGoesToTheFirstPieces)
{
    struct Caso {
        int32_t apuestas, tramos;
        std::vector<int32_t> tamanos;
    };
    // 1003 bets in 4 pieces is 250 each with 3 left over, so the first three pieces take 251. 7 in
    // 3 leaves 1 over, so only the first piece takes 3.
    const Caso casos[] = {
        {1003, 4, {251, 251, 251, 250}}, {10, 5, {2, 2, 2, 2, 2}}, {7, 3, {3, 2, 2}}, {5, 5, {1, 1, 1, 1, 1}},
        {5, 1, {5}},                     {5, 6, {}},               {5, 0, {}},        {0, 1, {}},
        {5, -2, {}},
    };
    // The bet and piece counts streamed after the check name the case that failed.
    for (const Caso& c : casos) EXPECT_EQ(TamanosPorTramos(c.apuestas, c.tramos), c.tamanos) << c.apuestas << " " << c.tramos;
}

namespace {

// Runs the number-based generator with a fresh generator seeded with semilla and returns every bet
// it passes to the callback. When r is given, it also receives the result code; the default
// nullptr skips it.
std::vector<std::vector<uint8_t>> Generar(const std::vector<uint8_t>& numeros, int K, int64_t n, uint32_t semilla,
                                          ResultadoGeneracion* r = nullptr)
{
    GeneradorAleatorio g(semilla);
    std::vector<std::vector<uint8_t>> bets;
    const auto res = GenerarApuestasNumeros(numeros, K, n, g, [&](const uint8_t* a) {
        // Copies the K bytes at the pointer into a vector of its own, so the result holds K
        // numbers per bet.
        bets.emplace_back(a, a + K);
        return true;
    });
    if (r) *r = res;
    return bets;
}

// Checks n bets, all different from each other, each with no repeated number and only numbers
// taken from numeros. The ASSERT returns from this helper alone, so the calling test goes on after
// a wrong count.
void ComprobarValidas(const std::vector<std::vector<uint8_t>>& bets, const std::vector<uint8_t>& numeros, std::size_t n)
{
    ASSERT_EQ(bets.size(), n);
    std::set<std::vector<uint8_t>> distintas(bets.begin(), bets.end());
    EXPECT_EQ(distintas.size(), n);
    for (const auto& b : bets) {
        // Sorted with no equal neighbours means strictly ascending, which rules out a number
        // repeated inside a bet.
        EXPECT_TRUE(std::is_sorted(b.begin(), b.end()) && std::adjacent_find(b.begin(), b.end()) == b.end());
        for (uint8_t x : b) EXPECT_TRUE(std::find(numeros.begin(), numeros.end(), x) != numeros.end());
    }
}

} // namespace

// C(10, 6) is 210, so 50 bets fit. Below, 210 asks for every possible bet and 104 to 106 sit
// around half of them.
TEST(GenerarApuestasNumeros, FiftyFromTenNumbersAreDistinctValidBets)
{
    const std::vector<uint8_t> diez = {3, 7, 11, 19, 24, 30, 33, 41, 45, 49};
    ResultadoGeneracion r{};
    ComprobarValidas(Generar(diez, 6, 50, 1, &r), diez, 50);
    EXPECT_EQ(r, ResultadoGeneracion::Correcto);
    // Both ways of drawing: few of the bets, and most of them, and all of them.
    for (int64_t n : {1, 104, 105, 106, 200, 210}) ComprobarValidas(Generar(diez, 6, n, 7), diez, static_cast<std::size_t>(n));
}

// 211 is one more than the 210 bets that ten numbers allow in sixes, so the count is refused just
// past the limit. Five numbers cannot make a bet of six.
TEST(GenerarApuestasNumeros, RefusesMoreBetsThanTheNumbersAllowAndFewerNumbersThanK)
{
    const std::vector<uint8_t> diez = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ResultadoGeneracion r{};
    EXPECT_TRUE(Generar(diez, 6, 300, 1, &r).empty());
    EXPECT_EQ(r, ResultadoGeneracion::Demasiadas);
    EXPECT_TRUE(Generar(diez, 6, 211, 1, &r).empty());
    EXPECT_EQ(r, ResultadoGeneracion::Demasiadas);
    EXPECT_TRUE(Generar({1, 2, 3, 4, 5}, 6, 1, 1, &r).empty());
    EXPECT_EQ(r, ResultadoGeneracion::PocosNumeros);
}

TEST(GenerarApuestasNumeros, LargeCountsStayIn64Bits)
{
    std::vector<uint8_t> noventa(90);
    // The numbers run 1 to 90.
    std::iota(noventa.begin(), noventa.end(), uint8_t{1});
    ResultadoGeneracion r{};
    // Pins the count of bets from 90 numbers in twelves, so the next request is exactly one more
    // than all of them and needs 64-bit counts.
    EXPECT_EQ(Combinaciones(90, 12), 273897571557780LL);
    ComprobarValidas(Generar(noventa, 12, 2000, 3, &r), noventa, 2000);
    EXPECT_EQ(r, ResultadoGeneracion::Correcto);
    EXPECT_TRUE(Generar(noventa, 12, 273897571557781LL, 3, &r).empty());
    EXPECT_EQ(r, ResultadoGeneracion::Demasiadas);
}

TEST(GenerarApuestasNumeros, EveryBetHasTheSameChance)
{
    // 2 of C(6, 3) = 20 bets (drawn by rank) and 15 of 20 (the walk): each of
    // the 20 should come out about as often as the others.
    const std::vector<uint8_t> seis = {1, 2, 3, 4, 5, 6};
    for (int64_t n : {2, 15}) {
        std::map<std::vector<uint8_t>, int> veces;
        // Seeds 1 to 4000, one run for each.
        const int rondas = 4000;
        for (int s = 0; s < rondas; ++s)
            for (const auto& b : Generar(seis, 3, n, static_cast<uint32_t>(s + 1))) ++veces[b];
        // Each of the 20 possible bets must come out at least once over the rounds.
        ASSERT_EQ(veces.size(), 20u);
        // With n = 2 each bet is expected 4000 × 2 / 20 = 400 times, with a margin of 60. With n =
        // 15 it is expected 3000 times, with a margin of 450.
        const double esperado = rondas * static_cast<double>(n) / 20.0;
        for (const auto& [b, v] : veces) EXPECT_NEAR(v, esperado, esperado * 0.15) << n;
    }
}
