// Draw statistics: all eight counters over 5,000 draws, as the window runs
// one per query.
#include "core/GeneradorAleatorio.h"
#include "tools/EstadisticasSorteos.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

static void BM_Estadisticas_5000(benchmark::State& state)
{
    zephalin::GeneradorAleatorio g(5000);
    std::vector<zephalin::SorteoHistorico> sorteos(5000);
    for (auto& s : sorteos) {
        // i only moves on when x is not already among the first i numbers, so a repeated draw is
        // retried at the same position and each draw holds six distinct numbers before it is
        // sorted.
        for (std::size_t i = 0; i < 6;) {
            const auto x = static_cast<uint8_t>(g.Entre1Y(49));
            if (std::find(s.Numeros.begin(), s.Numeros.begin() + static_cast<std::ptrdiff_t>(i), x)
                == s.Numeros.begin() + static_cast<std::ptrdiff_t>(i))
                s.Numeros[i++] = x;
        }
        std::sort(s.Numeros.begin(), s.Numeros.end());
        s.Temporada = static_cast<int16_t>(1990 + g.Entre1Y(30));
        s.NumSorteo = static_cast<uint8_t>(g.Entre1Y(104));
        s.Dia = static_cast<uint8_t>(g.Entre1Y(2));
    }
    const zephalin::ConsultaSorteos consulta{1985, 2026, 1, 999, 0};
    for (auto _ : state) {
        // Each iteration counts every statistic over the same 5,000 draws and the same query and
        // turns each result into its lines, so the time covers both the count and the text.
        for (int e = 0; e < zephalin::NUM_ESTADISTICAS; ++e) {
            const auto est = static_cast<zephalin::Estadistica>(e);
            const auto r = zephalin::ContarEstadistica(est, sorteos, consulta);
            benchmark::DoNotOptimize(zephalin::LineasEstadistica(est, r));
        }
    }
}
BENCHMARK(BM_Estadisticas_5000)->Unit(benchmark::kMillisecond);
