#include "tools/Fraccionar.h"

#include "core/Combinatoria.h"

#include <algorithm>
#include <array>

namespace zephalin {

std::vector<int32_t> TamanosPorTramos(int32_t apuestas, int32_t tramos)
{
    if (tramos < 1 || tramos > apuestas) return {};
    std::vector<int32_t> tamanos(static_cast<std::size_t>(tramos), apuestas / tramos);
    for (int32_t i = 0; i < apuestas % tramos; ++i) ++tamanos[static_cast<std::size_t>(i)];
    return tamanos;
}

namespace {

constexpr int MAX_K = 12;
constexpr int64_t ENTRE_CESIONES = 4096;

// The bet of rank `r` in the colexicographic order of the K-subsets of
// 0..m-1: positions into the chosen numbers, ascending.
void Desclasificar(int64_t r, int m, int K, std::array<int, MAX_K>& pos)
{
    int tope = m;
    for (int i = K; i >= 1; --i) {
        int c = tope - 1;
        while (Combinaciones(c, i) > r) --c;
        r -= Combinaciones(c, i);
        pos[static_cast<std::size_t>(i - 1)] = c;
        tope = c;
    }
}

} // namespace

ResultadoGeneracion GenerarApuestasNumeros(const std::vector<uint8_t>& numeros, int K, int64_t apuestas,
                                           GeneradorAleatorio& generador,
                                           const std::function<bool(const uint8_t*)>& recibir, Anfitrion* anfitrion)
{
    const int m = static_cast<int>(numeros.size());
    if (K < 1 || K > MAX_K || m < K) return ResultadoGeneracion::PocosNumeros;
    const int64_t total = Combinaciones(m, K);
    if (apuestas > total) return ResultadoGeneracion::Demasiadas;
    std::array<uint8_t, MAX_K> apuesta{};
    std::array<int, MAX_K> pos{};
    int64_t hechas = 0;
    const auto entregar = [&]() {
        for (int i = 0; i < K; ++i) apuesta[static_cast<std::size_t>(i)] = numeros[static_cast<std::size_t>(pos[static_cast<std::size_t>(i)])];
        if (!recibir(apuesta.data())) return false;
        ++hechas;
        if (anfitrion != nullptr && hechas % ENTRE_CESIONES == 0) {
            anfitrion->Avance(hechas, apuestas);
            if (anfitrion->Ceder()) return false;
        }
        return true;
    };
    if (apuestas <= 0) return ResultadoGeneracion::Correcto;

    if (apuestas * 2 > total) {
        // Most bets are wanted (so total < 2 * 99,999,999): walk all of them
        // once, taking each with chance (still wanted) / (still to see).
        for (int i = 0; i < K; ++i) pos[static_cast<std::size_t>(i)] = i;
        for (int64_t visto = 0; hechas < apuestas; ++visto) {
            if (generador.Entre1Y(total - visto) <= apuestas - hechas) {
                if (!entregar()) return ResultadoGeneracion::Detenido;
            }
            // Next K-subset in lexicographic order.
            int i = K - 1;
            while (i >= 0 && pos[static_cast<std::size_t>(i)] == m - K + i) --i;
            if (i < 0) break;
            ++pos[static_cast<std::size_t>(i)];
            for (int j = i + 1; j < K; ++j) pos[static_cast<std::size_t>(j)] = pos[static_cast<std::size_t>(j - 1)] + 1;
        }
        return hechas == apuestas ? ResultadoGeneracion::Correcto : ResultadoGeneracion::Detenido;
    }

    // Few of them: draw ranks, drop repeats, draw again for the missing ones.
    // At least half of the ranks are free, so each round keeps most draws.
    std::vector<int64_t> rangos;
    rangos.reserve(static_cast<std::size_t>(apuestas));
    while (static_cast<int64_t>(rangos.size()) < apuestas) {
        const std::size_t antes = rangos.size();
        for (int64_t i = static_cast<int64_t>(antes); i < apuestas; ++i) rangos.push_back(generador.Entre1Y(total) - 1);
        std::sort(rangos.begin(), rangos.end());
        rangos.erase(std::unique(rangos.begin(), rangos.end()), rangos.end());
        if (anfitrion != nullptr && anfitrion->Ceder()) return ResultadoGeneracion::Detenido;
    }
    for (const int64_t r : rangos) {
        Desclasificar(r, m, K, pos);
        if (!entregar()) return ResultadoGeneracion::Detenido;
    }
    return ResultadoGeneracion::Correcto;
}

} // namespace zephalin
