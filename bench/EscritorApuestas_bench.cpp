// Writing bets as a plain-text bet file, as the ASCII save and the
// generate-to-disk run do: the 13,983,816 bets of all 49 numbers in the fixed
// two-digit style (196 MB). BM_GuardarASCII_49 is the whole save, the commit
// included; BM_Terminar_49 times the commit alone, what the player waits for
// once the last line is written. BM_GuardarASCIIConAnfitrion is the save as
// the windows make it, with a host that takes Stop and keeps the window live
// while the disk works: all n numbers, 6 a bet (49: 196 MB; 55: 406 MB;
// 70: 1.8 GB, a free game of 70 numbers; the last two measured by hand
// with --benchmark_filter=BM_GuardarASCIIConAnfitrion/70).
#include "basefile/EscritorApuestas.h"
#include "core/Combinatoria.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

const zephalin::MatrizApuestas& Apuestas49()
{
    static const zephalin::MatrizApuestas m = [] {
        zephalin::MatrizApuestas t;
        zephalin::GenerarCombinaciones(t, 49, 6);
        return t;
    }();
    return m;
}

// A window's host without the window: it is asked, never stops.
struct AnfitrionMudo : zephalin::Anfitrion {
    bool Ceder() override
    {
        ++cesiones;
        return false;
    }
    long long cesiones = 0;
};

} // namespace

static void BM_GuardarASCII_49(benchmark::State& state)
{
    const auto& m = Apuestas49();
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("apuestas.txt"));
    for (auto _ : state) {
        const auto r = zephalin::EscribirFicheroApuestas(ruta, m, static_cast<int32_t>(m.Filas()), nullptr,
                                                         zephalin::FORMATO_FIJO, 0);
        if (!r.correcto) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(m.Filas()) * 14);
}
BENCHMARK(BM_GuardarASCII_49)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_Terminar_49(benchmark::State& state)
{
    const auto& m = Apuestas49();
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("apuestas.txt"));
    for (auto _ : state) {
        zephalin::EscritorApuestas e(6, zephalin::FORMATO_FIJO, 0);
        if (!e.Abrir(ruta)) state.SkipWithError("open failed");
        for (std::size_t r = 1; r <= m.Filas(); ++r) e.Anadir(m.Fila(r).data());
        const auto inicio = std::chrono::steady_clock::now();
        if (!e.Terminar()) state.SkipWithError("commit failed");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    }
}
BENCHMARK(BM_Terminar_49)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

static void BM_GuardarASCIIConAnfitrion(benchmark::State& state)
{
    zephalin::MatrizApuestas m;
    zephalin::GenerarCombinaciones(m, static_cast<int>(state.range(0)), 6);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("apuestas.txt"));
    AnfitrionMudo anfitrion;
    for (auto _ : state) {
        const auto r = zephalin::EscribirFicheroApuestas(ruta, m, static_cast<int32_t>(m.Filas()), nullptr,
                                                         zephalin::FORMATO_FIJO, 0, &anfitrion);
        if (!r.correcto) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(m.Filas()) * 14);
    state.counters["cesiones"] = benchmark::Counter(static_cast<double>(anfitrion.cesiones), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GuardarASCIIConAnfitrion)->Arg(49)->Arg(55)->Arg(70)->Unit(benchmark::kMillisecond)->Iterations(3);
