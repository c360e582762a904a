// T-if-M covering engine against its plain twin: cycles per second on the
// same selections, and the best size a long run reaches.
#include "reduction/TsiM.h"

#include "../tests/reduction/TsiMLiteral.h"

#include <benchmark/benchmark.h>

namespace {

// Returns the numbers 1..n in order. n must stay at most 255, or the uint8_t cast wraps.
std::vector<uint8_t> Primeros(int n)
{
    std::vector<uint8_t> v;
    for (int i = 1; i <= n; ++i) v.push_back(static_cast<uint8_t>(i));
    return v;
}

void CiclosTsiM(benchmark::State& state, int n, int K, int T, int M, int64_t ciclos)
{
    const auto numeros = Primeros(n);
    // Only K, T, M and the cycle limit are set, and the engine runs with no host, so it stops by
    // that limit.
    const zephalin::AjustesTsiM a{.K = K, .T = T, .M = M, .LimiteCiclos = ciclos};
    int64_t hechos = 0;
    int64_t mejor = 0;
    for (auto _ : state) {
        // hechos sums cycles over all iterations for the rate, while mejor keeps the last run's
        // system size.
        const auto r = zephalin::ReducirTsiM(numeros, a);
        hechos += r.Ciclos;
        mejor = static_cast<int64_t>(r.Sistema.Filas());
    }
    state.counters["ciclos_s"] = benchmark::Counter(static_cast<double>(hechos), benchmark::Counter::kIsRate);
    state.counters["mejor"] = static_cast<double>(mejor);
}

void CiclosTsiMLiteral(benchmark::State& state, int n, int K, int T, int M, int64_t ciclos)
{
    const auto numeros = Primeros(n);
    int64_t hechos = 0;
    int64_t mejor = 0;
    for (auto _ : state) {
        // Only the numbers, K, T, M and ciclos vary between cases. The other arguments are the
        // same fixed values for every twin run.
        const auto r = zephalin::literal::ReducirTsiMLiteral(numeros, nullptr, 0, K, T, M, true, false, 0, ciclos);
        hechos += r.ciclos;
        // The best size is the rows of the last entry in mejores, and an empty list reports 0.
        mejor = r.mejores.empty() ? 0 : static_cast<int64_t>(r.mejores.back().sistema.Filas());
    }
    state.counters["ciclos_s"] = benchmark::Counter(static_cast<double>(hechos), benchmark::Counter::kIsRate);
    state.counters["mejor"] = static_cast<double>(mejor);
}

void BM_TsiM_30_6_4_4(benchmark::State& state) { CiclosTsiM(state, 30, 6, 4, 4, 100); }
// The engine runs 100 cycles and the twin 2 on the same selection, so ciclos_s is the figure to
// compare.
void BM_TsiM_30_6_4_4_Literal(benchmark::State& state) { CiclosTsiMLiteral(state, 30, 6, 4, 4, 2); }
void BM_TsiM_36_6_3_6(benchmark::State& state) { CiclosTsiM(state, 36, 6, 3, 6, 100); }
void BM_TsiM_36_6_3_6_Literal(benchmark::State& state) { CiclosTsiMLiteral(state, 36, 6, 3, 6, 2); }
void BM_TsiM_22_6_3_3(benchmark::State& state) { CiclosTsiM(state, 22, 6, 3, 3, 1000); }
// At 22 numbers both sides run the same 1000 cycles, so times and best sizes can also be set side
// by side.
void BM_TsiM_22_6_3_3_Literal(benchmark::State& state) { CiclosTsiMLiteral(state, 22, 6, 3, 3, 1000); }
// Cycles over many candidates (13,983,816), where reading their rows in the
// shuffled order dominates.
void BM_TsiM_49_6_5_5(benchmark::State& state) { CiclosTsiM(state, 49, 6, 5, 5, 2); }

// The set-up of a large run up to its first cycle: every 6-subset of 60
// numbers (50,063,860 candidates), the 5,461,512 targets and the visiting
// order, with the guarantee the window opens with (5 if 5).
void BM_TsiM_Preparacion_60_6_5_5(benchmark::State& state)
{
    // Stops the run as soon as cycles begin: InicioCiclos sets the flag and the next Ceder returns
    // true, so only set-up is timed.
    struct HastaLosCiclos : zephalin::AnfitrionTsiM {
        bool ciclos = false;
        bool Ceder() override { return ciclos; }
        void InicioCiclos(int64_t, int64_t) override { ciclos = true; }
    };
    const auto numeros = Primeros(60);
    for (auto _ : state) {
        HastaLosCiclos anf;
        // No cycle limit is given here, so the host alone decides when the run ends.
        const auto r = zephalin::ReducirTsiM(numeros, {.K = 6, .T = 5, .M = 5}, &anf);
        // If cycles never began, or the run ended other than as Detenida, the timing did not cover
        // exactly the set-up, so the case is marked as an error.
        if (!anf.ciclos || r.Fin != zephalin::FinTsiM::Detenida) state.SkipWithError("no cycle began");
    }
}

} // namespace

BENCHMARK(BM_TsiM_30_6_4_4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TsiM_30_6_4_4_Literal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TsiM_36_6_3_6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TsiM_36_6_3_6_Literal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TsiM_22_6_3_3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TsiM_22_6_3_3_Literal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TsiM_49_6_5_5)->Unit(benchmark::kMillisecond)->Iterations(1);
// Unlike the other cases, this one has no fixed iteration count, so the library chooses how many
// set-ups to time.
BENCHMARK(BM_TsiM_Preparacion_60_6_5_5)->Unit(benchmark::kMillisecond);
