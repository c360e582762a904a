#include "reduction/TsiMSorteos.h"

// Where the processor offers wider vectors the block loops get a version for
// them, chosen when the program loads; every version gives the same values
// (whole-number steps, and products and sums of doubles that are exact).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define ZEPHALIN_VARIANTES_CPU __attribute__((target_clones("avx2", "default")))
#else
#define ZEPHALIN_VARIANTES_CPU
#endif

namespace zephalin {
namespace {

constexpr int M_DESPLAZAMIENTO = 397;
constexpr uint32_t MATRIZ = 0x9908b0dfu;
constexpr uint32_t ALTO = 0x80000000u;
constexpr uint32_t BAJO = 0x7fffffffu;

inline uint32_t Torcer(uint32_t actual, uint32_t siguiente, uint32_t lejano)
{
    const uint32_t y = (actual & ALTO) | (siguiente & BAJO);
    return lejano ^ (y >> 1) ^ ((0u - (y & 1u)) & MATRIZ);
}

// GeneradorAleatorio's value in [0, 1) is ((a >> 5) * 2^26 + (b >> 6)) / 2^53,
// a 53-bit integer made exact in a double. Summing the two halves as doubles
// gives the same double (both terms and their sum are exact) and lets the
// conversion run on 32-bit lanes; the draw is below 2^31, so it fits one too.
inline int32_t Sorteo(uint32_t a, uint32_t b, double escala)
{
    const double r = static_cast<double>(static_cast<int32_t>(a >> 5)) * (1.0 / 134217728.0) +
                     static_cast<double>(static_cast<int32_t>(b >> 6)) * (1.0 / 9007199254740992.0);
    return static_cast<int32_t>(r * escala) + 1;
}

ZEPHALIN_VARIANTES_CPU
void RenovarBloque(uint32_t* x, uint32_t* salida)
{
    // Three stretches without a dependence shorter than a vector: the first
    // reads only words not yet renewed, the second reads words renewed at
    // least 227 places earlier, the last wraps around to word 0.
    constexpr int N = 624;
    for (int i = 0; i < N - M_DESPLAZAMIENTO; ++i) x[i] = Torcer(x[i], x[i + 1], x[i + M_DESPLAZAMIENTO]);
    for (int i = N - M_DESPLAZAMIENTO; i < N - 1; ++i) x[i] = Torcer(x[i], x[i + 1], x[i + M_DESPLAZAMIENTO - N]);
    x[N - 1] = Torcer(x[N - 1], x[0], x[M_DESPLAZAMIENTO - 1]);
    for (int i = 0; i < N; ++i) {
        uint32_t y = x[i];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        salida[i] = y;
    }
}

ZEPHALIN_VARIANTES_CPU
void ConvertirPares(const uint32_t* s, std::size_t pares, double escala, int32_t* destino)
{
    for (std::size_t p = 0; p < pares; ++p) destino[p] = Sorteo(s[2 * p], s[2 * p + 1], escala);
}

} // namespace

void SorteosEnBloque::Sembrar(uint32_t semilla)
{
    estado_[0] = semilla;
    for (int i = 1; i < N; ++i)
        estado_[i] = 1812433253u * (estado_[i - 1] ^ (estado_[i - 1] >> 30)) + static_cast<uint32_t>(i);
    usadas_ = N;
}

void SorteosEnBloque::Renovar()
{
    RenovarBloque(estado_.data(), salida_.data());
    usadas_ = 0;
}

void SorteosEnBloque::Entre1Y(int32_t n, int32_t* destino, std::size_t cuantos)
{
    const double escala = static_cast<double>(n);
    std::size_t k = 0;
    while (k < cuantos) {
        if (usadas_ + 2 > N) {
            // A pair that straddles two blocks.
            const uint32_t alto = Siguiente32();
            const uint32_t bajo = Siguiente32();
            destino[k++] = Sorteo(alto, bajo, escala);
            continue;
        }
        const std::size_t pares = static_cast<std::size_t>(N - usadas_) / 2;
        const std::size_t tanda = pares < cuantos - k ? pares : cuantos - k;
        const uint32_t* s = salida_.data() + usadas_;
        ConvertirPares(s, tanda, escala, destino + k);
        usadas_ += static_cast<int>(2 * tanda);
        k += tanda;
    }
}

} // namespace zephalin
