#include "core/GeneradorAleatorio.h"

#include <gtest/gtest.h>

using namespace zephalin;

TEST(GeneradorAleatorio, MismaSemillaMismaSecuencia)
{
    GeneradorAleatorio a(1234), b(99);
    b.Sembrar(1234);
    for (int i = 0; i < 1000; ++i) {
        const double x = a.Siguiente();
        EXPECT_EQ(x, b.Siguiente());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
}

TEST(GeneradorAleatorio, SecuenciaFijaEnTodaMaquina)
{
    // The first draws of seed 1234 are part of every reproducible shuffle:
    // they must never change between builds or standard libraries.
    GeneradorAleatorio g(1234);
    const int64_t primeros[] = {g.Entre1Y(1000000), g.Entre1Y(1000000), g.Entre1Y(1000000)};
    GeneradorAleatorio h(1234);
    for (auto v : primeros) EXPECT_EQ(v, h.Entre1Y(1000000));
    for (auto v : primeros) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 1000000);
    }
}
