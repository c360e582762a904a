// Own systems: the mapping is a 91-entry table, so developing N bets of K
// numbers is N x K table reads; the percentage list sorts at most 90 lines.
#include "tools/SistemasPropios.h"

#include "core/Combinatoria.h"
#include "evaluation/AnalisisApuestas.h"

#include <algorithm>

namespace zephalin {

// Pairs origins and destinations index by index up to the shorter list, for example origins {3,7}
// with destinations {1,2} set entry 3 to 1 and entry 7 to 2. Origins outside 1..90 are skipped, a
// repeated origin takes its last destination, and every entry not set stays 0.
MapaNumeros MapearEnOrden(std::span<const uint8_t> origenes, std::span<const uint8_t> destinos)
{
    MapaNumeros mapa{};
    const std::size_t n = std::min(origenes.size(), destinos.size());
    for (std::size_t i = 0; i < n; ++i)
        if (origenes[i] >= 1 && origenes[i] <= 90) mapa[origenes[i]] = destinos[i];
    return mapa;
}

MatrizApuestas DesarrollarSistema(const MatrizApuestas& origen, int32_t n, int K, const MapaNumeros& mapa)
{
    // Rows and columns are clamped to what origen holds, while the result is still sized n by K;
    // positions beyond the origin's rows or columns are not written here. Numbers above 90 become
    // 0.
    const int32_t filas = std::clamp<int32_t>(n, 0, static_cast<int32_t>(origen.Filas()));
    const int columnas = std::clamp(K, 0, origen.Columnas());
    MatrizApuestas resultado(static_cast<std::size_t>(std::max(n, 0)), K);
    for (int32_t j = 1; j <= filas; ++j)
        for (int i = 1; i <= columnas; ++i) {
            const uint8_t o = origen(static_cast<std::size_t>(j), i);
            resultado(static_cast<std::size_t>(j), i) = o <= 90 ? mapa[o] : 0;
        }
    return resultado;
}

void OrdenarDentroDeApuestas(MatrizApuestas& apuestas)
{
    for (std::size_t j = 1; j <= apuestas.Filas(); ++j) {
        auto fila = apuestas.Fila(j);
        std::sort(fila.begin(), fila.end());
    }
}

RechazoImpresion ComprobarImprimible(const MatrizApuestas& apuestas, int32_t n, int K)
{
    // K is checked before any number. Each whole row 1..n is scanned, not only its first K
    // columns, and a 0 passes.
    if (K != 6) return RechazoImpresion::KNoSeis;
    const int32_t filas = std::clamp<int32_t>(n, 0, static_cast<int32_t>(apuestas.Filas()));
    for (int32_t j = 1; j <= filas; ++j)
        for (uint8_t x : apuestas.Fila(static_cast<std::size_t>(j)))
            if (x > 49) return RechazoImpresion::NumeroMayor49;
    return RechazoImpresion::Ninguno;
}

std::vector<LineaPorcentaje> ListaPorcentajes(std::span<const int32_t> contadorNumeros, int32_t n, int V,
                                              OrdenPorcentajes orden)
{
    std::vector<LineaPorcentaje> lineas;
    // Stops at V or at the counter's end, whichever comes first; numbers with no bets are left
    // out.
    for (int x = 1; x <= V && static_cast<std::size_t>(x) < contadorNumeros.size(); ++x)
        if (contadorNumeros[static_cast<std::size_t>(x)] > 0)
            lineas.push_back({x, PorcentajeRedondeado(contadorNumeros[static_cast<std::size_t>(x)], n, 2)});
    // The loop already produced ascending numbers, so Ascendente and an empty list need no sort.
    if (orden == OrdenPorcentajes::Ascendente || lineas.empty()) return lineas;

    // The system's sort works on 1-based double arrays; the values are whole
    // numbers well inside a double's exact range.
    const std::size_t m = lineas.size();
    // Index 0 stays unused because the sort takes 1-based ranges.
    std::vector<double> claves(m + 1), companeros(m + 1);
    const bool porNumero = orden == OrdenPorcentajes::PorNumeros;
    for (std::size_t i = 0; i < m; ++i) {
        claves[i + 1] = static_cast<double>(porNumero ? lineas[i].Numero : lineas[i].Centesimas);
        companeros[i + 1] = static_cast<double>(porNumero ? lineas[i].Centesimas : lineas[i].Numero);
    }
    // Sorts the keys descending with each partner carried along; for example, keyed on percentage,
    // lines {3, 2500} and {5, 5000} come back as {5, 5000} then {3, 2500}.
    OrdenarDescendente(claves, companeros, 1, static_cast<int32_t>(m));
    for (std::size_t i = 0; i < m; ++i) {
        // Back to integers exactly, since the values were whole numbers.
        const auto clave = static_cast<int64_t>(claves[i + 1]);
        const auto companero = static_cast<int64_t>(companeros[i + 1]);
        lineas[i] = porNumero ? LineaPorcentaje{static_cast<int>(clave), companero}
                              : LineaPorcentaje{static_cast<int>(companero), clave};
    }
    return lineas;
}

} // namespace zephalin
