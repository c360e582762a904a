#pragma once
// Candidates as bit masks over the n selected positions, the K-subsets near a
// candidate, and the lookup of a mask among the candidates.
//
// Why this is fast: a neighbour of a bet (a bet sharing at least K - s of its
// numbers) is generated directly by swapping s of its K numbers for s of the
// others, instead of testing every set of positions; and a neighbour is found
// among the candidates through its combination rank (a dense table when the
// rank space is small enough) or an open-addressing hash, never by a search
// over floating keys or a table sized 2^n.
#include "core/Anfitrion.h"
#include "core/MatrizApuestas.h"
#include "reduction/TrabajoTablas.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace zephalin::reduccion {

using Mascara = unsigned __int128; // bit p - 1 stands for position p (1..n <= 90)

inline Mascara BitPosicion(int p) { return Mascara{1} << (p - 1); }

inline int ContarBits(Mascara m)
{
    return std::popcount(static_cast<uint64_t>(m)) + std::popcount(static_cast<uint64_t>(m >> 64));
}

// Mask of row `fila` of a matrix of positions.
Mascara MascaraDeFila(const MatrizApuestas& filas, std::size_t fila);

// Pascal's triangle for n < 128, k <= 12 (capped where it would not fit).
struct TablaBinomial {
    uint64_t c[128][13]{};
    constexpr TablaBinomial()
    {
        constexpr uint64_t tope = ~uint64_t{0} / 2;
        for (int n = 0; n < 128; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= 12; ++k) {
                const uint64_t v = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
                c[n][k] = v > tope ? tope : v;
            }
        }
    }
};
inline constexpr TablaBinomial kBinomiales{};

// C(n, k) for n < 128, k <= 12, exact in 64 bits (capped where it would not fit).
uint64_t Binomial(int n, int k);


// Lexicographic rank 0..C(n, K) - 1 of a mask with K bits over n positions:
// C(n, K) - 1 - the sum over its positions c_1 < ... < c_K of C(n - c_i, K - i + 1).
inline uint64_t RangoLex(Mascara m, int n, int K)
{
    const auto& c = kBinomiales.c;
    uint64_t suma = 0;
    int i = K;
    for (uint64_t bajo = static_cast<uint64_t>(m); bajo; bajo &= bajo - 1) suma += c[n - 1 - std::countr_zero(bajo)][i--];
    for (uint64_t alto = static_cast<uint64_t>(m >> 64); alto; alto &= alto - 1) suma += c[n - 65 - std::countr_zero(alto)][i--];
    return c[n][K] - 1 - suma;
}

// How many K-subsets of n positions share at least K - s numbers with a given
// one: the sum over i = 0..s of C(K, i) C(n - K, i).
uint64_t TamanoVecindario(int n, int K, int s);

// Enumerates, for a K-subset v, v itself and every K-subset reached by
// swapping i = 1..s of its numbers for i of the others.
class Vecindario {
public:
    Vecindario(int n, int K, int s) : n_(n), K_(K), s_(s) {}
    int Intercambios() const { return s_; }

    template <class F>
    void ParaCada(Mascara v, F&& f)
    {
        f(v);
        if (s_ == 0) return;
        int nu = 0, nc = 0;
        for (int p = 1; p <= n_; ++p) {
            if (v & BitPosicion(p)) unos_[nu++] = static_cast<uint8_t>(p);
            else ceros_[nc++] = static_cast<uint8_t>(p);
        }
        for (int i = 1; i <= s_ && i <= nu && i <= nc; ++i) {
            Subconjuntos(unos_, nu, i, salen_);
            Subconjuntos(ceros_, nc, i, entran_);
            for (const Mascara a : salen_) {
                const Mascara sinA = v ^ a;
                for (const Mascara b : entran_) f(sinA ^ b);
            }
        }
    }

    // Like ParaCada, also handing each member's lexicographic rank. The rank
    // is not recomputed from scratch: for each set A of numbers taken out,
    // prefix sums over the remaining ones give the rank of every member that
    // puts a set B back in O(|B|).
    template <class F>
    void ParaCadaConRango(Mascara v, F&& f)
    {
        const auto& c = kBinomiales.c;
        const uint64_t ultimo = c[n_][K_] - 1;
        int nu = 0, nc = 0;
        for (int p = 1; p <= n_; ++p) {
            if (v & BitPosicion(p)) unos_[nu++] = static_cast<uint8_t>(p);
            else ceros_[nc++] = static_cast<uint8_t>(p);
        }
        {
            uint64_t suma = 0;
            for (int i = 0; i < nu; ++i) suma += c[n_ - unos_[i]][K_ - i];
            f(v, ultimo - suma);
        }
        for (int i = 1; i <= s_ && i <= nu && i <= nc; ++i) {
            int fuera[8];
            for (int j = 0; j < i; ++j) fuera[j] = j;
            for (;;) {
                // The base: v without the numbers unos_[fuera[..]].
                Mascara sinA = v;
                for (int j = 0; j < i; ++j) sinA ^= BitPosicion(unos_[fuera[j]]);
                // prefijo_[d][x]: sum over base numbers y < x of C(n - y, K - (rank of y + d) + 1);
                // debajo_[x]: base numbers below x.
                int rb = 0, siguienteFuera = 0;
                for (int d = 0; d <= i; ++d) prefijo_[d][0] = prefijo_[d][1] = 0;
                debajo_[0] = debajo_[1] = 0;
                int u = 0;
                for (int x = 1; x <= n_; ++x) {
                    for (int d = 0; d <= i; ++d) prefijo_[d][x + 1] = prefijo_[d][x];
                    debajo_[x + 1] = debajo_[x];
                    if (u < nu && unos_[u] == x) {
                        if (siguienteFuera < i && fuera[siguienteFuera] == u) {
                            ++siguienteFuera;
                        } else {
                            ++rb;
                            for (int d = 0; d <= i; ++d) {
                                const int k = K_ - (rb + d) + 1;
                                prefijo_[d][x + 1] += k >= 0 ? c[n_ - x][k] : 0;
                            }
                            ++debajo_[x + 1];
                        }
                        ++u;
                    }
                }
                // With B = {b_1 < ... < b_i}, the rank's sum is the constant
                // prefijo_[i][n + 1] plus, for each j, peso_[j][b_j]: the base
                // numbers between b_(j-1) and b_j at their shifted ranks, and
                // b_j itself at rank j + the base numbers below it.
                const uint64_t fijo = prefijo_[i][n_ + 1];
                for (int j = 1; j <= i; ++j)
                    for (int z = 0; z < nc; ++z) {
                        const int b = ceros_[z];
                        const int k = K_ - (j + debajo_[b]) + 1;
                        peso_[j][z] = prefijo_[j - 1][b] - prefijo_[j][b] + (k >= 0 ? c[n_ - b][k] : 0);
                    }
                const uint64_t arriba = ultimo - fijo;
                if (i == 1) {
                    for (int z = 0; z < nc; ++z) f(sinA | BitPosicion(ceros_[z]), arriba - peso_[1][z]);
                } else if (i == 2) {
                    for (int z1 = 0; z1 < nc; ++z1) {
                        const Mascara m1 = sinA | BitPosicion(ceros_[z1]);
                        const uint64_t r1 = arriba - peso_[1][z1];
                        for (int z2 = z1 + 1; z2 < nc; ++z2) f(m1 | BitPosicion(ceros_[z2]), r1 - peso_[2][z2]);
                    }
                } else {
                    int dentro[8];
                    for (int j = 0; j < i; ++j) dentro[j] = j;
                    for (;;) {
                        uint64_t r = arriba;
                        Mascara m = sinA;
                        for (int j = 0; j < i; ++j) {
                            r -= peso_[j + 1][dentro[j]];
                            m |= BitPosicion(ceros_[dentro[j]]);
                        }
                        f(m, r);
                        int j = i - 1;
                        while (j >= 0 && dentro[j] == nc - i + j) --j;
                        if (j < 0) break;
                        ++dentro[j];
                        for (int k = j + 1; k < i; ++k) dentro[k] = dentro[k - 1] + 1;
                    }
                }
                int j = i - 1;
                while (j >= 0 && fuera[j] == nu - i + j) --j;
                if (j < 0) break;
                ++fuera[j];
                for (int k = j + 1; k < i; ++k) fuera[k] = fuera[k - 1] + 1;
            }
        }
    }

private:
    uint64_t prefijo_[9][130]{};
    uint64_t peso_[9][128]{};
    int debajo_[130]{};

    // XOR masks of every i-subset of the listed positions.
    static void Subconjuntos(const uint8_t* pos, int cuantos, int i, std::vector<Mascara>& salida);

    int n_, K_, s_;
    uint8_t unos_[128]{}, ceros_[128]{};
    std::vector<Mascara> salen_, entran_;
};

// Mask -> candidate id (0..N-1), or -1 for a K-subset that is not a
// candidate: an open-addressing hash, for rank spaces too big for a table.
class IndiceCandidatas {
public:
    void Construir(const std::vector<Mascara>& mascaras) { Construir(mascaras, nullptr); }
    // The same, yielding every stretch; false when the host asked to stop
    // (the index is then unusable).
    bool Construir(const std::vector<Mascara>& mascaras, Anfitrion* anfitrion);

    // The index's tables go back to the system.
    void Liberar(LiberacionTablas& liberacion)
    {
        liberacion.Vaciar(claves_, ids_);
    }

    int32_t Buscar(Mascara m) const
    {
        const uint64_t h = Hash(m);
        for (std::size_t i = h & mascaraTabla_;; i = (i + 1) & mascaraTabla_) {
            const int32_t id = ids_[i];
            if (id < 0) return -1;
            if (claves_[i] == m) return id;
        }
    }

private:
    static uint64_t Hash(Mascara m)
    {
        const uint64_t x = static_cast<uint64_t>(m) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(m >> 64) * 0xC2B2AE3D27D4EB4Full;
        return x ^ (x >> 29);
    }

    std::vector<Mascara> claves_;
    std::vector<int32_t> ids_;
    std::size_t mascaraTabla_ = 0;
};

} // namespace zephalin::reduccion
