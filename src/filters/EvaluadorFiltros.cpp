/*
 * Finds for each bet, a row of positions mapped to numbers, the first filter in order 1..16 that
 * rejects it (0 when none), and marks and counts rejected rows over a range. The constructor turns
 * the settings into lookup tables keyed by per-bet accumulators: packed sums and counts, keys of
 * decade, digit and class counts in base K + 1, number masks, neighbour sets and per-group
 * bitsets. An Estado from NuevoEstado keeps these accumulators per depth, so consecutive rows only
 * recompute from the first position that changed. For six numbers PrepararUltimo turns every cheap
 * filter into a set of rejected last numbers once per first five, and a row then reads four bit
 * planes. The group filters 4, 5, 12 and 16 run afterwards, and only when their number is below
 * the first cheap rejection.
 */
#include "filters/EvaluadorFiltros.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <string>

namespace zephalin {

namespace {


// Length of a count string and which of the digits 3, 4, 5, 6 it holds
// (bit 0 = "3" ... bit 3 = "6"): all that decides a figure.
struct Firma {
    // The total number of decimal digits in the nonzero counts, so a count of 10 or more adds two.
    int longitud = 0;
    int marcas = 0;
};

// Zero counts are skipped and the others are written in decimal. For the counts (2, 0, 3, 1, 0),
// the strings "2", "3" and "1" give longitud 3 and only the mark for "3" (bit 0), which
// FiguraDecenasSeguidos turns into figure 6.
Firma FirmarCuentas(const int* cuentas, int n)
{
    Firma firma;
    for (int i = 0; i < n; ++i) {
        if (cuentas[i] <= 0)
            continue;
        const std::string texto = std::to_string(cuentas[i]);
        firma.longitud += static_cast<int>(texto.size());
        for (char c : texto)
            if (c >= '3' && c <= '6')
                firma.marcas |= 1 << (c - '3');
    }
    return firma;
}

// Mark bits: TRES for a "3" anywhere in the string, up to SEIS for a "6".
constexpr int TRES = 1, CUATRO = 2, CINCO = 4, SEIS = 8;

// Decade and run figures; 0 = no figure.
int FiguraDecenasSeguidos(int longitud, int marcas, bool seguidos)
{
    // The length picks the case, then the marks are tested in the order written, the first one
    // present deciding. Length 6 gives figure 11 only for runs (`seguidos`); for decades it gives
    // no figure.
    switch (longitud) {
    case 1: return (marcas & SEIS) ? 1 : 0;
    case 2: return (marcas & CINCO) ? 2 : (marcas & CUATRO) ? 3 : 5;
    case 3: return (marcas & CUATRO) ? 4 : (marcas & TRES) ? 6 : 8;
    case 4: return (marcas & TRES) ? 7 : 9;
    case 5: return 10;
    case 6: return seguidos ? 11 : 0;
    default: return 0;
    }
}

int FiguraTerminaciones(int longitud, int marcas)
{
    // This uses the same scheme for endings, but at length 2 CUATRO is tested before CINCO, and
    // lengths 1 and above 6 have no figure.
    switch (longitud) {
    case 2: return (marcas & CUATRO) ? 2 : (marcas & CINCO) ? 1 : 4;
    case 3: return (marcas & CUATRO) ? 3 : (marcas & TRES) ? 5 : 7;
    case 4: return (marcas & TRES) ? 6 : 8;
    case 5: return 9;
    case 6: return 10;
    default: return 0;
    }
}

// Calls f(cuentas) for every tuple of n counts whose total is at most maximo.
template <typename F> void RecorrerCuentas(int n, int maximo, F&& f)
{
    int cuentas[6] = {};
    // Depth first: position i takes each value that leaves a nonnegative remainder, so each tuple
    // with total at most maximo is visited exactly once. That makes C(maximo + n, n) calls, 462
    // for n = 5 and maximo 6.
    auto paso = [&](auto& self, int i, int resto) -> void {
        if (i == n) {
            f(cuentas);
            return;
        }
        for (int c = 0; c <= resto; ++c) {
            cuentas[i] = c;
            self(self, i + 1, resto - c);
        }
        cuentas[i] = 0;
    };
    paso(paso, 0, maximo);
}

int32_t Clave(const int* cuentas, int n, const std::array<int32_t, 6>& potencia)
{
    // Each count stays below the base, so distinct tuples give distinct keys, and adding two keys
    // gives the key of the summed tuple as long as no count passes K. With base 7, (1, 2, 0, 0, 1)
    // gives 1 + 14 + 2401 = 2416.
    int32_t clave = 0;
    for (int i = 0; i < n; ++i)
        clave += cuentas[i] * potencia[i];
    return clave;
}

// A set of accepted counts is set when one of its elements 0..hasta is 1.
template <std::size_t N> bool Marcado(const std::array<uint8_t, N>& conjunto, int desde, int hasta)
{
    // The scan starts at desde and stops at the array's end, so a hasta past N reads nothing out
    // of range.
    for (int i = desde; i <= hasta && i < static_cast<int>(N); ++i)
        if (conjunto[i] == 1)
            return true;
    return false;
}

// A pair of 0 and 0 means the range is off; any other pair is on, even one with minimo above
// maximo, which then accepts nothing.
bool Encendido(int32_t minimo, int32_t maximo) { return minimo != 0 || maximo != 0; }

// States of the matching of conditions to subgroups: subsets of 6 subgroups.
// SIN_SUBGRUPO[F] = the states (bit s) that do not use subgroup F.
struct TablaSin {
    uint64_t sin[6] = {};
    constexpr TablaSin()
    {
        // Bit s of sin[f] is set when subset s lacks subgroup f, so `alcanzados & sin[f]` keeps
        // the partial matchings that can still take f; the table is built at compile time.
        for (int f = 0; f < 6; ++f)
            for (int s = 0; s < 64; ++s)
                if (!((s >> f) & 1))
                    sin[f] |= uint64_t{1} << s;
    }
};
constexpr TablaSin SIN_SUBGRUPO;

// 128 bits of a bit table from bit `inicio` on.
inline std::array<uint64_t, 2> Ventana(const std::vector<uint64_t>& bits, int inicio)
{
    // w is the word and b the bit offset. The b == 0 case avoids a shift by 64, which is undefined
    // for uint64_t. Otherwise bits[w + 2] is read, so the tables passed in carry two spare words.
    // Bit n of the result is bit inicio + n of the table.
    const int w = inicio >> 6, b = inicio & 63;
    const auto palabra = [&](int i) {
        return b == 0 ? bits[w + i] : (bits[w + i] >> b) | (bits[w + i + 1] << (64 - b));
    };
    return {palabra(0), palabra(1)};
}

constexpr std::size_t HUECOS_MEMORIA = 4096;

// The slot of `clave` in a direct-mapped memory: true when it already holds it.
template <typename M> [[gnu::always_inline]] inline bool Recordar(M& memoria, uint64_t clave, std::array<uint64_t, 2>*& conjunto)
{
    // Both tables are allocated on first use with every key set to ~0. The keys stored here use at
    // most the low 42 bits, so an empty slot never matches one.
    if (memoria.claves.empty()) [[unlikely]] {
        memoria.claves.assign(HUECOS_MEMORIA, ~uint64_t{0});
        memoria.conjuntos.assign(HUECOS_MEMORIA, {});
    }
    // Multiplicative hashing: the top 12 bits of the product pick one of the 4096 slots. A
    // different key already there is overwritten and false is returned, so the caller recomputes
    // into the slot; no chaining is done.
    const std::size_t i = static_cast<std::size_t>((clave * 0x9E3779B97F4A7C15ull) >> 52) & (HUECOS_MEMORIA - 1);
    conjunto = &memoria.conjuntos[i];
    if (memoria.claves[i] == clave)
        return true;
    memoria.claves[i] = clave;
    return false;
}

// Bits set, without relying on a popcount instruction being there.
inline int Unos(uint64_t v)
{
    // Bits are counted in pairs, then nibbles, then bytes, and the multiply gathers the eight byte
    // counts into the top byte.
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

inline void Ordenar2(int32_t& a, int32_t& b)
{
    // This is the compare-exchange of the sorting network below: afterwards a holds the smaller
    // value and b the larger.
    const int32_t menor = std::min(a, b);
    b = std::max(a, b);
    a = menor;
}

} // namespace

// Every table is built once here, so the per-bet work is key arithmetic and lookups. Most filters
// set their bit in activos_ only when their switch is on and something is ticked; filters 9 and 16
// need only the switch.
EvaluadorFiltros::EvaluadorFiltros(const AjustesFiltros& aj, int K, std::span<const uint8_t> numerosBase) : K_(K)
{
    // Position p of a row stands for numerosBase[p]; position 0 is never filled here.
    for (std::size_t p = 1; p < numerosBase.size() && p < 256; ++p)
        numeroDePosicion_[p] = numerosBase[p];

    // Counts are packed in base K + 1 (a count never passes K), so the
    // tables indexed by them stay small.
    const int32_t base = std::clamp(K + 1, 2, 13);
    // potencia_[i] is base^i; with K = 6 that is 1, 7, 49, 343, 2401 and 16807. Five counts in
    // base 13 still fit a 21-bit field, since 13^5 = 371,293.
    for (int i = 0; i < 6; ++i)
        potencia_[i] = i == 0 ? 1 : potencia_[i - 1] * base;
    const auto& POTENCIA = potencia_;
    for (uint64_t n = 1; n < 256; ++n) {
        Incremento& inc = incremento_[n];
        // The fields of inc.cuentas are summed bet by bet: bits 0..15 hold the sum of numbers,
        // 16..23 the count above 24, and 24..31 the even count. Bits 32..47 hold the sum of last
        // digits (numbers up to 49 only), and the run pattern that Extender adds starts at bit 48.
        inc.cuentas = n | uint64_t{n > 24} << 16 | uint64_t{n % 2 == 0} << 24;
        if (n <= 49) {
            const uint64_t d = n % 10;
            const uint64_t clase = (n - 1) % 9; // 0..8
            inc.cuentas |= d << 32;
            // claves1 holds three 21-bit keys. The first counts decades: below 10 is decade 0,
            // 10..19 is 1, up to 40..49 as 4. The key at bit 21 counts last digits 0..4, and the
            // one at bit 42 counts digits 5..9. With base 7, 27 adds 49 to the decade key and 49
            // << 42 for its digit 7.
            inc.claves1 = uint64_t(POTENCIA[n < 10 ? 0 : n / 10]) | uint64_t(POTENCIA[d % 5]) << (d <= 4 ? 21 : 42);
            // The class is (n - 1) % 9: classes 0..4 form a five-count key at bit 0 and classes
            // 5..8 a four-count key at bit 21. For example, 1, 10 and 19 all fall in class 0.
            inc.claves2 = uint64_t(POTENCIA[clase % 5]) << (clase <= 4 ? 0 : 21);
        }
        // Numbers of 128 or more set neither mask.
        if (n < 64)
            inc.mascara0 = uint64_t{1} << n;
        else if (n < 128)
            inc.mascara1 = uint64_t{1} << (n - 64);
    }

    const auto activo = [&](int i) { return aj.FiltroActivo[i] == 1; };
    const bool seisDe49 = K == 6;

    // 1 high and low
    {
        const bool altos = Marcado(aj.AciertosAltos, 0, K), bajos = Marcado(aj.AciertosBajos, 0, K);
        // Index a is the high count and the low count is K - a, so with K = 6 and a = 2 the entry
        // checks AciertosAltos[2] and AciertosBajos[4]. A side with no count ticked checks
        // nothing.
        for (int a = 0; a <= K; ++a)
            rechazo1_[a] = (altos && aj.AciertosAltos[a] == 0) || (bajos && aj.AciertosBajos[K - a] == 0);
        if (activo(1) && (altos || bajos))
            activos_ |= 1u << 1;
    }
    // 2 decades
    {
        const std::array<const Tabla<uint8_t, 13>*, 5> decenas = {&aj.Decena0109, &aj.Decena1019, &aj.Decena2029,
                                                                  &aj.Decena3039, &aj.Decena4049};
        bool marcada[5];
        bool alguna = false;
        // A decade with no count ticked is not checked below.
        for (int d = 0; d < 5; ++d)
            alguna |= marcada[d] = Marcado(*decenas[d], 0, K);
        bool figuras = false;
        for (int f = 1; f <= 10; ++f)
            figuras |= aj.FigurasDecenas[f] == 1;
        if (activo(2) && (alguna || figuras)) {
            activos_ |= 1u << 2;
            // There is one entry per key below base^5; only the keys of tuples totalling at most K
            // are written, and the rest stay 0.
            rechazo2_.assign(POTENCIA[5], 0);
            RecorrerCuentas(5, K, [&](const int* c) {
                bool rechazo = false;
                if (figuras) {
                    const Firma firma = FirmarCuentas(c, 5);
                    // A figure the player left unticked rejects; a tuple with no figure is judged
                    // only by its decades.
                    const int figura = FiguraDecenasSeguidos(firma.longitud, firma.marcas, false);
                    rechazo = figura != 0 && aj.FigurasDecenas[figura] == 0;
                }
                for (int d = 0; d < 5 && !rechazo; ++d)
                    rechazo = marcada[d] && (*decenas[d])[c[d]] == 0;
                rechazo2_[Clave(c, 5, POTENCIA)] = rechazo;
            });
        }
    }
    // 3 distances
    {
        // Entries 0..4 bound the gaps between consecutive numbers, and entry 5 bounds the span
        // from first to sixth.
        const int16_t minimos[6] = {aj.Distancia12Minima, aj.Distancia23Minima, aj.Distancia34Minima,
                                    aj.Distancia45Minima, aj.Distancia56Minima, aj.Distancia16Minima};
        const int16_t maximos[6] = {aj.Distancia12Maxima, aj.Distancia23Maxima, aj.Distancia34Maxima,
                                    aj.Distancia45Maxima, aj.Distancia56Maxima, aj.Distancia16Maxima};
        for (int j = 0; j < 6; ++j) {
            const bool on = Encendido(minimos[j], maximos[j]);
            // An off pair gets the full int range, so the comparisons later need no on/off test.
            distanciaMin_[j] = on ? minimos[j] : INT_MIN;
            distanciaMax_[j] = on ? maximos[j] : INT_MAX;
            // Only gaps 0..4 are listed for per-bet checks. The span bound joins the
            // summed-distance bounds in rechazoTramo_, since for sorted numbers the sum of the
            // gaps equals the span.
            if (on && j < 5)
                paresDistancia_.push_back(j);
        }
        sumaDistanciasMin_ = aj.SumaDistanciasMinima;
        sumaDistanciasMax_ = aj.SumaDistanciasMaxima;
        distanciasOrdenadas_ = aj.DistanciasOrdenadas == 1;
        // The filter is active on the switch with six numbers even when every bound is off; the
        // span set and the gap list decide what it checks.
        if (activo(3) && seisDe49)
            activos_ |= 1u << 3;
    }
    // 4 number groups
    {
        std::vector<int> enUso;
        // Group g is in use when any number 1..90 is ticked. Groups in use get consecutive bit
        // positions b, 64 per word.
        for (int g = 1; g <= 210; ++g)
            for (int n = 1; n <= 90; ++n)
                if (aj.GruposNumeros[g][n] == 1) {
                    enUso.push_back(g);
                    break;
                }
        if (activo(4) && !enUso.empty()) {
            activos_ |= 1u << 4;
            palabras4_ = static_cast<int>((enUso.size() + 63) / 64);
            gruposDeNumero4_.assign(256 * palabras4_, 0);
            // Level h of rechazoBase4_ holds the groups whose count h is not ticked with 1, which
            // reject a bet with h hits. This is depth 0 of the level tables in Estado.
            rechazoBase4_.assign((K + 1) * palabras4_, 0);
            for (std::size_t b = 0; b < enUso.size(); ++b) {
                const int g = enUso[b];
                const uint64_t bit = uint64_t{1} << (b % 64);
                const std::size_t w = b / 64;
                for (int n = 1; n <= 90; ++n)
                    if (aj.GruposNumeros[g][n] == 1)
                        gruposDeNumero4_[n * palabras4_ + w] |= bit;
                for (int h = 0; h <= K; ++h)
                    if (aj.GruposAciertos[g][h] != 1)
                        rechazoBase4_[h * palabras4_ + w] |= bit;
            }
        }
    }
    // 5 related groups
    if (activo(5)) {
        // Group g's subgroup rows are SubgruposNumeros[(g - 1) * 6 + s] for s = 1..6; a group with
        // no nonempty row is dropped.
        for (int g = 1; g <= 60; ++g) {
            GrupoRelacionado grupo;
            for (int s = 1; s <= 6; ++s) {
                const auto& fila = aj.SubgruposNumeros[(g - 1) * 6 + s];
                if (std::any_of(fila.begin() + 1, fila.end(), [](uint8_t v) { return v != 0; }))
                    ++grupo.subgrupos;
            }
            if (grupo.subgrupos == 0)
                continue;
            // The members of the first `subgrupos` rows become two 64-bit masks, with numbers
            // 64..127 shifted down by 64.
            for (int f = 0; f < grupo.subgrupos; ++f) {
                const auto& fila = aj.SubgruposNumeros[(g - 1) * 6 + f + 1];
                for (int n = 1; n <= 90; ++n)
                    if (fila[n] == 1)
                        (n < 64 ? grupo.miembros0[f] : grupo.miembros1[f]) |= uint64_t{1} << (n % 64);
            }
            for (int s = 1; s <= 6; ++s) {
                const auto& fila = aj.SubgruposAciertos[(g - 1) * 6 + s];
                bool condicion = false;
                // Each row with any nonzero count is a condition. `acepta` gets bit h for each
                // count h ticked with 1, so a row holding only other nonzero values accepts
                // nothing.
                uint16_t acepta = 0;
                for (int h = 0; h <= K; ++h) {
                    condicion |= fila[h] != 0;
                    if (fila[h] == 1)
                        acepta |= uint16_t(1u << h);
                }
                if (condicion)
                    grupo.condiciones.push_back(acepta);
            }
            relacionados_.push_back(grupo);
        }
        if (!relacionados_.empty())
            activos_ |= 1u << 5;
    }
    // 6 even and odd
    {
        const bool marcado = Marcado(aj.ParesActivos, 0, K);
        // Unlike filter 1, every count not ticked rejects here; the bet is judged by its even
        // count e.
        for (int e = 0; e <= K; ++e)
            rechazo6_[e] = aj.ParesActivos[e] == 0;
        if (activo(6) && marcado)
            activos_ |= 1u << 6;
    }
    // 7 runs
    {
        const bool numeros = Marcado(aj.NumerosSeguidos, 0, K);
        bool figuras = false;
        for (int f = 1; f <= 11; ++f)
            figuras |= aj.FigurasSeguidos[f] == 1;
        if (activo(7) && (numeros || figuras)) {
            activos_ |= 1u << 7;
            // There is one pattern per set of K - 1 adjacency bits, where bit p is set when
            // numbers p and p + 1 are consecutive. With K = 6, pattern 0b00011 gives runs 3, 1, 1,
            // 1: the string "3111" has length 4 and the mark for "3", so it is figure 7, and the
            // longest run is 3.
            for (int patron = 0; patron < (1 << (K - 1)); ++patron) {
                int rachas[12] = {};
                int cuantas = 0, larga = 0;
                rachas[0] = 1;
                for (int p = 0; p < K - 1; ++p) {
                    if ((patron >> p) & 1)
                        ++rachas[cuantas];
                    else
                        rachas[++cuantas] = 1;
                }
                ++cuantas;
                for (int r = 0; r < cuantas; ++r)
                    larga = std::max(larga, rachas[r]);
                bool rechazo = false;
                bool decidido = false;
                if (figuras) {
                    const Firma firma = FirmarCuentas(rachas, cuantas);
                    const int figura = FiguraDecenasSeguidos(firma.longitud, firma.marcas, true);
                    // An unticked figure decides on its own; otherwise the longest run's count
                    // must be ticked.
                    if (figura != 0 && aj.FigurasSeguidos[figura] == 0)
                        rechazo = decidido = true;
                }
                if (!decidido && numeros)
                    rechazo = aj.NumerosSeguidos[larga] != 1;
                rechazo7_[patron] = rechazo;
            }
        }
    }
    // 8 sums
    {
        bool alguno = false;
        for (int i = 1; i <= 10; ++i)
            alguno |= Encendido(aj.SumaMinima[i], aj.SumaMaxima[i]);
        // rechazo8_[s] is true when s lies in no enabled interval. The table is filled even when
        // no interval is on, and the filter bit then stays off.
        for (int s = 0; s < static_cast<int>(rechazo8_.size()); ++s) {
            bool dentro = false;
            for (int i = 1; i <= 10; ++i)
                dentro |= Encendido(aj.SumaMinima[i], aj.SumaMaxima[i]) && aj.SumaMinima[i] <= s && s <= aj.SumaMaxima[i];
            rechazo8_[s] = !dentro;
        }
        if (activo(8) && alguno)
            activos_ |= 1u << 8;
    }
    // 9 endings: each half of the digits gives ok (bit 0), string length
    // (bits 1..5) and digit marks (bits 6..9); the figure needs both halves.
    {
        bool marcado[10];
        for (int d = 0; d < 10; ++d)
            marcado[d] = Marcado(aj.TerminadosEn[d], 0, K);
        bool figuras = false;
        for (int f = 1; f <= 10; ++f)
            figuras |= aj.FigurasTerminaciones[f] == 1;
        // The filter is active on the switch alone. With nothing ticked every tuple is "bien" and
        // no figure rejects, so only the ending-sum bounds remain.
        if (activo(9)) {
            activos_ |= 1u << 9;
            for (int mitad = 0; mitad < 2; ++mitad) {
                auto& firmas = mitad == 0 ? firmaDigitosA_ : firmaDigitosB_;
                firmas.assign(POTENCIA[5], 0);
                RecorrerCuentas(5, K, [&](const int* c) {
                    bool bien = true;
                    for (int i = 0; i < 5; ++i) {
                        const int d = mitad * 5 + i;
                        if (marcado[d] && aj.TerminadosEn[d][c[i]] == 0)
                            bien = false;
                    }
                    const Firma firma = FirmarCuentas(c, 5);
                    // Each half's entry packs three things: bit 0 says the half's endings are
                    // accepted, bits 1..5 give its string length, and bits 6..9 its digit marks.
                    // The two halves are later combined by AND, sum and OR.
                    firmas[Clave(c, 5, POTENCIA)] = static_cast<uint16_t>((bien ? 1 : 0) | (firma.longitud << 1) | (firma.marcas << 6));
                });
            }
            for (int longitud = 0; longitud < 32; ++longitud)
                for (int marcas = 0; marcas < 16; ++marcas) {
                    const int figura = FiguraTerminaciones(longitud, marcas);
                    // The index is longitud * 16 + marcas over all 32 lengths, so any combined
                    // length up to 31 stays inside the table.
                    rechazoFiguraTerminaciones_[longitud * 16 + marcas] =
                        figuras && figura != 0 && aj.FigurasTerminaciones[figura] == 0;
                }
            // The reset range 2..53 holds every ending sum of six numbers up
            // to 49, so it excludes nothing there; elsewhere (other K, numbers
            // above 49) it would remove bets the player never excluded, so it
            // stands for "no limit".
            const bool sinLimite = SumaTerminacionesSinLimite(aj);
            sumaTerminacionesMin_ = sinLimite ? 0 : aj.SumaTerminacionesMinima;
            sumaTerminacionesMax_ = sinLimite ? 255 : aj.SumaTerminacionesMaxima;
        }
    }
    // 10 positions
    if (seisDe49) {
        bool alguna = false;
        for (int p = 1; p <= 6; ++p) {
            // A position with no number ticked accepts every number. Bit p - 1 of
            // plazasValidas_[n] says n may stand at position p, so numbers above 49 are valid only
            // at unrestricted positions.
            bool probada = false;
            for (int n = 1; n <= 49; ++n)
                probada |= aj.PosicionesNumeros[p][n] == 1;
            alguna |= probada;
            for (int n = 0; n < 256; ++n)
                if (!probada || (n >= 1 && n <= 49 && aj.PosicionesNumeros[p][n] == 1))
                    plazasValidas_[n] |= uint8_t(1u << (p - 1));
        }
        if (activo(10) && alguna)
            activos_ |= 1u << 10;
    }
    // 11 homologous numbers
    if (seisDe49 && activo(11) && Marcado(aj.HomologosAcertados, 0, K)) {
        activos_ |= 1u << 11;
        aceptaHomologosA_.assign(POTENCIA[5], 0);
        aceptaHomologosB_.assign(POTENCIA[4], 0);
        RecorrerCuentas(5, K, [&](const int* c) {
            bool acepta = false;
            // A tuple is accepted when some class count in it is ticked. The two halves are
            // tabulated apart, and a bet is rejected only when neither half accepts.
            for (int j = 0; j < 5; ++j)
                acepta |= aj.HomologosAcertados[c[j]] == 1;
            aceptaHomologosA_[Clave(c, 5, POTENCIA)] = acepta;
        });
        RecorrerCuentas(4, K, [&](const int* c) {
            bool acepta = false;
            for (int j = 0; j < 4; ++j)
                acepta |= aj.HomologosAcertados[c[j]] == 1;
            aceptaHomologosB_[Clave(c, 4, POTENCIA)] = acepta;
        });
    }
    // 12 bet groups
    if (seisDe49 && activo(12)) {
        gruposApuestas_.Preparar(aj);
        if (gruposApuestas_.HayGrupos())
            activos_ |= 1u << 12;
    }
    // 13 valuations
    if (seisDe49 && activo(13)) {
        for (int g = 1; g <= 10; ++g) {
            // A group with no enabled interval is skipped and takes no part.
            std::vector<std::pair<int32_t, int32_t>> intervalos;
            for (int j = 1; j <= 4; ++j)
                if (Encendido(aj.ValoracionMinima[g][j], aj.ValoracionMaxima[g][j]))
                    intervalos.push_back({aj.ValoracionMinima[g][j], aj.ValoracionMaxima[g][j]});
            if (intervalos.empty())
                continue;
            // Values are indexed by number and are zero above 49, so a summed valuation reads the
            // table without a bound check.
            std::array<int32_t, 256> valores{};
            for (int n = 1; n <= 49; ++n)
                valores[n] = aj.Valoraciones[g][n];
            valoraciones_.push_back(valores);
            intervalosValoracion_.push_back(intervalos);
        }
        if (!valoraciones_.empty())
            activos_ |= 1u << 13;
    }
    // 14 sums by trios
    if (seisDe49) {
        bool lado[2] = {false, false};
        for (int l = 0; l < 2; ++l) {
            const auto& minimos = l == 0 ? aj.SumaTrio1Minima : aj.SumaTrio2Minima;
            const auto& maximos = l == 0 ? aj.SumaTrio1Maxima : aj.SumaTrio2Maxima;
            auto& rechazo = l == 0 ? rechazoTrio1_ : rechazoTrio2_;
            for (int i = 1; i <= 5; ++i)
                lado[l] |= Encendido(minimos[i], maximos[i]);
            // rechazo[s] is set only when this side has an enabled interval and s lies in none of
            // them.
            for (int s = 0; s < static_cast<int>(rechazo.size()); ++s) {
                bool dentro = false;
                for (int i = 1; i <= 5; ++i)
                    dentro |= Encendido(minimos[i], maximos[i]) && minimos[i] <= s && s <= maximos[i];
                rechazo[s] = lado[l] && !dentro;
            }
        }
        if (activo(14) && (lado[0] || lado[1]))
            activos_ |= 1u << 14;
    }
    // 15 neighbours on the ticket: five columns by tens digit, ten rows by last digit.
    if (seisDe49 && activo(15) && Marcado(aj.ColindantesAcertados, 0, K)) {
        activos_ |= 1u << 15;
        // Two numbers touch when their tens digits and their last digits each differ by at most
        // one, diagonals included; 11 touches 1, 2, 20 and 22 among others.
        for (int a = 1; a <= 49; ++a)
            for (int b = 1; b <= 49; ++b)
                if (a != b && std::abs(a / 10 - b / 10) <= 1 && std::abs(a % 10 - b % 10) <= 1)
                    vecinos_[a] |= uint64_t{1} << b;
        // The index c is the count of numbers in the bet that touch another number of it.
        for (int c = 0; c <= 6; ++c)
            rechazo15_[c] = aj.ColindantesAcertados[c] == 0;
    }
    // 16 groups between limits. A group can be hit more than 6 times only with
    // K above 6; no such count can be accepted.
    if (activo(16)) {
        activos_ |= 1u << 16;
        std::vector<int> enUso;
        for (int g = 1; g <= 210; ++g)
            for (int n = 1; n <= 90; ++n)
                if (aj.LimitesNumeros[g][n] == 1) {
                    enUso.push_back(g);
                    break;
                }
        // The tables always have at least one word, so they exist even with no group in use; every
        // bet then counts 0 accepting groups.
        palabras16_ = std::max<int>(1, static_cast<int>((enUso.size() + 63) / 64));
        gruposDeNumero16_.assign(256 * palabras16_, 0);
        aceptaBase16_.assign((K + 1) * palabras16_, 0);
        for (std::size_t b = 0; b < enUso.size(); ++b) {
            const int g = enUso[b];
            const uint64_t bit = uint64_t{1} << (b % 64);
            const std::size_t w = b / 64;
            for (int n = 1; n <= 90; ++n)
                if (aj.LimitesNumeros[g][n] == 1)
                    gruposDeNumero16_[n * palabras16_ + w] |= bit;
            for (int h = 0; h <= K && h <= 6; ++h)
                if (aj.LimitesAciertos[g][h] == 1)
                    aceptaBase16_[h * palabras16_ + w] |= bit;
        }
        // A bet is rejected when the number of groups that accept it lies outside these bounds.
        limitesMin_ = aj.AciertosMinimoLimites;
        limitesMax_ = aj.AciertosMaximoLimites;
    }

    // Number sets and bit tables for the masks of the last number.
    const auto poner = [](Conjunto& c, int n) { c[n >> 6] |= uint64_t{1} << (n & 63); };
    // These are sets over numbers 1..127. High/low and even/odd cover every number; numbers above
    // 49 go to decade slot 5 and digit slot 10, as they add nothing to those keys. Classes and
    // place 6 cover 1..49 only.
    for (int n = 1; n <= 127; ++n) {
        poner(todos_, n);
        poner(n > 24 ? altos_ : bajos_, n);
        poner(n % 2 == 0 ? pares_ : impares_, n);
        poner(decada_[n <= 49 ? (n < 10 ? 0 : n / 10) : 5], n);
        poner(digito_[n <= 49 ? n % 10 : 10], n);
        if (n <= 49) {
            poner(clase_[(n - 1) % 9], n);
            if ((plazasValidas_[n] >> 5) & 1)
                poner(plaza6_, n);
        }
    }
    // Bit v is set for a span v (sixth minus first) outside the 1-6 distance bounds or the
    // summed-distance bounds; only spans below 128 have a bit.
    for (int v = 0; v < 128; ++v)
        if (v < distanciaMin_[5] || v > distanciaMax_[5] || v < sumaDistanciasMin_ || v > sumaDistanciasMax_)
            poner(rechazoTramo_, v);
    // The table is padded by 128 bits plus two words, so Ventana may read past the last start.
    rechazoSuma_.assign((rechazo8_.size() + 128) / 64 + 2, 0);
    for (std::size_t v = 0; v < rechazo8_.size(); ++v)
        if (rechazo8_[v])
            rechazoSuma_[v >> 6] |= uint64_t{1} << (v & 63);
    rechazoTrio2Bits_.assign((rechazoTrio2_.size() + 128) / 64 + 2, 0);
    for (std::size_t v = 0; v < rechazoTrio2_.size(); ++v)
        if (rechazoTrio2_[v])
            rechazoTrio2Bits_[v >> 6] |= uint64_t{1} << (v & 63);
    // In ventanaSuma_[v], bit n is rechazo8_[v + n]: the verdict for a bet whose first five sum to
    // v and whose last number is n.
    if (activos_ & (1u << 8))
        for (std::size_t v = 0; v < rechazo8_.size(); ++v)
            ventanaSuma_.push_back(Ventana(rechazoSuma_, static_cast<int>(v)));
    if (activos_ & (1u << 14))
        for (std::size_t v = 0; v < rechazoTrio2_.size(); ++v)
            ventanaTrio2_.push_back(Ventana(rechazoTrio2Bits_, static_cast<int>(v)));
    // mascaras15_[base][v] is all ones when base touching numbers among the first five, plus v
    // more from the last number, give a rejected count. It serves as whole words in the truth
    // table of PrepararUltimo.
    for (int base = 0; base <= 12; ++base)
        for (int v = 0; v <= 6 && base + v <= 12; ++v)
            if (rechazo15_[base + v])
                mascaras15_[base][v] = ~uint64_t{0};
    // This is true when any group filter (4, 5, 12 or 16) is on; otherwise FiltrarK takes its
    // branch-free path.
    ultimoCompleto_ = (activos_ & ((1u << 4) | (1u << 5) | (1u << 12) | (1u << 16))) != 0;
    for (const auto& valores : valoraciones_) {
        // distintos holds the sorted distinct values of numbers 1..49, and hasta[i] the numbers
        // whose value is at most distintos[i].
        std::vector<int32_t> distintos(valores.begin() + 1, valores.begin() + 50);
        std::sort(distintos.begin(), distintos.end());
        distintos.erase(std::unique(distintos.begin(), distintos.end()), distintos.end());
        std::vector<Conjunto> hasta(distintos.size());
        for (std::size_t i = 0; i < distintos.size(); ++i)
            for (int n = 1; n <= 49; ++n)
                if (valores[n] <= distintos[i])
                    poner(hasta[i], n);
        std::vector<Conjunto> directo;
        const int32_t menor = distintos.front(), mayor = distintos.back();
        // When the values span at most 4096, a direct table is built: directo[t - menor + 1] is
        // the set with value at most t, and directo[0] is empty. Each step of v moves i at most
        // once, since distinct integer values differ by at least one. With values {2, 5},
        // directo[1..3] hold the numbers of value 2 and directo[4] the numbers of values up to 5.
        if (mayor - menor <= 4096) {
            directo.assign(mayor - menor + 2, Conjunto{});
            for (std::size_t i = 0, v = 0; v + 1 < directo.size(); ++v) {
                if (i + 1 < distintos.size() && distintos[i + 1] <= menor + static_cast<int32_t>(v))
                    ++i;
                directo[v + 1] = hasta[i];
            }
        }
        menorValor_.push_back(menor);
        hastaValorDirecto_.push_back(std::move(directo));
        valoresOrdenados_.push_back(std::move(distintos));
        hastaValor_.push_back(std::move(hasta));
    }
    hayParesDistancia_ = !paresDistancia_.empty();
    // When every position maps below 64, all number sets fit in their first word and the one-word
    // paths are taken.
    unaPalabra_ = *std::max_element(numeroDePosicion_.begin(), numeroDePosicion_.end()) < 64;
}

EvaluadorFiltros::Estado EvaluadorFiltros::NuevoEstado() const
{
    Estado estado;
    // The level tables hold K + 1 depths of K + 1 levels each; only depth 0 is filled here, and
    // ExtenderGrupos fills the rest.
    const int niveles = (K_ + 1) * (K_ + 1);
    if (palabras4_ > 0) {
        estado.rechazoGrupos.assign(niveles * palabras4_, 0);
        std::copy(rechazoBase4_.begin(), rechazoBase4_.end(), estado.rechazoGrupos.begin());
    }
    if (palabras16_ > 0) {
        estado.aceptaLimites.assign(niveles * palabras16_, 0);
        std::copy(aceptaBase16_.begin(), aceptaBase16_.end(), estado.aceptaLimites.begin());
    }
    return estado;
}

// Depth d -> d + 1 with `numero`. For the group sets, level i of depth d is
// "the groups that would reject (accept) the bet if i more of their numbers
// came": a group holding the new number moves down one level.
[[gnu::always_inline]] inline void EvaluadorFiltros::Extender(Estado& estado, int d, uint8_t numero) const
{
    const Incremento& inc = incremento_[numero];
    const Estado::Acumulado& a = estado.acumulado[d];
    Estado::Acumulado& b = estado.acumulado[d + 1];
    // The run bit for depth d sits at 47 + d, which is pattern bit d - 1 counted from bit 48; it
    // is set when this number is one more than the previous one.
    const uint64_t sigue = (d > 0 && numero == estado.numeros[d - 1] + 1) ? uint64_t{1} << (47 + d) : 0;
    b.cuentas = a.cuentas + inc.cuentas + sigue;
    b.claves1 = a.claves1 + inc.claves1;
    b.claves2 = a.claves2 + inc.claves2;
    b.mascara0 = a.mascara0 | inc.mascara0;
    b.mascara1 = a.mascara1 | inc.mascara1;
    b.vecinos = a.vecinos | vecinos_[numero];
    // fueraDePlaza becomes 1 as soon as a number is not valid at its own position d + 1, and stays
    // 1.
    b.fueraDePlaza = a.fueraDePlaza | (~(plazasValidas_[numero] >> d) & 1u);
    estado.numeros[d] = numero;
    for (std::size_t g = 0; g < valoraciones_.size(); ++g)
        estado.valoracion[d + 1][g] = estado.valoracion[d][g] + valoraciones_[g][numero];
    if (palabras4_ + palabras16_ > 0)
        ExtenderGrupos(estado, d, numero);
}

void EvaluadorFiltros::ExtenderGrupos(Estado& estado, int d, uint8_t numero) const
{
    const auto bajar = [&](std::vector<uint64_t>& niveles, const std::vector<uint64_t>& deNumero, int palabras) {
        const uint64_t* m = &deNumero[numero * palabras];
        const uint64_t* desde = &niveles[d * (K_ + 1) * palabras];
        uint64_t* hacia = &niveles[(d + 1) * (K_ + 1) * palabras];
        // Depth d + 1 needs only levels 0..K - d - 1, since that many numbers remain. For each
        // group, new level i takes old level i if the group lacks the number, or old level i + 1
        // if it holds it. A group that rejects 2 hits starts at level 2 and reaches level 0, the
        // verdict level at depth K, after two of its numbers.
        for (int i = 0; i < K_ - d; ++i)
            for (int w = 0; w < palabras; ++w)
                hacia[i * palabras + w] = (desde[i * palabras + w] & ~m[w]) | (desde[(i + 1) * palabras + w] & m[w]);
    };
    if (palabras4_ > 0)
        bajar(estado.rechazoGrupos, gruposDeNumero4_, palabras4_);
    if (palabras16_ > 0)
        bajar(estado.aceptaLimites, gruposDeNumero16_, palabras16_);
}

int EvaluadorFiltros::Veredicto(const uint8_t* posiciones, Estado& estado) const
{
    // Only K = 6 has its own instantiation; any other K goes through the generic path with K read
    // at run time.
    return K_ == 6 ? VeredictoK<6>(posiciones, estado) : VeredictoK<0>(posiciones, estado);
}

namespace {
// CAMPO21 masks one 21-bit key field of claves1 or claves2.
constexpr uint64_t CAMPO21 = (uint64_t{1} << 21) - 1;
}

// KK = 6 goes to the six-number path below; KK = 0 reads K at run time (the
// filters that need six numbers up to 49 never run then). The cheap
// filters are all worked out without branches into one mask of rejections;
// the group filters, dearer, are only tried when no cheaper filter before
// them in the fixed order has rejected the bet already. The answer is the
// first filter in that order that rejects.
template <int KK> [[gnu::always_inline]] inline int EvaluadorFiltros::VeredictoK(const uint8_t* posiciones, Estado& estado) const
{
    if constexpr (KK == 6)
        return VeredictoSeis(posiciones, estado);
    const int K = KK != 0 ? KK : K_;
    // comun is the number of leading positions equal to the previous row's. The accumulators up to
    // depth comun are still valid, so only the depths after them are extended.
    int comun = 0;
    if (estado.valido) {
        if constexpr (KK == 6 && std::endian::native == std::endian::little) {
            uint64_t ahora = 0, antes = 0;
            std::memcpy(&ahora, posiciones, 6);
            std::memcpy(&antes, estado.anterior.data(), 6);
            const uint64_t distinto = ahora ^ antes;
            comun = distinto != 0 ? std::countr_zero(distinto) / 8 : 6;
        } else {
            while (comun < K && posiciones[comun] == estado.anterior[comun])
                ++comun;
        }
    }
    for (int d = comun; d < K; ++d) {
        estado.anterior[d] = posiciones[d];
        Extender(estado, d, numeroDePosicion_[posiciones[d]]);
    }
    estado.valido = true;
    const Estado::Acumulado& a = estado.acumulado[K];
    const uint8_t* x = estado.numeros.data();
    const uint32_t activos = activos_;

    uint32_t rechazos = 0;
    // Each table read is 0 or 1 and is shifted to its filter's own bit, so the lowest set bit of
    // rechazos is the first rejecting filter.
    if (activos & (1u << 1))
        rechazos |= uint32_t{rechazo1_[(a.cuentas >> 16) & 0xFF]} << 1;
    if (activos & (1u << 2))
        rechazos |= uint32_t{rechazo2_[a.claves1 & CAMPO21]} << 2;
    if (activos & (1u << 6))
        rechazos |= uint32_t{rechazo6_[(a.cuentas >> 24) & 0xFF]} << 6;
    if (activos & (1u << 7)) {
        rechazos |= uint32_t{rechazo7_[(a.cuentas >> 48) & 0x7FF]} << 7;
    }
    if (activos & (1u << 8))
        rechazos |= uint32_t{rechazo8_[a.cuentas & 0xFFFF]} << 8;
    if (activos & (1u << 9)) {
        // The halves are combined: the endings must be accepted in both, the figure comes from the
        // summed length and the joined marks, and the digit sum from bits 32..47.
        const uint16_t fa = firmaDigitosA_[(a.claves1 >> 21) & CAMPO21], fb = firmaDigitosB_[(a.claves1 >> 42) & CAMPO21];
        const int sumaDigitos = static_cast<int>((a.cuentas >> 32) & 0xFFFF);
        const int longitud = ((fa >> 1) & 31) + ((fb >> 1) & 31);
        const int marcas = ((fa | fb) >> 6) & 15;
        const bool r = ((fa & fb & 1) == 0) | rechazoFiguraTerminaciones_[longitud * 16 + marcas] |
                       (sumaDigitos < sumaTerminacionesMin_) | (sumaDigitos > sumaTerminacionesMax_);
        rechazos |= uint32_t{r} << 9;
    }
    return PrimeroConGrupos<KK>(rechazos, a, x, estado);
}

// The first cheap rejection, 17 when none; a group filter before it may still come first.
template <int KK>
[[gnu::always_inline]] inline int EvaluadorFiltros::PrimeroConGrupos(uint32_t rechazos, const Estado::Acumulado& a,
                                                                     const uint8_t* x, Estado& estado) const
{
    // With no group filter on, the lowest set bit is the answer, and countr_zero of bit i is
    // filter number i.
    if (!ultimoCompleto_)
        return rechazos != 0 ? std::countr_zero(rechazos) : 0;
    const int primero = rechazos != 0 ? std::countr_zero(rechazos) : 17;
    // Only the group filters numbered below the first cheap rejection can come first; with primero
    // at 17 all four qualify. After a cheap rejection by 7, filters 4 and 5 are tested but 12 and
    // 16 are not.
    const uint32_t grupos = activos_ & ((1u << 4) | (1u << 5) | (1u << 12) | (1u << 16)) & ((1u << primero) - 1);
    if (grupos != 0) {
        if ((grupos & (1u << 4)) && RechazaGrupos<KK>(4, a, x, estado))
            return 4;
        if ((grupos & (1u << 5)) && RechazaGrupos<KK>(5, a, x, estado))
            return 5;
        if constexpr (KK == 6)
            if ((grupos & (1u << 12)) && gruposApuestas_.Rechaza(a.mascara0, x, estado.gruposApuestas))
                return 12;
        if ((grupos & (1u << 16)) && RechazaGrupos<KK>(16, a, x, estado))
            return 16;
    }
    return primero == 17 ? 0 : primero;
}

// Six numbers: consecutive bets mostly share their first five numbers, so
// each cheap filter's verdict is worked out once per first five for every
// possible last number at once, as a set of numbers; a bet then only looks
// up its last number in each set.
void EvaluadorFiltros::PrepararUltimo(Estado& estado) const
{
    const auto& POTENCIA = potencia_;
    const Estado::Acumulado& p = estado.acumulado[5];
    const uint8_t* x = estado.numeros.data();
    auto& r = estado.rechazoUltimo;
    const uint32_t activos = activos_;
    const auto si = [](bool condicion, const Conjunto& c) { return condicion ? c : Conjunto{}; };
    const auto unir = [](Conjunto& a, const Conjunto& b) {
        a[0] |= b[0];
        a[1] |= b[1];
    };
    if (activos & (1u << 1)) {
        const int altos = static_cast<int>((p.cuentas >> 16) & 0xFF);
        // A low last number keeps the high count and a high one adds one. So low numbers are
        // rejected when the first five's count is rejected, and high ones when that count plus one
        // is.
        r[1] = si(rechazo1_[altos], bajos_);
        unir(r[1], si(rechazo1_[altos + 1], altos_));
    }
    if (activos & (1u << 2)) {
        const uint64_t clave = p.claves1 & CAMPO21;
        // A last number in decade c adds POTENCIA[c], and one above 49 adds nothing. With base 7,
        // the first five 3, 12, 15, 27, 41 give counts (1, 2, 1, 0, 1) and key 1 + 14 + 49 + 2401
        // = 2465; a last 33 reads key + 343.
        r[2] = si(rechazo2_[clave], decada_[5]);
        for (int c = 0; c < 5; ++c)
            unir(r[2], si(rechazo2_[clave + POTENCIA[c]], decada_[c]));
    }
    if (activos & (1u << 3)) {
        // The span is the last number minus the first.
        const int s = x[0];
        // Shifting left by x[0] moves span bit v to bit x[0] + v, the last number that gives span
        // v. The second word takes the bits carried out of the first; s = 0 is kept apart because
        // a shift by 64 is undefined.
        r[3] = {rechazoTramo_[0] << s, (rechazoTramo_[1] << s) | (s != 0 ? rechazoTramo_[0] >> (64 - s) : 0)};
    }
    if (activos & (1u << 6)) {
        const int pares = static_cast<int>((p.cuentas >> 24) & 0xFF);
        r[6] = si(rechazo6_[pares], impares_);
        unir(r[6], si(rechazo6_[pares + 1], pares_));
    }
    if (activos & (1u << 7)) {
        // The first five give pattern bits 0..3. The last number sets bit 4 only when it equals
        // x[4] + 1, so every other number takes the plain pattern's verdict and that one takes the
        // verdict with bit 4.
        const int patron = static_cast<int>((p.cuentas >> 48) & 0x7FF);
        r[7] = si(rechazo7_[patron], todos_);
        const int sigue = x[4] + 1;
        if (sigue < 128) {
            const uint64_t bit = uint64_t{1} << (sigue & 63);
            r[7][sigue >> 6] = rechazo7_[patron | (1 << 4)] ? (r[7][sigue >> 6] | bit) : (r[7][sigue >> 6] & ~bit);
        }
    }
    if (activos & (1u << 8))
        r[8] = ventanaSuma_[p.cuentas & 0xFFFF];
    if (activos & (1u << 9)) {
        // The digit sum follows from the digit counts, so these alone decide.
        Conjunto* guardado;
        // The memo is keyed by both digit halves of the first five, which also fix their digit
        // sum. A last digit d adds POTENCIA[d % 5] to its half and d to the sum, while numbers
        // above 49 (digito_[10]) add nothing.
        if (!Recordar(estado.memoria9, p.claves1 >> 21, guardado)) {
            const uint16_t fa = firmaDigitosA_[(p.claves1 >> 21) & CAMPO21], fb = firmaDigitosB_[(p.claves1 >> 42) & CAMPO21];
            const int suma = static_cast<int>((p.cuentas >> 32) & 0xFFFF);
            const auto rechaza9 = [&](uint16_t a, uint16_t b, int sumaDigitos) {
                const int longitud = ((a >> 1) & 31) + ((b >> 1) & 31);
                return ((a & b & 1) == 0) | rechazoFiguraTerminaciones_[longitud * 16 + (((a | b) >> 6) & 15)] |
                       (sumaDigitos < sumaTerminacionesMin_) | (sumaDigitos > sumaTerminacionesMax_);
            };
            Conjunto& m = *guardado;
            m = si(rechaza9(fa, fb, suma), digito_[10]);
            for (int d = 0; d < 5; ++d) {
                const uint16_t conD = firmaDigitosA_[((p.claves1 >> 21) & CAMPO21) + POTENCIA[d]];
                unir(m, si(rechaza9(conD, fb, suma + d), digito_[d]));
            }
            for (int d = 5; d < 10; ++d) {
                const uint16_t conD = firmaDigitosB_[((p.claves1 >> 42) & CAMPO21) + POTENCIA[d - 5]];
                unir(m, si(rechaza9(fa, conD, suma + d), digito_[d]));
            }
        }
        r[9] = *guardado;
    }
    if (activos & (1u << 10))
        r[10] = p.fueraDePlaza ? todos_ : Conjunto{todos_[0] & ~plaza6_[0], todos_[1] & ~plaza6_[1]};
    if (activos & (1u << 11)) {
        Conjunto* guardado;
        if (!Recordar(estado.memoria11, p.claves2, guardado)) {
            *guardado = {};
            for (int c = 0; c < 9; ++c) {
                // A last number of class c adds POTENCIA[c % 5] to its half's key; the class is
                // rejected when neither half's resulting key is accepted.
                const uint64_t claves2 = p.claves2 + (uint64_t(POTENCIA[c % 5]) << (c <= 4 ? 0 : 21));
                unir(*guardado, si(!(aceptaHomologosA_[claves2 & CAMPO21] | aceptaHomologosB_[(claves2 >> 21) & CAMPO21]),
                                   clase_[c]));
            }
        }
        r[11] = *guardado;
    }
    if (activos & (1u << 13)) {
        // A group accepts the last numbers whose value, added to the first
        // five's, falls in one of its intervals: ranges of the sorted values.
        r[13] = {};
        for (std::size_t g = 0; g < valoraciones_.size(); ++g) {
            const auto& valores = valoresOrdenados_[g];
            const auto& hasta = hastaValor_[g];
            const int64_t cinco = estado.valoracion[5][g];
            Conjunto aceptados{};
            const auto& directo = hastaValorDirecto_[g];
            if (!directo.empty()) {
                // Numbers whose value is at most t, straight from the table.
                const auto hastaT = [&](int64_t t) -> const Conjunto& {
                    // The index t - menor + 1 is clamped into the table: t below the smallest
                    // value gives the empty set, and t at or above the largest gives all of 1..49.
                    const int64_t i = std::clamp<int64_t>(t - menorValor_[g] + 1, 0, static_cast<int64_t>(directo.size()) - 1);
                    return directo[static_cast<std::size_t>(i)];
                };
                for (const auto& [minimo, maximo] : intervalosValoracion_[g]) {
                    if (maximo < minimo)
                        continue;
                    // The accepted last numbers n satisfy minimo <= cinco + value(n) <= maximo.
                    // They are the numbers of value at most maximo - cinco, minus those of value
                    // at most minimo - cinco - 1. With cinco 10, the interval 12..15 keeps values
                    // 2..5.
                    const Conjunto& alto = hastaT(maximo - cinco);
                    const Conjunto& debajo = hastaT(minimo - cinco - 1);
                    aceptados[0] |= alto[0] & ~debajo[0];
                    aceptados[1] |= alto[1] & ~debajo[1];
                }
                // A number that no interval of group g accepts is rejected, and the rejections of
                // all groups are joined.
                r[13][0] |= todos_[0] & ~aceptados[0];
                r[13][1] |= todos_[1] & ~aceptados[1];
                continue;
            }
            for (const auto& [minimo, maximo] : intervalosValoracion_[g]) {
                // Values v with minimo <= cinco + v <= maximo.
                const auto alto = std::upper_bound(valores.begin(), valores.end(), maximo - cinco);
                const auto bajo = std::lower_bound(valores.begin(), valores.end(), minimo - cinco);
                if (alto == valores.begin() || bajo >= alto)
                    continue;
                // The value just before `alto` is the largest one within the top bound. The
                // numbers below `bajo`, the first value within the bottom bound, are removed.
                const Conjunto& hastaAlto = hasta[alto - valores.begin() - 1];
                const Conjunto debajo = bajo == valores.begin() ? Conjunto{} : hasta[bajo - valores.begin() - 1];
                aceptados[0] |= hastaAlto[0] & ~debajo[0];
                aceptados[1] |= hastaAlto[1] & ~debajo[1];
            }
            r[13][0] |= todos_[0] & ~aceptados[0];
            r[13][1] |= todos_[1] & ~aceptados[1];
        }
    }
    if (activos & (1u << 14)) {
        // The first trio is numbers 1..3, whose sum is the low 16 bits at depth 3. The second trio
        // sums x[3] + x[4] + n, and its window is read by n.
        const uint32_t trio1 = estado.acumulado[3].cuentas & 0xFFFF;
        r[14] = rechazoTrio1_[trio1] ? todos_ : ventanaTrio2_[x[3] + x[4]];
    }
    if (activos & (1u << 15)) {
        // Touching numbers with the last one n: those of the five already
        // touching, n itself when it touches one of them, and each lonely one
        // of the five that touches n. Counts per n kept in three bit planes.
        const uint64_t cinco = p.mascara0;
        // base counts the first five that touch another of the five.
        const int base = Unos(cinco & p.vecinos);
        // c0, c1 and c2 form a 3-bit counter for each last number, one lane per bit; sumar adds
        // one in the lanes set in m, with carries.
        uint64_t c0 = 0, c1 = 0, c2 = 0;
        const auto sumar = [&](uint64_t m) {
            const uint64_t a0 = c0 & m;
            c0 ^= m;
            const uint64_t a1 = c1 & a0;
            c1 ^= a0;
            c2 ^= a1;
        };
        // Each n that touches any of the five gains one, since n itself then touches. Each lonely
        // one of the five (touching no other of the five) adds one to the n it touches. With the
        // five {1, 2, 20, 33, 45}, 1 and 2 touch each other, so base is 2. For n = 11, which
        // touches 1, 2 and 20, the counter reaches 2 (11 itself and 20), for a total of 4.
        sumar(p.vecinos);
        // At most five lonely ones: five fixed steps, the spare ones on bit
        // 63, which touches nothing.
        uint64_t solos = cinco & ~p.vecinos;
        for (int j = 0; j < 5; ++j) {
            // vecinos_[63] is empty, since only 1..49 are filled, so the spare steps add nothing.
            sumar(vecinos_[std::countr_zero(solos | uint64_t{1} << 63)]);
            solos &= solos - 1;
        }
        // The rejected counts v as a truth table over the three planes.
        const auto& fijos = mascaras15_[base];
        const auto fijo = [&](int v) { return fijos[v]; };
        const auto elegir = [](uint64_t c, uint64_t siNo, uint64_t siSi) { return (siNo & ~c) | (siSi & c); };
        // This is a three-level multiplexer: c0 picks between counts 2k and 2k + 1, then c1 and c2
        // pick the pair, so each lane gets the word for its own count. Only word 0 is filled, as
        // numbers that can touch are below 64.
        const uint64_t con0[4] = {elegir(c0, fijo(0), fijo(1)), elegir(c0, fijo(2), fijo(3)),
                                  elegir(c0, fijo(4), fijo(5)), elegir(c0, fijo(6), fijo(7))};
        r[15] = {elegir(c2, elegir(c1, con0[0], con0[1]), elegir(c1, con0[2], con0[3])), 0};
    }
    // Each last number goes to the first filter in order that rejects it
    // (the sets of the filters that are off stay empty).
    if (unaPalabra_) {
        // Every number below 64: the second words stay empty.
        uint64_t tomados = 0, q0 = 0, q1 = 0, q2 = 0, q3 = 0;
        // tomar runs in filter order, and a number already taken by an earlier filter is skipped.
        // So the planes hold the first rejecting filter's number, bit k of it in plane k; four
        // planes hold numbers up to 15. Filter 3 here covers only the span, and the group filters
        // are left to VeredictoSeis.
        const auto tomar = [&](int i) {
            const uint64_t nuevos = r[i][0] & ~tomados;
            tomados |= nuevos;
            q0 |= (i & 1) ? nuevos : 0;
            q1 |= (i & 2) ? nuevos : 0;
            q2 |= (i & 4) ? nuevos : 0;
            q3 |= (i & 8) ? nuevos : 0;
        };
        tomar(1), tomar(2), tomar(3), tomar(6), tomar(7), tomar(8);
        tomar(9), tomar(10), tomar(11), tomar(13), tomar(14), tomar(15);
        estado.primeroUltimo = {{{q0, 0}, {q1, 0}, {q2, 0}, {q3, 0}}};
        return;
    }
    uint64_t tomados[2] = {}, planos[4][2] = {};
    const auto tomar = [&](int i) {
        for (int w = 0; w < 2; ++w) {
            const uint64_t nuevos = r[i][w] & ~tomados[w];
            tomados[w] |= nuevos;
            for (int k = 0; k < 4; ++k)
                if ((i >> k) & 1)
                    planos[k][w] |= nuevos;
        }
    };
    tomar(1), tomar(2), tomar(3), tomar(6), tomar(7), tomar(8);
    tomar(9), tomar(10), tomar(11), tomar(13), tomar(14), tomar(15);
    for (int k = 0; k < 4; ++k)
        estado.primeroUltimo[k] = {planos[k][0], planos[k][1]};
}

[[gnu::always_inline]] inline int EvaluadorFiltros::VeredictoSeis(const uint8_t* posiciones, Estado& estado) const
{
    // The row's six positions as one word, read in two pieces (no 8-byte read
    // past the row), to find at once how many leading positions it shares
    // with the previous row.
    uint32_t cuatro;
    uint16_t dos;
    std::memcpy(&cuatro, posiciones, 4);
    std::memcpy(&dos, posiciones + 4, 2);
    const uint64_t ahora = cuatro | uint64_t{dos} << 32;
    int comun = 0;
    if (estado.valido) {
        if constexpr (std::endian::native == std::endian::little) {
            // On a little-endian machine the lowest differing byte is the first differing
            // position.
            const uint64_t distinto = ahora ^ estado.anteriorSeis;
            comun = distinto != 0 ? std::countr_zero(distinto) / 8 : 6;
        } else {
            while (comun < 6 && posiciones[comun] == estado.anterior[comun])
                ++comun;
        }
    }
    if constexpr (std::endian::native != std::endian::little)
        std::memcpy(estado.anterior.data(), posiciones, 6);
    // anteriorSeis is kept on both byte orders, as FiltrarK compares rows against it.
    estado.anteriorSeis = ahora;
    estado.valido = true;
    // Only a change in the first five recomputes the accumulators and the last-number planes; rows
    // differing only in position 6 reuse them.
    if (comun < 5) {
        for (int d = comun; d < 5; ++d)
            Extender(estado, d, numeroDePosicion_[posiciones[d]]);
        estado.ultimoListo = false;
    }
    const uint8_t n = numeroDePosicion_[posiciones[5]];
    estado.numeros[5] = n;
    if (!estado.ultimoListo) {
        PrepararUltimo(estado);
        estado.ultimoListo = true;
    }
    const uint8_t* x = estado.numeros.data();
    const auto& planos = estado.primeroUltimo;
    const int w = n >> 6, b = n & 63;
    // Bit k of the filter number is bit n of plane k; the result is 0 when no cheap filter
    // rejects.
    int primero = static_cast<int>(((planos[0][w] >> b) & 1) | ((planos[1][w] >> b) & 1) << 1 |
                                   ((planos[2][w] >> b) & 1) << 2 | ((planos[3][w] >> b) & 1) << 3);
    const uint32_t activos = activos_;
    // The gap bounds are worked out bet by bet, only when nothing before them has rejected.
    if ((activos & (1u << 3)) && hayParesDistancia_ && (primero == 0 || primero > 3)) {
        // Gap bounds can only move the answer earlier, to 3, so they are skipped once filter 1 or
        // 2 has rejected.
        int32_t hueco[5];
        for (int j = 0; j < 5; ++j)
            hueco[j] = x[j + 1] - x[j];
        // With distanciasOrdenadas_, the gaps are sorted ascending by a network of nine
        // compare-exchanges, so bound j applies to the j-th smallest gap rather than to gap j.
        if (distanciasOrdenadas_) {
            Ordenar2(hueco[0], hueco[1]);
            Ordenar2(hueco[3], hueco[4]);
            Ordenar2(hueco[2], hueco[4]);
            Ordenar2(hueco[2], hueco[3]);
            Ordenar2(hueco[1], hueco[4]);
            Ordenar2(hueco[0], hueco[3]);
            Ordenar2(hueco[0], hueco[2]);
            Ordenar2(hueco[1], hueco[3]);
            Ordenar2(hueco[1], hueco[2]);
        }
        bool fuera = false;
        for (int j : paresDistancia_)
            fuera |= (hueco[j] < distanciaMin_[j]) | (hueco[j] > distanciaMax_[j]);
        if (fuera)
            primero = 3;
    }
    if (!ultimoCompleto_)
        return primero;
    // The value 17 stands for no rejection, so the mask below keeps all four group filters.
    if (primero == 0)
        primero = 17;
    {
        // The group filters before the first cheap rejection, from the sets
        // of the first five: a group holding the last number takes one more hit.
        const uint32_t grupos = activos & ((1u << 4) | (1u << 5) | (1u << 12) | (1u << 16)) & ((1u << primero) - 1);
        if (grupos != 0) {
            const Estado::Acumulado& p = estado.acumulado[5];
            const uint64_t mascara0 = p.mascara0 | incremento_[n].mascara0, mascara1 = p.mascara1 | incremento_[n].mascara1;
            const auto conUltimo = [&](const std::vector<uint64_t>& niveles, const std::vector<uint64_t>& deNumero,
                                       int palabras, int w) {
                // This is the depth-5 block, with seven levels per depth for K = 6: level 0 for
                // groups lacking n and level 1 for groups holding it. The sixth number is applied
                // this way without extending to depth 6.
                const uint64_t* nivel = &niveles[5 * 7 * palabras];
                const uint64_t m = deNumero[n * palabras + w];
                return (nivel[w] & ~m) | (nivel[palabras + w] & m);
            };
            if (grupos & (1u << 4)) {
                uint64_t alguno = 0;
                for (int w = 0; w < palabras4_; ++w)
                    alguno |= conUltimo(estado.rechazoGrupos, gruposDeNumero4_, palabras4_, w);
                if (alguno != 0)
                    return 4;
            }
            if (grupos & (1u << 5)) {
                // Only the masks of this copy are filled, since filter 5 reads nothing else.
                Estado::Acumulado seis;
                seis.mascara0 = mascara0;
                seis.mascara1 = mascara1;
                if (RechazaGrupos<6>(5, seis, x, estado))
                    return 5;
            }
            if ((grupos & (1u << 12)) && gruposApuestas_.Rechaza(mascara0, x, estado.gruposApuestas))
                return 12;
            if (grupos & (1u << 16)) {
                int32_t contados = 0;
                for (int w = 0; w < palabras16_; ++w)
                    contados += Unos(conUltimo(estado.aceptaLimites, gruposDeNumero16_, palabras16_, w));
                if (contados < limitesMin_ || contados > limitesMax_)
                    return 16;
            }
        }
    }
    return primero == 17 ? 0 : primero;
}

// The group filters, kept out of line: they are rarely all on.
template <int KK>
bool EvaluadorFiltros::RechazaGrupos(int filtro, const Estado::Acumulado& a, const uint8_t*, Estado& estado) const
{
    const int K = KK != 0 ? KK : K_;
    switch (filtro) {
    case 4: {
        // At depth K, level 0 holds the groups that reject the final hit count.
        const uint64_t* r = &estado.rechazoGrupos[K * (K + 1) * palabras4_];
        uint64_t alguno = 0;
        for (int w = 0; w < palabras4_; ++w)
            alguno |= r[w];
        return alguno != 0;
    }
    case 5:
        for (const GrupoRelacionado& grupo : relacionados_) {
            // A group with subgroups but no condition rejects.
            if (grupo.condiciones.empty())
                return true;
            int aciertos[6];
            for (int f = 0; f < grupo.subgrupos; ++f)
                aciertos[f] = Unos(a.mascara0 & grupo.miembros0[f]) + Unos(a.mascara1 & grupo.miembros1[f]);
            // Bit s is reachable when the conditions so far can be matched to the distinct
            // subgroups of subset s. Each condition moves state s to s plus one unused subgroup
            // whose hit count it accepts; shifting by 1 << f turns bit s into bit s | (1 << f)
            // because f is not in s. When no state is left, the conditions cannot all be met.
            uint64_t alcanzados = 1; // state {} (no subgroup used yet)
            for (uint16_t acepta : grupo.condiciones) {
                uint64_t siguientes = 0;
                for (int f = 0; f < grupo.subgrupos; ++f)
                    if ((acepta >> aciertos[f]) & 1)
                        siguientes |= (alcanzados & SIN_SUBGRUPO.sin[f]) << (1u << f);
                alcanzados = siguientes;
                if (alcanzados == 0)
                    return true;
            }
        }
        return false;
    case 16: {
        // The bits set at depth K, level 0 are the groups that accept the final count.
        const uint64_t* acepta = &estado.aceptaLimites[K * (K + 1) * palabras16_];
        int32_t contados = 0;
        for (int w = 0; w < palabras16_; ++w)
            contados += Unos(acepta[w]);
        return contados < limitesMin_ || contados > limitesMax_;
    }
    default:
        return false;
    }
}

void EvaluadorFiltros::Filtrar(const uint8_t* filas, int columnas, int32_t desde, int32_t hasta, uint8_t* eliminadas,
                               int64_t* cuenta, Estado& estado) const
{
    if (K_ == 6)
        FiltrarK<6>(filas, columnas, desde, hasta, eliminadas, cuenta, estado);
    else
        FiltrarK<0>(filas, columnas, desde, hasta, eliminadas, cuenta, estado);
}

template <int KK>
void EvaluadorFiltros::FiltrarK(const uint8_t* filas, int columnas, int32_t desde, int32_t hasta, uint8_t* eliminadas,
                                int64_t* cuenta, Estado& estado) const
{
    if constexpr (KK == 6) {
        if (!ultimoCompleto_) {
            // Without the group filters a verdict is a few lookups, so every
            // row gets one and the marks and counts are set without branches
            // (a row already marked counts for no filter and keeps its mark).
            // The counts of filters 1..15 are kept in one byte each of two
            // words (filter i in byte i % 8 of word i / 8), emptied into
            // `cuenta` before any byte can reach 256.
            uint64_t cuentas[2] = {}; // held in registers: no store waits on the one before
            // enLote counts the rows noted since the last emptying; it never passes 255, so no
            // byte overflows.
            int enLote = 0;
            const auto volcar = [&] {
                for (int i = 1; i <= 15; ++i)
                    cuenta[i] += (cuentas[i >> 3] >> ((i & 7) * 8)) & 0xFF;
                cuentas[0] = cuentas[1] = 0;
                enLote = 0;
            };
            const auto anotar = [&](int32_t b, unsigned filtro) {
                const uint8_t viejo = eliminadas[b];
                // acreditado is the filter to credit: 0 when the row was already marked or passes.
                const unsigned acreditado = viejo != 0 ? 0 : filtro;
                eliminadas[b] = static_cast<uint8_t>(viejo | (acreditado != 0));
                const uint64_t uno = uint64_t{1} << ((acreditado & 7) * 8);
                // acreditado - 1 < 7 holds only for 1..7, since 0 wraps to a large unsigned value.
                // So filters 1..7 go to word 0 and 8..15 to word 1, in byte acreditado % 8.
                cuentas[0] += acreditado - 1 < 7 ? uno : 0;
                cuentas[1] += acreditado >= 8 ? uno : 0;
                if (++enLote == 255) [[unlikely]]
                    volcar();
            };
            // The rows after the first that share its first five positions
            // need only their last number looked up in the verdict planes
            // (unless the gap bounds, which need all six, are on).
            const bool soloUltimo = std::endian::native == std::endian::little &&
                                    !((activos_ & (1u << 3)) && hayParesDistancia_);
            // CINCO masks the low 40 bits, the first five positions of a row read little-endian.
            constexpr uint64_t CINCO = (uint64_t{1} << 40) - 1;
            for (int32_t b = desde; b <= hasta;) {
                // The first row of each run goes through VeredictoSeis, which also readies the
                // planes for its first five.
                anotar(b, VeredictoSeis(filas + static_cast<std::size_t>(b) * columnas, estado));
                ++b;
                if (!soloUltimo)
                    continue;
                // These are local copies of the planes the run's first row left.
                uint64_t planos[4][2];
                for (int k = 0; k < 4; ++k)
                    planos[k][0] = estado.primeroUltimo[k][0], planos[k][1] = estado.primeroUltimo[k][1];
                const uint64_t cinco = estado.anteriorSeis & CINCO;
                uint64_t ahora = estado.anteriorSeis;
                const auto siguiente = [&](int32_t fila, uint64_t& seis) {
                    const uint8_t* f = filas + static_cast<std::size_t>(fila) * columnas;
                    uint32_t cuatro;
                    uint16_t dos;
                    std::memcpy(&cuatro, f, 4);
                    std::memcpy(&dos, f + 4, 2);
                    seis = cuatro | uint64_t{dos} << 32;
                    return (seis & CINCO) == cinco;
                };
                if (unaPalabra_) {
                    // Numbers below 64: each row only marks itself from the
                    // union of the planes and adds its number to the set of
                    // rows still unmarked; the credit is given once the run
                    // ends, per rejected number.
                    const uint64_t p0 = planos[0][0], p1 = planos[1][0], p2 = planos[2][0], p3 = planos[3][0];
                    const uint64_t rechazados = p0 | p1 | p2 | p3;
                    uint64_t vivos = 0;
                    const auto acreditar = [&] {
                        for (uint64_t r = vivos & rechazados; r != 0; r &= r - 1) {
                            const int i = std::countr_zero(r);
                            // The filter number is read from bit i of the four planes.
                            ++cuenta[((p0 >> i) & 1) | ((p1 >> i) & 1) << 1 | ((p2 >> i) & 1) << 2 | ((p3 >> i) & 1) << 3];
                        }
                        vivos = 0;
                    };
                    for (uint64_t seis; b <= hasta && siguiente(b, seis); ++b) {
                        ahora = seis;
                        const unsigned n = numeroDePosicion_[ahora >> 40];
                        const uint64_t bit = uint64_t{1} << n;
                        const uint8_t viejo = eliminadas[b];
                        if (vivos & bit) [[unlikely]] // the same row again
                            acreditar();
                        // Only rows unmarked before this pass are credited; rows already marked
                        // keep their mark.
                        vivos |= viejo == 0 ? bit : 0;
                        // The row is marked with 1 when its number is rejected; the credit waits
                        // for acreditar.
                        eliminadas[b] = viejo != 0 ? viejo : static_cast<uint8_t>((rechazados >> n) & 1);
                    }
                    acreditar();
                    // The state now matches the last row read, so the next VeredictoSeis compares
                    // against it.
                    estado.anteriorSeis = ahora;
                    estado.numeros[5] = numeroDePosicion_[ahora >> 40];
                    continue;
                }
                for (; b <= hasta; ++b) {
                    const uint8_t* fila = filas + static_cast<std::size_t>(b) * columnas;
                    uint32_t cuatro;
                    uint16_t dos;
                    std::memcpy(&cuatro, fila, 4);
                    std::memcpy(&dos, fila + 4, 2);
                    // A row whose first five differ ends the run; b then points at it, and the
                    // outer loop sends it through VeredictoSeis.
                    const uint64_t siguiente = cuatro | uint64_t{dos} << 32;
                    if ((siguiente & CINCO) != cinco)
                        break;
                    ahora = siguiente;
                    const unsigned n = numeroDePosicion_[ahora >> 40];
                    const unsigned w = n >> 6, s = n & 63;
                    const int filtro = static_cast<int>(((planos[0][w] >> s) & 1) | ((planos[1][w] >> s) & 1) << 1 |
                                                        ((planos[2][w] >> s) & 1) << 2 | ((planos[3][w] >> s) & 1) << 3);
                    anotar(b, filtro);
                }
                estado.anteriorSeis = ahora;
                estado.numeros[5] = numeroDePosicion_[ahora >> 40];
            }
            volcar();
            return;
        }
    }
    // Rows already marked are skipped. The state still compares with the last row it saw, so a
    // skipped row costs at most a longer recomputation.
    for (int32_t b = desde; b <= hasta; ++b) {
        if (eliminadas[b] != 0)
            continue;
        const uint8_t* fila = filas + static_cast<std::size_t>(b) * columnas;
        int filtro;
        if constexpr (KK == 6)
            filtro = VeredictoSeis(fila, estado);
        else
            filtro = VeredictoK<KK>(fila, estado);
        if (filtro != 0) {
            eliminadas[b] = 1;
            // cuenta is indexed by filter number.
            ++cuenta[filtro];
        }
    }
}

} // namespace zephalin
