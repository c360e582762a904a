// The player tools' engines on a million bets: the profitability
// coefficients with ordinary and extreme tables, and a million bets
// generated from percentages for three numbers and for twelve that fill
// every bet.
#include "core/GeneradorAleatorio.h"
#include "tools/CoeficienteRentabilidad.h"
#include "tools/GeneradorPorcentajes.h"

#include <benchmark/benchmark.h>

#include <vector>

static std::vector<uint8_t> ApuestasAlAzar(int cuantas)
{
    zephalin::GeneradorAleatorio azar(3);
    std::vector<uint8_t> filas;
    for (int b = 0; b < cuantas; ++b)
        for (int p = 0; p < 6; ++p)
            filas.push_back(static_cast<uint8_t>(azar.Entre1Y(49)));
    return filas;
}

static void BM_CoeficienteRentabilidad_1M(benchmark::State& state)
{
    const std::vector<uint8_t> filas = ApuestasAlAzar(1'000'000);
    std::vector<zephalin::Diezmilesimas> apostados(50, 122500), reales(50, 122500);
    for (int n = 1; n <= 49; ++n)
        apostados[static_cast<std::size_t>(n)] = 99000 + 1200 * n;
    for (auto _ : state) {
        const auto r = zephalin::CalcularCoeficientes(filas.data(), 1'000'000, reales.data(), apostados.data());
        benchmark::DoNotOptimize(r.entradas.data());
    }
}
BENCHMARK(BM_CoeficienteRentabilidad_1M)->Unit(benchmark::kMillisecond);

// Shares at the ends of what the boxes take ("99999", ",0001" and four
// decimals): products past 128 bits, worked out in 192.
static void BM_CoeficienteRentabilidad_1M_Extremos(benchmark::State& state)
{
    const std::vector<uint8_t> filas = ApuestasAlAzar(1'000'000);
    std::vector<zephalin::Diezmilesimas> apostados(50), reales(50);
    for (int n = 1; n <= 49; ++n) {
        apostados[static_cast<std::size_t>(n)] = n % 2 == 0 ? 1 : 1234 + n;
        reales[static_cast<std::size_t>(n)] = n % 3 == 0 ? 999990000 : 98761 + 2 * n;
    }
    for (auto _ : state) {
        const auto r = zephalin::CalcularCoeficientes(filas.data(), 1'000'000, reales.data(), apostados.data());
        benchmark::DoNotOptimize(r.entradas.data());
    }
}
BENCHMARK(BM_CoeficienteRentabilidad_1M_Extremos)->Unit(benchmark::kMillisecond);

static void BM_GeneradorPorcentajes_1M(benchmark::State& state)
{
    int16_t p[50] = {};
    p[3] = 20;
    p[10] = 35;
    p[49] = 7;
    for (auto _ : state) {
        zephalin::GeneradorAleatorio azar(11);
        const auto r = zephalin::GenerarApuestasPorcentajes(1'000'000, p, azar);
        benchmark::DoNotOptimize(r.apuestas.data());
    }
}
BENCHMARK(BM_GeneradorPorcentajes_1M)->Unit(benchmark::kMillisecond);

// Twelve numbers at 50 %: six of them in every bet, so independent draws
// overflow bets and the surplus has to be moved.
static void BM_GeneradorPorcentajes_1M_Justo(benchmark::State& state)
{
    int16_t p[50] = {};
    for (int n = 1; n <= 12; ++n)
        p[n] = 50;
    for (auto _ : state) {
        zephalin::GeneradorAleatorio azar(11);
        const auto r = zephalin::GenerarApuestasPorcentajes(1'000'000, p, azar);
        benchmark::DoNotOptimize(r.apuestas.data());
    }
}
BENCHMARK(BM_GeneradorPorcentajes_1M_Justo)->Unit(benchmark::kMillisecond);
