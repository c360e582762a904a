// The filter engine over every 6/49 bet (13,983,816 rows), against a plain
// pass that reads each row once and sums its numbers, measured in the same
// run. The counter "quedan" is the share of rows that survive.
#include "core/AjustesFiltros.h"
#include "core/Combinatoria.h"
#include "core/GeneradorAleatorio.h"
#include "filters/MotorFiltros.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

namespace {

using namespace zephalin;

// Every 6/49 row, built once. numerosBase starts with a 0 at index 0 so that positions 1..49 read
// back as numbers 1..49.
struct Todas49 {
    MatrizApuestas filas;
    int32_t N = 0;
    std::vector<uint8_t> numerosBase;
    Todas49()
    {
        N = GenerarCombinaciones(filas, 49, 6);
        numerosBase.push_back(0);
        for (int x = 1; x <= 49; ++x)
            numerosBase.push_back(static_cast<uint8_t>(x));
    }
};

const Todas49& Filas()
{
    // Built on the first call, before any timed loop starts, and shared by every benchmark here.
    static const Todas49 todas;
    return todas;
}

// Every simple filter on, each removing a slice, about half the rows kept.
std::unique_ptr<AjustesFiltros> AjustesSimples()
{
    auto a = std::make_unique<AjustesFiltros>();
    // Filters 4 and 12 are measured on their own below and 5 stays off; the trailing numbers mark
    // which filter each setting belongs to.
    for (int i : {1, 2, 3, 6, 7, 8, 9, 10, 11, 13, 14, 15})
        a->FiltroActivo[i] = 1;
    for (int h = 1; h <= 5; ++h)
        a->AciertosAltos[h] = 1;                    // 1
    for (int f = 2; f <= 10; ++f)
        a->FigurasDecenas[f] = 1;                   // 2: no "6-0"
    a->Decena4049[0] = a->Decena4049[1] = a->Decena4049[2] = a->Decena4049[3] = 1;
    a->SumaDistanciasMinima = 15;                   // 3
    a->SumaDistanciasMaxima = 48;
    for (int e = 1; e <= 5; ++e)
        a->ParesActivos[e] = 1;                     // 6
    a->NumerosSeguidos[1] = a->NumerosSeguidos[2] = 1; // 7
    a->SumaMinima[1] = 70;                          // 8
    a->SumaMaxima[1] = 230;
    a->SumaTerminacionesMinima = 12;                // 9
    a->SumaTerminacionesMaxima = 44;
    for (int n = 1; n <= 30; ++n)
        a->PosicionesNumeros[1][n] = 1;             // 10
    a->HomologosAcertados[2] = a->HomologosAcertados[3] = 1; // 11
    for (int n = 1; n <= 49; ++n)
        a->Valoraciones[1][n] = static_cast<int16_t>((n * 37) % 100 + 1); // 13
    a->ValoracionMinima[1][1] = 120;
    a->ValoracionMaxima[1][1] = 480;
    a->SumaTrio1Minima[1] = 6;                      // 14
    a->SumaTrio1Maxima[1] = 110;
    a->SumaTrio2Minima[1] = 40;
    a->SumaTrio2Maxima[1] = 147;
    for (int c = 0; c <= 4; ++c)
        a->ColindantesAcertados[c] = 1;             // 15
    return a;
}

// All 210 groups in use: seeded groups of 4 to 12 numbers, lenient counts.
std::unique_ptr<AjustesFiltros> AjustesGruposNumeros()
{
    auto a = std::make_unique<AjustesFiltros>();
    a->FiltroActivo[4] = 1;
    GeneradorAleatorio g(4);
    for (int grupo = 1; grupo <= 210; ++grupo) {
        const int tamano = 4 + static_cast<int>(g.Entre1Y(9)) - 1;
        // A repeated draw sets the same flag again, so a group can hold fewer numbers than tamano.
        for (int i = 0; i < tamano; ++i)
            a->GruposNumeros[grupo][g.Entre1Y(49)] = 1;
        // Hit counts 0 to 3 are flagged and 4 to 12 cleared.
        for (int h = 0; h <= 12; ++h)
            a->GruposAciertos[grupo][h] = h <= 3 ? 1 : 0;
    }
    return a;
}

// Ten full groups of 12,000 seeded reference bets.
std::unique_ptr<AjustesFiltros> AjustesGruposApuestas()
{
    auto a = std::make_unique<AjustesFiltros>();
    a->FiltroActivo[12] = 1;
    GeneradorAleatorio g(12);
    for (int i = 1; i <= 10; ++i) {
        a->FicheroGrupoApuestas[i] = "grupo.xml";
        a->NumApuestasGrupo[i] = MAX_APUESTAS_GRUPO;
        a->AciertosMinimoGrupo[i] = 190; // about 223 hits on average
        a->AciertosMaximoGrupo[i] = 300;
        for (int k = 1; k <= MAX_APUESTAS_GRUPO; ++k) {
            // usados is a bit set of the numbers already in this bet; 64 bits cover 1..49, and the
            // do-while redraws until the number is new, so each reference bet has six distinct
            // numbers.
            uint64_t usados = 0;
            for (int p = 1; p <= 6; ++p) {
                int x;
                do
                    x = static_cast<int>(g.Entre1Y(49));
                while ((usados >> x) & 1);
                usados |= uint64_t{1} << x;
                a->ApuestasGrupo(i, k, p) = static_cast<uint8_t>(x);
            }
            a->AciertosMinimoApuesta(i, k) = 3;
            a->AciertosMaximoApuesta(i, k) = 6;
        }
    }
    return a;
}

void Filtrar(benchmark::State& state, const AjustesFiltros& ajustes, int hilos)
{
    const Todas49& t = Filas();
    std::vector<uint8_t> eliminadas;
    int32_t quitadas = 0;
    for (auto _ : state) {
        // eliminadas is reset to N + 1 zeros each pass, row b at index b, and the settings are
        // copied afresh so nothing the engine leaves in them carries over; both steps fall inside
        // the timed loop.
        eliminadas.assign(t.N + 1, 0);
        auto copia = std::make_unique<AjustesFiltros>(ajustes);
        Tabla<int32_t, 17> porFiltro{};
        ControlFiltros control;
        control.hilos = hilos;
        quitadas = AplicarFiltros(t.filas, t.N, 6, t.numerosBase, 49, *copia, eliminadas, porFiltro, control);
        benchmark::DoNotOptimize(quitadas);
    }
    // Taken from the last pass: quitadas = 6,991,908 would give 0.5.
    state.counters["quedan"] = 1.0 - static_cast<double>(quitadas) / t.N;
    state.counters["hilos"] = hilos;
}

void BM_PasadaSimple_49_6(benchmark::State& state)
{
    const Todas49& t = Filas();
    for (auto _ : state) {
        // Positions into the selected numbers, as the filters read them.
        const uint8_t* p = t.filas.DatosFilas();
        const uint8_t* numero = t.numerosBase.data();
        uint64_t total = 0;
        for (int32_t b = 0; b < t.N; ++b, p += 6)
            total += numero[p[0]] + numero[p[1]] + numero[p[2]] + numero[p[3]] + numero[p[4]] + numero[p[5]];
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PasadaSimple_49_6)->Unit(benchmark::kMillisecond);

// AjustesSimples builds a fresh settings block on each call, and it lives until Filtrar returns.
void BM_FiltrosSimples_49_6(benchmark::State& state) { Filtrar(state, *AjustesSimples(), 1); }
BENCHMARK(BM_FiltrosSimples_49_6)->Unit(benchmark::kMillisecond);

void BM_FiltrosSimples_49_6_Hilos(benchmark::State& state)
{
    // hardware_concurrency can return 0 when the count is unknown, hence at least one thread; real
    // time is measured because the work is spread over threads.
    Filtrar(state, *AjustesSimples(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}
BENCHMARK(BM_FiltrosSimples_49_6_Hilos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GruposNumeros_49_6(benchmark::State& state) { Filtrar(state, *AjustesGruposNumeros(), 1); }
BENCHMARK(BM_GruposNumeros_49_6)->Unit(benchmark::kMillisecond);

void BM_GruposApuestas_49_6(benchmark::State& state) { Filtrar(state, *AjustesGruposApuestas(), 1); }
// One pass only: ten groups of 12,000 reference bets each, against every row.
BENCHMARK(BM_GruposApuestas_49_6)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
