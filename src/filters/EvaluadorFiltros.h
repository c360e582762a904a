#pragma once
// The sixteen filter tests fused into one verdict per bet: which active
// filter, first in the fixed order, rejects it.
//
// Everything that does not depend on the bet is worked out once per run: a
// per-number table of increments (sum, high numbers, even numbers, and the
// counts per decade, last digit and homologous class packed in base 13) so a
// bet's counts are six additions; verdict tables indexed by those packed
// counts, by the pattern of consecutive numbers, by the number of neighbours;
// interval tests as plain comparisons; a sorting network for the gaps. The
// number groups and the groups between limits keep, per count of hits still
// to come, the bit set of groups that would reject (or accept) the bet, so
// adding a number is a few word operations for all 210 groups at once. Rows
// usually share their first numbers with the row before (lexicographic
// candidates), so the per-depth sums are kept and only the tail is redone.
#include "core/AjustesFiltros.h"
#include "filters/ContadorGruposApuestas.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zephalin {

class EvaluadorFiltros {
public:
    // The switches are read as they are: the caller has already turned off the
    // filters that cannot run. numerosBase[1..n] are the selected numbers.
    EvaluadorFiltros(const AjustesFiltros& ajustes, int K, std::span<const uint8_t> numerosBase);

    // True when some active filter can remove a bet.
    bool HayTrabajo() const { return !activos_.empty(); }

    // Per-thread scratch: the sums of the previous row's leading numbers.
    struct Estado {
        struct Acumulado {
            int32_t suma = 0, altos = 0, pares = 0, decenas = 0, digitosA = 0, digitosB = 0, sumaDigitos = 0,
                    homologosA = 0, homologosB = 0;
            uint64_t mascara0 = 0, mascara1 = 0;
        };
        std::array<Acumulado, 13> acumulado{};
        std::array<uint8_t, 12> anterior{};
        std::array<uint8_t, 12> numeros{};
        bool valido = false;
        std::vector<uint64_t> rechazoGrupos, aceptaLimites;
    };
    Estado NuevoEstado() const;

    // 0 when the row passes every active filter, otherwise the first filter
    // (1..16) that rejects it. `posiciones` holds the row's K positions.
    int Veredicto(const uint8_t* posiciones, Estado& estado) const;

private:
    struct Incremento {
        int32_t suma = 0, altos = 0, pares = 0, decenas = 0, digitosA = 0, digitosB = 0, sumaDigitos = 0,
                homologosA = 0, homologosB = 0;
        uint64_t mascara0 = 0, mascara1 = 0;
    };
    struct GrupoRelacionado {
        int subgrupos = 0;
        std::array<uint64_t, 6> miembros0{}, miembros1{};
        std::vector<uint16_t> condiciones; // accepted hit counts of each condition, bit h
    };

    bool Rechaza(int filtro, const Estado::Acumulado& a, const uint8_t* x, const Estado& estado) const;
    void Extender(Estado& estado, int d, uint8_t numero) const;

    int K_;
    std::vector<int> activos_;
    std::array<uint8_t, 256> numeroDePosicion_{};
    std::array<Incremento, 256> incremento_{};

    std::array<uint8_t, 13> rechazo1_{}, rechazo6_{};
    std::vector<uint8_t> rechazo2_;                  // by packed decade counts
    std::array<int32_t, 6> distanciaMin_{}, distanciaMax_{};
    int32_t sumaDistanciasMin_ = 0, sumaDistanciasMax_ = 0;
    bool distanciasOrdenadas_ = false;
    std::array<uint8_t, 1 << 11> rechazo7_{};        // by pattern of consecutive numbers
    std::array<uint8_t, 12 * 255 + 1> rechazo8_{};   // by sum
    std::vector<uint16_t> firmaDigitosA_, firmaDigitosB_;
    std::array<uint8_t, 32 * 16> rechazoFiguraTerminaciones_{};
    int32_t sumaTerminacionesMin_ = 0, sumaTerminacionesMax_ = 0;
    std::array<uint8_t, 256> plazasValidas_{};       // filter 10: bit p-1 = number fits place p
    std::vector<uint8_t> aceptaHomologosA_, aceptaHomologosB_;
    ContadorGruposApuestas gruposApuestas_;
    std::vector<std::array<int32_t, 256>> valoraciones_;
    std::vector<std::array<std::pair<int32_t, int32_t>, 4>> intervalosValoracion_;
    std::array<uint8_t, 3 * 255 + 1> rechazoTrio1_{}, rechazoTrio2_{};
    std::array<uint64_t, 256> vecinos_{};
    std::array<uint8_t, 13> rechazo15_{};

    // Filters 4 and 16: groups with members, as bits; per number the groups
    // that hold it; per hit count the groups that reject (4) or accept (16).
    int palabras4_ = 0, palabras16_ = 0;
    std::vector<uint64_t> gruposDeNumero4_, gruposDeNumero16_;   // [numero * palabras + w]
    std::vector<uint64_t> rechazoBase4_, aceptaBase16_;          // [aciertos * palabras + w], 0..K
    int32_t limitesMin_ = 0, limitesMax_ = 0;

    std::vector<GrupoRelacionado> relacionados_;
};

} // namespace zephalin
