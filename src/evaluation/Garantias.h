#pragma once
// The guarantee table of a bet system against a reference set of
// combinations: for every reference combination (a possible draw) the best
// score h of the system's bets, and for every hit count g <= h how many bets
// score exactly g. Rows r = 6..0 stand for h = K - 6 + r; the table keeps per
// row the number of reference combinations whose best score is h(r) and, per
// cell (r, c), the least and greatest number of bets scoring g(c) = K - 6 + c.
//
// Why it is fast: the reference combinations are never stored. They are
// visited in lexicographic order as a walk over the numbers, so two
// neighbours share all but their last numbers; the hits of every bet against
// the numbers walked so far live in one byte per bet and change only for the
// bets that hold the number pushed or popped (one list per number). At a
// leaf (the last number) nothing is written: the histogram of hits is the
// parent's histogram moved by the bets holding the leaf's number, about
// A * K / n bets instead of A. The work is split over threads by first
// number, largest share first (rows of a matrix: in blocks); counts are
// 64-bit. A list of a system of millions of bets is long, so every list is
// walked in stretches of a fixed count, and the stop request and the
// progress are looked at between two: a stop never waits for a whole
// combination.
#include "core/Anfitrion.h"
#include "core/MatrizApuestas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace zephalin {

inline constexpr int FILAS_GARANTIAS = 7;
// MinimoCelda of a cell no combination reached.
inline constexpr int64_t SIN_MINIMO = INT64_MAX;

struct TablaGarantias {
    std::array<int64_t, FILAS_GARANTIAS> ApuestasFila{};                                  // by row r
    std::array<std::array<int64_t, FILAS_GARANTIAS>, FILAS_GARANTIAS> MaximoCelda{};      // [r][c]
    std::array<std::array<int64_t, FILAS_GARANTIAS>, FILAS_GARANTIAS> MinimoCelda{};      // [r][c]
    int64_t Referencias = 0; // reference combinations examined
    // Reference combinations by their best score h = 0..12, rows or not.
    std::array<int64_t, 13> PorMejor{};

    TablaGarantias() { Iniciar(); }
    // Every count and maximum 0, every minimum SIN_MINIMO.
    void Iniciar();
    // Adds the combinations of `otra` (a share of the same reference).
    void Juntar(const TablaGarantias& otra);
    friend bool operator==(const TablaGarantias&, const TablaGarantias&) = default;
};

// h(r) for K: the hits a row stands for; a row exists when it is >= 0.
constexpr int AciertosFila(int K, int r) { return K - 6 + r; }

enum class FinGarantias {
    Completa,
    Detenida,            // the host asked to stop: the table is incomplete
    MemoriaInsuficiente, // the work tables could not be allocated
    DatosInvalidos,      // K out of 2..12, m out of 1..K, more numbers than 90
};

struct CalculoGarantias {
    FinGarantias Fin = FinGarantias::Completa;
    TablaGarantias Tabla;
};

// What a run is doing, for the host's caption.
enum class EtapaGarantias {
    PreparandoSistema, // the system's bets listed by number; Avance() counts bets
    Calculando,        // the reference walked; Avance() counts bets walked
};

// The host of a guarantee run: Ceder() and Avance() as for every engine, the
// stage that starts, and how many reference combinations are done.
class AnfitrionGarantias : public Anfitrion {
public:
    virtual void Etapa(EtapaGarantias /*etapa*/) {}
    virtual void Combinaciones(int64_t /*hechas*/, int64_t /*total*/) {}
};

// The most work a walker does between two looks at the stop request (on
// the calling thread, between two calls to the host), in the unit the work
// meter (core/Anfitrion.h) counts it in: bets of a list walked, bytes of a
// walker's table cleared, and a few units a combination. Preparing the
// system counts a bet (or a reference row) a unit, ELEMENTOS_POR_TRAMO of
// them a stretch.
inline constexpr int64_t TRABAJO_ENTRE_MIRADAS_GARANTIAS = int64_t{1} << 15;
// At the end of a run the system's lists (four bytes for each number of
// each bet) go back a stretch at a time (core/LiberarMemoria.h), on the
// calling thread; this many bytes given back count as a bet walked.
inline constexpr int64_t BYTES_LIBERADOS_POR_APUESTA = 512;

// The system: rows 1..sistema.Filas() of K real numbers (1..90; 0 cells are
// no number). `hilos` 0 uses every hardware thread. The host is called from
// the calling thread only: while the system is prepared, after every stretch
// of bets; while the workers walk the reference, about every 15 ms, with
// Avance(bets walked, all the walk will take) and Combinaciones(done,
// total); a true answer from Ceder() stops the workers within a short
// stretch of their walk. With `bajaPrioridad` the workers run below normal
// priority, so the window, the display and the Stop button stay live when
// every core computes (the benchmarks turn it off).

// Reference: every m-subset of `numeros` (real numbers, distinct), total
// C(n, m). m = K is "every combination of the selected numbers"; m < K reads
// the draws in which only m of the drawn numbers are among `numeros` (the
// others score nothing).
CalculoGarantias CalcularGarantiasTotal(const MatrizApuestas& sistema, int K, std::span<const uint8_t> numeros, int m,
                                          AnfitrionGarantias* anfitrion = nullptr, int hilos = 0, bool bajaPrioridad = true);

// Reference: rows 1..filas of `referencias` (K columns); with `traduccion`
// not empty a cell p is the number traduccion[p] (positions into the
// selected numbers), else the cell itself.
CalculoGarantias CalcularGarantiasFilas(const MatrizApuestas& sistema, int K, const MatrizApuestas& referencias,
                                          int64_t filas, std::span<const uint8_t> traduccion,
                                          AnfitrionGarantias* anfitrion = nullptr, int hilos = 0, bool bajaPrioridad = true);

// Visits, in reference order and on the calling thread, the reference
// combinations whose best score puts them in row `fila`: `visitar`(ordinal
// from 1, the combination's real numbers) returns false to end the walk.
// Same reference rules as above (`referencias` null: every m-subset of
// `numeros`). Returns Completa, or Detenida when the visitor or the host
// ended it.
using VisitanteGarantias = std::function<bool(int64_t ordinal, std::span<const uint8_t> numeros)>;
FinGarantias RecorrerFilaGarantias(const MatrizApuestas& sistema, int K, std::span<const uint8_t> numeros, int m,
                                   const MatrizApuestas* referencias, int64_t filas,
                                   std::span<const uint8_t> traduccion, int fila, const VisitanteGarantias& visitar,
                                   AnfitrionGarantias* anfitrion = nullptr);

} // namespace zephalin
