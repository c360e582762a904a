#include "tools/GeneradorPorcentajes.h"

#include <algorithm>
#include <numeric>

namespace zephalin {

int64_t CuotaPorcentaje(int p, int64_t N) { return (static_cast<int64_t>(p) * N + 50) / 100; }

ResultadoGeneradorPorcentajes GenerarApuestasPorcentajes(int64_t N, const int16_t* porcentajes, GeneradorAleatorio& azar,
                                                         Anfitrion* anfitrion)
{
    using Tipo = ResultadoGeneradorPorcentajes::Tipo;
    ResultadoGeneradorPorcentajes r;
    int suma = 0;
    int64_t cuotas = 0;
    std::vector<int> conPorcentaje, libres;
    for (int n = 1; n <= 49; ++n) {
        if (porcentajes[n] > 0) {
            suma += porcentajes[n];
            cuotas += CuotaPorcentaje(porcentajes[n], N);
            conPorcentaje.push_back(n);
        } else {
            libres.push_back(n);
        }
    }
    if (suma > 600) {
        r.tipo = Tipo::SumaExcesiva;
        return r;
    }
    // Rooms stay level, so the fullest bet holds ceil(cuotas / N) placed
    // numbers and the emptiest needs 6 - floor(cuotas / N) free ones.
    if (cuotas > 6 * N || 6 - cuotas / N > static_cast<int64_t>(libres.size())) {
        r.tipo = Tipo::NoCaben;
        return r;
    }

    const auto n = static_cast<std::size_t>(N);
    r.apuestas.assign(6 * n, 0);
    std::vector<uint8_t> llenos(n, 0); // numbers placed in each bet
    // Bets [0, altos) have room `hueco`; bets [altos, N) have room `hueco` - 1.
    std::vector<uint32_t> bets(n);
    std::iota(bets.begin(), bets.end(), 0u);
    std::size_t altos = n;
    const auto poner = [&](uint32_t b, int numero) { r.apuestas[6 * b + llenos[b]++] = static_cast<uint8_t>(numero); };
    // Takes q bets at random from [desde, hasta) and moves them to its end.
    const auto elegir = [&](std::size_t desde, std::size_t hasta, std::size_t q, int numero) {
        for (std::size_t t = 0; t < q; ++t) {
            const std::size_t quedan = hasta - desde - t;
            const std::size_t j = desde + static_cast<std::size_t>(azar.Entre1Y(static_cast<int64_t>(quedan)) - 1);
            std::swap(bets[j], bets[hasta - 1 - t]);
            poner(bets[hasta - 1 - t], numero);
        }
    };
    for (int numero : conPorcentaje) {
        auto q = static_cast<std::size_t>(CuotaPorcentaje(porcentajes[numero], N));
        if (q <= altos) {
            // From the bets with the most room; they drop to the lower tier.
            elegir(0, altos, q, numero);
            altos -= q;
            if (altos == 0)
                altos = n;
        } else {
            // All the higher tier, then the rest from the lower one; the
            // bets chosen there drop a tier, the others become the top.
            for (std::size_t i = 0; i < altos; ++i)
                poner(bets[i], numero);
            const std::size_t resto = q - altos;
            elegir(altos, n, resto, numero);
            altos = n - resto;
        }
    }

    // Fill each bet with distinct free numbers, by the system's swap draw over
    // the whole table of free numbers.
    std::vector<int> tabla(libres);
    const auto m = static_cast<int64_t>(tabla.size());
    for (std::size_t b = 0; b < n; ++b) {
        const int faltan = 6 - llenos[b];
        for (int i = 0; i < faltan; ++i) {
            const auto j = static_cast<std::size_t>(azar.Entre1Y(m) - 1);
            std::swap(tabla[static_cast<std::size_t>(i)], tabla[j]);
        }
        for (int i = 0; i < faltan; ++i)
            poner(static_cast<uint32_t>(b), tabla[static_cast<std::size_t>(i)]);
        std::sort(r.apuestas.begin() + static_cast<std::ptrdiff_t>(6 * b), r.apuestas.begin() + static_cast<std::ptrdiff_t>(6 * b + 6));
        if ((b + 1) % APUESTAS_ENTRE_CESIONES_GENERADOR == 0 && anfitrion != nullptr) {
            anfitrion->Avance(static_cast<long long>(b + 1), static_cast<long long>(n));
            if (anfitrion->Ceder()) {
                r.tipo = Tipo::Detenido;
                r.apuestas.clear();
                return r;
            }
        }
    }
    return r;
}

} // namespace zephalin
