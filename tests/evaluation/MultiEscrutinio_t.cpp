// The multi-file scrutiny engine against a literal count of every bet-draw
// pair, for any number of threads; per-draw winners; stop; the prize
// calculator's exact arithmetic.
#include "evaluation/CalculoPremios.h"
#include "evaluation/MultiEscrutinio.h"

#include "core/GeneradorAleatorio.h"

#include <gtest/gtest.h>

#include <set>

using namespace zephalin;

namespace {

MatrizApuestas Aleatorias(GeneradorAleatorio& g, int filas)
{
    MatrizApuestas m(static_cast<std::size_t>(filas), 6);
    for (int b = 1; b <= filas; ++b) {
        std::set<int> s;
        while (s.size() < 6) s.insert(static_cast<int>(g.Entre1Y(49)));
        int j = 1;
        for (int x : s) m(static_cast<std::size_t>(b), j++) = static_cast<uint8_t>(x);
    }
    return m;
}

int Comunes(const MatrizApuestas& a, std::size_t i, const MatrizApuestas& b, std::size_t j)
{
    int h = 0;
    for (int p = 1; p <= a.Columnas(); ++p)
        for (int q = 1; q <= b.Columnas(); ++q) h += a(i, p) != 0 && a(i, p) == b(j, q);
    return h;
}

TEST(MultiEscrutinio, MatchesEveryPairCountedByHand)
{
    GeneradorAleatorio g(31);
    for (int caso = 0; caso < 40; ++caso) {
        const int n = static_cast<int>(g.Entre1Y(400)), m = static_cast<int>(g.Entre1Y(70));
        MatrizApuestas apuestas = Aleatorias(g, n), sorteos = Aleatorias(g, m);
        // Many bets close to one draw, so the winning categories are not empty.
        for (int b = 1; b <= n; b += 3) {
            std::set<int> s;
            const int comunes = static_cast<int>(g.Entre1Y(7)) - 1;
            for (int j = 1; j <= comunes; ++j) s.insert(sorteos(1, j));
            while (s.size() < 6) s.insert(static_cast<int>(g.Entre1Y(49)));
            int j = 1;
            for (int x : s) apuestas(static_cast<std::size_t>(b), j++) = static_cast<uint8_t>(x);
        }
        std::array<int64_t, 7> esperado{};
        std::vector<std::array<int32_t, 4>> porSorteo(static_cast<std::size_t>(m));
        for (int d = 1; d <= m; ++d)
            for (int b = 1; b <= n; ++b) {
                const int h = Comunes(apuestas, static_cast<std::size_t>(b), sorteos, static_cast<std::size_t>(d));
                ++esperado[static_cast<std::size_t>(h)];
                if (h >= 3) ++porSorteo[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(h - 3)];
            }
        for (int hilos : {1, 3, 8}) {
            const bool vectorial = hilos != 3;
            const auto r = EscrutarContraSorteos(apuestas, n, sorteos, m,
                                                 {.anfitrion = nullptr, .hilos = hilos, .porSorteo = true, .vectorial = vectorial});
            ASSERT_EQ(r.PorAciertos, esperado) << "case " << caso << " threads " << hilos;
            ASSERT_EQ(r.PorSorteo, porSorteo) << "case " << caso;
            ASSERT_FALSE(r.Detenido);
        }
    }
}

TEST(MultiEscrutinio, RepeatedBetsAndZeroRowsCountAsTheyStand)
{
    // A bet equal to the draw, the same bet twice, and a zero row (a skipped
    // line of the importer) that shares nothing.
    MatrizApuestas apuestas(4, 6), sorteo(1, 6);
    const uint8_t a[6] = {1, 2, 3, 4, 5, 6};
    for (int j = 1; j <= 6; ++j) {
        apuestas(1, j) = a[j - 1];
        apuestas(2, j) = a[j - 1];
        apuestas(3, j) = static_cast<uint8_t>(a[j - 1] + (j > 3 ? 10 : 0));
        sorteo(1, j) = a[j - 1];
    }
    const auto r = EscrutarContraSorteos(apuestas, 4, sorteo, 1);
    EXPECT_EQ(r.PorAciertos, (std::array<int64_t, 7>{1, 0, 0, 1, 0, 0, 2}));
}

class Detener : public Anfitrion {
public:
    bool Ceder() override { return ++llamadas >= 2; }
    int llamadas = 0;
};

TEST(MultiEscrutinio, StopEndsTheRunAndSaysSo)
{
    // 20,000 bets x 2,000 draws: the second call to the host comes long
    // before the other threads could finish every block.
    GeneradorAleatorio g(3);
    const MatrizApuestas apuestas = Aleatorias(g, 20000), sorteos = Aleatorias(g, 2000);
    for (int hilos : {1, 4}) {
        Detener d;
        const auto r = EscrutarContraSorteos(apuestas, 20000, sorteos, 2000, {.anfitrion = &d, .hilos = hilos});
        EXPECT_TRUE(r.Detenido) << hilos;
        int64_t pares = 0;
        for (int64_t c : r.PorAciertos) pares += c;
        EXPECT_LT(pares, int64_t{20000} * 2000) << hilos;
        EXPECT_EQ(pares % 20000, 0) << hilos; // whole draws only
    }
}

TEST(MultiEscrutinio, TheHostHearsOfEveryBlock)
{
    GeneradorAleatorio g(4);
    const MatrizApuestas apuestas = Aleatorias(g, 50), sorteos = Aleatorias(g, 1000);
    struct Contar : Anfitrion {
        bool Ceder() override { return ++llamadas < 0; }
        int llamadas = 0;
    } c;
    EscrutarContraSorteos(apuestas, 50, sorteos, 1000, {.anfitrion = &c, .hilos = 1});
    EXPECT_GE(c.llamadas, 1000 / 16); // a block of 16 draws between two calls
}

TEST(CalculoPremios, AmountsAreReadExactly)
{
    struct Caso {
        const char* texto;
        std::optional<__int128> micros;
    };
    const __int128 veintidosNueves = static_cast<__int128>(9'999'999'999'999'999'999ULL) * 1000 + 999; // 10^22 - 1
    const Caso casos[] = {
        {"8", 8'000'000},        {"8,5", 8'500'000},   {"1.000,25", 1'000'250'000}, {"0,0000005", 0},
        {"0,0000015", 2},        {" 12 ", 12'000'000}, {"", std::nullopt},          {"1,2,3", std::nullopt},
        {"1.5", std::nullopt},   {"1.50", std::nullopt}, {"12.345.678", 12'345'678'000'000}, {"abc", std::nullopt}, {".5", std::nullopt},       {"-3", std::nullopt},
        {"2000000000", int64_t{2'000'000'000'000'000}}, {"1.500.000.000,00", int64_t{1'500'000'000'000'000}},
        {"9999999999999999999999", veintidosNueves * MICROS_POR_EURO}, {"10000000000000000000000", std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(LeerImporteMicros(c.texto, ',', '.'), c.micros) << c.texto;
}

TEST(CalculoPremios, TotalsAndReturn)
{
    std::array<FilaPremio, 5> filas{};
    for (auto& f : filas) f = {0, 0};
    filas[4] = {1, 8'000'000}; // one winner of 3 at 8 euros
    const auto total = SumarPremiosCentimos(filas);
    ASSERT_EQ(total, 800);
    auto r = CalcularRentabilidad(*total, 10, false);
    EXPECT_EQ(r.centesimas, 8000);
    EXPECT_TRUE(r.bajoCien);
    EXPECT_EQ(r.entero, 80);
    r = CalcularRentabilidad(*total, 10, true); // Bonoloto: half the stake
    EXPECT_EQ(r.entero, 160);
    EXPECT_FALSE(r.bajoCien);
    // 99.5 % reads 100 % and is still red.
    r = CalcularRentabilidad(199, 2, false);
    EXPECT_EQ(r.centesimas, 9950);
    EXPECT_TRUE(r.bajoCien);
    EXPECT_EQ(r.entero, 100);
    // Half-even on the second decimal: 1/8 of a cent.
    EXPECT_EQ(CalcularRentabilidad(1, 8, false).centesimas, 12);   // 0.125 -> 0.12
    EXPECT_EQ(CalcularRentabilidad(3, 8, false).centesimas, 38);   // 0.375 -> 0.38
    EXPECT_EQ(CalcularRentabilidad(0, 10, false).entero, 0);
    // An unreadable row makes the whole sum 0 in the window.
    filas[0] = {std::nullopt, 1};
    EXPECT_FALSE(SumarPremiosCentimos(filas));
}

TEST(CalculoPremios, LargeProductsStayExact)
{
    // 2,147,483,647 winners of 4.000,01 euros: the product in millionths is
    // far past 2^53, and the cents come out exact.
    std::array<FilaPremio, 5> filas{};
    for (auto& f : filas) f = {0, 0};
    filas[0] = {INT32_MAX, 4'000'010'000};
    EXPECT_EQ(SumarPremiosCentimos(filas), int64_t{858'995'606'283'647});
    filas[1] = {1, 1}; // one millionth more rounds away
    EXPECT_EQ(SumarPremiosCentimos(filas), int64_t{858'995'606'283'647});
    filas[2] = {INT32_MAX, 999'999'999'000'000}; // past 64 bits of cents x 10000: still exact
    EXPECT_EQ(SumarPremiosCentimos(filas), static_cast<__int128>(21'474'922'348'085'791ULL) * 10'000 + 8'947);
    const auto r = CalcularRentabilidad(*SumarPremiosCentimos(filas), 10, false);
    EXPECT_EQ(r.entero, static_cast<__int128>(2'147'492'234'808'579'189ULL) * 10 + 5); // the cents over 10 euros
    EXPECT_FALSE(r.bajoCien);
}

} // namespace
