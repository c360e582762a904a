#pragma once
// The profitability coefficient (C.R.) of each bet of a 6-from-49 file: the
// product, over its six numbers, of the number's real share divided by its
// staked share, rounded to two decimals (halves up). A bet of numbers that
// the public stakes less than they come out rates above 1: its prizes are
// shared among fewer winners.
//
// Exact, whatever the boxes hold: a share is a decimal of at most five
// characters, so a whole number of ten-thousandths below 10^9, and a bet's
// coefficient is the quotient of two products of six such numbers. Each
// number's ratio is reduced once; a bet then costs six multiplications and
// one division in 128 bits, or in 192 bits when the products outgrow them
// (99999 over 0,0001 six times is about 10^56 hundredths). The distinct
// coefficients are counted with one sort.
#include "core/Anfitrion.h"

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace zephalin {

// A coefficient × 100, up to about 10^56: three 64-bit words, the most
// significant first, so the words compare in the order of the values.
struct Centesimas {
    std::array<uint64_t, 3> palabras{};
    constexpr Centesimas() = default;
    constexpr Centesimas(uint64_t valor) : palabras{0, 0, valor} {} // implicit: a small value reads as itself
    friend constexpr bool operator==(const Centesimas&, const Centesimas&) = default;
    // Word by word, spelled out: the library's comparison of arrays is a
    // generic loop, and sorting a million coefficients is mostly comparing.
    friend constexpr std::strong_ordering operator<=>(const Centesimas& a, const Centesimas& b)
    {
        if (a.palabras[0] != b.palabras[0])
            return a.palabras[0] <=> b.palabras[0];
        if (a.palabras[1] != b.palabras[1])
            return a.palabras[1] <=> b.palabras[1];
        return a.palabras[2] <=> b.palabras[2];
    }
};

// Its decimal digits ("0" for zero).
std::string CifrasCentesimas(const Centesimas& c);

struct EntradaCoeficiente {
    Centesimas centesimas;  // the coefficient × 100
    int32_t apuestas = 0;   // bets that have it
};

struct ResultadoCoeficientes {
    bool detenido = false;
    std::vector<uint32_t> entradaDeApuesta;   // each bet's entry, in file order
    std::vector<EntradaCoeficiente> entradas; // one per distinct coefficient, highest first
};

inline constexpr int APUESTAS_ENTRE_CESIONES_CR = 4000;

// A share in ten-thousandths of a per cent (12,25 is 122500): every value a
// box of five characters can hold.
using Diezmilesimas = int64_t;

// Each number's real share over its staked share, reduced: entries 1..49.
struct RazonesCoeficiente {
    std::array<uint64_t, 50> real{}, apostado{};
};
// Shares indexed by number (entry 0 unused), each 0..10^9, every staked share above 0.
RazonesCoeficiente PrepararRazones(const Diezmilesimas* reales, const Diezmilesimas* apostados);

// The coefficient of one bet (numbers 1..49) in hundredths.
Centesimas CoeficienteApuesta(const uint8_t* numeros, const RazonesCoeficiente& razones);

// `filas`: `n` bets of six numbers 1..49, one after another. Host: Ceder()
// and Avance every 4,000 bets.
ResultadoCoeficientes CalcularCoeficientes(const uint8_t* filas, std::size_t n, const Diezmilesimas* reales,
                                           const Diezmilesimas* apostados, Anfitrion* anfitrion = nullptr);

} // namespace zephalin
