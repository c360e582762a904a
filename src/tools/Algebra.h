#pragma once
// Operations on two systems of bets: sort, add, add without repeats,
// intersect, subtract. Two bets are equal when they hold the same numbers,
// in any order. Results keep system 1's order (then system 2's), and of equal
// bets the first one stays.
//
// Why it is fast: every bet becomes one 64-bit mask of its numbers (1..64),
// so equality is one comparison; the masks are radix-sorted with their row
// numbers (a few streaming passes, no cache-missing table) and repeats or
// common bets are found by one merge of sorted runs, never by comparing
// every pair. Intersections and differences of six-number systems of 1..49
// skip the sorts: each bet's rank marks a bit set of C(49, 6) bits.
#include "core/MatrizApuestas.h"

#include <cstdint>

namespace zephalin {

enum class OperacionAlgebra {
    OrdenarAscendente,  // system 1, bets in increasing order of their sorted numbers
    OrdenarDescendente, // system 1, decreasing
    Sumar,              // system 1 then system 2, repeats kept
    SumarSinRepetidas,  // system 1 then system 2, each bet once
    Interseccion,       // bets of system 1 that are in system 2, each once
    Resta,              // bets of system 1 that are not in system 2, each once
};

// Systems: rows 1..n1 of s1 and 1..n2 of s2, K columns, numbers 1..64 (0 = no
// number). The result has the rows as they stand in their system.
MatrizApuestas OperarSistemas(const MatrizApuestas& s1, int64_t n1, const MatrizApuestas& s2, int64_t n2,
                              OperacionAlgebra operacion);

// The mask of one bet: bit x - 1 for each number x in 1..64.
uint64_t MascaraApuesta(const uint8_t* numeros, int K);

} // namespace zephalin
