// Exact number of bets: cuts the reduced system to its first rows, or pads it
// with conditioned bets not yet in it, drawn in the order of a permutation of
// all 6-of-49 ranks shuffled in three passes with the seed 1, so the same
// conditioned set and system always get the same padding.
#include "reduction/RangoCombinaciones.h"
#include "reduction/Reductor.h"

#include <algorithm>
#include <array>

namespace zephalin {

namespace {

constexpr int32_t kRangos = 13983816; // C(49, 6)

int32_t Rango(std::span<const uint8_t> numeros)
{
    std::array<uint8_t, 6> c{};
    std::copy(numeros.begin(), numeros.end(), c.begin());
    std::sort(c.begin(), c.end());
    return static_cast<int32_t>(ObtenerPosicionCSN(6, 49, c));
}

} // namespace

bool AjustarApuestas(EstadoTrabajo& estado, Anfitrion* anfitrion)
{
    auto& apuestas = estado.Apuestas;
    const auto W = static_cast<std::size_t>(std::max(estado.Reduccion.NuApuestas, 1));
    const std::size_t A = apuestas.Filas();
    if (estado.TipoK != 6 || apuestas.Columnas() != 6) return false;
    for (int p = 1; p <= estado.TotalNumerosBase; ++p)
        if (estado.NumerosBase[p] < 1 || estado.NumerosBase[p] > 49) return false;
    if (A == W) return true;
    if (A > W) {
        MatrizApuestas corte(W, 6);
        std::copy(apuestas.DatosFilas(), apuestas.DatosFilas() + W * 6, corte.DatosFilas());
        apuestas = std::move(corte);
        return true;
    }

    // 1 = not eligible: not a conditioned bet, or already in the system.
    std::vector<uint8_t> marcas(static_cast<std::size_t>(kRangos) + 1, 1);
    const auto& condicionadas = estado.ApuestasCondicionadas;
    std::array<uint8_t, 6> reales{};
    for (std::size_t r = 1; r <= condicionadas.Filas(); ++r) {
        for (int c = 1; c <= 6; ++c) reales[c - 1] = estado.NumerosBase[condicionadas(r, c)];
        marcas[Rango(reales)] = 0;
    }
    for (std::size_t r = 1; r <= A; ++r) marcas[Rango(apuestas.Fila(r))] = 1;

    std::vector<int32_t> orden(static_cast<std::size_t>(kRangos) + 1);
    for (int32_t i = 0; i <= kRangos; ++i) orden[i] = i;
    // The swaps go in order; the draws of a stretch are taken first so the
    // far entries they touch can be fetched from memory ahead of the swaps.
    GeneradorAleatorio generador(1);
    constexpr int32_t kTramo = 64;
    int32_t destino[kTramo];
    for (int pasada = 0; pasada < 3; ++pasada) {
        for (int32_t j = 1; j <= kRangos; j += kTramo) {
            const int32_t fin = std::min(kRangos, j + kTramo - 1);
            for (int32_t k = j; k <= fin; ++k) {
                destino[k - j] = static_cast<int32_t>(generador.Entre1Y(kRangos));
                __builtin_prefetch(&orden[destino[k - j]], 1);
            }
            for (int32_t k = j; k <= fin; ++k) std::swap(orden[k], orden[destino[k - j]]);
            if (anfitrion && (j - 1) % (kTramo * 16384) == 0) {
                anfitrion->Avance(static_cast<long long>(pasada) * kRangos + j, 4LL * kRangos);
                anfitrion->Ceder(); // no stop here: the adjustment always completes
            }
        }
    }

    MatrizApuestas ajustadas(W, 6);
    std::copy(apuestas.DatosFilas(), apuestas.DatosFilas() + A * 6, ajustadas.DatosFilas());
    std::size_t i = A + 1;
    for (int32_t j = 1; j <= kRangos && i <= W; ++j) {
        const int32_t rango = orden[j];
        if (marcas[rango] != 0) continue;
        marcas[rango] = 1;
        ObtenerCombinacionCSN(rango, 6, 49, ajustadas.Fila(i));
        ++i;
    }
    if (i <= W) { // fewer eligible bets than rows wanted: never leave empty rows
        MatrizApuestas llenas(i - 1, 6);
        std::copy(ajustadas.DatosFilas(), ajustadas.DatosFilas() + (i - 1) * 6, llenas.DatosFilas());
        ajustadas = std::move(llenas);
    }
    apuestas = std::move(ajustadas);
    if (anfitrion) anfitrion->Avance(4LL * kRangos, 4LL * kRangos);
    return true;
}

} // namespace zephalin
