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
        std::vector<Fila> filas = Mascaras(s1, n1, 0);
        std::vector<Fila> otras = Mascaras(s2, n2, 0);
        OrdenarPorClave(filas);
        OrdenarPorClave(otras);
        // One merge of the two sorted runs: the first bet of each mask of
        // system 1 stays when system 2 has (or lacks) that mask.
        const bool comunes = operacion == OperacionAlgebra::Interseccion;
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
