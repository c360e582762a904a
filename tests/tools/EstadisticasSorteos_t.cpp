// Draw statistics engine: the history reader (exact lines, refusals with
// their line, damaged and hostile copies), the eight counters against a
// plain twin on random draws, and the exact output lines.
#include "tools/EstadisticasSorteos.h"

#include "core/GeneradorAleatorio.h"

#include "ApoyoPruebas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace zephalin;

namespace {

// Defaults: season 2007, draw 1, day 1.
SorteoHistorico Sorteo(std::array<uint8_t, 6> n, int16_t temporada = 2007, uint8_t sorteo = 1, uint8_t dia = 1)
{
    return {n, temporada, sorteo, dia};
}

// The default query takes seasons 1985 to 9999 and draw numbers 0 to 255. Day 0 matches every
// draw, as in the filter at the twin's loop.
std::string Lineas(Estadistica e, const std::vector<SorteoHistorico>& s, const ConsultaSorteos& c = {1985, 9999, 0, 255, 0})
{
    return LineasEstadistica(e, ContarEstadistica(e, s, c));
}

// The plain twin: each statistic's value of one draw, written as directly as it reads.
std::vector<int> ValoresLiteral(Estadistica e, const SorteoHistorico& s)
{
    const auto& n = s.Numeros;
    std::vector<int> v;
    switch (e) {
    case Estadistica::Numeros: v.assign(n.begin(), n.end()); break;
    // High means 25 or more; the value counted is how many of the six are high, 0 to 6.
    case Estadistica::BajosAltos: {
        int altos = 0;
        for (int x : n) altos += x >= 25 ? 1 : 0;
        v.push_back(altos);
        break;
    }
    case Estadistica::Decenas:
        // Decade index 0..4 for 1-9, 10-19, 20-29, 30-39 and 40-49.
        for (int x : n) v.push_back(x < 10 ? 0 : x < 20 ? 1 : x < 30 ? 2 : x < 40 ? 3 : 4);
        break;
    case Estadistica::Distancias:
        // Five gaps of the sorted numbers; the reader refuses unsorted draws, so gaps are at least
        // 1.
        for (int p = 0; p < 5; ++p) v.push_back(n[p + 1] - n[p]);
        break;
    case Estadistica::ParesImpares: {
        int pares = 0;
        for (int x : n) pares += x % 2 == 0 ? 1 : 0;
        v.push_back(pares);
        break;
    }
    // Longest run of consecutive numbers, at least 1: {1,2,3,10,11,40} has runs 3, 2, 1, giving 3.
    case Estadistica::Seguidos: {
        int mejor = 1;
        for (int a = 0; a < 6; ++a) {
            int b = a;
            while (b + 1 < 6 && n[b + 1] == n[b] + 1) ++b;
            mejor = std::max(mejor, b - a + 1);
        }
        v.push_back(mejor);
        break;
    }
    case Estadistica::Sumas: {
        int suma = 0;
        for (int x : n) suma += x;
        v.push_back(suma);
        break;
    }
    case Estadistica::Terminaciones:
        for (int x : n) v.push_back(x % 10);
        break;
    }
    return v;
}

// Six distinct numbers 1..49, sorted as the reader requires; season 2001..2010, draw 1..104, day
// 0..2.
std::vector<SorteoHistorico> Aleatorios(GeneradorAleatorio& g, int cuantos)
{
    std::vector<SorteoHistorico> s;
    for (int i = 0; i < cuantos; ++i) {
        std::vector<uint8_t> bolas;
        while (bolas.size() < 6) {
            const auto x = static_cast<uint8_t>(g.Entre1Y(49));
            if (std::find(bolas.begin(), bolas.end(), x) == bolas.end()) bolas.push_back(x);
        }
        std::sort(bolas.begin(), bolas.end());
        SorteoHistorico h;
        std::copy(bolas.begin(), bolas.end(), h.Numeros.begin());
        h.Temporada = static_cast<int16_t>(2000 + g.Entre1Y(10));
        h.NumSorteo = static_cast<uint8_t>(g.Entre1Y(104));
        h.Dia = static_cast<uint8_t>(g.Entre1Y(3) - 1);
        s.push_back(h);
    }
    return s;
}

} // namespace

TEST(LeerHistoricoSorteos, ReadsTheLinesOfTheFormat)
{
    // The second line holds eight numbers and is read by its first six; lowercase j is taken as J.
    auto r = LeerHistoricoSorteos("01,02,03,04,05,06 2007 1 J\r\n01,02,03,04,05,06,12,07 2010 3 S\r\n"
                                  "03,10,20,30,40,49 2010 4 j\n1,2,3,4,5,6 2007 1 J\r\n");
    ASSERT_EQ(r.Fallo, FalloHistorico::Ninguno) << r.Descripcion;
    ASSERT_EQ(r.Sorteos.size(), 3u); // the 20-character line is skipped
    EXPECT_EQ(r.Sorteos[0].Numeros, (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(r.Sorteos[0].Temporada, 2007);
    EXPECT_EQ(r.Sorteos[0].Dia, 1);
    EXPECT_EQ(r.Sorteos[1].Temporada, 2010);
    EXPECT_EQ(r.Sorteos[1].NumSorteo, 3);
    // S reads as day 2, J as day 1.
    EXPECT_EQ(r.Sorteos[1].Dia, 2);
    EXPECT_EQ(r.Sorteos[2].Dia, 1);
    EXPECT_EQ(r.PrimeraTemporada, "2007");
    EXPECT_EQ(r.PrimerSorteo, "1");
    EXPECT_EQ(r.UltimaTemporada, "2010");
    EXPECT_EQ(r.UltimoSorteo, "4");

    // The first and last draws are named by the figures read, however written.
    r = LeerHistoricoSorteos("01,02,03,04,05,06 +02007 007 J\r\n01,02,03,04,05,06 -0032768 0000000000000000255 S\r\n");
    ASSERT_EQ(r.Fallo, FalloHistorico::Ninguno) << r.Descripcion;
    EXPECT_EQ(r.PrimeraTemporada, "2007");
    EXPECT_EQ(r.PrimerSorteo, "7");
    EXPECT_EQ(r.UltimaTemporada, "-32768");
    EXPECT_EQ(r.UltimoSorteo, "255");

    // A short line is skipped rather than refused, leaving no draws at all.
    EXPECT_EQ(LeerHistoricoSorteos("1,2,3,4,5,6 2007 1 J\r\n").Fallo, FalloHistorico::CeroSorteos);
    EXPECT_EQ(LeerHistoricoSorteos("").Fallo, FalloHistorico::CeroSorteos);
}

TEST(LeerHistoricoSorteos, RefusalsNameTheirLine)
{
    struct Caso {
        const char* texto;
        FalloHistorico fallo;
        const char* descripcion;
    };
    const Caso casos[] = {
        {"01,02,03,04,05,50 2007 1 J\r\n", FalloHistorico::NumeroFuera, ""},
        {"01,02,03,04,05,06 2007 1 J\r\n01,02,03,04,05,06 2007 300 J\r\n", FalloHistorico::Formato,
         "Número de sorteo fuera de 0-255 en la línea 2"},
        {"01,02,03,04,05,06 99999 1 J\r\n", FalloHistorico::Formato, "Año no válido en la línea 1"},
        // Repeated or falling numbers would give gaps of 0 or below: refused.
        {"\r\n01,02,03,04,05,06 2007 1 J\r\n01,02,03,03,05,06 2007 2 J\r\n", FalloHistorico::NoAscendente,
         "Números repetidos o no en orden ascendente en la línea 3"},
        {"06,05,04,03,02,01 2007 1 J\r\n", FalloHistorico::NoAscendente,
         "Números repetidos o no en orden ascendente en la línea 1"},
        {"01,02,03,04,05,0x 2007 1 J\r\n", FalloHistorico::Formato, "Hay un dato que no es un número en la línea 1"},
        {"01,02,03,04,05,06,07,08 2007 1\r\n", FalloHistorico::Formato, "Faltan campos en la línea 1"},
        {"01,02,03,04,05 2007 1 J xxxxx\r\n", FalloHistorico::Formato, "Faltan números en la línea 1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto r = LeerHistoricoSorteos(c.texto);
        EXPECT_EQ(r.Fallo, c.fallo);
        EXPECT_EQ(r.Descripcion, c.descripcion);
        EXPECT_TRUE(r.Sorteos.empty());
    }
}

TEST(LeerHistoricoSorteos, DamagedAndHostileCopiesAreAnsweredCleanly)
{
    const std::string original = "01,02,03,04,05,06 2007 1 J\r\n05,12,19,27,38,44,10,3 2007 2 S\r\n"
                                 "07,13,22,31,40,49 2008 3 J\r\n";
    // Either a refusal with no draws, or every draw six numbers in 1..49, strictly ascending.
    auto comprobar = [](const LecturaHistorico& r) {
        if (r.Fallo != FalloHistorico::Ninguno) {
            EXPECT_TRUE(r.Sorteos.empty());
            return;
        }
        for (const auto& s : r.Sorteos)
            for (std::size_t p = 0; p < 6; ++p) {
                ASSERT_GE(s.Numeros[p], 1);
                ASSERT_LE(s.Numeros[p], 49);
                if (p > 0) {
                    ASSERT_GT(s.Numeros[p], s.Numeros[p - 1]);
                }
            }
    };
    // Three thousand differently damaged copies, each seeded, must never yield a draw that breaks
    // those rules.
    for (uint32_t semilla = 1; semilla <= 3000; ++semilla) comprobar(LeerHistoricoSorteos(pruebas::DanarCopia(original, semilla)));
    for (const auto& copia : pruebas::CopiasHostiles(original)) {
        SCOPED_TRACE(copia.nombre);
        comprobar(LeerHistoricoSorteos(copia.bytes));
    }
}

TEST(ContarEstadistica, MatchesThePlainTwinOnRandomDrawsAndQueries)
{
    GeneradorAleatorio g(27);
    // Random queries: seasons from 2001..2010 over a span of 1..6 years, draw numbers from 1..60
    // over a span of 2..61 values, and day 0..2.
    for (int ronda = 0; ronda < 300; ++ronda) {
        const auto sorteos = Aleatorios(g, static_cast<int>(g.Entre1Y(40)));
        ConsultaSorteos c;
        c.TemporadaDesde = static_cast<int>(2000 + g.Entre1Y(10));
        c.TemporadaHasta = static_cast<int>(c.TemporadaDesde + g.Entre1Y(6) - 1);
        c.SorteoDesde = static_cast<int>(g.Entre1Y(60));
        c.SorteoHasta = static_cast<int>(c.SorteoDesde + g.Entre1Y(60));
        c.Dia = static_cast<int>(g.Entre1Y(3) - 1);
        for (int e = 0; e < NUM_ESTADISTICAS; ++e) {
            const auto est = static_cast<Estadistica>(e);
            const auto r = ContarEstadistica(est, sorteos, c);
            std::map<int, int32_t> literal;
            int64_t consultados = 0;
            for (const auto& s : sorteos) {
                // The same filter written directly: inclusive bounds on season and draw, day 0
                // taking every draw.
                if (s.Temporada < c.TemporadaDesde || s.Temporada > c.TemporadaHasta || s.NumSorteo < c.SorteoDesde
                    || s.NumSorteo > c.SorteoHasta || (c.Dia != 0 && c.Dia != s.Dia))
                    continue;
                ++consultados;
                for (int v : ValoresLiteral(est, s)) ++literal[v];
            }
            ASSERT_EQ(r.Consultados, consultados);
            // Each bucket i of Cuentas must equal how often the twin produced value i, zero when
            // it never did.
            for (std::size_t i = 0; i < r.Cuentas.size(); ++i) {
                const auto it = literal.find(static_cast<int>(i));
                ASSERT_EQ(r.Cuentas[i], it == literal.end() ? 0 : it->second) << e << " " << i;
            }
        }
    }
}

TEST(LineasEstadistica, ExactLines)
{
    const std::vector<SorteoHistorico> uno{Sorteo({1, 2, 3, 4, 5, 49})};
    // Only drawn numbers get a line here, each two-digit and zero-padded.
    EXPECT_EQ(Lineas(Estadistica::Numeros, uno),
              "01 ---> 1\r\n02 ---> 1\r\n03 ---> 1\r\n04 ---> 1\r\n05 ---> 1\r\n49 ---> 1\r\n");
    const std::string distancias = Lineas(Estadistica::Distancias, uno);
    // Gaps 1..44 each get a line, even at count 0. 44 is the widest gap six numbers in 1..49
    // allow; {1,2,3,4,5,49} has four gaps of 1 and one of 44.
    EXPECT_EQ(std::count(distancias.begin(), distancias.end(), '\n'), 44);
    EXPECT_TRUE(distancias.starts_with("1   --->  4\r\n2   --->  0\r\n"));
    EXPECT_TRUE(distancias.ends_with("44  --->  1\r\n"));
    // Lines run from six low and none high down to none low and six high; this draw has one high
    // number, 49, so "5 1" holds the 1.
    EXPECT_EQ(Lineas(Estadistica::BajosAltos, uno),
              "6    0  ---> 0\r\n5    1  ---> 1\r\n4    2  ---> 0\r\n3    3  ---> 0\r\n2    4  ---> 0\r\n"
              "1    5  ---> 0\r\n0    6  ---> 0\r\n");
    // The last decade line has no line ending.
    EXPECT_EQ(Lineas(Estadistica::Decenas, uno), "01-09 ---> 5\r\n10-19 ---> 0\r\n20-29 ---> 0\r\n30-39 ---> 0\r\n40-49 ---> 1");
    // Evens first: {1,2,3,4,5,49} has two evens and four odds, so "2 4" holds the 1.
    EXPECT_EQ(Lineas(Estadistica::ParesImpares, uno),
              "6     0  --->  0\r\n5     1  --->  0\r\n4     2  --->  0\r\n3     3  --->  0\r\n2     4  --->  1\r\n"
              "1     5  --->  0\r\n0     6  --->  0\r\n");
    // 41 characters cover two 18-character lines, 16 plus CR LF, and the start of the third.
    EXPECT_EQ(Lineas(Estadistica::Terminaciones, uno).substr(0, 41), "   0    --->   0\r\n   1    --->   1\r\n   2 ");

    struct Seguido {
        std::array<uint8_t, 6> n;
        int largo;
    };
    for (const Seguido& s : {Seguido{{1, 2, 3, 10, 11, 40}, 3}, Seguido{{1, 3, 5, 7, 9, 11}, 1}, Seguido{{1, 2, 3, 4, 5, 6}, 6}}) {
        // Cuentas is indexed by run length: 3, 1 and 6 for the three draws.
        const auto r = ContarEstadistica(Estadistica::Seguidos, std::vector{Sorteo(s.n)}, {1985, 9999, 0, 255, 0});
        EXPECT_EQ(r.Cuentas[static_cast<std::size_t>(s.largo)], 1);
    }
    // A sum falls in the bucket whose first figure it reaches: 21 goes to 021-031, 279 to 271-281,
    // and 31 to 031-041 rather than 021-031.
    EXPECT_EQ(Lineas(Estadistica::Sumas, {Sorteo({1, 2, 3, 4, 5, 6})}), "021-031 ---> 1\r\n");
    EXPECT_EQ(Lineas(Estadistica::Sumas, {Sorteo({44, 45, 46, 47, 48, 49})}), "271-281 ---> 1\r\n");
    EXPECT_EQ(Lineas(Estadistica::Sumas, {Sorteo({1, 2, 3, 4, 5, 16})}), "031-041 ---> 1\r\n");

    // The day of the query: Thursday draws only, or all of them (the
    // combinations-only draws have no day).
    const std::vector<SorteoHistorico> dias{Sorteo({1, 2, 3, 4, 5, 6}, 2007, 1, 1), Sorteo({1, 2, 3, 4, 5, 7}, 2007, 2, 2),
                                            Sorteo({1, 2, 3, 4, 5, 8}, 1985, 1, 0)};
    // Day 1 keeps only the first draw; day 0 keeps all three, including the day-0 draw of 1985.
    EXPECT_EQ(ContarEstadistica(Estadistica::Numeros, dias, {1985, 9999, 0, 255, 1}).Consultados, 1);
    EXPECT_EQ(ContarEstadistica(Estadistica::Numeros, dias, {1985, 9999, 0, 255, 0}).Consultados, 3);
}

TEST(ContarEstadistica, AHundredDrawsCountedByHandForTwoNumbers)
{
    // Draw d (1..100): 7 appears in every draw with d % 4 == 0, 31 when d % 5 == 0.
    std::string texto;
    int siete = 0, treintaYUno = 0, siete2010 = 0;
    for (int d = 1; d <= 100; ++d) {
        // The first number is 1..3, so it is never 7 or 8; 7 replaces 8 when d % 4 == 0, and 31
        // replaces 20 when d % 5 == 0.
        std::vector<int> n{1 + d % 3, 10, 20, 40, 45};
        n.push_back(d % 4 == 0 ? 7 : 8);
        siete += d % 4 == 0 ? 1 : 0;
        if (d % 5 == 0) {
            n[2] = 31;
            ++treintaYUno;
        }
        std::sort(n.begin(), n.end());
        const int temporada = 2009 + d % 2;
        if (d % 4 == 0 && temporada == 2010) ++siete2010;
        for (std::size_t i = 0; i < 6; ++i) texto += (n[i] < 10 ? "0" : "") + std::to_string(n[i]) + (i < 5 ? "," : "");
        // Odd d is a Thursday draw of season 2010, even d a Saturday of 2009; every d fits the
        // 0-255 draw range.
        texto += " " + std::to_string(temporada) + " " + std::to_string(d) + (d % 2 ? " J" : " S") + "\r\n";
    }
    const auto r = LeerHistoricoSorteos(texto);
    ASSERT_EQ(r.Fallo, FalloHistorico::Ninguno) << r.Descripcion;
    ASSERT_EQ(r.Sorteos.size(), 100u);
    // Over d = 1..100, 7 appears 25 times and 31 appears 20 times.
    const auto todos = ContarEstadistica(Estadistica::Numeros, r.Sorteos, {1985, 9999, 0, 255, 0});
    EXPECT_EQ(todos.Cuentas[7], siete);
    EXPECT_EQ(todos.Cuentas[31], treintaYUno);
    const auto en2010 = ContarEstadistica(Estadistica::Numeros, r.Sorteos, {2010, 2010, 0, 255, 0});
    EXPECT_EQ(en2010.Cuentas[7], siete2010);
    // The 50 odd values of d fall in 2010.
    EXPECT_EQ(en2010.Consultados, 50);
    const std::string lineas = LineasEstadistica(Estadistica::Numeros, todos);
    // Each number's line carries its count, e.g. "07 ---> 25".
    EXPECT_NE(lineas.find("07 ---> " + std::to_string(siete) + "\r\n"), std::string::npos);
    EXPECT_NE(lineas.find("31 ---> " + std::to_string(treintaYUno) + "\r\n"), std::string::npos);
}
