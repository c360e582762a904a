// Guarantee engine: 1,000 random bets against every combination of 49
// numbers (SISTEMA TOTAL) with every thread and with one, the fast walk
// against the plain twin on a reduced reference (20 numbers), and a large
// system (every combination of 30 numbers, 593,775 bets) against few
// combinations: those of 12 of its numbers, and 200 rows of its own.
#include "evaluation/Garantias.h"

#include "../tests/evaluation/GarantiasLiteral.h"

#include "core/Combinatoria.h"
#include "core/GeneradorAleatorio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Always seeded with 1000, so each call with the same arguments yields the same rows: cuantas
// sorted bets of six distinct numbers from 1..tope, with repeats dropped by redrawing.
zephalin::MatrizApuestas Sistema(int cuantas, int tope)
{
    zephalin::GeneradorAleatorio g(1000);
    zephalin::MatrizApuestas m(static_cast<std::size_t>(cuantas), 6);
    for (int b = 1; b <= cuantas; ++b) {
        std::vector<uint8_t> v;
        while (v.size() < 6) {
            const auto x = static_cast<uint8_t>(g.Entre1Y(tope));
            if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
        }
        std::sort(v.begin(), v.end());
        for (int j = 1; j <= 6; ++j) m(static_cast<std::size_t>(b), j) = v[static_cast<std::size_t>(j - 1)];
    }
    return m;
}

std::vector<uint8_t> Primeros(int n)
{
    std::vector<uint8_t> v;
    for (int i = 1; i <= n; ++i) v.push_back(static_cast<uint8_t>(i));
    return v;
}

// n bounds both sides: the system draws from 1..n and the reference is every six-number
// combination of 1..n, C(20, 6) = 38,760 for n = 20 and 13,983,816 for n = 49.
void Garantias(benchmark::State& state, int n, int hilos)
{
    const auto sistema = Sistema(1000, n);
    const auto numeros = Primeros(n);
    int64_t fila6 = 0;
    for (auto _ : state) {
        const auto r = zephalin::CalcularGarantiasTotal(sistema, 6, numeros, 6, nullptr, hilos, false);
        // Row 6 of the table is read out on each pass to keep the result alive.
        fila6 = r.Tabla.ApuestasFila[6];
        benchmark::DoNotOptimize(fila6);
    }
    state.counters["combinaciones"] = static_cast<double>(zephalin::Combinaciones(n, 6));
}

void BM_Garantias_49_6_1000(benchmark::State& state) { Garantias(state, 49, 0); }
void BM_Garantias_49_6_1000_1Hilo(benchmark::State& state) { Garantias(state, 49, 1); }
// The reduced case, 20 numbers (38,760 combinations), one thread both ways.
void BM_Garantias_49_6_1000_Rapido20(benchmark::State& state) { Garantias(state, 20, 1); }
// Same system as Rapido20 (same seed, same 1..20) against every six-number subset of 1..20, listed
// explicitly and built before the loop, so the two times compare the fast walk with the plain one.
void BM_Garantias_49_6_1000_Literal(benchmark::State& state)
{
    const auto sistema = Sistema(1000, 20);
    const auto referencia = zephalin::literal::SubconjuntosLiteral(Primeros(20), 6);
    for (auto _ : state) {
        const auto t = zephalin::literal::GarantiasLiteral(sistema, 6, referencia);
        benchmark::DoNotOptimize(t.ApuestasFila[6]);
    }
}

// Every combination of 30 numbers as the system.
const zephalin::MatrizApuestas& SistemaGrande()
{
    // Built on first call and shared by both Sistema30 benchmarks; it holds all 593,775 six-number
    // combinations of 1..30.
    static const zephalin::MatrizApuestas m = [] {
        zephalin::MatrizApuestas s;
        zephalin::GenerarCombinaciones(s, 30, 6);
        return s;
    }();
    return m;
}

void BM_Garantias_Sistema30_Total12(benchmark::State& state)
{
    const auto numeros = Primeros(12);
    for (auto _ : state) {
        const auto r = zephalin::CalcularGarantiasTotal(SistemaGrande(), 6, numeros, 6, nullptr, 0, false);
        benchmark::DoNotOptimize(r.Tabla.ApuestasFila[6]);
    }
}

void BM_Garantias_Sistema30_200Filas(benchmark::State& state)
{
    // Any six distinct numbers of 1..30 form a row of SistemaGrande, so each of these 200
    // reference rows is one of the system's own bets.
    const auto referencia = Sistema(200, 30);
    for (auto _ : state) {
        const auto r = zephalin::CalcularGarantiasFilas(SistemaGrande(), 6, referencia, 200, {}, nullptr, 0, false);
        benchmark::DoNotOptimize(r.Tabla.ApuestasFila[6]);
    }
}

} // namespace

BENCHMARK(BM_Garantias_Sistema30_Total12)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Garantias_Sistema30_200Filas)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Garantias_49_6_1000)->Unit(benchmark::kMillisecond)->UseRealTime();
// Run once: a single thread over every combination of 49 numbers.
BENCHMARK(BM_Garantias_49_6_1000_1Hilo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Garantias_49_6_1000_Rapido20)->Unit(benchmark::kMillisecond)->UseRealTime();
// Run once, as the plain walk over the listed subsets.
BENCHMARK(BM_Garantias_49_6_1000_Literal)->Unit(benchmark::kMillisecond)->Iterations(1);
