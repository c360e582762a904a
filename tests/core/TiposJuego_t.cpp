// Game types, guarantee list, typology texts and the extras check and dealing.
#include "core/GeneradorAleatorio.h"
#include "core/Reintegros.h"
#include "core/Tipologia.h"
#include "core/TiposJuego.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zephalin;

TEST(TiposJuego, EightBuiltInTypesWithTheirGame)
{
    const auto& tipos = TiposJuegoIncorporados();
    ASSERT_EQ(tipos.size(), 8u);
    EXPECT_EQ(tipos[0].Texto, "01: Juego Libre/Free Game");
    EXPECT_EQ(tipos[7].Texto, "08: Primitiva con Reintegro");
    for (const auto& t : tipos) {
        // Every column selector left visible starts at a number the game offers.
        EXPECT_LE(10 * (t.ColumnasVisibles - 1) + 1, t.V) << t.Texto;
        if (!t.Boleto) {
            // Without Boleto, one more column would start past V, so no number is left without a
            // column: V 49 then needs exactly 5 columns (51 > 49).
            EXPECT_GT(10 * t.ColumnasVisibles + 1, t.V) << t.Texto;
        }
        EXPECT_LE(t.K, t.V);
    }
    EXPECT_TRUE(tipos[3].Herramientas649 && tipos[5].Herramientas649 && tipos[7].Herramientas649);
    EXPECT_EQ(tipos[1].PrimeraEstrella, 1);
    EXPECT_EQ(tipos[1].UltimaEstrella, 12);
}

TEST(TiposJuego, GuaranteeListStopsAtOne)
{
    // The list counts down from K, with at most five entries, and stops at 1: K 3 gives three
    // entries, while K 12 stops at 8.
    const std::vector<std::pair<int, std::vector<std::string>>> casos = {
        {6, {"6 (n)", "5 (n-1)", "4 (n-2)", "3 (n-3)", "2 (n-4)"}},
        {3, {"3 (n)", "2 (n-1)", "1 (n-2)"}},
        {2, {"2 (n)", "1 (n-1)"}},
        {12, {"12 (n)", "11 (n-1)", "10 (n-2)", "9 (n-3)", "8 (n-4)"}},
    };
    for (const auto& [k, esperado] : casos)
        EXPECT_EQ(EntradasGarantia(k), esperado) << "K = " << k;
}

TEST(TiposJuego, CatalogueListTextHasTwoDigitsAtLeast)
{
    // Catalogue entries are numbered from index + 8, padded to two digits: 1 gives "09", 2 gives
    // "10", 99 gives "107".
    EXPECT_EQ(TextoListaCatalogo(1, "Euromillones"), "09: Euromillones");
    EXPECT_EQ(TextoListaCatalogo(2, "X"), "10: X");
    EXPECT_EQ(TextoListaCatalogo(99, "Y"), "107: Y");
}

TEST(TiposJuego, CatalogueCorrectionsAndDefects)
{
    struct Caso {
        int64_t v, k, e;
        int vEsperada, kEsperada, eEsperada;
        DefectoTipoJuego defecto;
    };
    // V 95 or 0 becomes 90. K 1 or 13 becomes 6 with V 49, and a star count of 25 or -1 becomes 0,
    // while 19 stays. V 1 and K 7 over V 5 are kept unchanged but reported as defects.
    const Caso casos[] = {
        {95, 6, 2, 90, 6, 2, DefectoTipoJuego::Ninguno},
        {0, 6, 2, 90, 6, 2, DefectoTipoJuego::Ninguno},
        {49, 1, 0, 49, 6, 0, DefectoTipoJuego::Ninguno},
        {49, 13, 25, 49, 6, 0, DefectoTipoJuego::Ninguno},
        {40, 5, -1, 40, 5, 0, DefectoTipoJuego::Ninguno},
        {40, 5, 19, 40, 5, 19, DefectoTipoJuego::Ninguno},
        {1, 2, 0, 1, 2, 0, DefectoTipoJuego::VFueraDeLista},
        {5, 7, 0, 5, 7, 0, DefectoTipoJuego::KMayorQueV},
        {6, 6, 0, 6, 6, 0, DefectoTipoJuego::Ninguno},
    };
    for (const Caso& c : casos) {
        const TipoJuegoUsuario t = CorregirTipoJuego("x", c.v, c.k, c.e);
        EXPECT_EQ(t.V, c.vEsperada);
        EXPECT_EQ(t.K, c.kEsperada);
        EXPECT_EQ(t.EstrellasVisibles, c.eEsperada);
        EXPECT_EQ(DefectoDe(t), c.defecto) << c.v << "/" << c.k;
    }
}

TEST(Tipologia, TextsOfTheMainWindow)
{
    EXPECT_EQ(TextoTipologia(49, 6, 6, 6, "1"), "C(V,K,T,M L=1)=>C(49,6,6,6 L=1)");
    // The inverse terms are V, V-K, (V-M)-(K-T) and V-M: for 49,6,4,6 that is 43, 43-2 = 41 and
    // 43.
    EXPECT_EQ(TextoInversa(49, 6, 6, 6, "1").value(), "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>IC(49,43,43,43 L=1)");
    EXPECT_EQ(TextoTipologia(49, 6, 4, 6, "1"), "C(V,K,T,M L=1)=>C(49,6,4,6 L=1)");
    EXPECT_EQ(TextoInversa(49, 6, 4, 6, "1").value(), "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>IC(49,43,41,43 L=1)");
    EXPECT_EQ(TextoTipologia(3, 6, 6, 6, "1"), "C(V,K,T,M L=1)=>C(3,6,6,6 L=1)");
    // No inverse text is given when V is not above K or when the third term comes to 0.
    EXPECT_FALSE(TextoInversa(3, 6, 6, 6, "1"));  // fewer numbers than K
    EXPECT_FALSE(TextoInversa(6, 6, 6, 6, "1"));  // exactly K
    EXPECT_FALSE(TextoInversa(7, 6, 5, 6, "1"));  // (7-6)-(6-5) = 0
    EXPECT_EQ(TextoInversa(10, 6, 6, 6, "1").value(), "IC(V,V-K,(V-M)-(K-T),V-M L=1)=>IC(10,4,4,4 L=1)");
}

TEST(Reintegros, CheckRefusesByModeAndGame)
{
    using R = RechazoReintegros;
    struct Caso {
        int s;
        bool fichero;
        int modo, tipo;
        R rechazo;
        bool repartir;
    };
    // Zero as the first argument is refused whatever the file flag. With the flag set, a nonzero
    // value is accepted without dealing, even where the same call without the flag is refused.
    const Caso casos[] = {
        {0, false, 0, 7, R::SinSeleccion, false},
        {0, true, 0, 7, R::SinSeleccion, false},
        {1, true, 0, 7, R::Ninguno, false},       // imported extras are kept
        {3, true, 0, 0, R::Ninguno, false},
        {2, false, 0, 7, R::SoloUno, false},
        {1, false, 0, 7, R::Ninguno, true},
        {2, false, 0, 1, R::Ninguno, true},
        {2, false, 1, 1, R::ModoNoPermitido, false},
        {2, false, 2, 1, R::ModoNoPermitido, false},
        {3, false, 0, 0, R::AlDirectoMaximo2, false},
        {3, false, 0, 1, R::AlDirectoMaximo2, false},
        {3, false, 0, 3, R::AlDirectoMaximo2, false},
        {1, false, 0, 3, R::TipoSinExtras, false},
        {1, false, 0, 5, R::TipoSinExtras, false},
        {2, false, 0, 2, R::SoloUno, false},
        {2, false, 0, 6, R::SoloUno, false},
        {2, false, 0, 9, R::Ninguno, true},       // a catalogue type
        {5, false, 1, 7, R::Ninguno, true},
        {5, false, 2, 0, R::Ninguno, true},
    };
    for (const Caso& c : casos) {
        const auto r = ComprobarSeleccionReintegros(c.s, c.fichero, c.modo, c.tipo);
        EXPECT_EQ(r.Rechazo, c.rechazo) << c.s << " " << c.fichero << " " << c.modo << " " << c.tipo;
        EXPECT_EQ(r.Repartir, c.repartir) << c.s << " " << c.fichero << " " << c.modo << " " << c.tipo;
    }
}

TEST(Reintegros, DealingDirectAndSequential)
{
    const std::vector<uint8_t> sel{1, 4, 8};
    // Results hold count + 1 entries with index 0 left at 0. Sequential dealing cycles the
    // selection (1,4,8,1,4,8,1), direct dealing repeats the first of two values, an unknown mode 7
    // deals zeros, and a count of 0 leaves only the leading entry.
    EXPECT_EQ(RepartirReintegros(sel, REINTEGROS_SECUENCIALES, 7), (std::vector<uint8_t>{0, 1, 4, 8, 1, 4, 8, 1}));
    const std::vector<uint8_t> dos{2, 9};
    EXPECT_EQ(RepartirReintegros(dos, REINTEGROS_AL_DIRECTO, 3), (std::vector<uint8_t>{0, 2, 2, 2}));
    EXPECT_EQ(RepartirReintegros(sel, 7, 2), (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(RepartirReintegros(sel, REINTEGROS_SECUENCIALES, 0).size(), 1u);
}

TEST(Reintegros, RandomDealingDependsOnlyOnTheBet)
{
    const std::vector<uint8_t> sel{0, 3, 5, 9};
    const auto a = RepartirReintegros(sel, REINTEGROS_ALEATORIOS, 500);
    const auto b = RepartirReintegros(sel, REINTEGROS_ALEATORIOS, 500);
    EXPECT_EQ(a, b);
    const auto corto = RepartirReintegros(sel, REINTEGROS_ALEATORIOS, 40);
    // A shorter deal is a prefix of a longer one, because each entry depends only on its index.
    EXPECT_TRUE(std::equal(corto.begin(), corto.end(), a.begin()));
    // Literal twin: reset, seed j, one draw, a = whole part of r*s, sel(a) or sel(s) for 0.
    GeneradorAleatorio g;
    std::vector<int> usados(10, 0);
    for (int j = 1; j <= 500; ++j) {
        g.Sembrar(static_cast<uint32_t>(j));
        // Entry j reseeds with j and draws once: x = floor(r·4) picks sel[x-1], and x 0 picks the
        // last value.
        const int x = static_cast<int>(g.Siguiente() * 4);
        const uint8_t esperado = x > 0 ? sel[x - 1] : sel[3];
        ASSERT_EQ(a[j], esperado) << j;
        ++usados[a[j]];
    }
    for (uint8_t e : sel)
        EXPECT_GT(usados[e], 0);
    const std::vector<uint8_t> uno{6};
    const auto unico = RepartirReintegros(uno, REINTEGROS_ALEATORIOS, 20);
    for (std::size_t j = 1; j < unico.size(); ++j)
        EXPECT_EQ(unico[j], 6);
}
