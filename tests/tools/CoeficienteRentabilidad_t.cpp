#include "tools/CoeficienteRentabilidad.h"

#include "core/GeneradorAleatorio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

using namespace zephalin;

namespace {

// The plain reading of the rule: each bet's coefficient, counted in a map.
std::map<int64_t, int32_t, std::greater<>> Literal(const std::vector<uint8_t>& filas, const std::vector<double>& reales,
                                                    const std::vector<double>& apostados)
{
    std::map<int64_t, int32_t, std::greater<>> m;
    for (std::size_t i = 0; i + 6 <= filas.size(); i += 6) {
        double c = 1.0;
        for (int p = 0; p < 6; ++p)
            c = c * (reales[filas[i + p]] / apostados[filas[i + p]]);
        ++m[std::llround(c * 100.0)];
    }
    return m;
}

} // namespace

TEST(CoeficienteRentabilidad, TresApuestasAMano)
{
    std::vector<double> apostados(50, 12.25), reales(50, 12.25);
    apostados[1] = 12.60;
    apostados[7] = 15.73;
    apostados[40] = 9.92;
    // 1-2-3-4-5-6 with only number 1 changed: 12.25 / 12.60 = 0.9722... -> 0.97
    // 7-40-41-42-43-44: (12.25/15.73) * (12.25/9.92) = 0.9617... -> 0.96
    // 10-11-12-13-14-15: all equal -> 1.00
    const std::vector<uint8_t> filas = {1, 2, 3, 4, 5, 6, 7, 40, 41, 42, 43, 44, 10, 11, 12, 13, 14, 15};
    const auto r = CalcularCoeficientes(filas.data(), 3, reales.data(), apostados.data());
    ASSERT_EQ(r.porApuesta.size(), 3u);
    EXPECT_EQ(r.porApuesta[0], 97);
    EXPECT_EQ(r.porApuesta[1], 96);
    EXPECT_EQ(r.porApuesta[2], 100);
    ASSERT_EQ(r.entradas.size(), 3u);
    EXPECT_EQ(r.entradas[0].centesimas, 100); // highest first
    EXPECT_EQ(r.entradas[2].centesimas, 96);
}

TEST(CoeficienteRentabilidad, IgualQueLaLecturaLiteral)
{
    GeneradorAleatorio azar(77);
    for (int caso = 0; caso < 200; ++caso) {
        std::vector<double> apostados(50), reales(50);
        for (int n = 1; n <= 49; ++n) {
            apostados[n] = 5.0 + static_cast<double>(azar.Entre1Y(1500)) / 100.0;
            reales[n] = 5.0 + static_cast<double>(azar.Entre1Y(1500)) / 100.0;
        }
        const auto n = static_cast<std::size_t>(azar.Entre1Y(300));
        std::vector<uint8_t> filas;
        for (std::size_t i = 0; i < n; ++i)
            for (int p = 0; p < 6; ++p)
                filas.push_back(static_cast<uint8_t>(azar.Entre1Y(49)));
        const auto r = CalcularCoeficientes(filas.data(), n, reales.data(), apostados.data());
        const auto m = Literal(filas, reales, apostados);
        ASSERT_EQ(r.entradas.size(), m.size());
        auto it = m.begin();
        int64_t total = 0;
        for (const auto& e : r.entradas) {
            ASSERT_EQ(e.centesimas, it->first);
            ASSERT_EQ(e.apuestas, it->second);
            total += e.apuestas;
            ++it;
        }
        ASSERT_EQ(total, static_cast<int64_t>(n));
    }
}

TEST(CoeficienteRentabilidad, ElAnfitrionPuedeParar)
{
    struct Parar : Anfitrion {
        int llamadas = 0;
        bool Ceder() override { return ++llamadas == 2; }
    } a;
    std::vector<double> t(50, 10.0);
    std::vector<uint8_t> filas(6 * 10000, 1);
    const auto r = CalcularCoeficientes(filas.data(), 10000, t.data(), t.data(), &a);
    EXPECT_TRUE(r.detenido);
    EXPECT_EQ(a.llamadas, 2);
    EXPECT_TRUE(r.entradas.empty());
}
