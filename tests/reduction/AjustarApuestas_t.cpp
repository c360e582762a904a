#include "reduction/Reductor.h"

#include "core/Combinatoria.h"
#include "core/Comprobador.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace zephalin;

namespace {

using Apuesta = std::array<uint8_t, 6>;

// Conditioned bets: the 6-subsets of 9 numbers spread over 1..49 (84 bets).
EstadoTrabajo EstadoSeisDeNueve()
{
    EstadoTrabajo e;
    e.TipoK = 6;
    e.TotalNumerosBase = 9;
    e.NumerosBase = {0, 3, 8, 11, 17, 25, 30, 38, 44, 49};
    std::vector<Apuesta> filas;
    for (int a = 1; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            for (int c = b + 1; c <= 9; ++c)
                for (int d = c + 1; d <= 9; ++d)
                    for (int f = d + 1; f <= 9; ++f)
                        for (int h = f + 1; h <= 9; ++h) filas.push_back({uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d), uint8_t(f), uint8_t(h)});
    e.ApuestasCondicionadas.Redimensionar(filas.size(), 6);
    for (std::size_t r = 0; r < filas.size(); ++r)
        for (int c = 0; c < 6; ++c) e.ApuestasCondicionadas(r + 1, c + 1) = filas[r][c];
    return e;
}

Apuesta Reales(const EstadoTrabajo& e, std::size_t fila)
{
    Apuesta a{};
    for (int c = 0; c < 6; ++c) a[c] = e.NumerosBase[e.ApuestasCondicionadas(fila, c + 1)];
    return a;
}

Apuesta Fila(const MatrizApuestas& m, std::size_t r)
{
    Apuesta a{};
    std::copy(m.Fila(r).begin(), m.Fila(r).end(), a.begin());
    return a;
}

// A system of the first `cuantas` conditioned bets, in real numbers.
void Sistema(EstadoTrabajo& e, std::size_t cuantas)
{
    e.Apuestas.Redimensionar(cuantas, 6);
    for (std::size_t r = 1; r <= cuantas; ++r) {
        const auto a = Reales(e, r * 3);
        std::copy(a.begin(), a.end(), e.Apuestas.Fila(r).begin());
    }
}

// FNV-1a over every number of rows 1..Filas, row by row: a padding's whole
// content and order in one figure.
uint64_t Huella(const MatrizApuestas& m)
{
    uint64_t h = 1469598103934665603ULL;
    for (std::size_t r = 1; r <= m.Filas(); ++r)
        for (int c = 1; c <= m.Columnas(); ++c) {
            h ^= m(r, c);
            h *= 1099511628211ULL;
        }
    return h;
}

// Conditioned bets: every 6-subset of 12 numbers over 1..49 (924 bets).
EstadoTrabajo EstadoSeisDeDoce()
{
    EstadoTrabajo e;
    e.TipoK = 6;
    e.TotalNumerosBase = 12;
    e.NumerosBase = {0, 1, 5, 9, 13, 17, 21, 26, 30, 34, 38, 44, 49};
    GenerarCombinaciones(e.ApuestasCondicionadas, 12, 6);
    return e;
}

} // namespace

// The padding of a game of numbers up to 49 as it has always been: these
// rows and figures were taken from the adjustment before it learnt other
// fields, so every system padded in 1..49 keeps the same bets in the same rows.
TEST(AjustarApuestas, RellenoDeSeisDe49FijadoFilaAFila)
{
    {
        EstadoTrabajo e = EstadoSeisDeNueve();
        Sistema(e, 20);
        e.Reduccion.NuApuestas = 25;
        AjustarApuestas(e);
        ASSERT_EQ(e.Apuestas.Filas(), 25u);
        const Apuesta anadidas[] = {{3, 8, 11, 17, 38, 44}, {8, 17, 25, 30, 38, 44}, {8, 11, 17, 30, 44, 49},
                                    {8, 25, 30, 38, 44, 49}, {3, 11, 17, 25, 44, 49}};
        for (std::size_t r = 21; r <= 25; ++r) EXPECT_EQ(Fila(e.Apuestas, r), anadidas[r - 21]) << r;
        EXPECT_EQ(Huella(e.Apuestas), 2589479074837917473ULL);
    }
    // 40 bets of 924 padded part of the way and to the whole conditioned set.
    const struct {
        int W;
        uint64_t huella;
    } casos[] = {{300, 1379642095433969497ULL}, {924, 14087135478779065191ULL}};
    for (const auto& caso : casos) {
        EstadoTrabajo e = EstadoSeisDeDoce();
        e.Apuestas.Redimensionar(40, 6);
        for (std::size_t r = 1; r <= 40; ++r)
            for (int c = 1; c <= 6; ++c) e.Apuestas(r, c) = e.NumerosBase[e.ApuestasCondicionadas(r * 23, c)];
        e.Reduccion.NuApuestas = caso.W;
        AjustarApuestas(e);
        ASSERT_EQ(e.Apuestas.Filas(), static_cast<std::size_t>(caso.W));
        EXPECT_EQ(Fila(e.Apuestas, 41), (Apuesta{1, 5, 13, 26, 34, 38})) << caso.W;
        EXPECT_EQ(Huella(e.Apuestas), caso.huella) << caso.W;
    }
}

TEST(AjustarApuestas, IgualOCortar)
{
    EstadoTrabajo e = EstadoSeisDeNueve();
    Sistema(e, 20);
    const auto antes = e.Apuestas;
    e.Reduccion.NuApuestas = 20;
    EXPECT_TRUE(AjustarApuestas(e));
    EXPECT_EQ(e.Apuestas, antes);
    e.Reduccion.NuApuestas = 15;
    EXPECT_TRUE(AjustarApuestas(e));
    ASSERT_EQ(e.Apuestas.Filas(), 15u);
    for (std::size_t r = 1; r <= 15; ++r) EXPECT_EQ(Fila(e.Apuestas, r), Fila(antes, r));
}

TEST(AjustarApuestas, RellenaConCondicionadasNuevasYReproducibles)
{
    EstadoTrabajo e = EstadoSeisDeNueve();
    Sistema(e, 20);
    const auto antes = e.Apuestas;
    e.Reduccion.NuApuestas = 25;
    EstadoTrabajo otra = e;
    ASSERT_TRUE(AjustarApuestas(e));
    ASSERT_EQ(e.Apuestas.Filas(), 25u);
    std::set<Apuesta> condicionadas, vistas;
    for (std::size_t r = 1; r <= e.ApuestasCondicionadas.Filas(); ++r) condicionadas.insert(Reales(e, r));
    for (std::size_t r = 1; r <= 25; ++r) {
        const auto a = Fila(e.Apuestas, r);
        if (r <= 20) {
            EXPECT_EQ(a, Fila(antes, r));
        }
        EXPECT_TRUE(condicionadas.count(a)) << r;
        EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
        EXPECT_TRUE(vistas.insert(a).second) << "repeated bet in row " << r;
    }
    ASSERT_TRUE(AjustarApuestas(otra));
    EXPECT_EQ(otra.Apuestas, e.Apuestas);
}

TEST(AjustarApuestas, RellenarHastaElConjuntoCondicionadoEntero)
{
    EstadoTrabajo e = EstadoSeisDeNueve();
    Sistema(e, 10);
    e.Reduccion.NuApuestas = 84;
    ASSERT_TRUE(AjustarApuestas(e));
    ASSERT_EQ(e.Apuestas.Filas(), 84u);
    std::set<Apuesta> todas;
    for (std::size_t r = 1; r <= 84; ++r) todas.insert(Fila(e.Apuestas, r));
    EXPECT_EQ(todas.size(), 84u);
    // Asked for more than exist (the refusal in Calcular bypassed): no empty rows.
    Sistema(e, 10);
    e.Reduccion.NuApuestas = 90;
    ASSERT_TRUE(AjustarApuestas(e));
    EXPECT_EQ(e.Apuestas.Filas(), 84u);
    for (std::size_t r = 1; r <= e.Apuestas.Filas(); ++r) EXPECT_NE(e.Apuestas(r, 1), 0);
}

TEST(AjustarApuestas, SoloSeisDeHasta49)
{
    EstadoTrabajo e = EstadoSeisDeNueve();
    e.NumerosBase[9] = 50;
    Sistema(e, 5);
    const auto antes = e.Apuestas;
    e.Reduccion.NuApuestas = 8;
    EXPECT_FALSE(AjustarApuestas(e));
    EXPECT_EQ(e.Apuestas, antes);
}

TEST(AjustarApuestas, ReducirConApuestasExactas)
{
    for (const int metodo : {0, 1}) {
        EstadoTrabajo e = EstadoSeisDeNueve();
        e.Reduccion.TipoReduccion = 2;
        e.Reduccion.Metodo = static_cast<int16_t>(metodo);
        e.Reduccion.ActivarNumeroApuestas = 1;
        e.Reduccion.ApuestasExactas = 1;
        e.Reduccion.NuApuestas = 30;
        PrepararReduccion(e);
        struct : AnfitrionReduccion {
            int64_t LimiteCiclos() const override { return 3; }
        } anfitrion;
        const auto r = Reducir(e, anfitrion);
        EXPECT_TRUE(r.Ajustada);
        EXPECT_EQ(e.Apuestas.Filas(), 30u);
        EXPECT_EQ(r.MejorNumeroApuestas, 30);
    }
}
