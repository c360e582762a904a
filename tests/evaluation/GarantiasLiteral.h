#pragma once
// The guarantee table computed the plain way, for the tests and benchmarks:
// every reference combination written out, every bet counted against it
// number by number. No code shared with the engine beyond the table type.
#include "evaluation/Garantias.h"

#include <cstdint>
#include <vector>

namespace zephalin::literal {

// Reference combinations as lists of real numbers.
inline std::vector<std::vector<uint8_t>> SubconjuntosLiteral(const std::vector<uint8_t>& numeros, int m)
{
    std::vector<std::vector<uint8_t>> todos;
    std::vector<uint8_t> actual;
    const auto rec = [&](auto&& self, std::size_t desde) -> void {
        if (static_cast<int>(actual.size()) == m) {
            todos.push_back(actual);
            return;
        }
        for (std::size_t i = desde; i < numeros.size(); ++i) {
            actual.push_back(numeros[i]);
            self(self, i + 1);
            actual.pop_back();
        }
    };
    rec(rec, 0);
    return todos;
}

// Best score of the system against one combination, and the bets per hit count.
inline int MejorLiteral(const MatrizApuestas& sistema, int K, const std::vector<uint8_t>& combinacion,
                        std::vector<int64_t>& porAciertos)
{
    porAciertos.assign(13, 0);
    for (std::size_t b = 1; b <= sistema.Filas(); ++b) {
        int aciertos = 0;
        for (const uint8_t x : combinacion) {
            if (x == 0) continue;
            for (int j = 1; j <= K; ++j)
                if (sistema(b, j) == x) {
                    ++aciertos;
                    break;
                }
        }
        ++porAciertos[static_cast<std::size_t>(aciertos)];
    }
    int mejor = 0;
    for (int g = 0; g <= 12; ++g)
        if (porAciertos[static_cast<std::size_t>(g)] > 0) mejor = g;
    return mejor;
}

inline int FilaLiteral(const MatrizApuestas& sistema, int K, const std::vector<uint8_t>& combinacion)
{
    std::vector<int64_t> porAciertos;
    return MejorLiteral(sistema, K, combinacion, porAciertos) - K + 6;
}

inline TablaGarantias GarantiasLiteral(const MatrizApuestas& sistema, int K,
                                       const std::vector<std::vector<uint8_t>>& referencia)
{
    TablaGarantias t;
    std::vector<int64_t> porAciertos;
    for (const auto& combinacion : referencia) {
        ++t.Referencias;
        const int h = MejorLiteral(sistema, K, combinacion, porAciertos);
        ++t.PorMejor[static_cast<std::size_t>(h)];
        const int r = h - K + 6;
        if (r < 0) continue;
        ++t.ApuestasFila[static_cast<std::size_t>(r)];
        for (int c = r; c >= 0; --c) {
            const int g = K - 6 + c;
            if (g < 0) break;
            const int64_t v = porAciertos[static_cast<std::size_t>(g)];
            if (v > t.MaximoCelda[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                t.MaximoCelda[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = v;
            if (v < t.MinimoCelda[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                t.MinimoCelda[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = v;
        }
    }
    return t;
}

} // namespace zephalin::literal
