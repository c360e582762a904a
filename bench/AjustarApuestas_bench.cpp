// The exact-bets padding: a reduced system of 5 bets padded to 20 and to
// every conditioned bet (the walk then runs to the last rank), over the
// ranks of 1..49 and over those of a 6/59's own field, and the cut.
#include "core/Combinatoria.h"
#include "reduction/RangoCombinaciones.h"
#include "reduction/Reductor.h"

#include <benchmark/benchmark.h>

using namespace zephalin;

namespace {

// 1..10 and `ultimo` selected in a game of `campo` numbers, all 462 bets
// conditioned; the system holds the conditioned bets of rows 1, 91, 181, ...
EstadoTrabajo Estado(int campo, uint8_t ultimo)
{
    EstadoTrabajo e;
    e.TipoK = 6;
    e.NumerosSeleccionables = static_cast<int16_t>(campo);
    e.TotalNumerosBase = 11;
    e.NumerosBase = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ultimo};
    GenerarCombinaciones(e.ApuestasCondicionadas, 11, 6);
    e.Apuestas.Redimensionar(5, 6);
    for (std::size_t r = 1; r <= 5; ++r)
        for (int c = 1; c <= 6; ++c) e.Apuestas(r, c) = e.NumerosBase[e.ApuestasCondicionadas(1 + (r - 1) * 90, c)];
    return e;
}

void Ajustar(benchmark::State& st, int campo, uint8_t ultimo)
{
    const EstadoTrabajo base = Estado(campo, ultimo);
    const auto W = static_cast<int32_t>(st.range(0));
    ResultadoAjuste r;
    for (auto _ : st) {
        st.PauseTiming();
        EstadoTrabajo e = base;
        e.Reduccion.NuApuestas = W;
        st.ResumeTiming();
        r = AjustarApuestas(e);
        benchmark::DoNotOptimize(e.Apuestas.DatosFilas());
    }
    st.counters["apuestas"] = r.Apuestas;
    // The cut ranks nothing: no tables.
    st.counters["rangos"] = r.Campo > 0 ? static_cast<double>(CombinacionesCSN(r.Campo, 6)) : 0.0;
    st.counters["MB_tablas"] = r.Campo > 0 ? static_cast<double>(MemoriaAjusteApuestas(r.Campo) >> 20) : 0.0;
}

void BM_AjustarApuestas_6_49(benchmark::State& st) { Ajustar(st, 49, 45); }
void BM_AjustarApuestas_6_59(benchmark::State& st) { Ajustar(st, 59, 55); }

} // namespace

BENCHMARK(BM_AjustarApuestas_6_49)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(20)->Arg(462)->Arg(3);
BENCHMARK(BM_AjustarApuestas_6_59)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(20)->Arg(462)->Arg(3);
