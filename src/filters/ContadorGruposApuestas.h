#pragma once
// Filter 12 (bet groups) without scanning the reference bets for each bet.
//
// A bet B "hits" reference R when |B ∩ R| lies in R's own range; the filter
// counts those hits per group. Write R's acceptance f(c) of c common numbers
// in the binomial basis, f(c) = sum_s w_s C(c, s): for c up to 3 the terms
// s = 0..3 are exact, so the count of a group is the sum, over the subsets S
// of B of at most three numbers, of a weight W(S) collected once per run from
// every reference that contains S (a subset-sum transform restricted to
// subsets of the reference bets), plus a correction for the references that
// share 4 or more numbers with B, found through B's 4-subsets. What depends
// only on B's first five numbers is kept while consecutive bets share them,
// so a bet adds the 16 subsets that hold its last number and the summed
// corrections of the ten 4-subsets that end in it (the references that share
// 4 or more with the first five take back what those sums count for them,
// and add their own correction). Every group is a
// 16-bit lane of one vector; the arithmetic wraps modulo 2^16 and the true
// count (0..12,000) is what remains. Exact, and a few dozen table reads per
// bet instead of 12,000 comparisons per group.
#include "core/AjustesFiltros.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zephalin {

class ContadorGruposApuestas {
    static constexpr int CARRILES = 16;

public:
    using Vector = std::array<uint16_t, CARRILES>;

    // A reference that shares 4 or more numbers with the first five numbers
    // of the bet: its correction without and with the sixth number.
    struct ReferenciaPrefijo {
        uint64_t mascara;
        int16_t sin, con;
        uint8_t carril;
    };
    // Per-thread scratch: what depends only on the first five numbers, kept
    // while consecutive bets share them.
    struct Estado {
        uint64_t prefijo = 0;
        Vector base{};
        std::vector<ReferenciaPrefijo> referencias;
    };

    // The groups in use of `ajustes` (non-empty file name), for bets of six
    // numbers up to 49. Reference bets beyond 12,000 are ignored.
    void Preparar(const AjustesFiltros& ajustes);

    bool HayGrupos() const { return grupos_ > 0; }

    // True when the bet (mascara: bit n for number n; x: its six numbers in
    // ascending order) has, in some group in use, fewer hits than the group's
    // minimum or more than its maximum.
    bool Rechaza(uint64_t mascara, const uint8_t* x, Estado& estado) const;

    // Hits of the bet in each group in use, in group order (aciertos[0..]).
    void Contar(uint64_t mascara, const uint8_t* x, int32_t* aciertos) const;

private:
    struct Correccion {     // a reference that may share 4+ numbers with a bet
        uint64_t mascara;   // its numbers
        int16_t valor[7];   // f(c) - (cubic part)(c), for c = 4..6
        uint8_t carril;
    };
    struct Irregular {      // a reference that repeats a number: scanned as is
        std::array<uint8_t, 6> numeros;
        uint8_t minimo, maximo, carril;
    };

    Vector Sumar(uint64_t mascara, const uint8_t* x, Estado& estado) const;
    void PrepararPrefijo(uint64_t prefijo, const uint8_t* x, Estado& estado) const;

    int grupos_ = 0;
    std::array<int32_t, CARRILES> minimo_{}, maximo_{};
    Vector w0_{};
    std::vector<Vector> w1_, w2_, w3_;        // by colex rank of 1, 2, 3 numbers
    // Corrections by 4-subset, listed under (colex rank of its three smallest
    // numbers) * 50 + its largest: the 4-subsets that end in the same three
    // numbers sit side by side, as consecutive bets ask for them.
    std::vector<int32_t> inicioCuarteto_;
    std::vector<Correccion> correcciones_;
    // Per 4-subset (same index), the sum of the corrections for four in
    // common of the references that hold it: one read per 3-subset of the
    // first five instead of a scan of their lists.
    std::vector<Vector> cuartetos_;
    std::vector<Irregular> irregulares_;
};

} // namespace zephalin
