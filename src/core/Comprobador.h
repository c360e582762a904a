#pragma once
// Independent checker of reduced systems. It shares no code with any reducer:
// plain brute force over 128-bit number masks, so a fault in a fast reducer
// cannot hide itself here.
#include "core/MatrizApuestas.h"

#include <cstdint>
#include <vector>

namespace zephalin {

// Targets (rows 1..Filas) that no bet of the system (rows 1..Filas) meets in
// at least minimoComun numbers. Both matrices hold numbers in the same space
// (real numbers or positions, 1..127); 0 and 99 cells are ignored.
int64_t ContarObjetivosSinCubrir(const MatrizApuestas& sistema, const MatrizApuestas& objetivos, int minimoComun);

// True when every M-subset of numeros meets some bet of the system in at
// least T numbers (the "T if M" guarantee over the selected numbers).
bool ComprobarTsiM(const MatrizApuestas& sistema, const std::vector<uint8_t>& numeros, int M, int T);

} // namespace zephalin
