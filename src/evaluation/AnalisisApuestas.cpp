// The analysis is one pass over the n x K numbers and one over the n
// extras; the percentages are exact quotients rounded once, so 1 of 8 is
// 12.5 and 1 of 3 is 33.33 without a floating value deciding a half.
#include "evaluation/AnalisisApuestas.h"

#include <algorithm>

namespace zephalin {

ResultadoAnalisis AnalizarApuestas(const MatrizApuestas& apuestas, int64_t n, int K, std::span<const uint8_t> reintegros)
{
    ResultadoAnalisis r;
    const int columnas = apuestas.Columnas();
    K = std::clamp(K, 0, columnas);
    n = std::clamp<int64_t>(n, 0, static_cast<int64_t>(apuestas.Filas()));
    const uint8_t* fila = apuestas.DatosFilas();
    for (int64_t b = 1; b <= n; ++b, fila += columnas)
        for (int m = 0; m < K; ++m)
            if (fila[m] >= 1 && fila[m] <= 90) ++r.ApuestasPorNumero[fila[m]];
    const int64_t hasta = std::min<int64_t>(n, static_cast<int64_t>(reintegros.size()) - 1);
    for (int64_t b = 1; b <= hasta; ++b) {
        const uint8_t e = reintegros[static_cast<std::size_t>(b)];
        if (e < 20) ++r.ApuestasPorReintegro[e];
    }
    return r;
}

int64_t PorcentajeRedondeado(int64_t cuenta, int64_t total, int decimales)
{
    if (total <= 0) return 0;
    int64_t escala = 100;
    for (int i = 0; i < decimales; ++i) escala *= 10;
    // cuenta <= total < 2^40 in practice; the product stays far below 2^63.
    const __int128 x = static_cast<__int128>(cuenta) * escala;
    int64_t q = static_cast<int64_t>(x / total);
    const int64_t resto = static_cast<int64_t>(x % total);
    if (2 * static_cast<__int128>(resto) > total || (2 * static_cast<__int128>(resto) == total && (q & 1))) ++q;
    return q;
}

} // namespace zephalin
