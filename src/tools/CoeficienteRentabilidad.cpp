#include "tools/CoeficienteRentabilidad.h"

#include <algorithm>
#include <cmath>

namespace zephalin {

int64_t CoeficienteApuesta(const uint8_t* numeros, const double* reales, const double* apostados)
{
    double producto = 1.0;
    for (int p = 0; p < 6; ++p)
        producto *= reales[numeros[p]] / apostados[numeros[p]];
    return std::llround(producto * 100.0);
}

ResultadoCoeficientes CalcularCoeficientes(const uint8_t* filas, std::size_t n, const double* reales,
                                           const double* apostados, Anfitrion* anfitrion)
{
    ResultadoCoeficientes r;
    r.porApuesta.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        r.porApuesta[i] = CoeficienteApuesta(filas + 6 * i, reales, apostados);
        if ((i + 1) % APUESTAS_ENTRE_CESIONES_CR == 0 && anfitrion != nullptr) {
            anfitrion->Avance(static_cast<long long>(i + 1), static_cast<long long>(n));
            if (anfitrion->Ceder()) {
                r.detenido = true;
                r.porApuesta.clear();
                return r;
            }
        }
    }
    std::vector<int64_t> orden(r.porApuesta);
    std::sort(orden.begin(), orden.end(), std::greater<>());
    for (std::size_t i = 0; i < orden.size();) {
        std::size_t j = i;
        while (j < orden.size() && orden[j] == orden[i])
            ++j;
        r.entradas.push_back({orden[i], static_cast<int32_t>(j - i)});
        i = j;
    }
    return r;
}

} // namespace zephalin
