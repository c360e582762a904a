/*
 * Computes binomials from the constant table, row masks, neighbourhood sizes and the i-subsets of
 * listed positions, and builds the candidate hash index. Construir first fills an empty table in
 * stretches that yield to the host, then inserts every mask by linear probing.
 */
#include "reduction/VecindarioCandidatas.h"

#include <array>
#include <limits>

namespace zephalin::reduccion {
namespace {
const TablaBinomial& Tabla() { return kBinomiales; }
} // namespace

uint64_t Binomial(int n, int k)
{
    if (n < 0 || k < 0 || k > n || n >= 128) return 0;
    if (k > 12) return Binomial(n, n - k);
    return Tabla().c[n][k];
}

Mascara MascaraDeFila(const MatrizApuestas& filas, std::size_t fila)
{
    Mascara m = 0;
    for (const uint8_t p : filas.Fila(fila)) m |= BitPosicion(p);
    return m;
}

uint64_t TamanoVecindario(int n, int K, int s)
{
    uint64_t total = 0;
    // With n = 10, K = 6, s = 1 this gives 1 + 6·4 = 25 bets.
    for (int i = 0; i <= s; ++i) total += Binomial(K, i) * Binomial(n - K, i);
    return total;
}

void Vecindario::Subconjuntos(const uint8_t* pos, int cuantos, int i, std::vector<Mascara>& salida)
{
    salida.clear();
    int idx[8];
    for (int j = 0; j < i; ++j) idx[j] = j;
    for (;;) {
        Mascara m = 0;
        for (int j = 0; j < i; ++j) m |= BitPosicion(pos[idx[j]]);
        salida.push_back(m);
        // Advances idx to the next i-combination in lexicographic order: with cuantos = 4 and i =
        // 2, {0,3} becomes {1,2}; after {2,3} the function returns.
        int j = i - 1;
        while (j >= 0 && idx[j] == cuantos - i + j) --j;
        if (j < 0) return;
        ++idx[j];
        for (int k = j + 1; k < i; ++k) idx[k] = idx[k - 1] + 1;
    }
}

bool IndiceCandidatas::Construir(const std::vector<Mascara>& mascaras, Anfitrion* anfitrion)
{
    const uint64_t cuantas = mascaras.size();
    // The table is a power of two at least twice the mask count (20 masks give 64), so every probe
    // ends at a free slot.
    std::size_t tam = 16;
    while (tam < 2 * cuantas) tam *= 2;
    mascaraTabla_ = tam - 1;
    claves_.clear();
    ids_.clear();
    claves_.reserve(tam);
    ids_.reserve(tam);
    if (!PorTramos(anfitrion, static_cast<int64_t>(tam), [&](int64_t desde, int64_t hasta) {
            claves_.insert(claves_.end(), static_cast<std::size_t>(hasta - desde), Mascara{0});
            ids_.insert(ids_.end(), static_cast<std::size_t>(hasta - desde), -1);
        }))
        return false;
    return PorTramos(anfitrion, static_cast<int64_t>(cuantas), [&](int64_t desde, int64_t hasta) {
        for (auto id = static_cast<std::size_t>(desde); id < static_cast<std::size_t>(hasta); ++id) {
            std::size_t i = Hash(mascaras[id]) & mascaraTabla_;
            while (ids_[i] >= 0 && claves_[i] != mascaras[id]) i = (i + 1) & mascaraTabla_;
            claves_[i] = mascaras[id];
            ids_[i] = static_cast<int32_t>(id);
        }
    });
}

} // namespace zephalin::reduccion
