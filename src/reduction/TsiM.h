#pragma once
// T-if-M covering engine: systems of K-number bets such that, whenever M of
// the selected numbers are drawn (or M numbers lying together in one bet of a
// loaded file), some bet of the system holds at least T of them.
//
// A run is a series of randomised first-fit cycles: each cycle visits every
// candidate bet in a freshly shuffled order and takes a candidate that covers
// at least one target (M-subset) not yet covered. A cycle is abandoned as
// soon as it needs as many bets as the best system so far; a complete cycle
// with fewer bets is the new best. The shuffle of cycle c is seeded with
// 1234 + c (or seed + c in random mode), so the same inputs give the same
// systems, cycle for cycle.
#include "core/Anfitrion.h"
#include "core/MatrizApuestas.h"

#include <cstdint>
#include <vector>

namespace zephalin {

struct AjustesTsiM {
    int K = 6;                        // numbers per bet, 2..12
    int T = 5;                        // hits guaranteed, 1..M
    int M = 5;                        // numbers drawn, 1..K
    bool ActivarCiclos = true;        // off: the run ends after its first cycle
    bool ModoAleatorio = false;       // shuffles seeded from Semilla instead of 1234
    int64_t Semilla = 0;              // seed of random mode
    int64_t LimiteCiclos = 0;         // > 0: the run ends after this many cycles
    int64_t MemoriaMaxima = int64_t{3} << 30; // bytes a run may allocate
    // Above this many M-subsets of the selection the covered set is kept as a
    // list of targets only, not as one bit per rank (tests lower it to run
    // that path on small cases).
    uint64_t EspacioRangosMaximo = uint64_t{1} << 28;
    // Steps of one candidate's search beyond which a cycle that works from
    // covered T-subsets lists the targets left (tests lower it).
    int64_t PasosParaListar = 10000;
};

// Stages of a run long enough to be named while they last. Each is announced
// at its first call to the host, so a stage over before it is not named.
enum class EtapaTsiM {
    Preparando, // the candidates, the targets and the visiting order are built
    Barajando,  // a cycle's visiting order is shuffled (many candidates only)
    Reduciendo, // the cycle visits its candidates: after either stage above
};

// What the engine tells the window while it works. Ceder() (from Anfitrion)
// is called at the engine's check points and answers whether to stop.
class AnfitrionTsiM : public Anfitrion {
public:
    // A stage begins. While Preparando or Barajando lasts, Avance() (from
    // Anfitrion) tells how far it has gone.
    virtual void Etapa(EtapaTsiM /*etapa*/) {}
    // Targets and candidates are built; the cycles begin.
    virtual void InicioCiclos(int64_t /*objetivos*/, int64_t /*candidatas*/) {}
    // Inside a cycle: bets taken and targets covered so far (for display: in
    // the first part of a direct-source cycle with T < M the covered count is
    // an estimate, the engine then tracks covered T-subsets instead).
    virtual void Progreso(int32_t /*elegidas*/, int64_t /*cubiertas*/, int64_t /*objetivos*/) {}
    // A smaller system (real numbers, rows in the order taken), found in
    // cycle `ciclo` counted from 1.
    virtual void NuevaMejor(const MatrizApuestas& /*sistema*/, int64_t /*ciclo*/) {}
    // `ciclos` cycles are now complete.
    virtual void CicloTerminado(int64_t /*ciclos*/) {}
};

enum class FinTsiM {
    Detenida,             // stop request (also during the set-up)
    PrimerSistema,        // cycles off: the first cycle found a system
    PrimerCicloSinMejora, // cycles off: the first cycle needed as many bets as targets
    SinSistemaMenor,      // every candidate covers one target at most: no system beats J
    LimiteCiclos,         // AjustesTsiM::LimiteCiclos reached
    PocosNumeros,         // fewer than K numbers (file source: no bet)
    DatosInvalidos,       // settings out of range, or a file bet uses an unselected number
    MemoriaInsuficiente,  // the run would need more than AjustesTsiM::MemoriaMaxima
};

struct ResultadoTsiM {
    FinTsiM Fin = FinTsiM::Detenida;
    int64_t Ciclos = 0;            // cycles completed
    int64_t Objetivos = 0;         // J
    int64_t Candidatas = 0;        // C
    MatrizApuestas Sistema;        // best system of this run (real numbers); empty when none
    int64_t CicloMejor = 0;        // cycle (from 1) that found it
    int64_t MemoriaNecesaria = 0;  // bytes, when Fin is MemoriaInsuficiente
};

// Direct source: the candidates are every K-subset of `numeros` (real numbers,
// ascending, distinct) and the targets every M-subset.
ResultadoTsiM ReducirTsiM(const std::vector<uint8_t>& numeros, const AjustesTsiM& ajustes,
                          AnfitrionTsiM* anfitrion = nullptr);

// File source: the candidates are rows 1..numApuestas of `apuestas` (K real
// numbers each, ascending, repeated bets kept), the targets the M-subsets that
// lie inside at least one of them. `numeros` must hold every number used.
ResultadoTsiM ReducirTsiMFichero(const std::vector<uint8_t>& numeros, const MatrizApuestas& apuestas,
                                 int32_t numApuestas, const AjustesTsiM& ajustes,
                                 AnfitrionTsiM* anfitrion = nullptr);

} // namespace zephalin
