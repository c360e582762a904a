#pragma once
// The draws of the system's generator (GeneradorAleatorio: mt19937 and its
// 53-bit conversion to [0, 1)), taken many at a time. The values are exactly
// those of GeneradorAleatorio::Entre1Y after the same seed; only the way they
// are computed differs: a whole block of the generator's state is renewed and
// tempered in straight loops the compiler can vectorise, instead of one word
// per call. A cycle of the T-if-M engine shuffles millions of entries, and
// the draws are most of its cost.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zephalin {

class SorteosEnBloque {
public:
    explicit SorteosEnBloque(uint32_t semilla = 0) { Sembrar(semilla); }

    // Reset and seed, as GeneradorAleatorio::Sembrar.
    void Sembrar(uint32_t semilla);

    // The next `cuantos` values of GeneradorAleatorio::Entre1Y(n), n >= 1.
    void Entre1Y(int32_t n, int32_t* destino, std::size_t cuantos);

private:
    static constexpr int N = 624;
    void Renovar();
    uint32_t Siguiente32()
    {
        if (usadas_ == N) Renovar();
        return salida_[usadas_++];
    }

    std::array<uint32_t, N> estado_{};
    std::array<uint32_t, N> salida_{};
    int usadas_ = N;
};

} // namespace zephalin
