#pragma once
// The system's one pseudo-random generator. A fixed algorithm (mt19937) and our
// own conversion of 53 bits to [0, 1), so the same seed gives the same draws on
// every machine and standard library; library distributions are not portable.
#include <cstdint>
#include <random>

namespace zephalin {

class GeneradorAleatorio {
public:
    explicit GeneradorAleatorio(uint32_t semilla = 0) { Sembrar(semilla); }

    // Reset and seed: the sequence that follows depends only on the seed.
    void Sembrar(uint32_t semilla) { motor_.seed(semilla); }

    // Next value in [0, 1).
    double Siguiente()
    {
        const uint64_t alto = motor_() >> 5; // 27 bits
        const uint64_t bajo = motor_() >> 6; // 26 bits
        return static_cast<double>((alto << 26) | bajo) * (1.0 / 9007199254740992.0);
    }

    // The whole part of (r * n + 1): a value 1..n, the way every draw of the system is taken.
    int64_t Entre1Y(int64_t n) { return static_cast<int64_t>(Siguiente() * static_cast<double>(n)) + 1; }

private:
    std::mt19937 motor_;
};

// Seed taken from the clock, for the "random" modes.
uint32_t SemillaDelReloj();

} // namespace zephalin
