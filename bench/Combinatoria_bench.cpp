// Enumeration of every 6/49 bet into a fresh table, measured against filling
// the same fresh buffer with memset (BM_Memset_49_6) in the same run.
#include "core/Combinatoria.h"

#include <benchmark/benchmark.h>

#include <memory>

static void BM_GenerarCombinaciones_49_6(benchmark::State& state)
{
    zephalin::Anfitrion anfitrion; // yields every 2,000 rows, as in a window
    for (auto _ : state) {
        zephalin::MatrizApuestas filas;
        const int32_t escritas = zephalin::GenerarCombinaciones(filas, 49, 6, &anfitrion);
        benchmark::DoNotOptimize(escritas);
        benchmark::DoNotOptimize(filas.DatosFilas());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GenerarCombinaciones_49_6)->Unit(benchmark::kMillisecond);

// The enumeration alone, into raw memory allocated per run.
static void BM_EscribirCombinaciones_49_6(benchmark::State& state)
{
    constexpr std::size_t bytes = 13983816ull * 6;
    for (auto _ : state) {
        std::unique_ptr<uint8_t[]> destino(new uint8_t[bytes]);
        const int32_t escritas = zephalin::EscribirCombinaciones(destino.get(), 49, 6, 6, nullptr);
        benchmark::DoNotOptimize(escritas);
        benchmark::DoNotOptimize(destino.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EscribirCombinaciones_49_6)->Unit(benchmark::kMillisecond);
