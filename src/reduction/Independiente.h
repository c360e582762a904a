#pragma once
// The independent reducer: turns every K-combination of V chosen numbers, or
// the distinct bets of a file, into a covering system for a guarantee
// T = K - t (a bet covers a target when both share at least K - t numbers).
// Two methods: "Optimus" (greedy by coverage score, in cycles with a lowered
// score cap and partial reshuffles) and "Fast" (first uncovered candidate in
// a reshuffled visiting order). Engine layer: no user interface; progress,
// stop and every new best go through the host.
#include "core/Anfitrion.h"
#include "core/GeneradorAleatorio.h"
#include "core/MatrizApuestas.h"

#include <cstdint>
#include <span>

namespace zephalin {

enum class MetodoIndependiente { Fast = 0, Optimus = 1 };

struct OpcionesIndependiente {
    int K = 5;                 // numbers per bet, 5..12
    int TipoReduccion = 1;     // t, 0..4: the guarantee is K - t hits
    MetodoIndependiente Metodo = MetodoIndependiente::Optimus;
    int Porcentaje = 100;      // wanted coverage; outside 0..100 it is clamped
    int Sector = 5;            // "Optimus": cycles per score-cap level
    int Factor = 10;           // "Optimus": shuffled stretch is N / Factor - 1
    int64_t Pasadas = 0;       // "Fast": seeded shuffle passes before the cycles
    bool CiclosActivos = true; // false: exactly one cycle
    bool ModoAleatorio = false;
    int32_t Semilla = 0;       // random mode's seed (the caller draws it when none was typed)
    int64_t MaximoCiclos = 0;  // 0: no limit; otherwise the run ends after this many cycles
};

// What the engine is doing, for the host's caption.
enum class EtapaIndependiente { Posicionando, Analizando, Reduciendo };

// The host of a run. Ceder() is called at the fixed points (after every pick,
// every 200 candidates while scoring, every 2,000 passes); once it has
// answered true the run stops at its next check point.
class AnfitrionIndependiente : public Anfitrion {
public:
    virtual void Etapa(EtapaIndependiente /*etapa*/) {}
    // The scores are ready and the cycles begin ("0 (0%)", "Ciclo actual: ").
    virtual void InicioCiclos() {}
    // After each pick: picks of the cycle so far and the whole covered percentage.
    virtual void Eleccion(int32_t /*elegidas*/, int /*porcentaje*/) {}
    // Cycle counter (or pass counter while positioning).
    virtual void NumeroCiclo(int64_t /*ciclo*/) {}
    // A cycle ended with fewer bets than any earlier one.
    virtual void NuevoMejor(int32_t /*apuestas*/, int64_t /*ciclo*/) {}
    // Inside one long pick (a scan over many candidates, a wide
    // neighbourhood), every stretch of its work: lets the window repaint and
    // answers whether a stop was asked. A stop here drops the cycle under
    // way, as at the next pick.
    virtual bool CederDuranteEleccion() { return Ceder(); }
};

enum class EstadoIndependiente {
    Terminado,          // cycles off, one-bet system, or the cycle limit
    Detenido,           // stop request: the best system of the ended cycles is kept
    PocosNumeros,       // V <= K
    DemasiadosNumeros,  // V beyond the rank capacity of K (or K outside 5..12)
    SinCandidatas,      // no candidate bet
    ApuestaNoValida,    // a file bet with a number outside the chosen ones, out of order, or repeated
    TipoNoValido,       // t outside 0..4 or not below K
    SinMemoria,         // the tables would not fit (see MemoriaNecesaria)
};

struct ResultadoIndependiente {
    EstadoIndependiente Estado = EstadoIndependiente::Terminado;
    MatrizApuestas Sistema;      // best system in real numbers, rows ascending; empty when none
    int64_t CicloMejor = 0;      // the cycle that found it
    int64_t Ciclos = 0;          // cycles (and passes) counted in the run
    int64_t MemoriaNecesaria = 0; // bytes the run's tables take

    int32_t Apuestas() const { return static_cast<int32_t>(Sistema.Filas()); }
};

// Rank capacity by K: the largest V whose combination ranks fit the tables
// (90, 60, 45, 38, 34, 32, 30, 29 for K = 5..12); 0 outside 5..12.
int VmaxIndependiente(int K);
// C(Vmax, K) when V <= Vmax(K), else 0.
int32_t MaxCombinaciones(int K, int V);

// Bytes of the tables a run needs (N candidates of V numbers).
int64_t MemoriaIndependiente(int V, int K, int64_t N, bool desdeFichero, MetodoIndependiente metodo);
// Largest total the engine accepts before it refuses with SinMemoria.
inline constexpr int64_t MEMORIA_MAXIMA_INDEPENDIENTE = int64_t{3} << 30;

// One run. `numeros`: the V numbers in play, ascending (position p stands for
// numeros[p - 1]). `apuestasFichero`: null for every K-combination of them,
// else the distinct bets (rows 1..Filas, real numbers ascending) to reduce.
// The generator is reset and seeded as the run's shuffles require; the
// caller draws the random seed from it before the run.
ResultadoIndependiente ReducirIndependiente(std::span<const uint8_t> numeros, const MatrizApuestas* apuestasFichero,
                                            const OpcionesIndependiente& opciones, GeneradorAleatorio& generador,
                                            AnfitrionIndependiente* anfitrion = nullptr);

// Removes repeated bets (same numbers), keeping each first occurrence in
// file order; rows 1..filas of `apuestas` hold real numbers ascending, every
// one among `numeros` (ascending). Needs MaxCombinaciones(K, V) > 0.
// Returns how many were removed; the matrix keeps exactly the distinct rows.
// Calls the host's Ceder() every 10,000 bets (repaint only: it does not stop),
// each time after Avance(bets looked at or copied so far, bets to look at or
// copy), and every stretch of the table with repeats given back after
// Avance(its bets given back so far, its bets).
int64_t QuitarApuestasRepetidas(MatrizApuestas& apuestas, std::size_t filas, std::span<const uint8_t> numeros,
                                Anfitrion* anfitrion = nullptr);

} // namespace zephalin
