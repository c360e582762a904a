#pragma once
// Random 6-from-49 bets that respect a percentage for some numbers: a number
// with percentage p is placed in exactly round(p × N / 100) of the N bets,
// and each bet is then completed with distinct numbers drawn from those
// without a percentage. Bets may repeat.
//
// Every draw is uniform and independent, as a player expects of random
// bets: each number's bets are a uniform choice of its count among the N
// (a partial Fisher-Yates over the bet indices, one random draw a
// placement), so two numbers at 50 % meet in about a quarter of the bets;
// each bet's free numbers are a fresh partial Fisher-Yates over the free
// ones. Only where that would give a bet more than six numbers, or fewer
// than the free numbers can complete, is a placement moved to another bet,
// drawn at random among those that can take it. The work is proportional
// to the 6N numbers written.
#include "core/Anfitrion.h"
#include "core/GeneradorAleatorio.h"

#include <cstdint>
#include <vector>

namespace zephalin {

inline constexpr int APUESTAS_ENTRE_CESIONES_GENERADOR = 4000;

struct ResultadoGeneradorPorcentajes {
    enum class Tipo {
        Correcto,
        SumaExcesiva,  // the percentages add up to more than 600
        NoCaben,       // the counts cannot be met with six numbers a bet
        Detenido,
    };
    Tipo tipo = Tipo::Correcto;
    std::vector<uint8_t> apuestas; // N bets of six ascending numbers, one after another
};

// The count of bets that must hold a number of percentage p (0..100): p × N
// / 100 rounded half up, in whole numbers.
int64_t CuotaPorcentaje(int p, int64_t N);

// `porcentajes`: entries 1..49 (0 = no percentage). N from 1.
// Host: Ceder() after every stretch of work the size of 4,000 bets (six
// units a bet on the work meter, core/Anfitrion.h), with Avance() where the
// stretch moves the bar.
ResultadoGeneradorPorcentajes GenerarApuestasPorcentajes(int64_t N, const int16_t* porcentajes, GeneradorAleatorio& azar,
                                                         Anfitrion* anfitrion = nullptr);

} // namespace zephalin
