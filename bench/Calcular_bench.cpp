// Calcular's engine part for all 49 numbers, K = 6, no filter and no
// reduction: generate, mark, keep the survivors and turn them into real
// numbers. Compare with BM_GenerarCombinaciones_49_6 of the same run.
#include "calculo/Calculo.h"

#include <benchmark/benchmark.h>

#include <memory>

static void BM_Calcular_49_6(benchmark::State& state)
{
    auto estado = std::make_unique<zephalin::EstadoTrabajo>();
    estado->TipoK = 6;
    estado->TotalNumerosBase = 49;
    estado->NumerosBase.assign(1, 0);
    for (int x = 1; x <= 49; ++x) estado->NumerosBase.push_back(static_cast<uint8_t>(x));
    zephalin::Anfitrion anfitrion;
    zephalin::ControlCalculo control;
    control.anfitrion = &anfitrion;
    control.memoriaDisponible = int64_t{1} << 40;
    for (auto _ : state) {
        const auto r = zephalin::CalcularCondicionadas(*estado, false, 49, false, control);
        if (r.condicionadas != 13'983'816) state.SkipWithError("bets lost");
        zephalin::PrepararResultado(*estado, false);
        benchmark::DoNotOptimize(estado->Apuestas.DatosFilas());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Calcular_49_6)->Unit(benchmark::kMillisecond);
