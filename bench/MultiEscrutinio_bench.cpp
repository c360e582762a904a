// Multi-file scrutiny: ten bet files of 100,000 six-number bets (a million
// bets) against a draws file of 1,000 draws, each file run as the window runs
// it. Arguments: threads (0 = every thread of the machine) and whether the
// AVX2 path may be used (1) or the scalar loop only (0).
#include "core/GeneradorAleatorio.h"
#include "evaluation/MultiEscrutinio.h"

#include <benchmark/benchmark.h>

#include <set>
#include <thread>

namespace {

zephalin::MatrizApuestas Aleatorias(zephalin::GeneradorAleatorio& g, int filas)
{
    zephalin::MatrizApuestas m(static_cast<std::size_t>(filas), 6);
    for (int b = 1; b <= filas; ++b) {
        std::set<int> s;
        while (s.size() < 6) s.insert(static_cast<int>(g.Entre1Y(49)));
        int j = 1;
        for (int x : s) m(static_cast<std::size_t>(b), j++) = static_cast<uint8_t>(x);
    }
    return m;
}

} // namespace

static void BM_MultiEscrutinio_1M_1000(benchmark::State& state)
{
    zephalin::GeneradorAleatorio g(99);
    std::vector<zephalin::MatrizApuestas> ficheros;
    for (int f = 0; f < 10; ++f) ficheros.push_back(Aleatorias(g, 100'000));
    const zephalin::MatrizApuestas sorteos = Aleatorias(g, 1000);
    const int hilos = state.range(0) > 0 ? static_cast<int>(state.range(0)) : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    state.counters["hilos"] = hilos;
    for (auto _ : state) {
        int64_t pares = 0;
        for (const auto& f : ficheros) {
            const auto r = zephalin::EscrutarContraSorteos(
                f, 100'000, sorteos, 1000, {.anfitrion = nullptr, .hilos = hilos, .porSorteo = true, .vectorial = state.range(1) != 0});
            for (int64_t c : r.PorAciertos) pares += c;
        }
        if (pares != int64_t{1'000'000} * 1000) state.SkipWithError("pairs lost");
    }
}
BENCHMARK(BM_MultiEscrutinio_1M_1000)->Args({0, 1})->Args({1, 1})->Args({1, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
