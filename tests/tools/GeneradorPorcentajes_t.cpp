#include "tools/GeneradorPorcentajes.h"
#include "TramosSilenciosos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace zephalin;

namespace {

void Comprobar(const ResultadoGeneradorPorcentajes& r, int64_t N, const int16_t* p)
{
    ASSERT_EQ(r.apuestas.size(), static_cast<std::size_t>(6 * N));
    std::array<int64_t, 50> veces{};
    for (int64_t b = 0; b < N; ++b) {
        const uint8_t* a = r.apuestas.data() + 6 * b;
        for (int i = 0; i < 6; ++i) {
            ASSERT_GE(a[i], 1);
            ASSERT_LE(a[i], 49);
            if (i > 0) {
                ASSERT_LT(a[i - 1], a[i]) << "bet " << b; // distinct, ascending
            }
            ++veces[a[i]];
        }
    }
    for (int n = 1; n <= 49; ++n)
        if (p[n] > 0) {
            ASSERT_EQ(veces[n], CuotaPorcentaje(p[n], N)) << "number " << n;
        }
}

// Chi-square of counts against one expected count for every cell.
double JiCuadrado(const std::vector<int64_t>& cuentas, double esperado)
{
    double ji = 0;
    for (int64_t c : cuentas)
        ji += (static_cast<double>(c) - esperado) * (static_cast<double>(c) - esperado) / esperado;
    return ji;
}

bool Contiene(const uint8_t* apuesta, int numero) { return std::find(apuesta, apuesta + 6, numero) != apuesta + 6; }

} // namespace

TEST(GeneradorPorcentajes, Cuotas)
{
    EXPECT_EQ(CuotaPorcentaje(25, 1000), 250);
    EXPECT_EQ(CuotaPorcentaje(25, 2), 1);  // 0.5 rounds up
    EXPECT_EQ(CuotaPorcentaje(13, 1), 0);
    EXPECT_EQ(CuotaPorcentaje(100, 7), 7);
}

TEST(GeneradorPorcentajes, CadaNumeroEnSuCuotaEnCasosAlAzar)
{
    GeneradorAleatorio elegir(5);
    int hechos = 0;
    for (int caso = 0; caso < 400; ++caso) {
        int16_t p[50] = {};
        const int cuantos = static_cast<int>(elegir.Entre1Y(30));
        for (int i = 0; i < cuantos; ++i)
            p[elegir.Entre1Y(49)] = static_cast<int16_t>(elegir.Entre1Y(caso % 4 == 0 ? 100 : 30));
        const int64_t N = elegir.Entre1Y(caso % 10 == 0 ? 5 : 700);
        GeneradorAleatorio azar(static_cast<uint32_t>(caso));
        const auto r = GenerarApuestasPorcentajes(N, p, azar);
        int suma = 0;
        for (int n = 1; n <= 49; ++n)
            suma += p[n];
        if (suma > 600) {
            ASSERT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::SumaExcesiva);
            continue;
        }
        if (r.tipo == ResultadoGeneradorPorcentajes::Tipo::NoCaben)
            continue;
        ASSERT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::Correcto) << caso;
        Comprobar(r, N, p);
        ++hechos;
    }
    EXPECT_GT(hechos, 250);
}

TEST(GeneradorPorcentajes, LimitesYRechazos)
{
    // Exactly 600: forty-six... six numbers at 100 fill every bet.
    int16_t seis[50] = {};
    for (int n = 1; n <= 6; ++n)
        seis[n] = 100;
    GeneradorAleatorio azar(1);
    const auto r = GenerarApuestasPorcentajes(50, seis, azar);
    ASSERT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::Correcto);
    Comprobar(r, 50, seis);
    seis[7] = 1;
    EXPECT_EQ(GenerarApuestasPorcentajes(50, seis, azar).tipo, ResultadoGeneradorPorcentajes::Tipo::SumaExcesiva);
    // 24 numbers at 25 with two bets: each rounds up to one bet, 24 > 12 places.
    int16_t redondeo[50] = {};
    for (int n = 1; n <= 24; ++n)
        redondeo[n] = 25;
    EXPECT_EQ(GenerarApuestasPorcentajes(2, redondeo, azar).tipo, ResultadoGeneradorPorcentajes::Tipo::NoCaben);
    // 45 numbers with 1%: four free numbers cannot fill a bet of six.
    int16_t pocos[50] = {};
    for (int n = 1; n <= 45; ++n)
        pocos[n] = 1;
    EXPECT_EQ(GenerarApuestasPorcentajes(10, pocos, azar).tipo, ResultadoGeneradorPorcentajes::Tipo::NoCaben);
}

TEST(GeneradorPorcentajes, MismaSemillaMismasApuestasYParada)
{
    int16_t p[50] = {};
    p[3] = 20;
    p[10] = 30;
    GeneradorAleatorio a(9), b(9);
    EXPECT_EQ(GenerarApuestasPorcentajes(1000, p, a).apuestas, GenerarApuestasPorcentajes(1000, p, b).apuestas);
    struct Parar : Anfitrion {
        int llamadas = 0;
        bool Ceder() override { return ++llamadas == 1; }
    } parar;
    GeneradorAleatorio c(9);
    const auto r = GenerarApuestasPorcentajes(20000, p, c, &parar);
    EXPECT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::Detenido);
    EXPECT_EQ(parar.llamadas, 1);
}

TEST(GeneradorPorcentajes, LaPrimeraApuestaEsUniformeSobreLosLibres)
{
    // Over 3,000 seeds each free number is in the first bet about equally
    // often; the chi-square stays under 84, its 0.1 % point for 48 degrees
    // (47 with one number taken).
    struct Caso {
        int fijo;      // a number at 100 %, or 0
        double limite; // chi-square at 0.1 %
    };
    for (const Caso& c : {Caso{0, 84.04}, Caso{7, 82.72}}) {
        int16_t p[50] = {};
        if (c.fijo > 0)
            p[c.fijo] = 100;
        std::vector<int64_t> veces(50, 0);
        const int semillas = 3000;
        for (int s = 1; s <= semillas; ++s) {
            GeneradorAleatorio azar(static_cast<uint32_t>(s));
            const auto r = GenerarApuestasPorcentajes(1, p, azar);
            ASSERT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::Correcto);
            for (uint8_t x : r.apuestas)
                ++veces[x];
        }
        std::vector<int64_t> libres;
        for (int n = 1; n <= 49; ++n)
            if (n != c.fijo)
                libres.push_back(veces[static_cast<std::size_t>(n)]);
        const double plazas = c.fijo > 0 ? 5.0 : 6.0;
        EXPECT_LT(JiCuadrado(libres, semillas * plazas / static_cast<double>(libres.size())), c.limite) << "fijo " << c.fijo;
    }
}

TEST(GeneradorPorcentajes, LosNumerosConPorcentajeSeEncuentranComoAlAzar)
{
    // The bets of two numbers are drawn independently: numbers in qa and qb
    // of N bets meet in about qa × qb / N of them (hypergeometric), within
    // five standard deviations.
    struct Caso {
        const char* nombre;
        std::vector<int> numeros;
        int porcentaje;
    };
    const Caso casos[] = {
        {"dos al 50 %", {1, 2}, 50},
        {"del 1 al 10 al 10 %", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
        {"tres al 30 % y libres", {5, 25, 45}, 30},
    };
    const int64_t N = 10000;
    for (const Caso& c : casos) {
        int16_t p[50] = {};
        for (int n : c.numeros)
            p[n] = static_cast<int16_t>(c.porcentaje);
        GeneradorAleatorio azar(42);
        const auto r = GenerarApuestasPorcentajes(N, p, azar);
        ASSERT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::Correcto) << c.nombre;
        Comprobar(r, N, p);
        const double q = static_cast<double>(CuotaPorcentaje(c.porcentaje, N)), n = static_cast<double>(N);
        const double media = q * q / n;
        const double desviacion = std::sqrt(q * q * (n - q) * (n - q) / (n * n * (n - 1)));
        for (std::size_t i = 0; i < c.numeros.size(); ++i)
            for (std::size_t j = i + 1; j < c.numeros.size(); ++j) {
                int64_t juntos = 0;
                for (int64_t b = 0; b < N; ++b) {
                    const uint8_t* a = r.apuestas.data() + 6 * b;
                    juntos += Contiene(a, c.numeros[i]) && Contiene(a, c.numeros[j]) ? 1 : 0;
                }
                EXPECT_NEAR(static_cast<double>(juntos), media, 5 * desviacion)
                    << c.nombre << ": " << c.numeros[i] << " y " << c.numeros[j];
            }
    }
}

TEST(GeneradorPorcentajes, ApuestasSeguidasNoSeParecenMasQueAlAzar)
{
    // Two independent bets of six free numbers out of m share 36 / m of them
    // on average; consecutive bets must not share more.
    struct Caso {
        int fijo;
        double comunes; // expected free numbers in common
    };
    for (const Caso& c : {Caso{0, 36.0 / 49.0}, Caso{7, 25.0 / 48.0}}) {
        int16_t p[50] = {};
        if (c.fijo > 0)
            p[c.fijo] = 100;
        const int64_t N = 20000;
        GeneradorAleatorio azar(3);
        const auto r = GenerarApuestasPorcentajes(N, p, azar);
        ASSERT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::Correcto);
        int64_t comunes = 0;
        for (int64_t b = 0; b + 1 < N; ++b)
            for (int i = 0; i < 6; ++i) {
                const uint8_t x = r.apuestas[static_cast<std::size_t>(6 * b + i)];
                comunes += x != c.fijo && Contiene(r.apuestas.data() + 6 * (b + 1), x) ? 1 : 0;
            }
        EXPECT_NEAR(static_cast<double>(comunes) / static_cast<double>(N - 1), c.comunes, 0.04) << "fijo " << c.fijo;
    }
}

TEST(GeneradorPorcentajes, CuotasQueAprietanSiguenExactas)
{
    // Percentages that leave no slack still give valid bets with the exact
    // counts: every bet full of numbers with a percentage, or needing some
    // of them because there are fewer than six free numbers.
    struct Caso {
        const char* nombre;
        int cuantos;    // numbers 1..cuantos have a percentage
        int porcentaje; // each
        int ultimo;     // the percentage of number `cuantos`, when it differs
        int64_t N;
    };
    const Caso casos[] = {
        {"doce al 50 %: seis de ellos en cada apuesta", 12, 50, 50, 1000},
        {"todos: 48 al 12 % y uno al 24 %", 49, 12, 24, 500},
        {"45 al 5 %: cuatro libres, dos al menos de los otros", 45, 5, 5, 1000},
        {"43 al 2 % y uno al 60 %: cinco libres, uno al menos de los otros", 44, 2, 60, 777},
    };
    for (const Caso& c : casos) {
        int16_t p[50] = {};
        for (int n = 1; n <= c.cuantos; ++n)
            p[n] = static_cast<int16_t>(n == c.cuantos ? c.ultimo : c.porcentaje);
        for (uint32_t semilla = 1; semilla <= 5; ++semilla) {
            GeneradorAleatorio azar(semilla);
            const auto r = GenerarApuestasPorcentajes(c.N, p, azar);
            ASSERT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::Correcto) << c.nombre;
            Comprobar(r, c.N, p);
        }
    }
}

TEST(GeneradorPorcentajes, ElAnfitrionOyeTambienAlColocar)
{
    // 3,999 bets, twelve numbers at about 50 %: nearly all the work is
    // placing numbers (23,960) and moving those that overflow a bet, more
    // than the work of 4,000 bets; the host hears of it and may stop.
    int16_t p[50] = {};
    for (int n = 1; n <= 12; ++n)
        p[n] = n == 12 ? 49 : 50;
    struct Parar : Anfitrion {
        int llamadas = 0;
        bool Ceder() override { return ++llamadas == 1; }
    } parar;
    GeneradorAleatorio azar(9);
    EXPECT_EQ(GenerarApuestasPorcentajes(3999, p, azar, &parar).tipo, ResultadoGeneradorPorcentajes::Tipo::Detenido);
    EXPECT_EQ(parar.llamadas, 1);
}

// A run of millions of bets moves its bar from its first moment: the tables
// of the bets are made ready a stretch at a time with the progress counted
// (filled whole first, they held the bar still for a twentieth of the run),
// as are the passes that list the bets to move or to complete, and no
// stretch of the run is longer than two of the engine's own. The work is
// counted in the engine's units (a bet made ready or looked at by a pass, six
// for a number placed or moved, six for a bet completed), and what is
// counted covers the work the test reckons from the percentages alone.
TEST(GeneradorPorcentajes, AHugeRunNeverGoesSilent)
{
    constexpr int64_t N = 1'000'000;
    constexpr int64_t tramo = 6 * int64_t{APUESTAS_ENTRE_CESIONES_GENERADOR};
    struct Caso {
        const char* nombre;
        int desde, hasta, porcentaje;
        int pasadas; // passes over every bet: listing those that can take a surplus, or looking for the short ones
    } casos[] = {
        {"one number at 1 %", 1, 1, 1, 0},
        {"45 numbers at 13 %: each bet needs two placed, and some overflow", 1, 45, 13, 3},
        {"ten numbers at 60 %: many bets overflow", 1, 10, 60, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        int16_t p[50] = {};
        int64_t colocados = 0;
        for (int n = c.desde; n <= c.hasta; ++n) {
            p[n] = static_cast<int16_t>(c.porcentaje);
            colocados += CuotaPorcentaje(c.porcentaje, N);
        }
        pruebas::TramosSilenciosos<> host;
        GeneradorAleatorio azar(5);
        host.EmpezarPorTrabajo();
        const auto r = GenerarApuestasPorcentajes(N, p, azar, &host);
        host.Terminar();
        ASSERT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::Correcto);
        // The bets made ready, every number placed, the bets completed, and the passes.
        EXPECT_GE(host.Total(), N + 6 * colocados + 6 * N + c.pasadas * N);
        EXPECT_LE(host.PrimerTramo(), tramo);
        EXPECT_LE(host.MayorTramo(), 2 * tramo);
    }
}
