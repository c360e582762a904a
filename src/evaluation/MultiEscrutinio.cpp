// Bet-file scrutiny against many draws. Bets and draws become 64-bit masks
// of their numbers, so the hits of a pair are one AND and one popcount.
// Per draw the common small counts are not kept one by one: the loop sums
// h and h / 2 in registers and counts only the rare winning pairs (3 hits or
// more) by hand; the pairs with 0, 1 and 2 hits follow from those sums
// exactly. A pair then costs a handful of instructions and no memory write,
// eight draws share each load of a bet, processors with AVX2 take four bets
// at a time (checked when the program runs), and the draws are shared out
// between threads in blocks.
#include "evaluation/MultiEscrutinio.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <thread>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZEPHALIN_MULTIESCRUTINIO_AVX2 1
#include <immintrin.h>
#else
#define ZEPHALIN_MULTIESCRUTINIO_AVX2 0
#endif

namespace zephalin {

namespace {

constexpr int64_t SORTEOS_POR_BLOQUE = 16;

std::vector<uint64_t> Mascaras(const MatrizApuestas& m, int64_t filas)
{
    std::vector<uint64_t> r(static_cast<std::size_t>(filas));
    const int columnas = m.Columnas();
    const uint8_t* fila = m.DatosFilas();
    for (int64_t i = 0; i < filas; ++i, fila += columnas) {
        uint64_t mascara = 0;
        for (int j = 0; j < columnas; ++j)
            if (fila[j] >= 1 && fila[j] <= 63) mascara |= uint64_t{1} << fila[j];
        r[static_cast<std::size_t>(i)] = mascara;
    }
    return r;
}

struct Cuenta {
    std::array<int64_t, 7> porAciertos{};
};

// What the loop over the bets keeps for each of D draws.
template <int D>
struct Sumas {
    std::array<uint64_t, D> suma{}, mitades{};
    std::array<std::array<int64_t, 7>, D> altos{};
};

// Bets desde..n - 1 against D draws: each bet is loaded once for all of them.
// Per pair the loop keeps h and h / 2 summed in registers (no multiply, so
// the popcount has its port to itself) and counts the rare pairs of 3 hits
// or more one by one.
template <int D>
void SumarEscalar(const uint64_t* apuestas, int64_t desde, int64_t n, const uint64_t* sorteos, Sumas<D>& s)
{
    for (int64_t b = desde; b < n; ++b) {
        const uint64_t a = apuestas[b];
        for (int d = 0; d < D; ++d) {
            const unsigned h = static_cast<unsigned>(std::popcount(a & sorteos[d]));
            s.suma[static_cast<std::size_t>(d)] += h;
            s.mitades[static_cast<std::size_t>(d)] += h >> 1;
            if (h >= 3) [[unlikely]]
                ++s.altos[static_cast<std::size_t>(d)][std::min(h, 6U)];
        }
    }
}

#if ZEPHALIN_MULTIESCRUTINIO_AVX2
// The same four bets at a time in 256-bit registers: the popcount of each
// 64-bit lane by nibble table and byte sums, h and h / 2 added lane-wise,
// and a lane of 3 hits or more (rare) counted by hand.
template <int D>
__attribute__((target("avx2"))) void SumarAvx2(const uint64_t* apuestas, int64_t n, const uint64_t* sorteos, Sumas<D>& s)
{
    const __m256i tabla = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2,
                                           3, 3, 4);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i cero = _mm256_setzero_si256();
    const __m256i dos = _mm256_set1_epi64x(2);
    __m256i sorteo[D], suma[D], mitades[D];
    for (int d = 0; d < D; ++d) {
        sorteo[d] = _mm256_set1_epi64x(static_cast<long long>(sorteos[d]));
        suma[static_cast<std::size_t>(d)] = cero;
        mitades[static_cast<std::size_t>(d)] = cero;
    }
    const int64_t cuatros = n / 4 * 4;
    for (int64_t b = 0; b < cuatros; b += 4) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(apuestas + b));
        for (int d = 0; d < D; ++d) {
            const __m256i x = _mm256_and_si256(a, sorteo[d]);
            const __m256i bajos = _mm256_shuffle_epi8(tabla, _mm256_and_si256(x, nibble));
            const __m256i altos = _mm256_shuffle_epi8(tabla, _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble));
            const __m256i h = _mm256_sad_epu8(_mm256_add_epi8(bajos, altos), cero);
            suma[d] = _mm256_add_epi64(suma[d], h);
            mitades[d] = _mm256_add_epi64(mitades[d], _mm256_srli_epi64(h, 1));
            const int premiadas = _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(h, dos)));
            if (premiadas != 0) [[unlikely]] {
                alignas(32) std::array<uint64_t, 4> lanes;
                _mm256_store_si256(reinterpret_cast<__m256i*>(lanes.data()), h);
                for (int l = 0; l < 4; ++l)
                    if (premiadas & (1 << l)) ++s.altos[static_cast<std::size_t>(d)][std::min<uint64_t>(lanes[static_cast<std::size_t>(l)], 6)];
            }
        }
    }
    for (int d = 0; d < D; ++d) {
        alignas(32) std::array<uint64_t, 4> t, m;
        _mm256_store_si256(reinterpret_cast<__m256i*>(t.data()), suma[d]);
        _mm256_store_si256(reinterpret_cast<__m256i*>(m.data()), mitades[d]);
        s.suma[static_cast<std::size_t>(d)] += t[0] + t[1] + t[2] + t[3];
        s.mitades[static_cast<std::size_t>(d)] += m[0] + m[1] + m[2] + m[3];
    }
    SumarEscalar<D>(apuestas, cuatros, n, sorteos, s);
}

bool HayAvx2()
{
    static const bool hay = __builtin_cpu_supports("avx2");
    return hay;
}
#endif

// Up to eight draws against every bet; c1 + 2 c2 + 3 c3 + ... is the sum of
// h and c2 + c3 + 2 c4 + 2 c5 + 3 c6 the sum of h / 2, so with the winning
// pairs counted one by one they give c1 and c2 exactly.
template <int D>
void EscrutarSorteos(const uint64_t* apuestas, int64_t n, const uint64_t* sorteos, bool vectorial, Cuenta& cuenta,
                     std::array<int32_t, 4>* premios)
{
    Sumas<D> s;
#if ZEPHALIN_MULTIESCRUTINIO_AVX2
    if (vectorial && HayAvx2())
        SumarAvx2<D>(apuestas, n, sorteos, s);
    else
        SumarEscalar<D>(apuestas, 0, n, sorteos, s);
#else
    (void)vectorial;
    SumarEscalar<D>(apuestas, 0, n, sorteos, s);
#endif
    for (int d = 0; d < D; ++d) {
        const auto& alto = s.altos[static_cast<std::size_t>(d)];
        int64_t s1 = static_cast<int64_t>(s.suma[static_cast<std::size_t>(d)]);
        int64_t s2 = static_cast<int64_t>(s.mitades[static_cast<std::size_t>(d)]);
        int64_t resto = n;
        for (int h = 3; h <= 6; ++h) {
            s1 -= h * alto[static_cast<std::size_t>(h)];
            s2 -= (h >> 1) * alto[static_cast<std::size_t>(h)];
            resto -= alto[static_cast<std::size_t>(h)];
        }
        // What is left: c1 + 2 c2 = s1 and c2 = s2.
        const int64_t c2 = s2;
        const int64_t c1 = s1 - 2 * c2;
        cuenta.porAciertos[0] += resto - c1 - c2;
        cuenta.porAciertos[1] += c1;
        cuenta.porAciertos[2] += c2;
        for (int h = 3; h <= 6; ++h) cuenta.porAciertos[static_cast<std::size_t>(h)] += alto[static_cast<std::size_t>(h)];
        if (premios)
            for (int h = 3; h <= 6; ++h) premios[d][static_cast<std::size_t>(h - 3)] = static_cast<int32_t>(alto[static_cast<std::size_t>(h)]);
    }
}

} // namespace

ResultadoMultiEscrutinio EscrutarContraSorteos(const MatrizApuestas& apuestas, int64_t n, const MatrizApuestas& sorteos,
                                              int64_t m, const ControlMultiEscrutinio& control)
{
    ResultadoMultiEscrutinio r;
    n = std::clamp<int64_t>(n, 0, static_cast<int64_t>(apuestas.Filas()));
    m = std::clamp<int64_t>(m, 0, static_cast<int64_t>(sorteos.Filas()));
    if (control.porSorteo) r.PorSorteo.assign(static_cast<std::size_t>(m), {});
    if (n == 0 || m == 0) return r;
    const std::vector<uint64_t> bets = Mascaras(apuestas, n);
    const std::vector<uint64_t> draws = Mascaras(sorteos, m);

    const int64_t bloques = (m + SORTEOS_POR_BLOQUE - 1) / SORTEOS_POR_BLOQUE;
    std::atomic<int64_t> siguiente{0}, hechos{0};
    std::atomic<bool> parar{false};
    const auto tomarBloque = [&](Cuenta& cuenta) {
        const int64_t j = siguiente.fetch_add(1);
        if (j >= bloques || parar.load(std::memory_order_relaxed)) return false;
        const int64_t desde = j * SORTEOS_POR_BLOQUE, hasta = std::min(m, desde + SORTEOS_POR_BLOQUE);
        for (int64_t d = desde; d < hasta;) {
            std::array<int32_t, 4>* premios = control.porSorteo ? &r.PorSorteo[static_cast<std::size_t>(d)] : nullptr;
            const uint64_t* sorteo = draws.data() + d;
            if (hasta - d >= 8) {
                EscrutarSorteos<8>(bets.data(), n, sorteo, control.vectorial, cuenta, premios);
                d += 8;
            } else if (hasta - d >= 4) {
                EscrutarSorteos<4>(bets.data(), n, sorteo, control.vectorial, cuenta, premios);
                d += 4;
            } else {
                EscrutarSorteos<1>(bets.data(), n, sorteo, control.vectorial, cuenta, premios);
                d += 1;
            }
        }
        hechos.fetch_add(1);
        return true;
    };

    const int hilos = static_cast<int>(std::clamp<int64_t>(control.hilos, 1, bloques));
    std::vector<Cuenta> cuentas(static_cast<std::size_t>(hilos));
    std::vector<std::thread> ayudantes;
    for (int h = 1; h < hilos; ++h)
        ayudantes.emplace_back([&, h] {
            Cuenta propia; // on this thread's stack: no cache line shared
            while (tomarBloque(propia)) {
            }
            cuentas[static_cast<std::size_t>(h)] = propia;
        });

    // The calling thread works too and alone talks to the host, after each
    // block it finishes and while it waits for the others.
    int64_t avisados = 0;
    const auto ceder = [&] {
        const int64_t listos = hechos.load();
        if (listos == avisados) return;
        avisados = listos;
        if (control.anfitrion) {
            control.anfitrion->Avance(std::min(m, listos * SORTEOS_POR_BLOQUE), m);
            if (control.anfitrion->Ceder()) parar = true;
        }
    };
    while (tomarBloque(cuentas[0])) ceder();
    while (!parar && hechos.load() < bloques) {
        ceder();
        std::this_thread::yield();
    }
    for (auto& a : ayudantes) a.join();
    if (!parar && control.anfitrion) control.anfitrion->Avance(m, m);

    r.Detenido = parar.load();
    for (const Cuenta& c : cuentas)
        for (std::size_t h = 0; h < 7; ++h) r.PorAciertos[h] += c.porAciertos[h];
    return r;
}

} // namespace zephalin
