// Reading a full bet group: a text file of 12,005 lines, of which the
// group takes 12,000.
#include "filters/groups/TextoGrupoApuestas.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_GrupoApuestas_12000(benchmark::State& state)
{
    std::string texto;
    for (int b = 0; b < 12'005; ++b) {
        for (int p = 1; p <= 6; ++p) {
            const int x = b % 44 + p;
            texto += static_cast<char>('0' + x / 10);
            texto += static_cast<char>('0' + x % 10);
        }
        texto += "\r\n";
    }
    for (auto _ : state) {
        const auto r = zephalin::LeerTextoGrupoApuestas(texto);
        if (r.apuestas.size() != 12'000) state.SkipWithError("bets lost");
        benchmark::DoNotOptimize(r.apuestas.data());
    }
}
BENCHMARK(BM_GrupoApuestas_12000)->Unit(benchmark::kMicrosecond);
