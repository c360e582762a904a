#pragma once
// Shared arithmetic of the system: the binomial coefficient every window uses
// to count bets, the enumeration of every K-subset of the selected numbers
// (the input of Calcular and of both stand-alone reducers) and the two
// quicksorts whose order of equal values is part of what the player sees.
#include "core/Anfitrion.h"
#include "core/MatrizApuestas.h"

#include <cstdint>
#include <span>

namespace zephalin {

// Filler of the columns that hold no number (no lottery number is 99).
inline constexpr uint8_t RELLENO_SIN_NUMERO = 99;
// Rows written between two calls to Anfitrion::Ceder() during an enumeration.
inline constexpr int32_t FILAS_ENTRE_CESIONES = 2000;

// C(n, k), exact. 0 when k > n or either argument is negative; 1 when k = 0.
// Exact for every count the system forms (n <= 90, k <= 12 gives at most
// C(90, 12) = 273,897,571,557,780); a count beyond INT64_MAX saturates there.
int64_t Combinaciones(int n, int k);

// n (n-1) ... (n-k+i+1): the k - i factors from n downwards, 1 when i >= k.
// Exact in 128 bits for every product the system forms (90 * ... * 79).
__int128 ProductoDescendente(int n, int k, int i);

// Bytes a full enumeration of C(n, k) rows of `ancho` columns takes, so a
// caller can refuse before allocating. Saturates at INT64_MAX.
int64_t BytesCombinaciones(int n, int k, int ancho);

// Every k-subset of 1..n in lexicographic order (first row 1..k, last row
// n-k+1..n, last column fastest) into `filas`, resized to C(n, k) rows of k
// columns. k must be 2..12, otherwise `filas` is emptied and 0 returned.
// Needs n >= k. After every 2,000th row the host's Ceder() is called once;
// the enumeration does not stop on its answer (a stop takes effect after it).
// Returns the rows written, C(n, k).
// Throws std::length_error when C(n, k) exceeds 2,147,483,647 rows and
// std::bad_alloc when the table does not fit in memory.
int32_t GenerarCombinaciones(MatrizApuestas& filas, int n, int k, Anfitrion* anfitrion = nullptr);

// The same enumeration for a caller that takes a stop at once: the first
// yield whose Ceder() answers true ends it there. Returns the rows written,
// C(n, k) when it ran to its end, fewer after a stop (the table keeps its
// C(n, k) rows, those past the returned count unset).
int32_t GenerarCombinacionesDetenible(MatrizApuestas& filas, int n, int k, Anfitrion* anfitrion);

// The same enumeration with k 1..12 into rows of `ancho` columns
// (k <= ancho <= 12): columns k+1..ancho hold RELLENO_SIN_NUMERO.
// Invalid k or ancho: `filas` emptied, 0 returned.
int32_t GenerarCombinacionesRelleno(MatrizApuestas& filas, int n, int k, int ancho,
                                    Anfitrion* anfitrion = nullptr);

// The enumeration written to raw memory: `destino` must hold
// C(n, k) * ancho bytes. Same rules and yields as above; the procedures
// above are this one plus the allocation. With `detenible` it ends at the
// first yield answered with a stop and returns the rows written so far.
int32_t EscribirCombinaciones(uint8_t* destino, int n, int k, int ancho, Anfitrion* anfitrion,
                              bool detenible = false);

// Quicksort into descending order over valores[primero..ultimo] (indices of
// the spans as given), moving companero's entries along with the values.
// The pivot is the middle entry, an index ending in .5 taken to the even one;
// entries with equal values end in the order this partition gives, which the
// windows show, so it must not change.
void OrdenarDescendente(std::span<double> valores, std::span<double> companero, int32_t primero, int32_t ultimo);

// The same quicksort into ascending order, without a companion.
void OrdenarAscendente(std::span<double> valores, int32_t primero, int32_t ultimo);

} // namespace zephalin
