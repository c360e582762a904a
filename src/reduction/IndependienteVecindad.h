#pragma once
// Dense lexicographic ranks of the K-subsets of V positions, and the direct
// walk of a bet's neighbourhood for the independent reducer.
//
// A rank is the 0-based place of a K-subset of 1..V in lexicographic order,
// so every table indexed by it holds exactly C(V, K) entries for the V in use.
//
// The neighbourhood of X (every K-subset sharing at least K - t positions
// with X) is produced without looking at any subset that is not a member:
// for each set R of s positions taken out of X, the s positions put in are
// chosen in ascending order, and the rank is carried along as a sum of
// prefix sums of the kept positions (each kept position's term only depends
// on how many added positions lie below it). Each member costs O(1) work
// instead of the K-step rank of a freshly built subset.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace zephalin::independiente {

inline constexpr int K_MAXIMO = 12;
inline constexpr int V_MAXIMO = 90;
inline constexpr int T_MAXIMO = 4;

class RangoLexicografico {
public:
    // Prepares the tables for K-subsets of 1..V (1 <= K <= 12, K <= V <= 90).
    // Every value must fit 32 bits: callers check C(V, K) against the
    // capacity first.
    void Preparar(int V, int K)
    {
        V_ = V;
        K_ = K;
        ancho_ = V + 1;
        std::vector<std::vector<int64_t>> c(V + 1, std::vector<int64_t>(K + 2, 0));
        for (int n = 0; n <= V; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= std::min(n, K + 1); ++k)
                c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
        }
        total_ = c[V][K];
        // w(i, p) = C(V - p, K - i + 1): the count of subsets that a position
        // p at index i skips over.
        w_.assign(static_cast<std::size_t>(K + 1) * ancho_, 0);
        for (int i = 1; i <= K; ++i)
            for (int p = 1; p <= V; ++p)
                w_[static_cast<std::size_t>(i) * ancho_ + p] = static_cast<int32_t>(c[V - p][K - i + 1]);
        // Counts used by unranking: sub(n, k) = C(n, k) for n <= V, k <= K.
        sub_.assign(static_cast<std::size_t>(V + 1) * (K + 1), 0);
        for (int n = 0; n <= V; ++n)
            for (int k = 0; k <= K; ++k) sub_[static_cast<std::size_t>(n) * (K + 1) + k] = c[n][k];
    }

    int V() const { return V_; }
    int K() const { return K_; }
    int64_t Total() const { return total_; }

    // w(i, p) for index i (1..K) and position p (1..V).
    int32_t W(int i, int p) const { return w_.data()[i * ancho_ + p]; }

    // Rank of K ascending positions (1..V).
    int32_t Rango(const uint8_t* posiciones) const
    {
        int64_t suma = 0;
        for (int i = 1; i <= K_; ++i) suma += W(i, posiciones[i - 1]);
        return static_cast<int32_t>(total_ - 1 - suma);
    }

    // The K ascending positions of a rank (0..Total()-1).
    void Posiciones(int64_t rango, uint8_t* posiciones) const
    {
        int x = 1;
        for (int i = 1; i <= K_; ++i) {
            for (;;) {
                const int64_t bloque = sub_[static_cast<std::size_t>(V_ - x) * (K_ + 1) + (K_ - i)];
                if (rango < bloque) break;
                rango -= bloque;
                ++x;
            }
            posiciones[i - 1] = static_cast<uint8_t>(x);
            ++x;
        }
    }

private:
    int V_ = 0;
    int K_ = 0;
    int ancho_ = 1;
    int64_t total_ = 0;
    std::vector<int32_t> w_;
    std::vector<int64_t> sub_;
};

// Size of the neighbourhood: sum over s = 0..t of C(K, s) * C(V - K, s).
inline int64_t TamanoVecindad(int V, int K, int t)
{
    auto c = [](int n, int k) -> int64_t {
        if (k < 0 || n < k) return 0;
        int64_t r = 1;
        for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
        return r;
    };
    int64_t total = 0;
    for (int s = 0; s <= t; ++s) total += c(K, s) * c(V - K, s);
    return total;
}

namespace detalle {

struct ContextoVecindad {
    const RangoLexicografico* rl;
    int K;
    int s;
    int nb;                                         // positions outside X
    int64_t base;                                   // Total() - 1
    std::array<uint8_t, V_MAXIMO> fuera;            // positions outside X, ascending
    std::array<uint8_t, V_MAXIMO> debajo;           // kept positions below each outside position
    std::array<std::array<int64_t, K_MAXIMO + 1>, T_MAXIMO + 1> q; // q[j][m]: first m kept positions, shifted by j
};

template <int S, int J, class F>
inline void Anadir(const ContextoVecindad& c, int desde, int64_t acumulado, int previo, F& emitir)
{
    const int ultimo = c.nb - (S - J) - 1;
    const auto& qAnterior = c.q[J - 1];
    for (int b = desde; b <= ultimo; ++b) {
        const int a = c.fuera[b];
        const int cy = c.debajo[b];
        const int64_t suma = acumulado + qAnterior[cy] - qAnterior[previo] + c.rl->W(cy + J, a);
        if constexpr (J == S) {
            emitir(static_cast<int32_t>(c.base - (suma + c.q[S][c.K - S] - c.q[S][cy])));
        } else {
            Anadir<S, J + 1>(c, b + 1, suma, cy, emitir);
        }
    }
}

template <int S, class F>
inline void Nivel(ContextoVecindad& c, const uint8_t* x, const std::array<uint8_t, V_MAXIMO + 1>& xDebajo, F& emitir)
{
    const int K = c.K;
    // Every S-subset of the K indexes of X, in lexicographic order.
    std::array<int, T_MAXIMO> quitar{};
    for (int i = 0; i < S; ++i) quitar[i] = i;
    std::array<uint8_t, K_MAXIMO> y{};
    for (;;) {
        // Kept positions Y and their shifted prefix sums.
        int ny = 0;
        for (int i = 0, r = 0; i < K && ny < K_MAXIMO; ++i) {
            if (r < S && quitar[r] == i) {
                ++r;
                continue;
            }
            y[ny++] = x[i];
        }
        for (int j = 0; j <= S; ++j) {
            auto& qj = c.q[j];
            qj[0] = 0;
            for (int m = 1; m <= ny; ++m) qj[m] = qj[m - 1] + c.rl->W(m + j, y[m - 1]);
        }
        // Kept positions below each outside position: those of X below it
        // minus the taken-out ones below it.
        for (int b = 0; b < c.nb; ++b) {
            const int p = c.fuera[b];
            int menos = 0;
            for (int r = 0; r < S; ++r) menos += x[quitar[r]] < p;
            c.debajo[b] = static_cast<uint8_t>(xDebajo[p] - menos);
        }
        Anadir<S, 1>(c, 0, 0, 0, emitir);

        int i = S - 1;
        while (i >= 0 && quitar[i] == K - S + i) --i;
        if (i < 0) break;
        ++quitar[i];
        for (int j = i + 1; j < S; ++j) quitar[j] = quitar[j - 1] + 1;
    }
}

} // namespace detalle

// Calls emitir(rank) for X (K ascending positions) and every member of its
// neighbourhood of radius 2t, each exactly once. The order is X first, then
// by the number of exchanged positions; nothing of the reducer depends on it.
template <class F>
void RecorrerVecindad(const RangoLexicografico& rl, const uint8_t* x, int t, F&& emitir)
{
    const int V = rl.V();
    const int K = rl.K();
    emitir(rl.Rango(x));
    const int sMax = std::min({t, K, V - K, T_MAXIMO});
    if (sMax <= 0) return;

    detalle::ContextoVecindad c;
    c.rl = &rl;
    c.K = K;
    c.base = rl.Total() - 1;
    // xDebajo[p]: positions of X below p.
    std::array<uint8_t, V_MAXIMO + 1> xDebajo{};
    c.nb = 0;
    for (int p = 1, i = 0; p <= V; ++p) {
        xDebajo[p] = static_cast<uint8_t>(i);
        if (i < K && x[i] == p) {
            ++i;
        } else {
            c.fuera[c.nb++] = static_cast<uint8_t>(p);
        }
    }
    for (int s = 1; s <= sMax; ++s) {
        c.s = s;
        switch (s) {
        case 1: detalle::Nivel<1>(c, x, xDebajo, emitir); break;
        case 2: detalle::Nivel<2>(c, x, xDebajo, emitir); break;
        case 3: detalle::Nivel<3>(c, x, xDebajo, emitir); break;
        case 4: detalle::Nivel<4>(c, x, xDebajo, emitir); break;
        }
    }
}

} // namespace zephalin::independiente
