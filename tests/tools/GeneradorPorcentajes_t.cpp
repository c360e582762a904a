#include "tools/GeneradorPorcentajes.h"

#include <gtest/gtest.h>

#include <array>

using namespace zephalin;

namespace {

void Comprobar(const ResultadoGeneradorPorcentajes& r, int64_t N, const int16_t* p)
{
    ASSERT_EQ(r.apuestas.size(), static_cast<std::size_t>(6 * N));
    std::array<int64_t, 50> veces{};
    for (int64_t b = 0; b < N; ++b) {
        const uint8_t* a = r.apuestas.data() + 6 * b;
        for (int i = 0; i < 6; ++i) {
            ASSERT_GE(a[i], 1);
            ASSERT_LE(a[i], 49);
            if (i > 0) {
                ASSERT_LT(a[i - 1], a[i]) << "bet " << b; // distinct, ascending
            }
            ++veces[a[i]];
        }
    }
    for (int n = 1; n <= 49; ++n)
        if (p[n] > 0) {
            ASSERT_EQ(veces[n], CuotaPorcentaje(p[n], N)) << "number " << n;
        }
}

} // namespace

TEST(GeneradorPorcentajes, Cuotas)
{
    EXPECT_EQ(CuotaPorcentaje(25, 1000), 250);
    EXPECT_EQ(CuotaPorcentaje(25, 2), 1);  // 0.5 rounds up
    EXPECT_EQ(CuotaPorcentaje(13, 1), 0);
    EXPECT_EQ(CuotaPorcentaje(100, 7), 7);
}

TEST(GeneradorPorcentajes, CadaNumeroEnSuCuotaEnCasosAlAzar)
{
    GeneradorAleatorio elegir(5);
    int hechos = 0;
    for (int caso = 0; caso < 400; ++caso) {
        int16_t p[50] = {};
        const int cuantos = static_cast<int>(elegir.Entre1Y(30));
        for (int i = 0; i < cuantos; ++i)
            p[elegir.Entre1Y(49)] = static_cast<int16_t>(elegir.Entre1Y(caso % 4 == 0 ? 100 : 30));
        const int64_t N = elegir.Entre1Y(caso % 10 == 0 ? 5 : 700);
        GeneradorAleatorio azar(static_cast<uint32_t>(caso));
        const auto r = GenerarApuestasPorcentajes(N, p, azar);
        int suma = 0;
        for (int n = 1; n <= 49; ++n)
            suma += p[n];
        if (suma > 600) {
            ASSERT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::SumaExcesiva);
            continue;
        }
        if (r.tipo == ResultadoGeneradorPorcentajes::Tipo::NoCaben)
            continue;
        ASSERT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::Correcto) << caso;
        Comprobar(r, N, p);
        ++hechos;
    }
    EXPECT_GT(hechos, 250);
}

TEST(GeneradorPorcentajes, LimitesYRechazos)
{
    // Exactly 600: forty-six... six numbers at 100 fill every bet.
    int16_t seis[50] = {};
    for (int n = 1; n <= 6; ++n)
        seis[n] = 100;
    GeneradorAleatorio azar(1);
    const auto r = GenerarApuestasPorcentajes(50, seis, azar);
    ASSERT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::Correcto);
    Comprobar(r, 50, seis);
    seis[7] = 1;
    EXPECT_EQ(GenerarApuestasPorcentajes(50, seis, azar).tipo, ResultadoGeneradorPorcentajes::Tipo::SumaExcesiva);
    // 24 numbers at 25 with two bets: each rounds up to one bet, 24 > 12 places.
    int16_t redondeo[50] = {};
    for (int n = 1; n <= 24; ++n)
        redondeo[n] = 25;
    EXPECT_EQ(GenerarApuestasPorcentajes(2, redondeo, azar).tipo, ResultadoGeneradorPorcentajes::Tipo::NoCaben);
    // 45 numbers with 1%: four free numbers cannot fill a bet of six.
    int16_t pocos[50] = {};
    for (int n = 1; n <= 45; ++n)
        pocos[n] = 1;
    EXPECT_EQ(GenerarApuestasPorcentajes(10, pocos, azar).tipo, ResultadoGeneradorPorcentajes::Tipo::NoCaben);
}

TEST(GeneradorPorcentajes, MismaSemillaMismasApuestasYParada)
{
    int16_t p[50] = {};
    p[3] = 20;
    p[10] = 30;
    GeneradorAleatorio a(9), b(9);
    EXPECT_EQ(GenerarApuestasPorcentajes(1000, p, a).apuestas, GenerarApuestasPorcentajes(1000, p, b).apuestas);
    struct Parar : Anfitrion {
        int llamadas = 0;
        bool Ceder() override { return ++llamadas == 1; }
    } parar;
    GeneradorAleatorio c(9);
    const auto r = GenerarApuestasPorcentajes(20000, p, c, &parar);
    EXPECT_EQ(r.tipo, ResultadoGeneradorPorcentajes::Tipo::Detenido);
    EXPECT_EQ(parar.llamadas, 1);
}
