#include "core/Combinatoria.h"
#include "core/GeneradorAleatorio.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace zephalin;

namespace {

// Literal twins: the plain forms the fast code must agree with.

int64_t CombinacionesPascal(int n, int k)
{
    if (n < 0 || k < 0 || k > n) return 0;
    std::vector<std::vector<int64_t>> c(n + 1, std::vector<int64_t>(k + 1, 0));
    for (int i = 0; i <= n; ++i) {
        c[i][0] = 1;
        for (int j = 1; j <= std::min(i, k); ++j) c[i][j] = c[i - 1][j - 1] + (j <= i - 1 ? c[i - 1][j] : 0);
    }
    return c[n][k];
}

// k nested loops written as recursion: column c runs from the previous value
// plus one up to n - k + c.
std::vector<uint8_t> EnumeracionLiteral(int n, int k, int ancho)
{
    std::vector<uint8_t> filas;
    std::vector<uint8_t> fila(ancho, RELLENO_SIN_NUMERO);
    std::function<void(int, int)> columna = [&](int c, int desde) {
        if (c > k) {
            filas.insert(filas.end(), fila.begin(), fila.end());
            return;
        }
        for (int v = desde; v <= n - k + c; ++v) {
            fila[c - 1] = static_cast<uint8_t>(v);
            columna(c + 1, v + 1);
        }
    };
    columna(1, 1);
    return filas;
}

void OrdenarLiteral(std::vector<double>& v, std::vector<double>* c, int primero, int ultimo, bool descendente)
{
    int i = primero, j = ultimo;
    const double s = (primero + ultimo) / 2.0;
    int medio = static_cast<int>(s);
    if (s != medio && medio % 2 != 0) medio += 1; // .5 to the even index
    const double pivote = v[medio];
    while (i <= j) {
        if (descendente) {
            while (i < ultimo && v[i] > pivote) ++i;
            while (primero < j && v[j] < pivote) --j;
        } else {
            while (i < ultimo && v[i] < pivote) ++i;
            while (primero < j && v[j] > pivote) --j;
        }
        if (j < i) break;
        std::swap(v[i], v[j]);
        if (c) std::swap((*c)[i], (*c)[j]);
        ++i;
        --j;
    }
    if (primero < j) OrdenarLiteral(v, c, primero, j, descendente);
    if (i < ultimo) OrdenarLiteral(v, c, i, ultimo, descendente);
}

std::vector<uint8_t> Bloque(const MatrizApuestas& m)
{
    return {m.DatosFilas(), m.DatosFilas() + m.Filas() * m.Columnas()};
}

std::vector<std::vector<uint8_t>> Filas(const MatrizApuestas& m)
{
    std::vector<std::vector<uint8_t>> filas;
    for (std::size_t r = 1; r <= m.Filas(); ++r) filas.emplace_back(m.Fila(r).begin(), m.Fila(r).end());
    return filas;
}

// Records, at each yield, how many rows were already written. The rows go
// to a zeroed block the test owns: a written row starts with a number (never
// 0), and no byte is read before something was stored in it.
struct AnfitrionContador : Anfitrion {
    const std::vector<uint8_t>* bloque = nullptr;
    std::size_t ancho = 1;
    std::vector<std::size_t> escritasAlCeder;
    bool Ceder() override
    {
        std::size_t r = 0;
        while ((r + 1) * ancho <= bloque->size() && (*bloque)[r * ancho] != 0) ++r;
        escritasAlCeder.push_back(r);
        return true; // a stop is not looked at during generation
    }
};

struct AnfitrionCesiones : Anfitrion {
    std::size_t cesiones = 0;
    bool Ceder() override
    {
        ++cesiones;
        return true;
    }
};

} // namespace

TEST(Combinatoria, Combinaciones)
{
    struct Caso { int n, k; int64_t esperado; } casos[] = {
        {49, 6, 13983816}, {3, 6, 0}, {0, 6, 0}, {0, 0, 1}, {7, 0, 1}, {90, 0, 1},
        {90, 12, 273897571557780}, {5, 3, 10}, {12, 12, 1}, {-1, 2, 0}, {5, -1, 0}, {90, 1, 90},
    };
    for (const auto& c : casos) EXPECT_EQ(Combinaciones(c.n, c.k), c.esperado) << c.n << "," << c.k;
    for (int n = 0; n <= 90; ++n)
        for (int k = 0; k <= 13; ++k) ASSERT_EQ(Combinaciones(n, k), CombinacionesPascal(n, k)) << n << "," << k;
}

TEST(Combinatoria, ProductoDescendente)
{
    EXPECT_EQ(ProductoDescendente(49, 6, 6), 1);
    EXPECT_EQ(ProductoDescendente(49, 6, 0), __int128{49} * 48 * 47 * 46 * 45 * 44);
    EXPECT_EQ(ProductoDescendente(6, 6, 0), 720);
    EXPECT_EQ(ProductoDescendente(3, 6, 0), 0);
    EXPECT_EQ(ProductoDescendente(90, 12, 0) / ProductoDescendente(12, 12, 0), Combinaciones(90, 12));
}

TEST(Combinatoria, GenerarCombinacionesCasos)
{
    MatrizApuestas m;
    EXPECT_EQ(GenerarCombinaciones(m, 6, 6), 1);
    EXPECT_EQ(Filas(m), (std::vector<std::vector<uint8_t>>{{1, 2, 3, 4, 5, 6}}));

    EXPECT_EQ(GenerarCombinaciones(m, 5, 3), 10);
    const std::vector<std::vector<uint8_t>> diez = {{1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {1, 3, 4}, {1, 3, 5},
                                                    {1, 4, 5}, {2, 3, 4}, {2, 3, 5}, {2, 4, 5}, {3, 4, 5}};
    EXPECT_EQ(Filas(m), diez);
    EXPECT_EQ(m.Columnas(), 3);

    EXPECT_EQ(GenerarCombinacionesRelleno(m, 4, 2, 5), 6);
    ASSERT_EQ(m.Filas(), 6u);
    EXPECT_EQ(Filas(m)[0], (std::vector<uint8_t>{1, 2, 99, 99, 99}));
    EXPECT_EQ(Filas(m)[5], (std::vector<uint8_t>{3, 4, 99, 99, 99}));

    // k outside 2..12 writes nothing (k = 1 only with the filler member).
    for (int k : {0, 1, 13}) {
        EXPECT_EQ(GenerarCombinaciones(m, 20, k), 0) << k;
        EXPECT_EQ(m.Filas(), 0u);
    }
    EXPECT_EQ(GenerarCombinacionesRelleno(m, 3, 1, 2), 3);
    EXPECT_EQ(Filas(m), (std::vector<std::vector<uint8_t>>{{1, 99}, {2, 99}, {3, 99}}));
    EXPECT_EQ(GenerarCombinacionesRelleno(m, 6, 4, 3), 0); // width below k

    // Beyond a 32-bit row count: refused before any allocation.
    EXPECT_THROW(GenerarCombinaciones(m, 90, 12), std::length_error);
}

TEST(Combinatoria, GenerarIgualQueLiteral)
{
    MatrizApuestas m;
    for (int k = 2; k <= 12; ++k)
        for (int n = k; n <= std::min(k + 8, 20); ++n) {
            ASSERT_EQ(GenerarCombinaciones(m, n, k), Combinaciones(n, k));
            ASSERT_EQ(Bloque(m), EnumeracionLiteral(n, k, k)) << n << "," << k;
        }
    for (int k = 1; k <= 12; ++k)
        for (int ancho = k; ancho <= 12; ++ancho) {
            const int n = k + 5;
            ASSERT_EQ(GenerarCombinacionesRelleno(m, n, k, ancho), Combinaciones(n, k));
            ASSERT_EQ(Bloque(m), EnumeracionLiteral(n, k, ancho)) << n << "," << k << "," << ancho;
        }
    // A full 6/49 table: first, last and a middle row.
    ASSERT_EQ(GenerarCombinaciones(m, 49, 6), 13983816);
    EXPECT_EQ(std::vector<uint8_t>(m.Fila(1).begin(), m.Fila(1).end()), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(std::vector<uint8_t>(m.Fila(13983816).begin(), m.Fila(13983816).end()),
              (std::vector<uint8_t>{44, 45, 46, 47, 48, 49}));
    EXPECT_EQ(std::vector<uint8_t>(m.Fila(1712304).begin(), m.Fila(1712304).end()),
              (std::vector<uint8_t>{1, 45, 46, 47, 48, 49})); // last row starting with 1: C(48,5)
}

TEST(Combinatoria, CedeCadaDosMilFilas)
{
    struct Caso { int n, k; std::vector<std::size_t> esperado; } casos[] = {
        {63, 2, {}},                // 1,953 rows: no yield
        {64, 2, {2000}},            // 2,016 rows: one, right after row 2,000
        {24, 3, {2000}},            // 2,024 rows
        {20, 5, {2000, 4000, 6000, 8000, 10000, 12000, 14000}}, // 15,504 rows
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.n << "," << c.k);
        const auto filas = static_cast<std::size_t>(Combinaciones(c.n, c.k));
        std::vector<uint8_t> bloque(filas * static_cast<std::size_t>(c.k), 0);
        AnfitrionContador contador;
        contador.bloque = &bloque;
        contador.ancho = static_cast<std::size_t>(c.k);
        EXPECT_EQ(EscribirCombinaciones(bloque.data(), c.n, c.k, c.k, &contador), static_cast<int32_t>(filas));
        EXPECT_EQ(contador.escritasAlCeder, c.esperado);
        // Every row is written: a stop answer does not cut the enumeration.
        EXPECT_EQ(bloque, EnumeracionLiteral(c.n, c.k, c.k));

        // The table version yields as often and fills the same table.
        MatrizApuestas m;
        AnfitrionCesiones cesiones;
        EXPECT_EQ(GenerarCombinaciones(m, c.n, c.k, &cesiones), static_cast<int32_t>(filas));
        EXPECT_EQ(cesiones.cesiones, c.esperado.size());
        EXPECT_EQ(Bloque(m), bloque);
    }
}

// The stoppable enumeration ends at the first yield answered with a stop:
// the rows before it are the lexicographic ones, and it reports how many.
TEST(Combinatoria, GenerarDetenibleTerminaEnLaCesionQuePara)
{
    struct PararEn : Anfitrion {
        int cesiones = 0, pararEn = 0;
        bool Ceder() override { return ++cesiones >= pararEn; }
    };
    MatrizApuestas todas;
    GenerarCombinaciones(todas, 20, 5);
    struct Caso { int pararEn; int32_t filas; } casos[] = {{1, 2000}, {3, 6000}, {7, 14000}, {8, 15504}};
    for (const auto& c : casos) {
        MatrizApuestas m;
        PararEn anfitrion;
        anfitrion.pararEn = c.pararEn;
        EXPECT_EQ(GenerarCombinacionesDetenible(m, 20, 5, &anfitrion), c.filas) << c.pararEn;
        EXPECT_EQ(anfitrion.cesiones, std::min(c.pararEn, 7));
        ASSERT_EQ(m.Filas(), todas.Filas()); // the table keeps its size
        for (std::size_t f = 1; f <= static_cast<std::size_t>(c.filas); ++f)
            ASSERT_TRUE(std::equal(m.Fila(f).begin(), m.Fila(f).end(), todas.Fila(f).begin())) << f;
    }
    // Without a host it runs to its end.
    MatrizApuestas m;
    EXPECT_EQ(GenerarCombinacionesDetenible(m, 20, 5, nullptr), 15504);
    EXPECT_EQ(m, todas);
}

TEST(Combinatoria, OrdenarDescendenteEjemplo)
{
    std::vector<double> v = {3, 7, 7, 1}, c = {10, 20, 30, 40};
    OrdenarDescendente(v, c, 0, 3);
    EXPECT_EQ(v, (std::vector<double>{7, 7, 3, 1}));
    EXPECT_EQ(c, (std::vector<double>{30, 20, 10, 40}));
}

TEST(Combinatoria, OrdenarIgualQueLiteral)
{
    GeneradorAleatorio g;
    for (uint32_t semilla = 1; semilla <= 3000; ++semilla) {
        g.Sembrar(semilla);
        const int tam = static_cast<int>(g.Entre1Y(40));
        const int distintos = static_cast<int>(g.Entre1Y(8)); // few values: many ties
        std::vector<double> v(tam), c(tam);
        for (int i = 0; i < tam; ++i) {
            v[i] = static_cast<double>(g.Entre1Y(distintos));
            c[i] = i;
        }
        const int primero = static_cast<int>(g.Entre1Y(tam)) - 1;
        const int ultimo = primero + static_cast<int>(g.Entre1Y(tam - primero)) - 1;

        auto v1 = v, c1 = c, v2 = v, c2 = c;
        OrdenarDescendente(v1, c1, primero, ultimo);
        if (primero < ultimo) OrdenarLiteral(v2, &c2, primero, ultimo, true);
        ASSERT_EQ(v1, v2) << semilla;
        ASSERT_EQ(c1, c2) << semilla;
        ASSERT_TRUE(std::is_sorted(v1.begin() + primero, v1.begin() + ultimo + 1, std::greater<>()));

        auto a1 = v, a2 = v;
        OrdenarAscendente(a1, primero, ultimo);
        if (primero < ultimo) OrdenarLiteral(a2, nullptr, primero, ultimo, false);
        ASSERT_EQ(a1, a2) << semilla;
        ASSERT_TRUE(std::is_sorted(a1.begin() + primero, a1.begin() + ultimo + 1));
    }
}

TEST(Combinatoria, OrdenarGrandeSinDesbordarPila)
{
    // Many equal values and a long sorted run: a deep recursion would show here.
    std::vector<double> v(200000);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<double>(i % 3 == 0 ? 5 : i);
    OrdenarAscendente(v, 0, static_cast<int32_t>(v.size()) - 1);
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
}
