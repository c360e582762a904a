#pragma once
// The profitability coefficient (C.R.) of each bet of a 6-from-49 file: the
// product, over its six numbers, of the number's real share divided by its
// staked share, rounded to two decimals. A bet of numbers that the public
// stakes less than they come out rates above 1: its prizes are shared among
// fewer winners.
//
// One pass: each bet is six multiplications from a table of the 49 ratios
// worked out once; the coefficients, kept in hundredths as whole numbers, are
// then counted with one sort. A million bets take a few milliseconds.
#include "core/Anfitrion.h"

#include <cstdint>
#include <vector>

namespace zephalin {

struct EntradaCoeficiente {
    int64_t centesimas = 0; // the coefficient × 100
    int32_t apuestas = 0;   // bets that have it
};

struct ResultadoCoeficientes {
    bool detenido = false;
    std::vector<int64_t> porApuesta;          // coefficient × 100 of each bet, in file order
    std::vector<EntradaCoeficiente> entradas; // one per distinct coefficient, highest first
};

inline constexpr int APUESTAS_ENTRE_CESIONES_CR = 4000;

// The coefficient of one bet in hundredths (numbers 1..49; the shares are
// indexed by number, entry 0 unused, every staked share above 0).
int64_t CoeficienteApuesta(const uint8_t* numeros, const double* reales, const double* apostados);

// `filas`: `n` bets of six numbers 1..49, one after another. Host: Ceder()
// and Avance every 4,000 bets.
ResultadoCoeficientes CalcularCoeficientes(const uint8_t* filas, std::size_t n, const double* reales,
                                           const double* apostados, Anfitrion* anfitrion = nullptr);

} // namespace zephalin
