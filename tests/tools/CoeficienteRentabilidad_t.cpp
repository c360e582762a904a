/*
 * Checks each bet's profitability coefficient, 100 times the product over its six numbers of real
 * share over staked share, rounded half up. It is checked by hand, against a double twin on
 * two-decimal shares, exactly by multiplying back with a small base-10^9 integer type on shares up
 * to 99999, and on known values past 64 bits. CalcularCoeficientes groups equal coefficients into
 * entries, highest first, each with its count of bets. entradaDeApuesta points each bet at its
 * entry, and an Anfitrion whose Ceder answers true halts the run.
 */
#include "tools/CoeficienteRentabilidad.h"

#include "core/GeneradorAleatorio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <vector>

namespace zephalin {
// Found by gtest through argument-dependent lookup, so failed comparisons print a Centesimas as
// its digits instead of raw bytes.
void PrintTo(const Centesimas& c, std::ostream* os) { *os << CifrasCentesimas(c); }
} // namespace zephalin

using namespace zephalin;

namespace {

// The plain reading of the rule: each bet's coefficient, counted in a map.
// Shares with at most two decimals, where a double is close enough to
// round each of these bets as the exact quotient does.
std::map<int64_t, int32_t, std::greater<>> Literal(const std::vector<uint8_t>& filas, const std::vector<Diezmilesimas>& reales,
                                                    const std::vector<Diezmilesimas>& apostados)
{
    std::map<int64_t, int32_t, std::greater<>> m;
    // Each bet is six consecutive bytes; a trailing group shorter than six is skipped.
    for (std::size_t i = 0; i + 6 <= filas.size(); i += 6) {
        double c = 1.0;
        for (int p = 0; p < 6; ++p)
            c = c * (static_cast<double>(reales[filas[i + p]]) / static_cast<double>(apostados[filas[i + p]]));
        // llround rounds halves away from zero, which for these non-negative products is half up.
        // The std::greater map iterates highest first, the order the engine's entries are checked
        // in.
        ++m[std::llround(c * 100.0)];
    }
    return m;
}

// `n` bets of six numbers 1..49 (repeats allowed: the rule does not care).
std::vector<uint8_t> ApuestasAlAzar(GeneradorAleatorio& azar, std::size_t n)
{
    std::vector<uint8_t> filas;
    // Bets are laid out flat, six bytes each, the layout CalcularCoeficientes and RedondeoExacto
    // read through a pointer plus 6 × i.
    for (std::size_t i = 0; i < 6 * n; ++i)
        filas.push_back(static_cast<uint8_t>(azar.Entre1Y(49)));
    return filas;
}

// Whole numbers of any size in base 10^9, least significant digit first:
// just enough to check a quotient by multiplying back, sharing nothing with
// the engine's division.
using Grande = std::vector<uint64_t>;
// A limb product is below 10^18, and adding a limb and a carry stays far below 2^64, so Por and
// Mas never overflow uint64_t.
constexpr uint64_t BASE = 1'000'000'000;

// Strips high zero limbs but keeps one, so zero is {0}; Menor compares lengths first and needs
// this form.
Grande Normal(Grande a)
{
    while (a.size() > 1 && a.back() == 0)
        a.pop_back();
    return a;
}
// The do-while gives zero one limb rather than an empty vector.
Grande De(uint64_t v)
{
    Grande g;
    do {
        g.push_back(v % BASE);
        v /= BASE;
    } while (v != 0);
    return g;
}
Grande Por(const Grande& a, const Grande& b)
{
    Grande r(a.size() + b.size() + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        uint64_t acarreo = 0;
        // The inner loop runs past b's end while a carry remains; r has a.size() + b.size() + 1
        // limbs, room for every carry.
        for (std::size_t j = 0; j < b.size() || acarreo != 0; ++j) {
            const uint64_t x = r[i + j] + a[i] * (j < b.size() ? b[j] : 0) + acarreo;
            r[i + j] = x % BASE;
            acarreo = x / BASE;
        }
    }
    return Normal(r);
}
Grande Mas(const Grande& a, const Grande& b)
{
    Grande r(std::max(a.size(), b.size()) + 1, 0);
    uint64_t acarreo = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const uint64_t x = (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0) + acarreo;
        r[i] = x % BASE;
        acarreo = x / BASE;
    }
    return Normal(r);
}
// Valid only on normalized numbers: a longer one is larger, otherwise limbs compare from the most
// significant down.
bool Menor(const Grande& a, const Grande& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i];
    return false;
}
Grande DeCentesimas(const Centesimas& c)
{
    // 2^64 is built as 2^32 × 2^32 because De takes a uint64_t. palabras[0] is taken as the most
    // significant word, so the value is p0·2^128 + p1·2^64 + p2, read by Horner's rule.
    const Grande dos64 = Por(De(uint64_t{1} << 32), De(uint64_t{1} << 32));
    Grande r = De(c.palabras[0]);
    r = Mas(Por(r, dos64), De(c.palabras[1]));
    return Mas(Por(r, dos64), De(c.palabras[2]));
}

// q is 100 × prod(real) / prod(staked) rounded half up exactly when
// 2q × den <= 2 × num + den < 2(q + 1) × den.
::testing::AssertionResult RedondeoExacto(const Centesimas& q, const uint8_t* apuesta, const std::vector<Diezmilesimas>& reales,
                                         const std::vector<Diezmilesimas>& apostados)
{
    // Example from CasosConocidos: real 10050 over 10000 with the rest 1 over 1 gives num 1005000,
    // den 10000. For q 101, medio = 2020000, abajo = 2020000, arriba = 2040000; medio is not below
    // abajo and is below arriba, so it passes.
    Grande num = De(100), den = De(1);
    for (int p = 0; p < 6; ++p) {
        num = Por(num, De(static_cast<uint64_t>(reales[apuesta[p]])));
        den = Por(den, De(static_cast<uint64_t>(apostados[apuesta[p]])));
    }
    const Grande medio = Mas(Por(De(2), num), den);
    const Grande abajo = Por(Por(De(2), DeCentesimas(q)), den);
    const Grande arriba = Por(Por(De(2), Mas(DeCentesimas(q), De(1))), den);
    if (Menor(medio, abajo) || !Menor(medio, arriba))
        return ::testing::AssertionFailure() << CifrasCentesimas(q) << " is not the rounded quotient";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(CoeficienteRentabilidad, TresApuestasAMano)
{
    // Every share equal makes each ratio 1 except on numbers 1, 7 and 40.
    std::vector<Diezmilesimas> apostados(50, 122500), reales(50, 122500);
    apostados[1] = 126000;
    apostados[7] = 157300;
    apostados[40] = 99200;
    // 1-2-3-4-5-6 with only number 1 changed: 12.25 / 12.60 = 0.9722... -> 0.97
    // 7-40-41-42-43-44: (12.25/15.73) * (12.25/9.92) = 0.9617... -> 0.96
    // 10-11-12-13-14-15: all equal -> 1.00
    const std::vector<uint8_t> filas = {1, 2, 3, 4, 5, 6, 7, 40, 41, 42, 43, 44, 10, 11, 12, 13, 14, 15};
    const auto r = CalcularCoeficientes(filas.data(), 3, reales.data(), apostados.data());
    ASSERT_EQ(r.entradaDeApuesta.size(), 3u);
    ASSERT_EQ(r.entradas.size(), 3u);
    EXPECT_EQ(r.entradas[r.entradaDeApuesta[0]].centesimas, 97);
    EXPECT_EQ(r.entradas[r.entradaDeApuesta[1]].centesimas, 96);
    EXPECT_EQ(r.entradas[r.entradaDeApuesta[2]].centesimas, 100);
    // entradaDeApuesta maps bet index to entry index; the entries themselves run 100, 97, 96.
    EXPECT_EQ(r.entradas[0].centesimas, 100); // highest first
    EXPECT_EQ(r.entradas[2].centesimas, 96);
}

TEST(CoeficienteRentabilidad, IgualQueLaLecturaLiteral)
{
    GeneradorAleatorio azar(77);
    for (int caso = 0; caso < 200; ++caso) {
        std::vector<Diezmilesimas> apostados(50), reales(50);
        for (int n = 1; n <= 49; ++n) {
            // Shares of 5.01 to 20.00 with two decimals, the range where the double twin's
            // rounding agrees with the exact quotient.
            apostados[n] = 50000 + 100 * azar.Entre1Y(1500);
            reales[n] = 50000 + 100 * azar.Entre1Y(1500);
        }
        const auto n = static_cast<std::size_t>(azar.Entre1Y(300));
        const std::vector<uint8_t> filas = ApuestasAlAzar(azar, n);
        const auto r = CalcularCoeficientes(filas.data(), n, reales.data(), apostados.data());
        const auto m = Literal(filas, reales, apostados);
        ASSERT_EQ(r.entradas.size(), m.size());
        auto it = m.begin();
        int64_t total = 0;
        for (const auto& e : r.entradas) {
            // Both run highest first, so the i-th entry must match the i-th map key and its count.
            ASSERT_EQ(e.centesimas, static_cast<uint64_t>(it->first));
            ASSERT_EQ(e.apuestas, it->second);
            total += e.apuestas;
            ++it;
        }
        // The counts cover every bet exactly once.
        ASSERT_EQ(total, static_cast<int64_t>(n));
    }
}

TEST(CoeficienteRentabilidad, ExactoConTodoLoQueCabeEnLasCajas)
{
    // Every bet's coefficient is the exact quotient rounded half up, checked
    // by multiplying back, for shares from ",0001" to "99999"; the entries
    // run highest first, each bet points at its own and the counts add up.
    GeneradorAleatorio azar(2024);
    // From 0.0001 up to the largest share, mixed with uniform draws, so products span far past 64
    // bits.
    const Diezmilesimas extremos[] = {1, 10, 100, 122500, 999990000, 999999999};
    for (int caso = 0; caso < 60; ++caso) {
        std::vector<Diezmilesimas> apostados(50), reales(50);
        for (int n = 1; n <= 49; ++n) {
            const auto elegir = [&] {
                return azar.Entre1Y(3) == 1 ? extremos[azar.Entre1Y(6) - 1] : azar.Entre1Y(999990000);
            };
            apostados[n] = elegir();
            // About one real share in twenty is 0, making some coefficients 0.
            reales[n] = azar.Entre1Y(20) == 1 ? 0 : elegir();
        }
        const auto n = static_cast<std::size_t>(azar.Entre1Y(200));
        const std::vector<uint8_t> filas = ApuestasAlAzar(azar, n);
        const auto r = CalcularCoeficientes(filas.data(), n, reales.data(), apostados.data());
        ASSERT_EQ(r.entradaDeApuesta.size(), n);
        std::vector<int32_t> cuenta(r.entradas.size(), 0);
        for (std::size_t i = 0; i < n; ++i) {
            ASSERT_LT(r.entradaDeApuesta[i], r.entradas.size());
            ASSERT_TRUE(RedondeoExacto(r.entradas[r.entradaDeApuesta[i]].centesimas, filas.data() + 6 * i, reales, apostados))
                << "caso " << caso << " apuesta " << i;
            ++cuenta[r.entradaDeApuesta[i]];
        }
        for (std::size_t e = 0; e < r.entradas.size(); ++e) {
            EXPECT_EQ(r.entradas[e].apuestas, cuenta[e]);
            if (e > 0) {
                // Strictly falling, so no coefficient is split across two entries.
                EXPECT_GT(r.entradas[e - 1].centesimas, r.entradas[e].centesimas);
            }
        }
    }
}

TEST(CoeficienteRentabilidad, CasosConocidos)
{
    // Number 1 on its own share, the others at 1 over 1.
    struct Caso {
        Diezmilesimas real, apostado;
        const char* centesimas;
    };
    const Caso casos[] = {
        {10050, 10000, "101"},                    // 1,005: a half rounds up, exactly
        {10049, 10000, "100"},
        {122500, 100, "122500"},                  // 12,25 over 0,01
        {999990000, 1, "99999000000"},            // 99999 over 0,0001
        {1, 999990000, "0"},
        {0, 122500, "0"},
    };
    for (const Caso& c : casos) {
        // The other five numbers stay at 1 over 1, ratio 1, so only number 1's share decides the
        // result.
        std::vector<Diezmilesimas> apostados(50, 1), reales(50, 1);
        reales[1] = c.real;
        apostados[1] = c.apostado;
        const uint8_t apuesta[6] = {1, 2, 3, 4, 5, 6};
        // PrepararRazones builds the per-number ratios once; CoeficienteApuesta applies them to
        // one bet.
        EXPECT_EQ(CifrasCentesimas(CoeficienteApuesta(apuesta, PrepararRazones(reales.data(), apostados.data()))), c.centesimas)
            << c.real << " / " << c.apostado;
    }
    // The same share on all six numbers: powers far past 64 bits.
    struct Potencia {
        Diezmilesimas real, apostado;
        const char* centesimas;
    };
    const Potencia potencias[] = {
        {122500, 100, "337922050805664062500"}, // 1225^6 × 100
        {999990000, 1, "99994000149998000014999940000100000000000000000000000000"},
        {1, 999990000, "0"},
    };
    for (const Potencia& c : potencias) {
        const std::vector<Diezmilesimas> apostados(50, c.apostado), reales(50, c.real);
        const uint8_t apuesta[6] = {1, 2, 3, 4, 5, 6};
        EXPECT_EQ(CifrasCentesimas(CoeficienteApuesta(apuesta, PrepararRazones(reales.data(), apostados.data()))), c.centesimas)
            << c.real << " / " << c.apostado;
    }
}

TEST(CoeficienteRentabilidad, ElAnfitrionPuedeParar)
{
    struct Parar : Anfitrion {
        int llamadas = 0;
        // Answers true on its second call only, so the run must ask twice and then halt.
        bool Ceder() override { return ++llamadas == 2; }
    } a;
    std::vector<Diezmilesimas> t(50, 100000);
    // 10000 bets of number 1, a run long enough for the engine to ask the host at least twice.
    std::vector<uint8_t> filas(6 * 10000, 1);
    const auto r = CalcularCoeficientes(filas.data(), 10000, t.data(), t.data(), &a);
    EXPECT_TRUE(r.detenido);
    EXPECT_EQ(a.llamadas, 2);
    // A halted run returns no entries at all, not a partial count.
    EXPECT_TRUE(r.entradas.empty());
}
