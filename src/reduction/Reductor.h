#pragma once
// The main reducer: turns the conditioned bets into a covering system for
// the chosen guarantee, in cycles with reproducible shuffles, keeping the
// smallest system found, and pads or cuts it to an exact number of bets.
//
// Calcular calls PrepararReduccion once its survivors are in
// ApuestasCondicionadas; the progress window then calls Reducir, which writes
// each smaller system to Apuestas (real numbers) and reports it to the host.
#include "core/Anfitrion.h"
#include "core/EstadoTrabajo.h"
#include "core/GeneradorAleatorio.h"

#include <cstdint>
#include <vector>

namespace zephalin {

// What the reducer tells whoever runs it, beyond Ceder()'s stop answer.
class AnfitrionReduccion : public Anfitrion {
public:
    // The run's tables are being built or the initial coverage scores
    // counted ("Analizando ..."); Avance() then tells how far.
    virtual void Analizando() {}
    // Progress of the cycle under way: bets picked so far and coverage 0..100.
    virtual void Progreso(int32_t /*apuestas*/, int /*porcentaje*/) {}
    // Cycles counted so far.
    virtual void CiclosContados(int64_t /*ciclos*/) {}
    // A system smaller than every earlier one is now in Apuestas; `ciclo` is
    // the 1-based number of the cycle that found it.
    virtual void NuevoMejorSistema(int32_t /*apuestas*/, int64_t /*ciclo*/) {}
    // The visiting order of the next cycle is shuffled and its tables made
    // ready; Avance() then tells how far, until the cycle's first Progreso().
    virtual void PreparandoCiclo() {}
    // The exact-bets adjustment starts (no stop from here on).
    virtual void Ajustando() {}
    // Bytes the machine can give the adjustment's tables now; 0 = not
    // known, the adjustment's own ceiling alone then counts.
    virtual int64_t MemoriaDisponible() const { return 0; }
    // Stop after this many counted cycles, as if Stop had been pressed right
    // after (0 = no limit). For tests and benchmarks.
    virtual int64_t LimiteCiclos() const { return 0; }
};

// Which driver a run uses and with which distance.
struct EleccionMetodo {
    bool Voraz = false; // greedy by coverage score ("Optimus"), else first-fit
    int Distancia = 0;  // greedy: covering radius 0, 2 or 4; first-fit: the guarantee type t
};
EleccionMetodo ElegirMetodo(int metodo, int n, int t);

// Builds the reducer's inputs from ApuestasCondicionadas (positions) and
// NumerosBase: OrdenCandidatas(1..TotalCandidatas) = the rows to reduce over,
// each distinct bet once (its first row), in stored order. Repeated bets are
// reduced once so a cycle can never count one target twice. With a host,
// yields every stretch; false when it asked to stop (TotalCandidatas is then 0).
bool PrepararReduccion(EstadoTrabajo& estado, Anfitrion* anfitrion = nullptr);

// How the exact-bets adjustment ended.
enum class FinAjuste {
    NoAplica,            // not a game of six numbers: nothing changed
    Exacto,              // Apuestas has exactly NuApuestas bets
    SinMemoria,          // padding needs rank tables larger than may be taken: the system stays as it was
    FaltanCondicionadas, // fewer distinct conditioned bets than wanted: every one of them is in the system
};

struct ResultadoAjuste {
    FinAjuste Fin = FinAjuste::NoAplica;
    int32_t Apuestas = 0;          // bets of the system afterwards
    int32_t Pedidas = 0;           // NuApuestas
    int Campo = 0;                 // padding: the numbers 1..Campo whose 6-combinations are ranked
    int64_t MemoriaNecesaria = 0;  // padding: bytes of its rank tables
    int64_t MemoriaDisponible = 0; // padding: bytes it could take
};

struct ResultadoReduccion {
    int64_t Ciclos = 0;             // cycles counted
    int32_t MejorNumeroApuestas = 0; // size of the best system, 0 when none was found
    bool Detenida = false;          // the host asked to stop (or the cycle limit was reached)
    EleccionMetodo Metodo;
    bool Ajustada = false;          // the exact-bets adjustment ran
    ResultadoAjuste Ajuste;         // and how it ended
};

// The whole run of the progress window: corrects the options in the state,
// chooses the driver, runs its cycles and, with exact bets, adjusts the
// result. Needs PrepararReduccion first.
ResultadoReduccion Reducir(EstadoTrabajo& estado, AnfitrionReduccion& anfitrion);

// Bytes the reducer's own work tables take at their peak for N candidates
// (rows of ApuestasCondicionadas) of K out of n with these options, so a
// caller can refuse a run that cannot fit before it starts.
int64_t MemoriaReduccion(int n, int K, int64_t N, const OpcionesReduccion& opciones);

// Percentage of the targets covered, whole part (exact integer arithmetic).
inline int PorcentajeCubierto(int64_t cubiertas, int64_t total)
{
    return total > 0 ? static_cast<int>(cubiertas * 100 / total) : 0;
}

// The system's shuffle of orden(1..cuantos): seeded with 1234 + ciclos (or
// the clock when aleatorio), then for i = 1..cuantos swap entries i and
// j = whole part of (r * cuantos + 1). With a host, reports Avance(entries
// shuffled, cuantos) and yields every stretch, and returns false when it
// asked to stop (the order is then only partly shuffled, still a
// permutation, and the run must end).
bool BarajarOrden(std::vector<int32_t>& orden, int32_t cuantos, int64_t ciclos, bool aleatorio, GeneradorAleatorio& generador,
                  Anfitrion* anfitrion = nullptr);

// Ceiling of the padding's rank tables whatever the machine has: the fields
// of the lotto games fit (a 6/59 takes 215 MB, fields up to 75 numbers fit),
// a free game of 90 numbers does not (C(90, 6) = 622,614,630 ranks: 3 GB,
// and a shuffle fourteen times as long as a 6/59's, with no stop).
inline constexpr int64_t MEMORIA_MAXIMA_AJUSTE = int64_t{1} << 30;

// The numbers whose 6-combinations the padding ranks: 1..49 while every
// selected number lies there, else the game's own field (at least the
// highest number selected).
int CampoAjusteApuestas(const EstadoTrabajo& estado);

// Bytes of the padding's rank tables over the 6-combinations of 1..campo.
int64_t MemoriaAjusteApuestas(int campo);

// Entries of the padding's tables, or bets ranked or copied, between two
// calls to the host: a unit of the work meter (core/Anfitrion.h) each.
inline constexpr int32_t AJUSTE_ENTRE_CESIONES = int32_t{1} << 18;

// Pads or cuts Apuestas to NuApuestas bets (K = 6). The cut keeps the first
// rows. Padding draws conditioned bets not yet in the system in the order
// of a permutation of every rank of CampoAjusteApuestas, seeded with 1; it
// never writes an empty row. When its tables would take more than
// min(MEMORIA_MAXIMA_AJUSTE, memoriaDisponible) (0 = the ceiling alone) the
// system stays as it was. With a host, reports progress and yields a
// stretch at a time, the cut too, never stopping.
ResultadoAjuste AjustarApuestas(EstadoTrabajo& estado, Anfitrion* anfitrion = nullptr, int64_t memoriaDisponible = 0);

} // namespace zephalin
