/*
 * Checks the exact lines LineasInformeFiltros writes for a filter summary: a header with version,
 * combination name and bet count (1234 shown as 1.234), a grid of the selected numbers, optional
 * extras and source-file lines, then one block per active filter. Base fills a 49-number,
 * six-per-bet case that reads the fixture's settings through a pointer, so each test switches
 * filters on in ajustes_ before calling it. Filtros drops the 20 lines of the base block so most
 * tests compare only the filter blocks.
 */
#include "filters/InformeFiltros.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zephalin;

namespace {

// Cell printed for an unselected number; a selected number n takes the same four characters, as "
// 1  " or " 45 ".
const QString GUIONES = QStringLiteral(" -- ");

// V = 49, K = 6, numbers 1, 12 and 45 selected, no extras, 1.234 bets.
DatosInformeFiltros Base(const AjustesFiltros& ajustes)
{
    DatosInformeFiltros d;
    d.version = QStringLiteral("1.0.0");
    d.nombreBase = QStringLiteral("Mi base");
    d.apuestasReducidas = 1234;
    d.V = 49;
    d.K = 6;
    // numeros is indexed by the number itself; the grid prints row r as r, r+10, r+20 and so on,
    // so with V = 49 the ten rows hold five cells except the tenth (10, 20, 30, 40), and 45 is the
    // fifth cell of row 5.
    for (int n : {1, 12, 45}) d.numeros[static_cast<std::size_t>(n)] = true;
    d.extras.fill(-1);
    d.filtros = &ajustes;
    return d;
}

// The lines after the base block (which holds 20 lines without extras).
QStringList Filtros(const DatosInformeFiltros& d) { return LineasInformeFiltros(d).mid(20); }

class InformeFiltros : public ::testing::Test {
protected:
    // Each test gets fresh default settings; Base keeps only a pointer to them, so they must
    // outlive the data built from them.
    std::unique_ptr<AjustesFiltros> ajustes_ = std::make_unique<AjustesFiltros>();
};

} // namespace

TEST_F(InformeFiltros, SinFiltrosTerminaTrasLaBaseYElFicheroDeOrigen)
{
    DatosInformeFiltros d = Base(*ajustes_);
    // With desdeFichero set, a Base desde Fichero line and a blank follow the base block, and with
    // no filter active no FILTROS heading appears.
    d.desdeFichero = true;
    d.ficheroApuestas = QStringLiteral("/home/j/apuestas.txt");
    const QStringList esperado{
        QStringLiteral("RESUMEN"), QString(), QStringLiteral("Programa           : ZEPHALIN 1.0.0"),
        QStringLiteral("Nombre combinación : Mi base"), QStringLiteral("Nº de Apuestas     : 1.234"), QString(),
        QStringLiteral("COMBINACION BASE"), QString(), QStringLiteral("NUMEROS"),
        QStringLiteral(" 1  ") + GUIONES.repeated(4), GUIONES + QStringLiteral(" 12 ") + GUIONES.repeated(3),
        GUIONES.repeated(5), GUIONES.repeated(5), GUIONES.repeated(4) + QStringLiteral(" 45 "), GUIONES.repeated(5),
        GUIONES.repeated(5), GUIONES.repeated(5), GUIONES.repeated(5), GUIONES.repeated(4), QString(),
        QStringLiteral("Base desde Fichero : /home/j/apuestas.txt"), QString()};
    EXPECT_EQ(LineasInformeFiltros(d), esperado);
    for (const QString& etiqueta : esperado.mid(2, 3)) EXPECT_EQ(etiqueta.indexOf(u':'), 19);
}

TEST_F(InformeFiltros, ConNoventaNumerosCadaLineaTieneNueveCeldas)
{
    DatosInformeFiltros d = Base(*ajustes_);
    d.V = 90;
    d.numeros[90] = true;
    const QStringList l = LineasInformeFiltros(d);
    for (int r = 9; r < 19; ++r) EXPECT_EQ(l[r].size(), 36) << r;
    EXPECT_TRUE(l[18].endsWith(QStringLiteral(" 90 ")));
}

TEST_F(InformeFiltros, LosReintegrosMostradosOcupanSuLineaYLaSegundaQuedaVacia)
{
    DatosInformeFiltros d = Base(*ajustes_);
    d.guardarExtras = true;
    d.tituloExtras = QStringLiteral("Reintegros");
    d.tipoExtras = QStringLiteral("1 por apuesta");
    // Only extra 3 is 1, so it prints as " 03 " in the fourth of ten cells while the extras at 0
    // print as dashes; a title naming the extras and their kind, that row and a blank make 23
    // lines in all.
    for (int e = 0; e < 10; ++e) d.extras[static_cast<std::size_t>(e)] = e == 3 ? 1 : 0;
    const QStringList l = LineasInformeFiltros(d);
    ASSERT_EQ(l.size(), 23);
    EXPECT_EQ(l.mid(19), QStringList({QString(), QStringLiteral("Reintegros (1 por apuesta)"),
                                      GUIONES.repeated(3) + QStringLiteral(" 03 ") + GUIONES.repeated(6), QString()}));
}

TEST_F(InformeFiltros, DecenasSinCuentasNiFigurasDejaLasEtiquetasSolas)
{
    // With DECENAS on but nothing chosen, the block still lists the five decade labels for V = 49
    // and the figures label, each with nothing after the colon.
    ajustes_->FiltroActivo[FILTRO_DECENAS] = 1;
    EXPECT_EQ(Filtros(Base(*ajustes_)),
              QStringList({QStringLiteral("FILTROS"), QString(), QStringLiteral("Filtro DECENAS:"),
                           QStringLiteral("Decena del 01 al 09: "), QStringLiteral("Decena del 10 al 19: "),
                           QStringLiteral("Decena del 20 al 29: "), QStringLiteral("Decena del 30 al 39: "),
                           QStringLiteral("Decena del 40 al 49: "), QStringLiteral("Figuras jugadas: "), QString()}));
}

TEST_F(InformeFiltros, VariosFiltrosEnSuOrdenConListasYFiguras)
{
    AjustesFiltros& a = *ajustes_;
    for (int i : {FILTRO_ALTOSBAJOS, FILTRO_PARESIMPARES, FILTRO_SEGUIDOS, FILTRO_POSICIONES, FILTRO_HOMOLOGOS, FILTRO_COLINDANTES})
        a.FiltroActivo[static_cast<std::size_t>(i)] = 1;
    // Accepted hit counts print comma-joined under the 01 al 24 and 25 al 49 labels.
    a.AciertosBajos[2] = a.AciertosBajos[3] = a.AciertosBajos[4] = 1;
    a.AciertosAltos[0] = a.AciertosAltos[6] = 1;
    // Even counts print as even-odd pairs (2 as 2-4, 3 as 3-3); count 8 is set but has no pair, so
    // it is left out although K is 8.
    a.ParesActivos[2] = a.ParesActivos[3] = a.ParesActivos[8] = 1;
    a.NumerosSeguidos[0] = a.NumerosSeguidos[1] = a.NumerosSeguidos[2] = 1; // 0 is not listed
    // Figures print by name: index 1 as 6-0 and index 11 as 1-1-1-1-1-1.
    a.FigurasSeguidos[1] = a.FigurasSeguidos[11] = 1;
    // Positions print one line per ball for balls 1 to 6 only, each listing its accepted numbers
    // or a dash.
    a.PosicionesNumeros[1][1] = a.PosicionesNumeros[1][7] = a.PosicionesNumeros[6][49] = 1;
    // Homologous count 0 is dropped from its list while neighbour count 0 is kept, so the two
    // lists read 1 and 0,6.
    a.HomologosAcertados[0] = a.HomologosAcertados[1] = 1;
    a.ColindantesAcertados[0] = a.ColindantesAcertados[6] = 1;
    DatosInformeFiltros d = Base(a);
    d.K = 8; // the even-odd count 8 has no name; positions stop at 6
    EXPECT_EQ(Filtros(d),
              QStringList({QStringLiteral("FILTROS"), QString(), QStringLiteral("Filtro BAJOS Y ALTOS:"),
                           QStringLiteral("Números 01 al 24: 2,3,4"), QStringLiteral("Números 25 al 49: 0,6"), QString(),
                           QStringLiteral("Filtro PARES E IMPARES:"), QStringLiteral("Números jugados (Pares-Impares): 2-4,3-3"),
                           QString(), QStringLiteral("Filtro SEGUIDOS:"), QStringLiteral("Números Seguidos: 1,2"),
                           QStringLiteral("Figuras jugadas: 6-0,1-1-1-1-1-1"), QString(), QStringLiteral("Filtro POSICIONES:"),
                           QStringLiteral("Números seleccionados en cada bola:"), QStringLiteral("BOLA 1: 1,7"),
                           QStringLiteral("BOLA 2: -"), QStringLiteral("BOLA 3: -"), QStringLiteral("BOLA 4: -"),
                           QStringLiteral("BOLA 5: -"), QStringLiteral("BOLA 6: 49"), QString(), QStringLiteral("Filtro HOMOLOGOS:"),
                           QStringLiteral("Homólogos acertados: 1"), QString(), QStringLiteral("Filtro COLINDANTES:"),
                           QStringLiteral("Colindantes acertados: 0,6"), QString()}));
}

TEST_F(InformeFiltros, RangosSumasYTerminaciones)
{
    AjustesFiltros& a = *ajustes_;
    a.FiltroActivo[FILTRO_DISTANCIAS] = a.FiltroActivo[FILTRO_TERMINACIONES] = 1;
    a.Distancia12Minima = 1;
    a.Distancia12Maxima = 20;
    // DistanciasOrdenadas at -1 prints Si; the four unset adjacent pairs print 0-0 and the
    // distance sum shows the fresh 0-294 range.
    a.DistanciasOrdenadas = -1;
    a.Distancia16Minima = 5;
    a.Distancia16Maxima = 48;
    // One ending line per digit 0 to 9 sits at l[13] to l[22], each listing its accepted counts;
    // the fresh 2-53 sum-of-endings range closes the block.
    a.TerminadosEn[0][1] = a.TerminadosEn[9][0] = a.TerminadosEn[9][2] = 1;
    a.FigurasTerminaciones[1] = a.FigurasTerminaciones[10] = 1;
    const QStringList l = Filtros(Base(a));
    EXPECT_EQ(l.mid(2, 11),
              QStringList({QStringLiteral("Filtro DISTANCIAS:"), QStringLiteral("Distancia entre números 1 y 2(Mín-Máx): 1-20"),
                           QStringLiteral("Distancia entre números 2 y 3(Mín-Máx): 0-0"),
                           QStringLiteral("Distancia entre números 3 y 4(Mín-Máx): 0-0"),
                           QStringLiteral("Distancia entre números 4 y 5(Mín-Máx): 0-0"),
                           QStringLiteral("Distancia entre números 5 y 6(Mín-Máx): 0-0"), QStringLiteral("Distancias ordenadas: Si"),
                           QStringLiteral("Distancia general números del 1 al 6(Mín-Máx): 5-48"),
                           QStringLiteral("Suma de Distancias: 0-294"), QString(), QStringLiteral("Filtro TERMINACIONES:")}));
    EXPECT_EQ(l[13], QStringLiteral("Terminados en 0: 1"));
    EXPECT_EQ(l[22], QStringLiteral("Terminados en 9: 0,2"));
    EXPECT_EQ(l.mid(23), QStringList({QStringLiteral("Figuras jugadas: 5-1,1-1-1-1-1-1"),
                                      QStringLiteral("Suma de Terminaciones: 2-53"), QString()}));
}

TEST_F(InformeFiltros, GruposRelacionadosEscribenCadaSubgrupoConNumerosBajoSuIndice)
{
    AjustesFiltros& a = *ajustes_;
    a.FiltroActivo[FILTRO_GRUPOSRELACIONADOS] = 1;
    // Subgroup indices run in sixes per group, so 7 and 9 both fall in GRUPO 2; each subgroup's
    // numbers are written under its own index, each followed by a space.
    a.SubgruposNumeros[7][3] = a.SubgruposNumeros[7][14] = 1; // group 2, subgroups 1 and 3
    a.SubgruposNumeros[9][40] = 1;
    // Hit counts set on subgroup 7 appear as one Aciertos en algún Subgrupo line for the group.
    a.SubgruposAciertos[7][1] = a.SubgruposAciertos[7][2] = 1;
    EXPECT_EQ(Filtros(Base(a)),
              QStringList({QStringLiteral("FILTROS"), QString(), QStringLiteral("Filtro GRUPOS RELACIONADOS:"),
                           QStringLiteral("GRUPO 2"), QStringLiteral("Números en Subgrupo 7: 3 14 "),
                           QStringLiteral("Números en Subgrupo 9: 40 "), QStringLiteral("Aciertos en algún Subgrupo: 1,2"),
                           QString()}));
}

TEST_F(InformeFiltros, GruposDeNumerosApuestasYLimites)
{
    AjustesFiltros& a = *ajustes_;
    a.FiltroActivo[FILTRO_GRUPOS] = a.FiltroActivo[FILTRO_GRUPOSDEAPUESTAS] = a.FiltroActivo[FILTRO_GRUPOSENTRELIMITES] = 1;
    // Number 90 is listed although V is 49.
    a.GruposNumeros[3][5] = a.GruposNumeros[3][90] = 1;
    a.GruposNumeros[4][1] = 1; // accepts no count: not written
    a.GruposAciertos[3][0] = a.GruposAciertos[3][6] = 1;
    // File names are trimmed in the output, and group 5, named with blanks only, gets no block;
    // the bet-group heading has no colon and a blank line follows it.
    a.FicheroGrupoApuestas[2] = "  grupo.txt ";
    a.FicheroGrupoApuestas[5] = "   ";
    a.NumApuestasGrupo[2] = 14;
    a.AciertosMinimoGrupo[2] = 1;
    a.AciertosMaximoGrupo[2] = 3;
    // The limits block ends with the accepted range of groups hit and no trailing blank line.
    a.LimitesNumeros[1][2] = 1;
    a.LimitesAciertos[1][1] = 1;
    a.AciertosMinimoLimites = 1;
    a.AciertosMaximoLimites = 2;
    EXPECT_EQ(Filtros(Base(a)),
              QStringList({QStringLiteral("FILTROS"), QString(), QStringLiteral("Filtro GRUPOS DE NUMEROS:"),
                           QStringLiteral("Grupo 3"), QStringLiteral("Números en el grupo: 5,90"),
                           QStringLiteral("Aciertos en el grupo: 0,6"), QString(), QStringLiteral("Filtro GRUPOS DE APUESTAS"),
                           QString(), QStringLiteral("GRUPO 2"), QStringLiteral("Fichero cargado : grupo.txt"),
                           QStringLiteral("Nº de Apuestas  : 14"), QStringLiteral("Aciertos Mínimo : 1"),
                           QStringLiteral("Aciertos Máximo : 3"), QString(), QStringLiteral("Filtro GRUPOS ENTRE LIMITES:"),
                           QStringLiteral("Grupo 1"), QStringLiteral("Números en el grupo: 2"),
                           QStringLiteral("Aciertos en el grupo: 1"), QString(),
                           QStringLiteral("Límites de Grupos Acertados: 1 - 2")}));
}

TEST_F(InformeFiltros, ValoracionesYSumasPorTrios)
{
    AjustesFiltros& a = *ajustes_;
    a.FiltroActivo[FILTRO_VALORACIONES] = a.FiltroActivo[FILTRO_SUMASPORTRIOS] = 1;
    a.ValoracionMinima[2][1] = 10;
    a.ValoracionMaxima[2][1] = 250;
    // Valuations print as value cells: row 0 holds 0, 10, 20, 30, 40 with a blank cell for 0, so
    // it reads four spaces, 100 for number 10, then three unset cells. Rows 1 to 9 hold r to r+40,
    // so row 7 shows 7 first and 55 for 47 in its fifth cell. Unset values print as --- rather
    // than the grid's -- cells.
    a.Valoraciones[2][7] = 7;
    a.Valoraciones[2][10] = 100;
    a.Valoraciones[2][47] = 55;
    // Five intervals print for the first three numbers and five for the last three; 9-0 shows a
    // minimum above the maximum written as set.
    a.SumaTrio1Maxima[1] = 60;
    a.SumaTrio2Minima[5] = 9;
    const QString sin = QStringLiteral(" ---");
    QStringList esperado{QStringLiteral("FILTROS"), QString(), QStringLiteral("Filtro VALORACIONES:"), QStringLiteral("Grupo 2"),
                         QStringLiteral("Intervalo 1(Mín-Máx): 10-250"), QStringLiteral("Intervalo 2(Mín-Máx): 0-0"),
                         QStringLiteral("Intervalo 3(Mín-Máx): 0-0"), QStringLiteral("Intervalo 4(Mín-Máx): 0-0"),
                         QStringLiteral("Valoraciones:"), QStringLiteral("     100") + sin.repeated(3)};
    for (int t = 1; t <= 9; ++t)
        esperado << (t == 7 ? QStringLiteral(" 7  ") + sin.repeated(3) + QStringLiteral(" 55 ") : sin.repeated(5));
    esperado << QString() << QStringLiteral("Filtro SUMAS POR TRIOS:") << QStringLiteral("Tres Primeros Números:")
             << QStringLiteral("Intervalo 1(Suma Mín-Máx): 0-60");
    for (int i = 2; i <= 5; ++i) esperado << QStringLiteral("Intervalo %1(Suma Mín-Máx): 0-0").arg(i);
    esperado << QStringLiteral("Tres Ultimos Números:");
    for (int i = 1; i <= 4; ++i) esperado << QStringLiteral("Intervalo %1(Suma Mín-Máx): 0-0").arg(i);
    esperado << QStringLiteral("Intervalo 5(Suma Mín-Máx): 9-0") << QString();
    EXPECT_EQ(Filtros(Base(a)), esperado);
}

TEST_F(InformeFiltros, SumasEscribeLosDiezIntervalos)
{
    ajustes_->FiltroActivo[FILTRO_SUMAS] = 1;
    // Interval 10 prints its negative minimum as -3-300; the block has the heading, a blank, the
    // title, ten intervals and a blank, 14 lines.
    ajustes_->SumaMinima[10] = -3;
    ajustes_->SumaMaxima[10] = 300;
    const QStringList l = Filtros(Base(*ajustes_));
    ASSERT_EQ(l.size(), 14);
    EXPECT_EQ(l[3], QStringLiteral("Intervalo 1(Suma Mín-Máx): 0-0"));
    EXPECT_EQ(l[12], QStringLiteral("Intervalo 10(Suma Mín-Máx): -3-300"));
}
