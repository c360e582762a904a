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
#include "reduction/IndependienteVecindad.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zephalin::independiente {

class Cobertura {
public:
    // Grid source: every K-subset of 1..V, in lexicographic order.
    void PrepararRejilla(int V, int K, int t);
    // File source: N distinct bets as ascending positions (N * K bytes, id
    // order). Returns false when two bets are equal.
    bool PrepararFichero(int V, int K, int t, std::vector<uint8_t> posiciones);

    int32_t N() const { return N_; }
    int K() const { return K_; }
    bool SinFiltrar() const { return sinFiltrar_; }

    // The ascending positions of target `id` (buffer of K bytes when computed).
    const uint8_t* Posiciones(int32_t id, uint8_t* buffer) const;

    // "Optimus": every score the count of candidates within the radius of
    // its bet. A file source walks each candidate's neighbourhood, with
    // Ceder() every 200 candidates; returns false when stopped there.
    bool InicializarPuntuaciones(Anfitrion* anfitrion, bool& detenido);
    // "Fast": every candidate uncovered.
    void MarcarCandidatas();
    // Saves the initial values; returns the largest value over every bet of
    // the V positions (candidates or not).
    int32_t GuardarPuntuaciones();
    // Back to the saved values, nothing covered: the start of a cycle.
    void RestaurarPuntuaciones();

    // "Optimus": every target that the pick newly covers lowers the scores
    // of its own neighbourhood, once per cycle. `parar` is asked every few
    // hundred targets; when it answers true the update is left unfinished
    // and false is returned (the caller drops the cycle).
    bool ActualizarCobertura(int32_t candidataElegida, const std::function<bool()>& parar = {});
    // "Fast": clears the uncovered flags around the pick, counting in
    // nuevasCubiertas those that were set.
    void ActualizarCoberturaRapida(int32_t candidataElegida);

    // "Fast" pick: the next uncovered candidate in the visiting order.
    void SeleccionarSiguienteSinCubrir();
    // "Optimus" pick: the best score from posicionInicio, capped by tope.
    void SeleccionarMejorApuesta(int32_t tope);

    // After a new best: candidates 1..A become the system's bets (ids in
    // pick order), the rest follow in their original order.
    void ReordenarCandidatas(const std::vector<int32_t>& idsSistema);

    // Keeps every target's neighbours (candidates only) in one table when
    // it fits `bytesMaximos`, so later cycles read them instead of walking.
    // Returns whether the table was built.
    bool GuardarVecinos(int64_t bytesMaximos);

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
    template <class F>
    void VecinosCandidatos(int32_t id, F&& f) const;
    void Descontar(int32_t id);
    void ReservarTablas();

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
};

} // namespace zephalin::independiente
