// Binomial counts, lexicographic enumeration of K-subsets and the two
// quicksorts of the core.
//
// The enumeration is memory-bound (a 6/49 table is 84 MB), so it is written
// as an odometer held in two 64-bit registers: the row's bytes sit in the
// registers little-endian, each row of the innermost run is one fixed-size
// store followed by adding 1 to the byte of the last column, and the carry
// into earlier columns happens once per run. The yield every 2,000 rows
// splits a run instead of adding a test per row.
#include "core/Combinatoria.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace zephalin {

static_assert(std::endian::native == std::endian::little, "the row odometer stores its registers little-endian");

int64_t Combinaciones(int n, int k)
{
    if (n < 0 || k < 0 || k > n) return 0;
    k = std::min(k, n - k);
    // After step i, r is C(n, i + 1): each division is exact. The product
    // stays below 2^71 while r is below 2^63.
    unsigned __int128 r = 1;
    for (int i = 0; i < k; ++i) {
        r = r * static_cast<unsigned>(n - i) / static_cast<unsigned>(i + 1);
        if (r > static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max()))
            return std::numeric_limits<int64_t>::max();
    }
    return static_cast<int64_t>(r);
}

__int128 ProductoDescendente(int n, int k, int i)
{
    __int128 p = 1;
    for (int f = n; i < k; ++i, --f) {
        if (f == 0) return 0;
        p *= f;
    }
    return p;
}

int64_t BytesCombinaciones(int n, int k, int ancho)
{
    const int64_t filas = Combinaciones(n, k);
    if (ancho <= 0) return 0;
    if (filas > std::numeric_limits<int64_t>::max() / ancho) return std::numeric_limits<int64_t>::max();
    return filas * ancho;
}

namespace {

template <int ANCHO>
inline void GuardarFila(uint8_t* destino, uint64_t bajo, uint64_t alto)
{
    std::memcpy(destino, &bajo, ANCHO < 8 ? ANCHO : 8);
    if constexpr (ANCHO > 8) std::memcpy(destino + 8, &alto, ANCHO - 8);
}

// With `detenible`, a stop answered at a yield ends the enumeration there.
template <int ANCHO>
int32_t Escribir(uint8_t* destino, int n, int k, Anfitrion* anfitrion, bool detenible)
{
    uint8_t fila[16] = {};
    for (int c = 0; c < k; ++c) fila[c] = static_cast<uint8_t>(c + 1);
    for (int c = k; c < ANCHO; ++c) fila[c] = RELLENO_SIN_NUMERO;
    // Adding one to the last column: the byte k-1 of the 16-byte row.
    const int ultima = k - 1;
    const uint64_t pasoBajo = ultima < 8 ? uint64_t{1} << (8 * ultima) : 0;
    const uint64_t pasoAlto = ultima < 8 ? 0 : uint64_t{1} << (8 * (ultima - 8));

    int32_t escritas = 0;
    int32_t hastaCeder = FILAS_ENTRE_CESIONES;
    for (;;) {
        uint64_t bajo, alto;
        std::memcpy(&bajo, fila, 8);
        std::memcpy(&alto, fila + 8, 8);
        // One run: the last column from its current value up to n.
        int32_t restantes = n - fila[ultima] + 1;
        while (restantes > 0) {
            const int32_t tramo = std::min(restantes, hastaCeder);
            for (int32_t t = 0; t < tramo; ++t) {
                GuardarFila<ANCHO>(destino, bajo, alto);
                destino += ANCHO;
                bajo += pasoBajo;
                alto += pasoAlto;
            }
            restantes -= tramo;
            escritas += tramo;
            hastaCeder -= tramo;
            if (hastaCeder == 0) {
                if (anfitrion && anfitrion->Ceder() && detenible) return escritas;
                hastaCeder = FILAS_ENTRE_CESIONES;
            }
        }
        // Carry: the rightmost earlier column below its maximum n-k+c+1 moves
        // up by one and the columns after it restart right above it.
        int j = ultima - 1;
        while (j >= 0 && fila[j] == n - k + j + 1) --j;
        if (j < 0) break;
        ++fila[j];
        for (int c = j + 1; c < k; ++c) fila[c] = static_cast<uint8_t>(fila[c - 1] + 1);
    }
    return escritas;
}

using Escritor = int32_t (*)(uint8_t*, int, int, Anfitrion*, bool);

template <int... A>
constexpr auto TablaEscritores(std::integer_sequence<int, A...>)
{
    return std::array<Escritor, sizeof...(A)>{&Escribir<A + 1>...};
}

int32_t FilasComprobadas(int n, int k)
{
    const int64_t filas = Combinaciones(n, k);
    if (filas > std::numeric_limits<int32_t>::max())
        throw std::length_error("more than 2,147,483,647 combinations");
    return static_cast<int32_t>(filas);
}

} // namespace

int32_t EscribirCombinaciones(uint8_t* destino, int n, int k, int ancho, Anfitrion* anfitrion, bool detenible)
{
    if (k < 1 || k > 12 || ancho < k || ancho > 12 || n < k || n > 255) return 0;
    static constexpr auto escritores = TablaEscritores(std::make_integer_sequence<int, 12>{});
    return escritores[ancho - 1](destino, n, k, anfitrion, detenible);
}

namespace {

int32_t Generar(MatrizApuestas& filas, int n, int k, Anfitrion* anfitrion, bool detenible)
{
    if (k < 2 || k > 12 || n < k || n > 255) {
        filas.Borrar();
        return 0;
    }
    const int32_t total = FilasComprobadas(n, k);
    // Every row is written below: the table is not cleared first, so its
    // pages are first touched by the enumeration, which yields.
    filas.RedimensionarSinIniciar(static_cast<std::size_t>(total), k);
    return EscribirCombinaciones(filas.DatosFilas(), n, k, k, anfitrion, detenible);
}

} // namespace

int32_t GenerarCombinaciones(MatrizApuestas& filas, int n, int k, Anfitrion* anfitrion)
{
    return Generar(filas, n, k, anfitrion, false);
}

int32_t GenerarCombinacionesDetenible(MatrizApuestas& filas, int n, int k, Anfitrion* anfitrion)
{
    return Generar(filas, n, k, anfitrion, true);
}

int32_t GenerarCombinacionesRelleno(MatrizApuestas& filas, int n, int k, int ancho, Anfitrion* anfitrion)
{
    if (k < 1 || k > 12 || ancho < k || ancho > 12 || n < k || n > 255) {
        filas.Borrar();
        return 0;
    }
    const int32_t total = FilasComprobadas(n, k);
    filas.RedimensionarSinIniciar(static_cast<std::size_t>(total), ancho);
    return EscribirCombinaciones(filas.DatosFilas(), n, k, ancho, anfitrion, false);
}

namespace {

// (primero + ultimo) / 2 with a .5 taken to the even neighbour.
int32_t IndiceMedio(int32_t primero, int32_t ultimo)
{
    const int64_t suma = int64_t{primero} + ultimo;
    int64_t medio = suma >> 1; // floor, also for negative sums
    if ((suma & 1) && (medio & 1)) ++medio;
    return static_cast<int32_t>(medio);
}

// One quicksort for both directions. Both sub-ranges it leaves are disjoint,
// so sorting the smaller one first by recursion and the larger one by the
// loop gives the same result as the textbook order with a bounded stack.
template <bool DESCENDENTE, bool CON_COMPANERO>
void Ordenar(std::span<double> v, std::span<double> c, int32_t primero, int32_t ultimo)
{
    while (primero < ultimo) {
        int32_t i = primero, j = ultimo;
        const double pivote = v[static_cast<std::size_t>(IndiceMedio(primero, ultimo))];
        while (i <= j) {
            if constexpr (DESCENDENTE) {
                while (i < ultimo && v[i] > pivote) ++i;
                while (primero < j && v[j] < pivote) --j;
            } else {
                while (i < ultimo && v[i] < pivote) ++i;
                while (primero < j && v[j] > pivote) --j;
            }
            if (j < i) break;
            std::swap(v[i], v[j]);
            if constexpr (CON_COMPANERO) std::swap(c[i], c[j]);
            ++i;
            --j;
        }
        const bool izquierda = primero < j, derecha = i < ultimo;
        if (izquierda && derecha) {
            if (j - primero < ultimo - i) {
                Ordenar<DESCENDENTE, CON_COMPANERO>(v, c, primero, j);
                primero = i;
            } else {
                Ordenar<DESCENDENTE, CON_COMPANERO>(v, c, i, ultimo);
                ultimo = j;
            }
        } else if (izquierda) {
            ultimo = j;
        } else if (derecha) {
            primero = i;
        } else {
            return;
        }
    }
}

} // namespace

void OrdenarDescendente(std::span<double> valores, std::span<double> companero, int32_t primero, int32_t ultimo)
{
    Ordenar<true, true>(valores, companero, primero, ultimo);
}

void OrdenarAscendente(std::span<double> valores, int32_t primero, int32_t ultimo)
{
    Ordenar<false, false>(valores, {}, primero, ultimo);
}

} // namespace zephalin
