// Operations on systems by 64-bit masks (see Algebra.h).
#include "tools/Algebra.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace zephalin {

uint64_t MascaraApuesta(const uint8_t* numeros, int K)
{
    uint64_t m = 0;
    for (int j = 0; j < K; ++j)
        if (numeros[j] >= 1 && numeros[j] <= 64) m |= uint64_t{1} << (numeros[j] - 1);
    return m;
}

namespace {

struct Fila {
    uint64_t clave;
    int64_t indice; // order of the row in the joined list
    bool operator<(const Fila& o) const { return clave != o.clave ? clave < o.clave : indice < o.indice; }
};

// Rows 1..n of m as masks (or, for sorting, as the bet's sorted numbers
// packed most significant first).
void Anadir(std::vector<Fila>& filas, const MatrizApuestas& m, int64_t n, bool ordenar)
{
    const int K = m.Columnas();
    for (int64_t i = 1; i <= n; ++i) {
        const uint8_t* f = m.Fila(static_cast<std::size_t>(i)).data();
        uint64_t clave = 0;
        if (ordenar) {
            std::array<uint8_t, 12> v{};
            std::copy(f, f + std::min(K, 8), v.begin());
            std::sort(v.begin(), v.begin() + std::min(K, 8));
            for (int j = 0; j < std::min(K, 8); ++j) clave = (clave << 8) | v[static_cast<std::size_t>(j)];
        } else {
            clave = MascaraApuesta(f, K);
        }
        filas.push_back({clave, static_cast<int64_t>(filas.size())});
    }
}

// Stable radix sort of rows by key, 13 bits a pass (the counts of a pass fit
// in the cache; a 6/49 mask needs four passes). Rows of equal keys keep their
// order, so the first of each run is the first occurrence.
void OrdenarPorClave(std::vector<Fila>& filas)
{
    uint64_t todas = 0;
    for (const Fila& f : filas) todas |= f.clave;
    int bits = 0;
    while (bits < 64 && (todas >> bits) != 0) ++bits;
    constexpr int DIGITO = 13;
    std::vector<Fila> aux(filas.size());
    std::vector<std::size_t> cuenta(std::size_t{1} << DIGITO);
    for (int desde = 0; desde < bits; desde += DIGITO) {
        std::fill(cuenta.begin(), cuenta.end(), 0);
        for (const Fila& f : filas) ++cuenta[(f.clave >> desde) & ((1u << DIGITO) - 1)];
        std::size_t suma = 0;
        for (auto& c : cuenta) {
            const std::size_t v = c;
            c = suma;
            suma += v;
        }
        for (const Fila& f : filas) aux[cuenta[(f.clave >> desde) & ((1u << DIGITO) - 1)]++] = f;
        filas.swap(aux);
    }
}

std::vector<Fila> Mascaras(const MatrizApuestas& m, int64_t n, int64_t primerIndice)
{
    std::vector<Fila> filas(static_cast<std::size_t>(n));
    const int K = m.Columnas();
    const uint8_t* datos = m.DatosFilas();
    for (int64_t i = 0; i < n; ++i) filas[static_cast<std::size_t>(i)] = {MascaraApuesta(datos + i * K, K), primerIndice + i};
    return filas;
}

// Colex rank of a six-number mask below 2^49, or -1 when the mask is not one
// (another count of numbers, or a number above 49).
constexpr int NUMEROS_RANGO = 49;
constexpr int K_RANGO = 6;

struct TablaRangos {
    std::array<std::array<uint32_t, K_RANGO + 1>, NUMEROS_RANGO + 1> c{};
    TablaRangos()
    {
        for (int n = 0; n <= NUMEROS_RANGO; ++n) {
            c[static_cast<std::size_t>(n)][0] = 1;
            for (int k = 1; k <= K_RANGO; ++k)
                c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] =
                    n == 0 ? 0
                           : c[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k - 1)] +
                                 c[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)];
        }
    }
};

const TablaRangos& Rangos()
{
    static const TablaRangos t;
    return t;
}

// Intersection and difference of 6/49 systems by the rank of each bet: two
// bit sets of C(49, 6) bits (1.75 MB each, cache-resident) replace the sorts,
// so each bet costs a few table reads. False when some bet is not six
// numbers of 1..49; the caller then takes the sorting path.
bool ElegirPorRangos(const MatrizApuestas& s1, int64_t n1, const MatrizApuestas& s2, int64_t n2, bool comunes,
                     std::vector<int64_t>& elegidas)
{
    const int K = s1.Columnas();
    const auto& c = Rangos().c;
    const uint32_t total = c[NUMEROS_RANGO][K_RANGO];
    const auto rango = [&](const uint8_t* f) -> int64_t {
        uint64_t m = MascaraApuesta(f, K);
        if (__builtin_popcountll(m) != K_RANGO || (m >> NUMEROS_RANGO) != 0) return -1;
        uint32_t r = 0;
        for (int j = 1; j <= K_RANGO; ++j) {
            r += c[static_cast<std::size_t>(__builtin_ctzll(m))][static_cast<std::size_t>(j)];
            m &= m - 1;
        }
        return r;
    };
    std::vector<uint64_t> enSegundo((total + 63) / 64, 0);
    const uint8_t* d2 = s2.DatosFilas();
    for (int64_t i = 0; i < n2; ++i) {
        const int64_t r = rango(d2 + i * K);
        if (r < 0) return false;
        enSegundo[static_cast<std::size_t>(r >> 6)] |= uint64_t{1} << (r & 63);
    }
    std::vector<uint32_t> rangos(static_cast<std::size_t>(n1));
    const uint8_t* d1 = s1.DatosFilas();
    for (int64_t i = 0; i < n1; ++i) {
        const int64_t r = rango(d1 + i * K);
        if (r < 0) return false;
        rangos[static_cast<std::size_t>(i)] = static_cast<uint32_t>(r);
    }
    std::vector<uint64_t> visto((total + 63) / 64, 0);
    for (int64_t i = 0; i < n1; ++i) {
        const uint64_t r = rangos[static_cast<std::size_t>(i)];
        const uint64_t bit = uint64_t{1} << (r & 63);
        uint64_t& v = visto[r >> 6];
        if (v & bit) continue;
        v |= bit;
        if (((enSegundo[r >> 6] & bit) != 0) == comunes) elegidas.push_back(i);
    }
    return true;
}

} // namespace

MatrizApuestas OperarSistemas(const MatrizApuestas& s1, int64_t n1, const MatrizApuestas& s2, int64_t n2,
                              OperacionAlgebra operacion)
{
    n1 = std::clamp<int64_t>(n1, 0, static_cast<int64_t>(s1.Filas()));
    n2 = std::clamp<int64_t>(n2, 0, static_cast<int64_t>(s2.Filas()));
    if (s2.Columnas() != s1.Columnas()) n2 = 0;
    const int K = s1.Columnas();
    const auto fila = [&](int64_t i) -> const uint8_t* {
        return i < n1 ? s1.Fila(static_cast<std::size_t>(i + 1)).data() : s2.Fila(static_cast<std::size_t>(i - n1 + 1)).data();
    };
    std::vector<int64_t> elegidas;

    switch (operacion) {
    case OperacionAlgebra::OrdenarAscendente:
    case OperacionAlgebra::OrdenarDescendente: {
        std::vector<Fila> filas;
        filas.reserve(static_cast<std::size_t>(n1));
        Anadir(filas, s1, n1, true);
        const bool sube = operacion == OperacionAlgebra::OrdenarAscendente;
        std::stable_sort(filas.begin(), filas.end(), [sube](const Fila& a, const Fila& b) {
            return sube ? a.clave < b.clave : a.clave > b.clave;
        });
        for (const Fila& f : filas) elegidas.push_back(f.indice);
        break;
    }
    case OperacionAlgebra::Sumar:
        for (int64_t i = 0; i < n1 + n2; ++i) elegidas.push_back(i);
        break;
    case OperacionAlgebra::SumarSinRepetidas: {
        std::vector<Fila> filas = Mascaras(s1, n1, 0);
        const std::vector<Fila> segundas = Mascaras(s2, n2, n1);
        filas.insert(filas.end(), segundas.begin(), segundas.end());
        OrdenarPorClave(filas);
        std::vector<uint8_t> queda(filas.size(), 0);
        for (std::size_t i = 0; i < filas.size(); ++i)
            if (i == 0 || filas[i].clave != filas[i - 1].clave) queda[static_cast<std::size_t>(filas[i].indice)] = 1;
        for (int64_t i = 0; i < n1 + n2; ++i)
            if (queda[static_cast<std::size_t>(i)]) elegidas.push_back(i);
        break;
    }
    case OperacionAlgebra::Interseccion:
    case OperacionAlgebra::Resta: {
        const bool comunes = operacion == OperacionAlgebra::Interseccion;
        if (K == K_RANGO && ElegirPorRangos(s1, n1, s2, n2, comunes, elegidas)) break;
        elegidas.clear();
        std::vector<Fila> filas = Mascaras(s1, n1, 0);
        std::vector<Fila> otras = Mascaras(s2, n2, 0);
        OrdenarPorClave(filas);
        OrdenarPorClave(otras);
        // One merge of the two sorted runs: the first bet of each mask of
        // system 1 stays when system 2 has (or lacks) that mask.
        std::vector<uint8_t> queda(static_cast<std::size_t>(n1), 0);
        std::size_t j = 0;
        for (std::size_t i = 0; i < filas.size(); ++i) {
            if (i > 0 && filas[i].clave == filas[i - 1].clave) continue;
            while (j < otras.size() && otras[j].clave < filas[i].clave) ++j;
            const bool enOtro = j < otras.size() && otras[j].clave == filas[i].clave;
            if (enOtro == comunes) queda[static_cast<std::size_t>(filas[i].indice)] = 1;
        }
        for (int64_t i = 0; i < n1; ++i)
            if (queda[static_cast<std::size_t>(i)]) elegidas.push_back(i);
        break;
    }
    }

    MatrizApuestas r(elegidas.size(), K);
    for (std::size_t i = 0; i < elegidas.size(); ++i) {
        const uint8_t* f = fila(elegidas[i]);
        std::copy(f, f + K, r.Fila(i + 1).data());
    }
    return r;
}

} // namespace zephalin
