// The random draw. The numbers that are not fixed stand ascending in a list
// of 90 slots; positions 1..K + 1 - f (f fixed numbers) are each exchanged
// with a position drawn over all c free numbers, the fixed numbers fill the
// last f places of the K, and the slot after them gives the complementary.
//
// The shuffle never runs past the free numbers: with V = K (or every other
// number fixed) there are fewer free numbers than positions to shuffle, and
// an exchange with an empty slot would put "number 0" into the draw. There
// the shuffle stops at the last free number and no complementary is drawn.
#include "evaluation/SorteoAleatorio.h"

#include <algorithm>

namespace zephalin {

SorteoGenerado GenerarSorteoAleatorio(int V, int K, const std::array<bool, 91>& fijos, GeneradorAleatorio& generador,
                                      bool conComplementario)
{
    V = std::clamp(V, 1, 90);
    K = std::clamp(K, 1, 12);
    std::array<int, 92> L{}; // slots 1..90 (and one past them), 0 = empty
    std::vector<int> fijados;
    int c = 0;
    for (int i = 1; i <= V; ++i) {
        if (fijos[static_cast<std::size_t>(i)])
            fijados.push_back(i);
        else
            L[static_cast<std::size_t>(++c)] = i;
    }
    const int f = static_cast<int>(fijados.size());

    const int posiciones = std::min(K + 1 - f, c);
    for (int p = 1; p <= posiciones; ++p) {
        const auto r = static_cast<std::size_t>(generador.Entre1Y(c));
        std::swap(L[static_cast<std::size_t>(p)], L[r]);
    }
    // The fixed numbers take places K - f + 1..K, never slot K + 1.
    for (int i = 0; i < f && K - f + 1 + i >= 1; ++i) L[static_cast<std::size_t>(K - f + 1 + i)] = fijados[static_cast<std::size_t>(i)];

    SorteoGenerado s;
    for (int p = 1; p <= K; ++p)
        if (L[static_cast<std::size_t>(p)] != 0) s.Numeros.push_back(static_cast<uint8_t>(L[static_cast<std::size_t>(p)]));
    if (conComplementario) {
        // Slot K + 1 is empty when fewer than K + 1 numbers are free.
        const int complementario = L[static_cast<std::size_t>(K + 1)];
        s.Complementario = complementario >= 1 && complementario <= 49 ? static_cast<uint8_t>(complementario) : 0;
        s.Reintegro = static_cast<uint8_t>(std::min<int64_t>(generador.Entre1Y(10) - 1, 9));
    }
    return s;
}

} // namespace zephalin
