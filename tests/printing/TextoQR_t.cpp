/*
 * Checks the QR text composed for a ticket and the range of bet rows each ticket covers, against
 * fixed expected values. Tabla fills a bet matrix from literal rows. The tests then pass it to
 * ComponerTextoQR, or ask FilasDeBoleto for a ticket's first and last row.
 */
#include "printing/TextoQR.h"

#include <gtest/gtest.h>

using namespace zephalin;

namespace {
// MatrizApuestas is indexed from 1 in rows and columns, so row i of the list lands at t(i, 1..6).
MatrizApuestas Tabla(std::initializer_list<std::array<uint8_t, 6>> filas)
{
    MatrizApuestas t(filas.size(), 6);
    size_t i = 1;
    for (const auto& f : filas) {
        for (int c = 1; c <= 6; ++c) t(i, c) = f[static_cast<size_t>(c - 1)];
        ++i;
    }
    return t;
}
} // namespace

TEST(TextoQR, EjemplosDelBoleto)
{
    const MatrizApuestas t = Tabla({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    const std::vector<int> extras{-1, 5, 5};
    struct Caso { const char* juego; int sorteo; bool extras; bool joker; const char* texto; };
    // In the expected texts, R comes only for PRIMITIVA with extras. J is NO or 1 by the joker
    // flag, and only for PRIMITIVA. W repeats tipoSorteo, and the game name matches in either
    // letter case.
    const Caso casos[] = {
        {"PRIMITIVA", 0, true, false, "A=0;P=1;S=0:1;W=0;.1=010203040506.2=070809101112;R=5;J=NO;T=00000-0;"},
        {"BONOLOTO", 0, true, true, "A=0;P=2;S=0:1;W=0;.1=010203040506.2=070809101112;T=00000-0;"},
        {"primitiva", 2, false, true, "A=0;P=1;S=0:1;W=2;.1=010203040506.2=070809101112;J=1;T=00000-0;"},
        {"Bonoloto", 1, false, false, "A=0;P=2;S=0:1;W=1;.1=010203040506.2=070809101112;T=00000-0;"},
    };
    for (const Caso& c : casos) {
        OpcionesTextoQR o;
        o.juego = QLatin1String(c.juego);
        o.tipoSorteo = c.sorteo;
        o.imprimirReintegros = c.extras;
        o.joker = c.joker;
        o.numeroBoletos = 1;
        EXPECT_EQ(ComponerTextoQR(t, extras, 1, 8, o), QLatin1String(c.texto)) << c.juego;
    }
}

TEST(TextoQR, BoletosYUltimoDeUnaApuesta)
{
    struct Caso { int64_t t; int p; int64_t filas; bool uno; int64_t boletos; int64_t primera, ultima; };
    // With uno false, ticket 3 of 8 starts at (3-1)*8+1 = 17 and ends at the last row, 17 or 20.
    // With uno true the table expects ticket 2 at 9..15 and ticket 3 at 16..17.
    const Caso casos[] = {
        {2, 8, 17, true, 3, 9, 15}, {3, 8, 17, true, 3, 16, 17}, {1, 8, 17, true, 3, 1, 8},
        {3, 8, 17, false, 3, 17, 17}, {3, 8, 20, false, 3, 17, 20}, {1, 1, 1, false, 1, 1, 1},
    };
    for (const Caso& c : casos) {
        const FilasBoleto f = FilasDeBoleto(c.t, c.p, c.filas, c.uno, c.boletos);
        EXPECT_EQ(f.primera, c.primera) << c.t;
        EXPECT_EQ(f.ultima, c.ultima) << c.t;
    }
    // A short last ticket lists only its own bets, numbered from 1.
    MatrizApuestas t(17, 6);
    // c + i%40 stays between 2 and 23 for 17 rows, so each value fits the two-digit field.
    for (size_t i = 1; i <= 17; ++i)
        for (int c = 1; c <= 6; ++c) t(i, c) = static_cast<uint8_t>(c + (i % 40));
    OpcionesTextoQR o;
    o.ultimoUnaApuesta = true;
    o.numeroBoletos = 3;
    const QString ultimo = ComponerTextoQR(t, {}, 3, 8, o);
    EXPECT_TRUE(ultimo.contains(QStringLiteral(".2=")));
    EXPECT_FALSE(ultimo.contains(QStringLiteral(".3=")));
    EXPECT_FALSE(ultimo.contains(QStringLiteral(";R=")));
}
