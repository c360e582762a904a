/*
 * Checks the text lines that LineasInformeEliminadas builds. With default data every total reads
 * 0, and the four total labels are padded so each colon sits at column 29. After a stop, a dash
 * replaces the removed total and each listed filter's count.
 */
#include "filters/InformeEliminadas.h"

#include <gtest/gtest.h>

using namespace zephalin;

TEST(InformeEliminadas, AntesDeCalcularTodoEsCero)
{
    const QStringList l = LineasInformeEliminadas({});
    EXPECT_EQ(l, QStringList({QStringLiteral("TOTAL Apuestas Iniciales     : 0"), QStringLiteral("TOTAL Apuestas Eliminadas    : 0"),
                              QStringLiteral("TOTAL Apuestas Condicionadas : 0"), QStringLiteral("TOTAL Apuestas Reducidas     : 0"),
                              QString(), QStringLiteral("Eliminadas por cada Filtro Activo:"), QString()}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l[i].indexOf(u':'), 29);
}

TEST(InformeEliminadas, UnaParadaDejaLasCuentasSinCifras)
{
    DatosInformeEliminadas d;
    d.iniciales = 1000;
    d.eliminadasPorFiltro[2] = 10;
    d.listados[2] = 1;
    d.listados[16] = 1;
    d.aplicados[2] = 1;
    d.aplicados[16] = 1;
    d.detenido = true;
    const QStringList l = LineasInformeEliminadas(d);
    EXPECT_EQ(l[1], QStringLiteral("TOTAL Apuestas Eliminadas    : -"));
    EXPECT_TRUE(l[6].contains(QStringLiteral("se detuvo")));
    EXPECT_EQ(l[7], QStringLiteral("DECENAS: -"));
    EXPECT_EQ(l[8], QStringLiteral("GRUPOS ENTRE LIMITES: -"));
}
