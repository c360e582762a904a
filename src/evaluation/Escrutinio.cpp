// Simple scrutiny. One byte per possible number says whether it was drawn
// (bit 0) and whether it is the complementary (bit 1); a bet's hits are the
// sum of its numbers' bit 0 and its complementary mark their OR, so a row
// costs K table reads and no comparison with the draw. A million 6/49 bets
// take a few milliseconds.
#include "evaluation/Escrutinio.h"

#include <algorithm>

namespace zephalin {

ResultadoEscrutinio Escrutar(const MatrizApuestas& apuestas, int64_t n, const SorteoEscrutinio& sorteo,
                             std::span<const uint8_t> reintegros)
{
    ResultadoEscrutinio r;
    const int K = std::clamp(apuestas.Columnas(), 0, 12);
    n = std::clamp<int64_t>(n, 0, static_cast<int64_t>(apuestas.Filas()));
    r.AciertosPorApuesta.assign(static_cast<std::size_t>(n) + 1, 0);
    if (n == 0 || K == 0) return r;

    std::array<uint8_t, 256> marca{};
    for (uint8_t x : sorteo.Numeros)
        if (x != 0) marca[x] |= 1;
    if (sorteo.Complementario != 0) marca[sorteo.Complementario] |= 2;

    const uint8_t* fila = apuestas.DatosFilas();
    uint8_t* aciertos = r.AciertosPorApuesta.data();
    // Several counters so consecutive bets with the same hits do not wait on
    // one another's increment.
    std::array<std::array<int64_t, 16>, 2> cuenta{};
    int64_t conComplementario = 0;
    for (int64_t b = 1; b <= n; ++b, fila += K) {
        unsigned h = 0, c = 0;
        for (int m = 0; m < K; ++m) {
            const unsigned t = marca[fila[m]];
            h += t & 1U;
            c |= t;
        }
        aciertos[b] = static_cast<uint8_t>(h);
        ++cuenta[static_cast<std::size_t>(b & 1)][h];
        conComplementario += (h + 1 == static_cast<unsigned>(K)) & (c >> 1);
    }
    for (int h = 0; h <= K; ++h) r.PorAciertos[static_cast<std::size_t>(h)] = cuenta[0][static_cast<std::size_t>(h)] + cuenta[1][static_cast<std::size_t>(h)];
    r.ConComplementario = sorteo.Complementario != 0 ? conComplementario : 0;

    if (sorteo.ContarReintegros) {
        const int64_t hasta = std::min<int64_t>(n, static_cast<int64_t>(reintegros.size()) - 1);
        for (int64_t b = 1; b <= hasta; ++b) r.Reintegros += reintegros[static_cast<std::size_t>(b)] == sorteo.Reintegro;
    }
    return r;
}

} // namespace zephalin
