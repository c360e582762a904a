#pragma once
// Coverage core of the independent reducer: the per-target state of a run
// and the operations both drivers build on (score a candidate, take a pick's
// targets off the scores, mark targets covered, choose the next pick).
//
// Why it is fast: every target is a candidate and has a dense id (its place
// among the candidates), so scores, saved scores and covered flags are
// tables of N entries; a grid run's id is the combination's lexicographic
// rank itself, a file run maps ranks to ids through one table of C(V, K)
// entries. A neighbourhood is produced directly (IndependienteVecindad.h),
// and "was this target already covered in the cycle" is one covered flag,
// so a target's neighbourhood is walked once per cycle and never compared
// against the earlier picks.
#include "core/Anfitrion.h"
#include "reduction/Independiente.h"
#include "reduction/IndependienteVecindad.h"
#include "reduction/TrabajoTablas.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zephalin::independiente {

// Below this much planned work a pass over the tables runs in one go: it
// takes a few milliseconds, and a small run reaches its picks with no extra
// call to its host.
inline constexpr int64_t BYTES_DE_UNA_VEZ = int64_t{4} << 20;

// The stretches of the work over a run's tables (TrabajoTablas.h): its
// set-up, with a stage of its own (the "Analizando" stage, and its bar), or
// the work between two cycles.
inline TramosTablas Tramos(AnfitrionIndependiente* anfitrion, bool etapaPropia = false)
{
    TramosTablas::Etapa etapa;
    if (etapaPropia && anfitrion)
        etapa = [anfitrion](bool empieza) {
            if (empieza) anfitrion->Etapa(EtapaIndependiente::Analizando);
        };
    return TramosTablas(anfitrion, std::move(etapa), BYTES_DE_UNA_VEZ);
}

// Every step that builds or fills a table of N (or C(V, K)) entries goes by
// the stretches of `tramos` (none: all at once, without a host) and leaves
// its work unfinished after a stop there (tramos->Detenido()).
class Cobertura {
public:
    // Grid source: every K-subset of 1..V, in lexicographic order.
    void PrepararRejilla(int V, int K, int t, TramosTablas* tramos = nullptr);
    // File source: N distinct bets as ascending positions (N * K bytes, id
    // order). Returns false when two bets are equal (or after a stop).
    bool PrepararFichero(int V, int K, int t, std::vector<uint8_t> posiciones, TramosTablas* tramos = nullptr);
    // Bytes the set-up of a source writes (for TramosTablas::Planear).
    static int64_t BytesPreparacion(int64_t N, int64_t rangos, bool desdeFichero);

    int32_t N() const { return N_; }
    int V() const { return V_; }
    int K() const { return K_; }
    bool SinFiltrar() const { return sinFiltrar_; }

    // The ascending positions of target `id` (buffer of K bytes when computed).
    const uint8_t* Posiciones(int32_t id, uint8_t* buffer) const;

    // "Optimus": every score the count of candidates within the radius of
    // its bet. A file source walks each candidate's neighbourhood, with
    // Ceder() every 200 candidates (and every stretch of their walks);
    // returns false when stopped there.
    bool InicializarPuntuaciones(Anfitrion* anfitrion, bool& detenido, TramosTablas* tramos = nullptr);
    // "Fast": every candidate uncovered.
    void MarcarCandidatas(TramosTablas* tramos = nullptr);
    // Saves the initial values; returns the largest value over every bet of
    // the V positions (candidates or not).
    int32_t GuardarPuntuaciones(TramosTablas* tramos = nullptr);
    // Back to the saved values, nothing covered: the start of a cycle.
    void RestaurarPuntuaciones(TramosTablas* tramos = nullptr);

    // A pick's work (its scan, its update) is counted as it goes: a position
    // scanned, a neighbour visited, a score lowered count a unit each
    // (TrabajoTablas.h). `parar` is asked every stretch of it
    // (ELEMENTOS_POR_TRAMO units); when it answers true the pick or the
    // update is left unfinished and false is returned (the caller drops the
    // cycle).

    // "Optimus": every target that the pick newly covers lowers the scores
    // of its own neighbourhood, once per cycle.
    bool ActualizarCobertura(int32_t candidataElegida, const std::function<bool()>& parar = {});
    // "Fast": clears the uncovered flags around the pick, counting in
    // nuevasCubiertas those that were set.
    void ActualizarCoberturaRapida(int32_t candidataElegida);

    // "Fast" pick: the next uncovered candidate in the visiting order.
    bool SeleccionarSiguienteSinCubrir(const std::function<bool()>& parar = {});
    // "Optimus" pick: the best score from posicionInicio, capped by tope.
    bool SeleccionarMejorApuesta(int32_t tope, const std::function<bool()>& parar = {});

    // The visiting order back to 1..N.
    void OrdenIdentidad(TramosTablas* tramos = nullptr);
    // After a new best: candidates 1..A become the system's bets (ids in
    // pick order), the rest follow in their original order.
    void ReordenarCandidatas(const std::vector<int32_t>& idsSistema, TramosTablas* tramos = nullptr);
    // Bytes OrdenIdentidad and ReordenarCandidatas write (for TramosTablas::Planear).
    int64_t BytesReordenar() const { return 13 * (static_cast<int64_t>(N_) + 1); }

    // The run's tables go back to the system (a stretch at a time).
    void Liberar(LiberacionTablas& liberacion);

    // Keeps every target's neighbours (candidates only) in one table when
    // it fits `bytesMaximos`, so later cycles read them instead of walking.
    // Returns whether the table was built.
    bool GuardarVecinos(int64_t bytesMaximos, TramosTablas* tramos = nullptr);
    // Bytes GuardarVecinos writes for N targets of V, K and t; 0 when they
    // do not fit `bytesMaximos` (and no table is built).
    static int64_t BytesVecinos(int64_t N, int V, int K, int t, int64_t bytesMaximos);

    // Candidate number c (1..N) to target id.
    int32_t Id(int32_t c) const { return candidata_[c]; }

    // Cycle state, as the drivers read and reset it.
    std::vector<int32_t> orden;     // 1..N: visiting order of candidate numbers
    int32_t posicionInicio = 1;
    int32_t puntuacionObjetivo = 0;
    int32_t filaElegida = 0;        // candidate number of the last pick
    int64_t cubiertas = 0;
    int64_t nuevasCubiertas = 0;
    bool candidatasAgotadas = false;

private:
    // Calls f for each candidate near target `id`; returns the members of
    // the neighbourhood walked (those that are no candidate too).
    template <class F>
    int64_t VecinosCandidatos(int32_t id, F&& f) const;
    int64_t Descontar(int32_t id);
    void ReservarTablas(TramosTablas& tramos);
    // Counts `unidades` of a pick's work and asks `parar` once they add up
    // to a stretch; true when it answered true.
    bool TrabajoDeEleccion(int64_t unidades, const std::function<bool()>& parar);
    // The scan of a pick: the candidates of the visiting order from
    // posicionInicio on, a stretch of work at a time (`parar` asked between
    // stretches), until elegir(c) takes candidate c.
    enum class Escaneo { Elegida, Agotadas, Detenida };
    template <class Elegir>
    Escaneo Escanear(const std::function<bool()>& parar, Elegir&& elegir);

    RangoLexicografico rl_;
    int V_ = 0, K_ = 0, t_ = 0;
    int32_t N_ = 0;
    bool sinFiltrar_ = true;
    std::vector<uint8_t> posiciones_;  // file source: N * K
    std::vector<int32_t> idDeRango_;   // file source: C(V, K), -1 where no candidate
    std::vector<int32_t> candidata_;   // 1..N: candidate number to id
    std::vector<int32_t> puntos_;      // by id
    std::vector<int32_t> guardados_;   // by id
    std::vector<uint8_t> cubierto_;    // by id
    std::vector<int64_t> inicioVecinos_; // by id, N + 1 entries: where each target's neighbours start
    std::vector<int32_t> vecinos_;       // neighbour ids of every target, one after another
    int32_t maximoInicial_ = 0;
    int64_t tamanoVecindad_ = 0;         // members of a neighbourhood
    TrabajoDesdeCesion<> trabajo_;       // the picks' work, a stretch between two questions to `parar`
};

} // namespace zephalin::independiente
