// Independent reducer: the engine against its literal twin (kept with the
// tests) on the same runs. Counters: cycles per second, best size found,
// first-cycle size.
#include "../tests/reduction/IndependienteLiteral.h"

#include "reduction/Independiente.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace zephalin;

std::vector<uint8_t> PrimerosNumeros(int v)
{
    std::vector<uint8_t> n;
    for (int i = 1; i <= v; ++i) n.push_back(static_cast<uint8_t>(i));
    return n;
}

// Sets only K, TipoReduccion, Metodo and MaximoCiclos; every other field keeps the default of
// OpcionesIndependiente, so the engine and its twin receive identical settings from one call.
OpcionesIndependiente Opciones(MetodoIndependiente metodo, int K, int t, int64_t ciclos)
{
    OpcionesIndependiente op;
    op.K = K;
    op.TipoReduccion = t;
    op.Metodo = metodo;
    op.MaximoCiclos = ciclos;
    return op;
}

// Literal chooses at compile time which reducer runs, so both variants share one timing loop and
// the same counters and differ only in the reduction call.
template <bool Literal>
void Ejecutar(benchmark::State& state, int V, const OpcionesIndependiente& op)
{
    const auto numeros = PrimerosNumeros(V);
    int64_t ciclos = 0;
    int32_t mejor = 0;
    for (auto _ : state) {
        // The generator and result are built inside the loop, so no state from an earlier
        // iteration carries into the next, and their construction is part of the timed work.
        GeneradorAleatorio gen;
        ResultadoIndependiente r;
        if constexpr (Literal) {
            AnfitrionIndependiente anf;
            pruebas::ReductorIndependienteLiteral lit;
            // The twin takes an explicit host object, while the engine call below passes none.
            r = lit.Reducir(numeros, nullptr, op, gen, anf);
        } else {
            r = ReducirIndependiente(numeros, nullptr, op, gen);
        }
        // Cycles are summed over all iterations and reported as a rate, while mejor keeps only the
        // last iteration's size.
        ciclos += r.Ciclos;
        mejor = r.Apuestas();
        // Keeps the compiler from discarding a reduction whose result is otherwise unused.
        benchmark::DoNotOptimize(r.Sistema);
    }
    // kIsRate divides the summed cycles by the measured time, giving cycles per second.
    state.counters["ciclos_por_s"] = benchmark::Counter(static_cast<double>(ciclos), benchmark::Counter::kIsRate);
    state.counters["mejor"] = mejor;
}

// "Optimus", 15 numbers, K = 6, guarantee "4 (n-2)", 100 cycles.
void BM_Independiente_Optimus_15_6_t2(benchmark::State& state)
{
    Ejecutar<false>(state, 15, Opciones(MetodoIndependiente::Optimus, 6, 2, 100));
}
void BM_Independiente_Optimus_15_6_t2_Literal(benchmark::State& state)
{
    Ejecutar<true>(state, 15, Opciones(MetodoIndependiente::Optimus, 6, 2, 100));
}

// "Fast", 30 numbers, K = 6, guarantee "3 (n-3)": the first cycle.
void BM_Independiente_Fast_30_6_t3(benchmark::State& state)
{
    Ejecutar<false>(state, 30, Opciones(MetodoIndependiente::Fast, 6, 3, 1));
}
void BM_Independiente_Fast_30_6_t3_Literal(benchmark::State& state)
{
    Ejecutar<true>(state, 30, Opciones(MetodoIndependiente::Fast, 6, 3, 1));
}

// The set-up of a large run up to its first pick: "Optimus", every 5-subset
// of 49 numbers (1,906,884 candidates), guarantee "4 (n-1)", cycles on.
void BM_Independiente_Preparacion_Optimus_49_5(benchmark::State& state)
{
    // Stops the run at its first pick: Eleccion sets the flag and the next Ceder returns true, so
    // the timing covers set-up plus one pick.
    struct HastaLaPrimeraEleccion : AnfitrionIndependiente {
        bool elegida = false;
        bool Ceder() override { return elegida; }
        void Eleccion(int32_t, int) override { elegida = true; }
    };
    const auto numeros = PrimerosNumeros(49);
    // Only K is set, and every other option stays at its default.
    OpcionesIndependiente op;
    op.K = 5;
    for (auto _ : state) {
        HastaLaPrimeraEleccion anf;
        GeneradorAleatorio gen;
        const ResultadoIndependiente r = ReducirIndependiente(numeros, nullptr, op, gen, &anf);
        // A run that ends without any pick has not reached the point being timed, so the case is
        // marked as an error.
        if (!anf.elegida) state.SkipWithError("no pick");
        benchmark::DoNotOptimize(r.Sistema);
    }
}

} // namespace

BENCHMARK(BM_Independiente_Preparacion_Optimus_49_5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Independiente_Optimus_15_6_t2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Independiente_Optimus_15_6_t2_Literal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Independiente_Fast_30_6_t3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Independiente_Fast_30_6_t3_Literal)->Unit(benchmark::kMillisecond)->Iterations(1);
