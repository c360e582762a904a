/*
 * Checks reduced systems by brute force: each matrix row becomes a 128-bit set of its numbers, and
 * a target is covered when some system row shares at least the required count with it. Both entry
 * points build the system's sets once, then test each target against all of them.
 */
#include "core/Comprobador.h"

#include <bit>

namespace zephalin {
namespace {

struct Mascara {
    uint64_t a = 0, b = 0;
    void Poner(unsigned v)
    {
        // Numbers 0..63 set bits of a, 64..127 bits of b; 70 sets bit 6 of b.
        if (v < 64) a |= uint64_t{1} << v; else b |= uint64_t{1} << (v - 64);
    }
    int Comunes(const Mascara& o) const { return std::popcount(a & o.a) + std::popcount(b & o.b); }
};

std::vector<Mascara> Mascaras(const MatrizApuestas& m)
{
    std::vector<Mascara> r;
    r.reserve(m.Filas());
    for (std::size_t f = 1; f <= m.Filas(); ++f) {
        Mascara x;
        for (int c = 1; c <= m.Columnas(); ++c) {
            const unsigned v = m(f, c);
            // 0 and 99 cells hold no number and 128 up has no bit, so they are skipped.
            if (v != 0 && v != 99 && v < 128) x.Poner(v);
        }
        r.push_back(x);
    }
    return r;
}

bool Cubierto(const std::vector<Mascara>& sistema, const Mascara& objetivo, int minimo)
{
    for (const auto& s : sistema)
        if (s.Comunes(objetivo) >= minimo) return true;
    return false;
}

} // namespace

int64_t ContarObjetivosSinCubrir(const MatrizApuestas& sistema, const MatrizApuestas& objetivos, int minimoComun)
{
    const auto s = Mascaras(sistema);
    int64_t sinCubrir = 0;
    for (const auto& o : Mascaras(objetivos))
        if (!Cubierto(s, o, minimoComun)) ++sinCubrir;
    return sinCubrir;
}

bool ComprobarTsiM(const MatrizApuestas& sistema, const std::vector<uint8_t>& numeros, int M, int T)
{
    const auto s = Mascaras(sistema);
    const int n = static_cast<int>(numeros.size());
    // No M-subset exists, so the guarantee holds vacuously.
    if (M > n || M <= 0) return true;
    // Walk the M-subsets by index vector, independent of the system's generator.
    std::vector<int> idx(M);
    for (int i = 0; i < M; ++i) idx[i] = i;
    for (;;) {
        Mascara x;
        for (int i : idx) x.Poner(numeros[i]);
        if (!Cubierto(s, x, T)) return false;
        int i = M - 1;
        while (i >= 0 && idx[i] == n - M + i) --i;
        // Every index is at its maximum, so every subset passed.
        if (i < 0) return true;
        ++idx[i];
        for (int j = i + 1; j < M; ++j) idx[j] = idx[j - 1] + 1;
    }
}

} // namespace zephalin
