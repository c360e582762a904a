// Reading a bet file of a million six-number bets (the bytes already in
// memory, as the importer holds them after one read of the file).
#include "io/LectorApuestas.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_Importar_1M(benchmark::State& state)
{
    std::string texto;
    texto.reserve(20'000'000);
    for (int b = 0; b < 1'000'000; ++b) {
        const int base = b % 40;
        for (int i = 1; i <= 6; ++i) {
            const int x = base + i + (i > 3 ? 3 : 0);
            texto += static_cast<char>('0' + x / 10);
            texto += static_cast<char>('0' + x % 10);
            texto += i < 6 ? ' ' : '\r';
        }
        texto += '\n';
    }
    for (auto _ : state) {
        zephalin::ApuestasLeidas salida;
        const auto r = zephalin::LeerApuestas(texto, 6, 49, true, false, salida);
        if (r.apuestas != 1'000'000) state.SkipWithError("bets lost");
        benchmark::DoNotOptimize(salida.apuestas.DatosFilas());
    }
}
BENCHMARK(BM_Importar_1M)->Unit(benchmark::kMillisecond);
