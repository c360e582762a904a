// Exact number of bets: cuts the reduced system to its first rows, or pads it
// with conditioned bets not yet in it, drawn in the order of a permutation of
// every 6-combination rank of the numbers the bets can hold, shuffled in
// three passes with the seed 1, so the same conditioned set and system always
// get the same padding.
//
// The ranks are those of 1..49 while every selected number lies there (the
// paddings of those games never change), else those of the game's own field:
// C(59, 6) = 45,057,474 for a 6/59. The tables take five bytes a rank, so
// they are estimated before anything is allocated; a field whose tables do
// not fit keeps the system as it is, and the caller hears it, as it does when
// the conditioned bets run out before the wanted count.
//
// The shuffle takes a stretch's draws first and fetches the far entries they
// touch ahead of the swaps (the swaps still go in order); every phase, the
// fills and the walk included, calls the host a stretch at a time, and its
// steps (a rank's entries written, a bet marked, a swap, a rank walked, a
// row of the padded system) count as its work, an item each
// (ReductorInterno.h); the tables go back to the system a stretch at a time.
#include "reduction/RangoCombinaciones.h"
#include "reduction/Reductor.h"
#include "reduction/TrabajoTablas.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <numeric>

namespace zephalin {

namespace {

constexpr int kCampoClasico = 49;
// Draws taken, and entries fetched ahead, per stretch of the shuffle.
constexpr int32_t kTramo = 64;
// Entries (or bets) of every phase between two calls to the host.
constexpr int32_t kCesion = static_cast<int32_t>(ELEMENTOS_POR_TRAMO);

int32_t Rango(std::span<const uint8_t> numeros, int campo)
{
    std::array<uint8_t, 6> c{};
    std::copy(numeros.begin(), numeros.end(), c.begin());
    std::sort(c.begin(), c.end());
    return static_cast<int32_t>(ObtenerPosicionCSN(6, campo, c));
}

} // namespace

int CampoAjusteApuestas(const EstadoTrabajo& estado)
{
    int mayor = 0;
    for (int p = 1; p <= estado.TotalNumerosBase && p < static_cast<int>(estado.NumerosBase.size()); ++p)
        mayor = std::max<int>(mayor, estado.NumerosBase[static_cast<std::size_t>(p)]);
    return mayor <= kCampoClasico ? kCampoClasico : std::max<int>(mayor, estado.NumerosSeleccionables);
}

int64_t MemoriaAjusteApuestas(int campo)
{
    // Per rank (entry 0 included): a byte of marks and a 32-bit entry of the permutation.
    return 5 * (CombinacionesCSN(campo, 6) + 1);
}

ResultadoAjuste AjustarApuestas(EstadoTrabajo& estado, Anfitrion* anfitrion, int64_t memoriaDisponible)
{
    ResultadoAjuste res;
    auto& apuestas = estado.Apuestas;
    const auto W = static_cast<std::size_t>(std::max(estado.Reduccion.NuApuestas, 1));
    const std::size_t A = apuestas.Filas();
    res.Pedidas = static_cast<int32_t>(W);
    res.Apuestas = static_cast<int32_t>(A);
    if (estado.TipoK != 6 || apuestas.Columnas() != 6) return res;
    for (int p = 1; p <= estado.TotalNumerosBase; ++p)
        if (estado.NumerosBase[static_cast<std::size_t>(p)] < 1) return res;
    res.Fin = FinAjuste::Exacto;
    if (A == W) return res;
    if (A > W) {
        MatrizApuestas corte(W, 6);
        std::copy(apuestas.DatosFilas(), apuestas.DatosFilas() + W * 6, corte.DatosFilas());
        apuestas = std::move(corte);
        res.Apuestas = static_cast<int32_t>(W);
        return res;
    }

    // The tables are sized before they exist: a field too large for the
    // memory keeps the system, and so does an allocation the system refuses.
    const int campo = CampoAjusteApuestas(estado);
    res.Campo = campo;
    res.MemoriaNecesaria = MemoriaAjusteApuestas(campo);
    res.MemoriaDisponible =
        memoriaDisponible > 0 ? std::min(MEMORIA_MAXIMA_AJUSTE, memoriaDisponible) : MEMORIA_MAXIMA_AJUSTE;
    const int64_t rangos = CombinacionesCSN(campo, 6);
    if (res.MemoriaNecesaria > res.MemoriaDisponible || rangos >= std::numeric_limits<int32_t>::max()) {
        res.Fin = FinAjuste::SinMemoria;
        return res;
    }
    const auto total = static_cast<int32_t>(rangos);

    // The bar: the fills and the marks, three passes of the shuffle, the walk.
    const auto& condicionadas = estado.ApuestasCondicionadas;
    const auto N = static_cast<long long>(condicionadas.Filas());
    const long long pasos = 5LL * total + N + static_cast<long long>(A);
    long long contados = 0; // the steps counted as work so far
    const auto contar = [&](long long hecho) {
        SumarTrabajo(hecho - contados);
        contados = hecho;
    };
    const auto ceder = [&](long long hecho) {
        contar(hecho);
        if (!anfitrion) return;
        anfitrion->Avance(hecho, pasos);
        anfitrion->Ceder(); // no stop here: the adjustment always completes
    };

    std::vector<uint8_t> marcas;
    std::vector<int32_t> orden;
    const SoltarAlSalir soltar(anfitrion, marcas, orden);
    try {
        marcas.reserve(static_cast<std::size_t>(total) + 1);
        orden.reserve(static_cast<std::size_t>(total) + 1);
    } catch (const std::bad_alloc&) {
        res.Fin = FinAjuste::SinMemoria;
        return res;
    }
    // 1 = not eligible: not a conditioned bet, or already in the system.
    // Both tables are filled a stretch at a time, so the screen stays live.
    for (int64_t desde = 0; desde <= total; desde += kCesion) {
        const auto hasta = static_cast<std::size_t>(std::min<int64_t>(int64_t{total} + 1, desde + kCesion));
        marcas.resize(hasta, 1);
        orden.resize(hasta);
        std::iota(orden.begin() + desde, orden.end(), static_cast<int32_t>(desde));
        ceder(static_cast<long long>(hasta));
    }
    long long hecho = total;
    std::array<uint8_t, 6> reales{};
    for (std::size_t r = 1; r <= condicionadas.Filas(); ++r) {
        for (int c = 1; c <= 6; ++c) reales[c - 1] = estado.NumerosBase[condicionadas(r, c)];
        marcas[static_cast<std::size_t>(Rango(reales, campo))] = 0;
        if (r % kCesion == 0) ceder(hecho + static_cast<long long>(r));
    }
    hecho += N;
    for (std::size_t r = 1; r <= A; ++r) marcas[static_cast<std::size_t>(Rango(apuestas.Fila(r), campo))] = 1;
    hecho += static_cast<long long>(A);

    int32_t* const o = orden.data();
    uint8_t* const m = marcas.data();
    GeneradorAleatorio generador(1);
    int32_t destino[kTramo];
    for (int pasada = 0; pasada < 3; ++pasada) {
        for (int32_t j = 1; j <= total; j += kTramo) {
            const int32_t fin = std::min(total, j + kTramo - 1);
            for (int32_t k = j; k <= fin; ++k) {
                destino[k - j] = static_cast<int32_t>(generador.Entre1Y(total));
                __builtin_prefetch(&o[destino[k - j]], 1);
            }
            for (int32_t k = j; k <= fin; ++k) std::swap(o[k], o[destino[k - j]]);
            if ((j - 1) % kCesion == 0) ceder(hecho + static_cast<long long>(pasada) * total + j);
        }
    }
    hecho += 3LL * total;

    MatrizApuestas ajustadas(W, 6);
    std::copy(apuestas.DatosFilas(), apuestas.DatosFilas() + A * 6, ajustadas.DatosFilas());
    std::size_t i = A + 1;
    int32_t j = 1;
    for (; j <= total && i <= W; ++j) {
        const int32_t rango = o[j];
        if (m[rango] == 0) {
            m[rango] = 1;
            ObtenerCombinacionCSN(rango, 6, campo, ajustadas.Fila(i));
            ++i;
        }
        if (j % kCesion == 0) ceder(hecho + j);
    }
    contar(hecho + j - 1);
    SumarTrabajo(static_cast<int64_t>(W)); // the rows of the system, kept or padded
    if (i <= W) { // the conditioned bets ran out: never leave empty rows
        ajustadas.Recortar(i - 1);
        res.Fin = FinAjuste::FaltanCondicionadas;
    }
    res.Apuestas = static_cast<int32_t>(ajustadas.Filas());
    SumarTrabajo(static_cast<int64_t>((A + 1) * 6) / BYTES_LIBERADOS_POR_UNIDAD); // the system it replaces
    apuestas = std::move(ajustadas);
    if (anfitrion) anfitrion->Avance(pasos, pasos);
    return res;
}

} // namespace zephalin
