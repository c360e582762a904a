// Simple scrutiny of a million 6/49 bets against one draw with its
// complementary and reintegro: the hits of every bet and the bets per hit count.
#include "core/GeneradorAleatorio.h"
#include "evaluation/Escrutinio.h"

#include <benchmark/benchmark.h>

#include <set>

static void BM_Escrutinio_1M(benchmark::State& state)
{
    constexpr int N = 1'000'000;
    zephalin::GeneradorAleatorio g(2024);
    zephalin::MatrizApuestas apuestas(N, 6);
    std::vector<uint8_t> reintegros(N + 1);
    for (int b = 1; b <= N; ++b) {
        std::set<int> s;
        while (s.size() < 6) s.insert(static_cast<int>(g.Entre1Y(49)));
        int j = 1;
        for (int x : s) apuestas(static_cast<std::size_t>(b), j++) = static_cast<uint8_t>(x);
        reintegros[static_cast<std::size_t>(b)] = static_cast<uint8_t>(g.Entre1Y(10) - 1);
    }
    const zephalin::SorteoEscrutinio sorteo{{3, 11, 19, 27, 38, 45}, 7, true, 4};
    for (auto _ : state) {
        const auto r = zephalin::Escrutar(apuestas, N, sorteo, reintegros);
        if (r.PorAciertos[0] + r.PorAciertos[1] + r.PorAciertos[2] + r.PorAciertos[3] + r.PorAciertos[4] + r.PorAciertos[5] +
                r.PorAciertos[6] != N)
            state.SkipWithError("bets lost");
        benchmark::DoNotOptimize(r.AciertosPorApuesta.data());
    }
}
BENCHMARK(BM_Escrutinio_1M)->Unit(benchmark::kMillisecond);
