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
// fills, the copies, the cut and the walk included, calls the host a
// stretch at a time, and the tables go back to the system a stretch at a
// time.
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
constexpr int32_t kCesion = AJUSTE_ENTRE_CESIONES;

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

    // The bar runs over `pasos` units of work (entries of a table filled,
    // shuffled or walked, bets ranked or copied). Each stretch ends at a
    // place of the bar, `hecho`: its units go to the work meter, then the
    // host repaints; there is no stop here: the adjustment always completes.
    long long pasos = 0;
    TrabajoDesdeCesion<> trabajo;
    const auto ceder = [&](long long hecho) {
        trabajo.Sumar(hecho - trabajo.Hecho());
        trabajo.NuevoTramo();
        if (!anfitrion) return;
        anfitrion->Avance(hecho, pasos);
        anfitrion->Ceder();
    };
    // Rows 1..filas of `origen` into a table that was never cleared (every
    // row is written), a stretch at a time, the bar at `antes` before.
    const auto copiar = [&](const MatrizApuestas& origen, MatrizApuestas& destino, std::size_t filas, long long antes) {
        for (std::size_t desde = 0; desde < filas; desde += kCesion) {
            const std::size_t hasta = std::min<std::size_t>(filas, desde + kCesion);
            std::copy(origen.DatosFilas() + desde * 6, origen.DatosFilas() + hasta * 6, destino.DatosFilas() + desde * 6);
            ceder(antes + static_cast<long long>(hasta));
        }
    };
    if (A > W) {
        MatrizApuestas corte;
        corte.RedimensionarSinIniciar(W, 6);
        pasos = static_cast<long long>(W);
        copiar(apuestas, corte, W, 0);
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

    // The bar: the fills and the marks, three passes of the shuffle, the
    // system copied, the walk.
    const auto& condicionadas = estado.ApuestasCondicionadas;
    const auto N = static_cast<long long>(condicionadas.Filas());
    pasos = 5LL * total + 1 + N + 2LL * static_cast<long long>(A);

    std::vector<uint8_t> marcas;
    std::vector<int32_t> orden;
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
    long long hecho = total + 1LL;
    std::array<uint8_t, 6> reales{};
    for (std::size_t r = 1; r <= condicionadas.Filas(); ++r) {
        for (int c = 1; c <= 6; ++c) reales[c - 1] = estado.NumerosBase[condicionadas(r, c)];
        marcas[static_cast<std::size_t>(Rango(reales, campo))] = 0;
        if (r % kCesion == 0) ceder(hecho + static_cast<long long>(r));
    }
    hecho += N;
    ceder(hecho);
    for (std::size_t r = 1; r <= A; ++r) {
        marcas[static_cast<std::size_t>(Rango(apuestas.Fila(r), campo))] = 1;
        if (r % kCesion == 0) ceder(hecho + static_cast<long long>(r));
    }
    hecho += static_cast<long long>(A);
    ceder(hecho);

    int32_t* const o = orden.data();
    uint8_t* const m = marcas.data();
    GeneradorAleatorio generador(1);
    int32_t destino[kTramo];
    // A stretch of the host's is a whole number of draws' stretches.
    static_assert(kCesion % kTramo == 0);
    for (int pasada = 0; pasada < 3; ++pasada) {
        for (int32_t desde = 1; desde <= total; desde += kCesion) {
            const int32_t hasta = std::min(total, desde + (kCesion - 1));
            for (int32_t j = desde; j <= hasta; j += kTramo) {
                const int32_t fin = std::min(hasta, j + kTramo - 1);
                for (int32_t k = j; k <= fin; ++k) {
                    destino[k - j] = static_cast<int32_t>(generador.Entre1Y(total));
                    __builtin_prefetch(&o[destino[k - j]], 1);
                }
                for (int32_t k = j; k <= fin; ++k) std::swap(o[k], o[destino[k - j]]);
            }
            ceder(hecho + static_cast<long long>(pasada) * total + hasta);
        }
    }
    hecho += 3LL * total;

    MatrizApuestas ajustadas;
    ajustadas.RedimensionarSinIniciar(W, 6);
    copiar(apuestas, ajustadas, A, hecho);
    hecho += static_cast<long long>(A);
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
    ceder(hecho + j - 1);
    if (i <= W) { // the conditioned bets ran out: never leave empty rows
        ajustadas.Recortar(i - 1);
        res.Fin = FinAjuste::FaltanCondicionadas;
    }
    res.Apuestas = static_cast<int32_t>(ajustadas.Filas());
    apuestas = std::move(ajustadas);
    if (anfitrion) anfitrion->Avance(pasos, pasos);
    // The tables go back to the system a stretch at a time; an exception
    // leaves them to their own free, with no call to the host.
    LiberacionTablas(anfitrion).Vaciar(marcas, orden);
    return res;
}

} // namespace zephalin
