#pragma once
// The sixteen filter tests fused into one verdict per bet: which active
// filter, first in the fixed order, rejects it.
//
// Everything that does not depend on the bet is worked out once per run: a
// per-number table of increments (sum, high numbers, even numbers, and the
// counts per decade, last digit and homologous class packed in base K + 1) so a
// bet's counts are six additions; verdict tables indexed by those packed
// counts, by the pattern of consecutive numbers, by the number of neighbours;
// interval tests as plain comparisons; a sorting network for the gaps. The
// number groups and the groups between limits keep, per count of hits still
// to come, the bit set of groups that would reject (or accept) the bet, so
// adding a number is a few word operations for all 210 groups at once. Rows
// usually share their first numbers with the row before (lexicographic
// candidates), so the per-depth sums are kept and only the tail is redone.
// For six-number bets the cheap filters go one step further: once per first
// five numbers, each gives the set of last numbers that it rejects (shifted
// bit tables for the sums and the span, unions of number classes for the
// counts, bit-sliced counters for the neighbours), and a bet only tests its
// last number against those sets.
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
    bool HayTrabajo() const { return activos_ != 0; }

    // Per-thread scratch: the sums of the previous row's leading numbers.
    struct Estado {
        // Sums over the numbers so far, several counts packed in each word
        // (see Incremento). Adding a number is three additions and two ors.
        struct Acumulado {
            uint64_t cuentas = 0, claves1 = 0, claves2 = 0;
            uint64_t mascara0 = 0, mascara1 = 0;
            uint64_t vecinos = 0; // numbers that touch one of the bet's on the ticket
            uint32_t fueraDePlaza = 0; // some number so far is not allowed at its place
        };
        std::array<Acumulado, 13> acumulado{};
        std::array<std::array<int32_t, 10>, 13> valoracion{}; // per depth, per valuation group in use
        std::array<uint8_t, 12> anterior{};
        uint64_t anteriorSeis = 0; // six-number rows: the previous row's positions as one word
        std::array<uint8_t, 12> numeros{};
        bool valido = false;
        std::vector<uint64_t> rechazoGrupos, aceptaLimites;
        ContadorGruposApuestas::Estado gruposApuestas;
        // Six-number bets: per cheap filter, the last numbers (bit n) that it
        // rejects after the first five of the current bet.
        bool ultimoListo = false;
        std::array<std::array<uint64_t, 2>, 17> rechazoUltimo{};
        // The first of them that rejects each last number, as four bit
        // planes of its filter number (0 = none rejects).
        std::array<std::array<uint64_t, 2>, 4> primeroUltimo{};
        // Sets that depend only on the packed counts of the first five, kept
        // for the counts seen before (direct-mapped: key, then set).
        struct Memoria {
            std::vector<uint64_t> claves;
            std::vector<std::array<uint64_t, 2>> conjuntos;
        };
        Memoria memoria9, memoria11;
    };
    Estado NuevoEstado() const;

    // 0 when the row passes every active filter, otherwise the first filter
    // (1..16) that rejects it. `posiciones` holds the row's K positions.
    int Veredicto(const uint8_t* posiciones, Estado& estado) const;

    // Rows desde..hasta of `filas` (rows of `columnas` bytes, row b at
    // b * columnas): every row whose mark is 0 gets its verdict; a rejected
    // row is marked 1 and counted for its filter in cuenta[filtro].
    void Filtrar(const uint8_t* filas, int columnas, int32_t desde, int32_t hasta, uint8_t* eliminadas,
                 int64_t* cuenta, Estado& estado) const;

private:
    // cuentas: sum (bits 0..15), high numbers (16..23), even numbers (24..31),
    // sum of last digits (32..47), and while adding, bit 48 + p set when the
    // number at place p + 1 follows the one before; claves1: decade counts (0..20), counts of
    // the last digits 0..4 (21..41) and 5..9 (42..62); claves2: counts of the
    // homologous classes 1..5 (0..20) and 6..9 (21..41). Counts are packed in
    // base K + 1 (at most 13) and never pass K, so no field spills into the next.
    using Incremento = Estado::Acumulado;
    struct GrupoRelacionado {
        int subgrupos = 0;
        std::array<uint64_t, 6> miembros0{}, miembros1{};
        std::vector<uint16_t> condiciones; // accepted hit counts of each condition, bit h
    };

    template <int KK> int VeredictoK(const uint8_t* posiciones, Estado& estado) const;
    int VeredictoSeis(const uint8_t* posiciones, Estado& estado) const;
    void PrepararUltimo(Estado& estado) const;
    template <int KK> int PrimeroConGrupos(uint32_t rechazos, const Estado::Acumulado& a, const uint8_t* x, Estado& estado) const;
    template <int KK> void FiltrarK(const uint8_t* filas, int columnas, int32_t desde, int32_t hasta,
                                    uint8_t* eliminadas, int64_t* cuenta, Estado& estado) const;
    template <int KK> bool RechazaGrupos(int filtro, const Estado::Acumulado& a, const uint8_t* x, Estado& estado) const;
    void Extender(Estado& estado, int d, uint8_t numero) const;
    void ExtenderGrupos(Estado& estado, int d, uint8_t numero) const;

    int K_;
    std::array<int32_t, 6> potencia_{};              // powers of the base of the packed counts
    uint32_t activos_ = 0;                           // bit i = filter i runs
    std::array<uint8_t, 256> numeroDePosicion_{};
    std::array<Incremento, 256> incremento_{};

    std::array<uint8_t, 13> rechazo1_{}, rechazo6_{};
    std::vector<uint8_t> rechazo2_;                  // by packed decade counts
    std::array<int32_t, 6> distanciaMin_{}, distanciaMax_{};
    std::vector<int> paresDistancia_;               // the gap bounds that are on (0..4)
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
    std::vector<std::vector<std::pair<int32_t, int32_t>>> intervalosValoracion_; // the intervals that are on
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

    // Sets of numbers 0..127 as two words, for the masks of the last number.
    using Conjunto = std::array<uint64_t, 2>;
    Conjunto todos_{}, altos_{}, bajos_{}, pares_{}, impares_{}, plaza6_{};
    std::array<Conjunto, 6> decada_{};   // decades 1-9 .. 40-49, then none
    std::array<Conjunto, 11> digito_{};  // last digit 0..9 (up to 49), then none
    std::array<Conjunto, 9> clase_{};    // homologous classes 1..9
    Conjunto rechazoTramo_{};            // bit v: a span v is rejected (filter 3)
    std::vector<uint64_t> rechazoSuma_, rechazoTrio2Bits_; // bit s: sum s rejected
    // The same read from bit s on: the last numbers that a sum s of the
    // numbers before them leaves rejected.
    std::vector<Conjunto> ventanaSuma_, ventanaTrio2_;
    std::array<std::array<uint64_t, 8>, 13> mascaras15_{}; // per count so far, [v] all ones: v more touching is rejected
    bool ultimoCompleto_ = false;        // the group filters need the sums of all six
    // Valuations: per group in use its distinct values in ascending order and,
    // for each, the numbers (1..49) whose value is at most that one.
    std::vector<std::vector<int32_t>> valoresOrdenados_;
    std::vector<std::vector<Conjunto>> hastaValor_;
    // The same by value when a group's values span a short range: entry
    // v - menor + 1 holds the numbers whose value is at most v (entry 0 none).
    std::vector<int32_t> menorValor_;
    std::vector<std::vector<Conjunto>> hastaValorDirecto_;
    bool hayParesDistancia_ = false;
    bool unaPalabra_ = false; // every selected number is below 64
};

} // namespace zephalin
