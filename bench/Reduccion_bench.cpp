// The main reducer against its literal twin (kept with the tests and compiled
// in here so both are measured in the same run).
#include "core/Combinatoria.h"
#include "reduction/Reductor.h"

#include "../tests/reduction/ReductorLiteral.cpp"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace zephalin;

namespace {

// All K-subsets of n numbers (1..n), no filter, as Calcular leaves them.
EstadoTrabajo EstadoSinFiltro(int n, int K, int t, int metodo)
{
    EstadoTrabajo e;
    e.TipoK = static_cast<int16_t>(K);
    e.TotalNumerosBase = static_cast<int16_t>(n);
    // Uses n+1 entries so that numbers 1..n index directly, with entry 0 holding 0. For n = 20,
    // NumerosBase[p] == p for p in 0..20.
    e.NumerosBase.resize(n + 1);
    for (int p = 0; p <= n; ++p) e.NumerosBase[p] = static_cast<uint8_t>(p);
    GenerarCombinaciones(e.ApuestasCondicionadas, n, K);
    e.SinFiltrar = VERDADERO;
    e.Reduccion.TipoReduccion = static_cast<int16_t>(t);
    e.Reduccion.Metodo = static_cast<int16_t>(metodo);
    // PrepararReduccion runs last, once the candidates, guarantee type and method are all in
    // place.
    PrepararReduccion(e);
    return e;
}

// Benchmark host: limite_ is reported to the reducer as its cycle limit. A positive tope_ makes
// Ceder true after that many Progreso calls, which elecciones counts. With tope_ = 0, Ceder never
// turns true.
class AnfitrionBanco : public AnfitrionReduccion {
public:
    explicit AnfitrionBanco(int64_t limite, int64_t topeElecciones = 0) : limite_(limite), tope_(topeElecciones) {}
    // With tope_ = 400, Ceder turns true once Progreso has been called 400 times.
    bool Ceder() override { return tope_ > 0 && elecciones >= tope_; }
    void Progreso(int32_t, int) override { ++elecciones; }
    int64_t LimiteCiclos() const override { return limite_; }
    int64_t elecciones = 0;

private:
    int64_t limite_, tope_;
};

void Rapido(benchmark::State& st, int n, int K, int t, int metodo, int64_t ciclos)
{
    EstadoTrabajo e = EstadoSinFiltro(n, K, t, metodo);
    // The candidate order is copied before timing and restored at the top of each iteration, so
    // every run starts from the same order even though Reducir works on e.
    const auto orden = e.OrdenCandidatas;
    int64_t totalCiclos = 0;
    ResultadoReduccion r;
    for (auto _ : st) {
        e.OrdenCandidatas = orden;
        AnfitrionBanco anfitrion(ciclos);
        // r lives outside the loop so that the last run's best size reaches the mejor counter.
        r = Reducir(e, anfitrion);
        totalCiclos += r.Ciclos;
    }
    st.counters["ciclos_por_s"] = benchmark::Counter(static_cast<double>(totalCiclos), benchmark::Counter::kIsRate);
    st.counters["mejor"] = r.MejorNumeroApuestas;
}

void Literal(benchmark::State& st, int n, int K, int t, int metodo, int64_t ciclos)
{
    const EstadoTrabajo e = EstadoSinFiltro(n, K, t, metodo);
    int64_t totalCiclos = 0;
    std::size_t mejor = 0;
    for (auto _ : st) {
        // The twin takes a const state and the cycle count, so no reset between iterations is
        // needed.
        const auto r = pruebas::ReducirLiteral(e, ciclos);
        totalCiclos += r.Ciclos;
        // The best size is the row count of the last system in the list, and an empty list reports
        // 0.
        mejor = r.Sistemas.empty() ? 0 : r.Sistemas.back().Filas();
    }
    st.counters["ciclos_por_s"] = benchmark::Counter(static_cast<double>(totalCiclos), benchmark::Counter::kIsRate);
    st.counters["mejor"] = static_cast<double>(mejor);
}

// Greedy picks per second over the first `elecciones` picks: a literal cycle
// at 30 numbers takes far too long to time whole.
void RapidoElecciones(benchmark::State& st, int n, int K, int t, int64_t elecciones)
{
    // Method 1 is the value the registrations below pair with Optimus, and 0 is paired with Fast.
    EstadoTrabajo e = EstadoSinFiltro(n, K, t, 1);
    const auto orden = e.OrdenCandidatas;
    int64_t total = 0;
    for (auto _ : st) {
        e.OrdenCandidatas = orden;
        // The cycle limit is 0 and the pick cap is elecciones, so the run ends by yielding after
        // that many picks. The count of picks actually made is what gets added.
        AnfitrionBanco anfitrion(0, elecciones);
        Reducir(e, anfitrion);
        total += anfitrion.elecciones;
    }
    st.counters["elecciones_por_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}

void LiteralElecciones(benchmark::State& st, int n, int K, int t, int64_t elecciones)
{
    const EstadoTrabajo e = EstadoSinFiltro(n, K, t, 1);
    int64_t total = 0;
    for (auto _ : st) {
        // The third argument caps the picks. The total adds elecciones per run, because no pick
        // count comes back from the twin.
        pruebas::ReducirLiteral(e, 0, elecciones);
        total += elecciones;
    }
    st.counters["elecciones_por_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}

void BM_Fast_49_6_t3(benchmark::State& st) { Rapido(st, 49, 6, 3, 0, 1); }
void BM_Fast_49_6_t4(benchmark::State& st) { Rapido(st, 49, 6, 4, 0, 1); }
void BM_Fast_49_6_t3_Literal(benchmark::State& st) { Literal(st, 49, 6, 3, 0, 1); }
// The engine runs 3 cycles and its twin 1, so the two should be compared on ciclos_por_s rather
// than on time.
void BM_Optimus_20_6_t2(benchmark::State& st) { Rapido(st, 20, 6, 2, 1, 3); }
void BM_Optimus_20_6_t2_Literal(benchmark::State& st) { Literal(st, 20, 6, 2, 1, 1); }
void BM_Optimus_30_6_t1(benchmark::State& st) { Rapido(st, 30, 6, 1, 1, 2); }
void BM_Optimus_30_6_t1_Elecciones(benchmark::State& st) { RapidoElecciones(st, 30, 6, 1, st.range(0)); }
void BM_Optimus_30_6_t1_Literal(benchmark::State& st) { LiteralElecciones(st, 30, 6, 1, st.range(0)); }
void BM_Optimus_12_6_t1(benchmark::State& st) { Rapido(st, 12, 6, 1, 1, 1000); }

// ru_maxrss is the peak resident size of the whole process, which Linux reports in kilobytes
// (hence /1024 for MB). It therefore also includes memory used by anything run earlier in the same
// process.
void BM_Optimus_24_6_t2_Memoria(benchmark::State& st)
{
    Rapido(st, 24, 6, 2, 1, 1);
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    st.counters["pico_MB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}

} // namespace

// Fixed iteration counts limit these long reductions to one to three repetitions each.
BENCHMARK(BM_Fast_49_6_t3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Fast_49_6_t4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Fast_49_6_t3_Literal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Optimus_20_6_t2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Optimus_20_6_t2_Literal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Optimus_30_6_t1)->Unit(benchmark::kMillisecond)->Iterations(1);
// The literal pick slows down as picks accumulate (each is compared with all
// earlier ones), so the rate is taken over the first 400 and 2,000 picks.
BENCHMARK(BM_Optimus_30_6_t1_Elecciones)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(400)->Arg(2000);
BENCHMARK(BM_Optimus_30_6_t1_Literal)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(400)->Arg(2000);
BENCHMARK(BM_Optimus_12_6_t1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Optimus_24_6_t2_Memoria)->Unit(benchmark::kMillisecond)->Iterations(1);
