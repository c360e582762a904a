/*
 * Checks the base format from both ends: GenerarBaseXML turns a DatosBase and an EstadoTrabajo
 * into text, and LeerBaseXML parses text against a ContextoLecturaBase, the current DatosBase and
 * a working state. LeerBaseXML returns a LecturaBase holding the values to apply and an error log.
 * The helpers in the anonymous namespace build those inputs: Contexto gives the game list and
 * reintegro count, EstadoNuevo a reset state, PrepararTodo a set-up far from reset, and
 * LeerFiltros and LeerSecciones wrap fragments in the XML/BASE wrapper. The tests cover a full
 * round trip, the exact lines of a fresh base, per-filter parsing and range rules, and how
 * DesdeCero and the current game limit what a Combinacion section changes. They also cover the
 * log's "LABEL : reason" CRLF lines in the chosen language, files that are not bases or are
 * bet-group files, and damaged or hostile copies.
 */
#include "basefile/BaseXML.h"
#include "basefile/FiltrosXML.h"
#include "io/CarpetaPrograma.h"
#include "lang/Idioma.h"

#include "ApoyoPruebas.h"
#include "core/GeneradorAleatorio.h"
#include "core/TiposJuego.h"
#include "filters/groups/FicheroGrupoApuestas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zephalin;

namespace {

// Fixed generation moment passed to every GenerarBaseXML call, so two writes of the same state can
// be compared as whole strings, as the round trip does at its end.
const QDateTime MOMENTO(QDate(2024, 3, 5), QTime(10, 20, 30));

// Read context shared by most tests: the DesdeCero flag, one (V, K) pair per built-in game, and
// three reintegro entries. The damaged-copy test asserts that read indices stay below both counts.
ContextoLecturaBase Contexto(bool desdeCero = true)
{
    ContextoLecturaBase c;
    c.DesdeCero = desdeCero;
    // Each built-in game's V and K are narrowed to int16_t to fit the context's pair type.
    for (const auto& t : TiposJuegoIncorporados())
        c.TiposJuego.emplace_back(static_cast<int16_t>(t.V), static_cast<int16_t>(t.K));
    // The refund-type list has three entries, so any read TipoReintegrosIndice must be 0, 1 or 2.
    c.EntradasTipoReintegros = 3;
    return c;
}

// Heap-allocated working state with every filter reset by Restablecer; the tests treat this reset
// state as the baseline that unmentioned filters must match after a read.
std::unique_ptr<EstadoTrabajo> EstadoNuevo()
{
    auto e = std::make_unique<EstadoTrabajo>();
    e->Filtros.Restablecer();
    return e;
}

// Every filter with settings far from the reset ones, in the shape the
// windows leave them (groups in use complete, related subgroups packed).
void PrepararTodo(EstadoTrabajo& e, DatosBase& d)
{
    // Fixed seed 77 makes the random set-up identical on every run, so failures reproduce and the
    // generated text is stable.
    GeneradorAleatorio g(77);
    // Used as a draw from 1 to n, so azar(2) - 1 yields 0 or 1 and azar(101) - 1 yields 0 to 100.
    auto azar = [&](int n) { return static_cast<int>(g.Entre1Y(n)); };
    // Sets each entry of datos[desde..hasta] inclusive to 0 or 1, then forces one random entry in
    // that range to 1. For desde 0 and hasta 12, azar(13) gives 1..13 and the forced index is
    // 0..12.
    auto banderas = [&](uint8_t* datos, int desde, int hasta) {
        for (int i = desde; i <= hasta; ++i) datos[i] = azar(2) == 1 ? 1 : 0;
        datos[desde + azar(hasta - desde + 1) - 1] = 1; // never empty
    };
    AjustesFiltros& a = e.Filtros;
    // Filters 1 to 16 are switched on except the multiples of three (3, 6, 9, 12, 15), which stay
    // off.
    for (int i = 1; i <= 16; ++i) a.FiltroActivo[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : 1);
    // Filter 4 gets the value 2 rather than 0 or 1, so the round trip also proves a third state
    // survives writing and reading.
    a.FiltroActivo[4] = 2;
    banderas(a.AciertosBajos.data(), 0, 12);
    banderas(a.AciertosAltos.data(), 0, 12);
    // Each of the five decade tables gets its own flag list over indices 0 to 12.
    for (auto* dec : {&a.Decena0109, &a.Decena1019, &a.Decena2029, &a.Decena3039, &a.Decena4049}) banderas(dec->data(), 0, 12);
    for (int i = 1; i <= 10; ++i) a.FigurasDecenas[i] = static_cast<uint8_t>(azar(2) - 1);
    int16_t* distancias[] = {&a.Distancia12Minima, &a.Distancia12Maxima, &a.Distancia23Minima, &a.Distancia23Maxima,
                             &a.Distancia34Minima, &a.Distancia34Maxima, &a.Distancia45Minima, &a.Distancia45Maxima,
                             &a.Distancia56Minima, &a.Distancia56Maxima, &a.Distancia16Minima, &a.Distancia16Maxima};
    // Each of the twelve distance bounds is drawn independently from 1 to 40.
    for (auto* p : distancias) *p = static_cast<int16_t>(azar(40));
    a.DistanciasOrdenadas = 1;
    a.SumaDistanciasMinima = 7;
    a.SumaDistanciasMaxima = 120;
    // Walks groups 1 to 210 in random steps of 1 to 30, so only a scattered subset is in use. Each
    // chosen group gets both numbers (1..90) and hit counts (0..12), because a group with numbers
    // but no counts is not written.
    for (int gr = 1; gr <= 210; gr += azar(30)) {
        banderas(a.GruposNumeros[gr].data(), 1, 90);
        banderas(a.GruposAciertos[gr].data(), 0, 12);
    }
    a.GruposAciertos[209][3] = 1; // in use with no numbers: written with an empty list
    // Related groups 1 to 60, stepped by 1 to 9. Group gr owns the six subgroup slots (gr-1)*6+1
    // to (gr-1)*6+6; for gr 2 that is 7 to 12.
    for (int gr = 1; gr <= 60; gr += azar(9)) {
        const int subgrupos = azar(6);
        // Subgroups are filled from the group's first slot with no gaps, because the reader packs
        // subgroups in order and skips empty ones, so a gap would not survive the round trip.
        for (int k = 1; k <= subgrupos; ++k) banderas(a.SubgruposNumeros[(gr - 1) * 6 + k].data(), 1, 90);
        for (int k = 1; k <= 6; ++k)
            if (azar(2) == 1) banderas(a.SubgruposAciertos[(gr - 1) * 6 + k].data(), 0, 12);
    }
    banderas(a.ParesActivos.data(), 0, 12);
    // Starts at 1 because index 0 of NumerosSeguidos is written as an empty list and ignored on
    // reading, so setting it would break the round trip.
    banderas(a.NumerosSeguidos.data(), 1, 12);
    for (int i = 1; i <= 11; ++i) a.FigurasSeguidos[i] = static_cast<uint8_t>(azar(2) - 1);
    for (int i = 1; i <= 10; ++i) {
        a.SumaMinima[i] = static_cast<int16_t>(azar(100));
        a.SumaMaxima[i] = static_cast<int16_t>(100 + azar(200));
    }
    // One flag list per final digit 0 to 9.
    for (int dg = 0; dg <= 9; ++dg) banderas(a.TerminadosEn[dg].data(), 0, 12);
    a.SumaTerminacionesMinima = 9;
    a.SumaTerminacionesMaxima = 41;
    for (int i = 1; i <= 10; ++i) a.FigurasTerminaciones[i] = static_cast<uint8_t>(azar(2) - 1);
    // Positions 1 to 6 over numbers 1 to 49; the reader rejects a number of 50 for a position.
    for (int p = 1; p <= 6; ++p) banderas(a.PosicionesNumeros[p].data(), 1, 49);
    // Index 0 is left alone, because a set HomologosAcertados[0] is written as an empty list.
    banderas(a.HomologosAcertados.data(), 1, 6);
    // Three bet groups whose file names hold a space, an ampersand, quotes and ñ, so escaping in
    // attribute values is checked by the round trip. For group 5 the bounds are 5 and 6.
    for (int gr : {2, 5, 10}) {
        a.FicheroGrupoApuestas[gr] = "/home/jugador/grupo " + std::to_string(gr) + " & 'ñ'.xml";
        a.AciertosMinimoGrupo[gr] = gr;
        a.AciertosMaximoGrupo[gr] = gr + 1;
    }
    // Only valuation groups 1 and 7 are used, each with four intervals; the reader rejects
    // interval 5. Each number 1 to 49 gets a valuation from 0 to 100.
    for (int gr : {1, 7}) {
        for (int i = 1; i <= 4; ++i) {
            a.ValoracionMinima[gr][i] = static_cast<int16_t>(azar(50));
            a.ValoracionMaxima[gr][i] = static_cast<int16_t>(50 + azar(50));
        }
        for (int n = 1; n <= 49; ++n) a.Valoraciones[gr][n] = static_cast<int16_t>(azar(101) - 1);
    }
    // Five intervals per trio; the reader rejects interval 6.
    for (int i = 1; i <= 5; ++i) {
        a.SumaTrio1Minima[i] = static_cast<int16_t>(azar(20));
        a.SumaTrio1Maxima[i] = static_cast<int16_t>(20 + azar(100));
        a.SumaTrio2Minima[i] = static_cast<int16_t>(azar(30));
        a.SumaTrio2Maxima[i] = static_cast<int16_t>(30 + azar(150));
    }
    banderas(a.ColindantesAcertados.data(), 0, 6);
    // Unlike the consecutive and homologous tables, index 0 here is written out as '0', so it is
    // forced on to be covered.
    a.ColindantesAcertados[0] = 1;
    // Limit groups from 3 up in random steps of 1 to 40, with hit counts 0 to 6; the reader
    // rejects 7.
    for (int gr = 3; gr <= 210; gr += azar(40)) {
        banderas(a.LimitesNumeros[gr].data(), 1, 90);
        banderas(a.LimitesAciertos[gr].data(), 0, 6);
    }
    a.AciertosMinimoLimites = 2;
    a.AciertosMaximoLimites = 9;

    // Reduction options away from the fresh ones (Porcentaje 100, NuApuestas 1, Metodo 1), so
    // reading them back cannot pass by falling back to defaults.
    e.Reduccion = OpcionesReduccion{2, 95, 250, 1, 0, 1, 1, 0};
    // Game 7 with V 45 and K 7. The winning combination set below has K + 1 = 8 entries, the size
    // the reader always produces.
    d.TipoJuegoIndice = 7;
    d.TipoJuegoDescripcion = u"08: Primitiva con Reintegro"_s;
    d.V = 45;
    d.K = 7;
    d.Numeros = {};
    // Numeros is indexed by the number itself, so these seven entries mark the chosen numbers.
    for (int n : {3, 7, 17, 22, 30, 41, 45}) d.Numeros[static_cast<std::size_t>(n)] = 1;
    d.Estrellas = {};
    d.Estrellas[0] = d.Estrellas[9] = 1;
    d.TipoReintegrosIndice = 2;
    // Double quotes and angle brackets in a description check escaping, although descriptions are
    // not read back.
    d.TipoReintegrosDescripcion = u"Reintegros \"fijos\" <1>"_s;
    d.GuardarEstrellas = 1;
    // Backslashes, ampersand, ñ and an apostrophe in the path check attribute escaping; the path
    // must come back in both RutaASCII and FicheroASCII.
    d.FicheroASCII = u"C:\\Pe&ñas\\l'unes.txt"_s;
    d.TipoReduccionDescripcion = u"5 (n-2)"_s;
    d.GuardarAuto = 1;
    // Entry 0 and the last entry stay 0; values sit in entries 1 to 6 of the K + 1 slots.
    e.CombinacionGanadora = {0, 3, 7, 17, 22, 30, 41, 0};
    e.Complementario = 12;
}

// Compares one member of a and b with == and streams the member's name, so a failure names the
// field rather than only the line.
#define CAMPO(x) EXPECT_TRUE(a.x == b.x) << #x
// Also covers the current-block and current-group cursors and the bet-count fields that the set-up
// leaves at reset, so a read that altered them would fail too.
void CompararFiltros(const AjustesFiltros& a, const AjustesFiltros& b)
{
    CAMPO(FiltroActivo); CAMPO(AciertosElegidos); CAMPO(AciertosBajos); CAMPO(AciertosAltos);
    CAMPO(Decena0109); CAMPO(Decena1019); CAMPO(Decena2029); CAMPO(Decena3039); CAMPO(Decena4049);
    CAMPO(FigurasDecenas);
    CAMPO(Distancia12Minima); CAMPO(Distancia23Minima); CAMPO(Distancia34Minima); CAMPO(Distancia45Minima);
    CAMPO(Distancia56Minima); CAMPO(Distancia16Minima); CAMPO(Distancia12Maxima); CAMPO(Distancia23Maxima);
    CAMPO(Distancia34Maxima); CAMPO(Distancia45Maxima); CAMPO(Distancia56Maxima); CAMPO(Distancia16Maxima);
    CAMPO(DistanciasOrdenadas); CAMPO(SumaDistanciasMinima); CAMPO(SumaDistanciasMaxima);
    CAMPO(BloqueActualGrupos); CAMPO(GruposNumeros); CAMPO(GruposAciertos);
    CAMPO(GrupoActualRelacionados); CAMPO(SubgruposNumeros); CAMPO(SubgruposAciertos);
    CAMPO(ParesActivos); CAMPO(NumerosSeguidos); CAMPO(FigurasSeguidos); CAMPO(SumaMinima); CAMPO(SumaMaxima);
    CAMPO(TerminadosEn); CAMPO(SumaTerminacionesMinima); CAMPO(SumaTerminacionesMaxima); CAMPO(FigurasTerminaciones);
    CAMPO(PosicionesNumeros); CAMPO(HomologosAcertados);
    CAMPO(GrupoActualApuestas); CAMPO(FicheroGrupoApuestas); CAMPO(NumApuestasGrupo); CAMPO(AciertosMinimoGrupo);
    CAMPO(AciertosMaximoGrupo); CAMPO(ApuestasGrupoDatos); CAMPO(AciertosMinimoApuestaDatos); CAMPO(AciertosMaximoApuestaDatos);
    CAMPO(GrupoActualValoraciones); CAMPO(ValoracionMinima); CAMPO(ValoracionMaxima); CAMPO(Valoraciones);
    CAMPO(SumaTrio1Minima); CAMPO(SumaTrio1Maxima); CAMPO(SumaTrio2Minima); CAMPO(SumaTrio2Maxima);
    CAMPO(ColindantesAcertados); CAMPO(BloqueActualEntreLimites); CAMPO(LimitesNumeros); CAMPO(LimitesAciertos);
    CAMPO(AciertosMinimoLimites); CAMPO(AciertosMaximoLimites);
}
// Field-by-field comparison of the reduction options, used because the round trip checks each
// option on its own.
void CompararReduccion(const OpcionesReduccion& a, const OpcionesReduccion& b)
{
    CAMPO(TipoReduccion); CAMPO(Porcentaje); CAMPO(NuApuestas); CAMPO(ActivarNumeroApuestas);
    CAMPO(ActivarCiclos); CAMPO(Aleatorio); CAMPO(ApuestasExactas); CAMPO(Metodo);
}
#undef CAMPO

// A base whose Filtros section is the given text, every other section fresh.
LecturaBase LeerFiltros(const QString& filtros, bool desdeCero = true)
{
    // The fragment is placed inside the Filtros section. The read starts from a default DatosBase
    // and a reset state, so any filter the fragment omits must come back as reset.
    const QString texto = u"<XML><BASE><Filtros>"_s + filtros + u"</Filtros></BASE></XML>"_s;
    auto e = EstadoNuevo();
    return LeerBaseXML(texto.toUtf8(), Contexto(desdeCero), DatosBase{}, *e);
}

// Wraps whole sections in the base wrapper and reads them against the given current data;
// DesdeCero defaults to true, as when opening a saved base.
LecturaBase LeerSecciones(const QString& secciones, const DatosBase& actual, bool desdeCero = true)
{
    const QString texto = u"<XML><BASE>"_s + secciones + u"</BASE></XML>"_s;
    auto e = EstadoNuevo();
    // The working combination starts with K + 1 zeros for the current K, the size the reader
    // keeps. When the Combinacion section is skipped, the read values are cut to this K.
    e->CombinacionGanadora.assign(static_cast<std::size_t>(actual.K) + 1, 0);
    return LeerBaseXML(texto.toUtf8(), Contexto(desdeCero), actual, *e);
}

} // namespace

TEST(BaseXML, IdaYVueltaDeUnaPreparacionCompletaCampoACampo)
{
    auto original = EstadoNuevo();
    DatosBase datos;
    PrepararTodo(*original, datos);
    const QString texto = GenerarBaseXML(datos, *original, MOMENTO);

    // Opened over a different set-up: nothing of it must survive.
    auto otro = EstadoNuevo();
    otro->Filtros.AciertosBajos[5] = 1;
    otro->Filtros.FiltroActivo[1] = 1;
    otro->Reduccion.Porcentaje = 50;
    // DesdeCero is true, so the file's Combinacion section replaces the empty DatosBase entirely.
    const auto r = LeerBaseXML(texto.toUtf8(), Contexto(), DatosBase{}, *otro);
    ASSERT_TRUE(r.Legible);
    EXPECT_EQ(r.Errores, QString()) << r.Errores.toStdString();
    // CombinacionLeida confirms the winning combination came from the file, not from the working
    // state.
    EXPECT_TRUE(r.CombinacionLeida);
    // The descriptions are the texts of the window's lists, never read back.
    DatosBase leidos = r.Datos;
    leidos.TipoJuegoDescripcion = datos.TipoJuegoDescripcion;
    leidos.TipoReintegrosDescripcion = datos.TipoReintegrosDescripcion;
    leidos.TipoReduccionDescripcion = datos.TipoReduccionDescripcion;
    EXPECT_TRUE(leidos == datos);
    EXPECT_EQ(r.CombinacionGanadora, original->CombinacionGanadora);
    EXPECT_EQ(r.Complementario, original->Complementario);
    CompararReduccion(r.Reduccion, original->Reduccion);
    CompararFiltros(*r.Filtros, original->Filtros);
    // The file carries the ASCII path set in the set-up, so the base is marked as built from it.
    EXPECT_TRUE(r.BaseDesdeASCII);
    EXPECT_EQ(r.RutaASCII, datos.FicheroASCII);

    // Saving the reopened base gives the same file.
    auto reabierto = EstadoNuevo();
    reabierto->Filtros = *r.Filtros;
    reabierto->Reduccion = r.Reduccion;
    reabierto->CombinacionGanadora = r.CombinacionGanadora;
    reabierto->Complementario = r.Complementario;
    EXPECT_TRUE(GenerarBaseXML(leidos, *reabierto, MOMENTO) == texto);
}

TEST(BaseXML, UnaBaseRecienInicializadaSeEscribeCompleta)
{
    auto e = EstadoNuevo();
    DatosBase d;
    d.Numeros = {};
    const QString texto = GenerarBaseXML(d, *e, MOMENTO);
    // All 16 filters are written even when off, each with activado='0'.
    EXPECT_EQ(texto.count(u"<Filtro "_s), 16);
    EXPECT_EQ(texto.count(u"activado='0'"_s), 16);
    // No group of any kind is in use after a reset, so no group element appears.
    EXPECT_FALSE(texto.contains(u"<grupo"_s));
    EXPECT_EQ(texto.count(u"suma='0-0'"_s), 10 + 10); // ten sum intervals, five and five by trios
    // Each expected line ends with CRLF, which pins down the line ending as well as the reset
    // bounds, such as 0-294 for distances, 2-53 for final digits and 0 to 210 for limit hits.
    for (const auto& linea : {u"<SumaDistancias suma='0-294'/>"_s, u"<SumaTerminaciones suma='2-53'/>"_s,
                              u"<aciertosMinimoGRUPOSENTRELIMITES valor='0'/>"_s,
                              u"<aciertosMaximoGRUPOSENTRELIMITES valor='210'/>"_s, u"<Bajos valores=''/>"_s,
                              u"<FigurasDecenas valores='0,0,0,0,0,0,0,0,0,0'/>"_s,
                              u"<FigurasSeguidos valores='0,0,0,0,0,0,0,0,0,0,0'/>"_s,
                              u"<CombinacionGanadora valor='0,0,0,0,0,0'/>"_s, u"<Base_Numeros numeros=''/>"_s,
                              u"<Tipo valor='0' descripcion=''/>"_s, u"<Metodo valor='1' descripcion='Optimus'/>"_s,
                              u"<Porcentaje valor='100'/>"_s, u"<NuApuestas valor='1'/>"_s, u"<ActivarCiclos valor='1'/>"_s})
        EXPECT_TRUE(texto.contains(linea + u"\r\n"_s)) << linea.toStdString();
}

TEST(BaseXML, GruposEnUsoSegunSuFiltro)
{
    auto e = EstadoNuevo();
    AjustesFiltros& a = e->Filtros;
    // Each line below sets up one case of the in-use rule; the expected count afterwards shows
    // which of them produce a group element.
    a.GruposNumeros[4][10] = 1;                 // numbers, no accepted count: not written
    a.GruposAciertos[6][2] = 1;                 // counts, no numbers: written with empty numbers
    a.SubgruposAciertos[7][1] = 1;              // related group 2: a condition but no subgroup
    a.Valoraciones[3][5] = 50;                  // valuations with all bounds 0: not written
    a.FicheroGrupoApuestas[1] = "g.xml";
    a.NumApuestasGrupo[1] = 500;                // the count is never written
    a.NumerosSeguidos[0] = 1;
    a.HomologosAcertados[0] = 1;
    a.ColindantesAcertados[0] = 1;
    DatosBase d;
    for (int n : {3, 17, 45}) d.Numeros[static_cast<std::size_t>(n)] = 1;
    const QString t = GenerarBaseXML(d, *e, MOMENTO);
    // Exactly two group elements come out of the candidates set above.
    EXPECT_EQ(t.count(u"<grupo "_s), 2);
    // Fixes the exact shape: numbers before hit counts, each on its own CRLF line, with an empty
    // numbers list kept rather than omitted.
    EXPECT_TRUE(t.contains(u"<grupo numero='6'>\r\n<numeros valores=''/>\r\n<aciertos valores='2'/>\r\n</grupo>"_s));
    // NumApuestasGrupo was 500 but is written as 0, so the stored count never reaches the file.
    EXPECT_TRUE(t.contains(u"<numeroApuestasTotalesGRUPOSdeAPUESTAS valor='0'/>"_s));
    // Index 0 of NumerosSeguidos and HomologosAcertados is dropped on writing, while index 0 of
    // ColindantesAcertados is written.
    EXPECT_TRUE(t.contains(u"<NumerosSeguidos valores=''/>"_s));
    EXPECT_TRUE(t.contains(u"<HomologosAcertados valores=''/>"_s));
    EXPECT_TRUE(t.contains(u"<ColindantesAcertados valores='0'/>"_s));
    // Chosen numbers are written in ascending order, separated by commas.
    EXPECT_TRUE(t.contains(u"<Base_Numeros numeros='3,17,45'/>"_s));
}

TEST(LeerFiltrosXML, CasosDeLecturaDeLaSeccion)
{
    // Case of names, unknown keys, duplicates, partial lists, ranges.
    auto r = LeerFiltros(
        u"<Filtro nombre='decenas' activado='1'><decena0109 valores='1,2'/></Filtro>"
        u"<Filtro nombre='NOEXISTE' activado='1'><Bajos valores='x'/></Filtro>"
        u"<Filtro nombre='ALTOSBAJOS' activado='2'><Bajos valores='1,x,3'/><Altos Valores='4'/></Filtro>"
        u"<Filtro nombre='ALTOSBAJOS' activado='0'><Bajos valores='5'/></Filtro>"
        u"<Filtro nombre='SEGUIDOS' activado='1'><NumerosSeguidos valores='0,2'/></Filtro>"
        u"<Filtro nombre='COLINDANTES' activado='1'><ColindantesAcertados valores='0,3'/></Filtro>"
        u"<Filtro nombre='DISTANCIAS' activado='1'><SumaDistancias suma='5'/><Distancia12Minima valor='3'/></Filtro>"
        u"<Filtro nombre='TERMINACIONES' activado='1'><SumaTerminaciones suma='1-2-3'/></Filtro>"
        u"<Filtro nombre='SUMAS' activado='1'><intervalos><i numero='11' suma='1-2'/><i numero='3' suma='10-20'/></intervalos></Filtro>"
        u"<Filtro nombre='GRUPOS' activado='1'><grupo><numeros valores='1'/><aciertos valores='1'/></grupo></Filtro>"_s);
    // The log below holds exactly two lines, so the unknown filter, the malformed suma strings and
    // interval 11 pass without an entry.
    ASSERT_TRUE(r.Legible);
    const AjustesFiltros& a = *r.Filtros;
    // The lowercase name 'decenas' is still matched to its filter, so filter names are compared
    // without regard to case.
    EXPECT_EQ(a.FiltroActivo[FILTRO_DECENAS], 1);
    EXPECT_EQ(a.Decena0109[1] + a.Decena0109[2], 2);
    EXPECT_EQ(a.FiltroActivo[FILTRO_ALTOSBAJOS], 0); // the later duplicate wins for single values
    EXPECT_EQ(a.AciertosBajos[1] + a.AciertosBajos[3] + a.AciertosBajos[5], 3); // lists add up
    // An unreadable item in a list is skipped while the items around it are kept.
    EXPECT_EQ(a.AciertosBajos[2], 0);
    // The capitalised attribute Valores is not taken as valores, so attribute names are
    // case-sensitive and the Altos list stays empty.
    EXPECT_EQ(a.AciertosAltos[4], 0);
    // Index 0 of the consecutive-number list is ignored on reading, mirroring how writing drops
    // it.
    EXPECT_EQ(a.NumerosSeguidos[0], 0);
    EXPECT_EQ(a.NumerosSeguidos[2], 1);
    EXPECT_EQ(a.ColindantesAcertados[0] + a.ColindantesAcertados[3], 2);
    // A suma value without a dash is not applied, so both distance bounds keep their reset values
    // 0 and 294.
    EXPECT_EQ(a.SumaDistanciasMinima, 0);
    EXPECT_EQ(a.SumaDistanciasMaxima, 294);
    EXPECT_EQ(a.Distancia12Minima, 3);
    // A suma value with three parts is not applied either, so the reset bounds 2 and 53 stay.
    EXPECT_EQ(a.SumaTerminacionesMinima, 2);
    EXPECT_EQ(a.SumaTerminacionesMaxima, 53);
    // The interval numbered 3 is applied even though it follows one numbered 11.
    EXPECT_EQ(a.SumaMinima[3], 10);
    EXPECT_EQ(a.SumaMaxima[3], 20);
    EXPECT_EQ(a.GruposNumeros[1][1], 0); // a grupo without numero applies nothing
    EXPECT_EQ(a.FiltroActivo[FILTRO_GRUPOSDEAPUESTAS], 0); // filters not in the file stay off
    // Filters absent from the file keep their reset bounds, here 210 as the maximum limit hits.
    EXPECT_EQ(a.AciertosMaximoLimites, 210);
    // The log is a series of CRLF-terminated lines; SkipEmptyParts drops the empty piece after the
    // final CRLF.
    const QStringList lineas = r.Errores.split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 2) << r.Errores.toStdString();
    EXPECT_TRUE(lineas[0].startsWith(u"BAJOS Y ALTOS : "_s)); // the x of 1,x,3 and the Valores attribute
    // The label is the section's display text, not the filter name: GRUPOS is logged as GRUPOS DE
    // NUMEROS.
    EXPECT_TRUE(lineas[1].startsWith(u"GRUPOS DE NUMEROS : "_s));
}

TEST(LeerFiltrosXML, IndicesFueraDeSusTablasNoSeUsan)
{
    struct Caso { QString filtro; QString etiqueta; };
    // Each fragment puts one index or value just outside its table: group 0 and 300, number 95,
    // hit 13, limit hit 7, related group 61, condition block 7, sum interval 0, valuation interval
    // 5, bet group 11, digit 10, position 7 and number 50, homologous 7, trio interval 6, eleven
    // decade figures and activado 256.
    const Caso casos[] = {
        {u"<Filtro nombre='GRUPOS' activado='1'><grupo numero='0'><aciertos valores='1'/></grupo></Filtro>"_s, u"GRUPOS DE NUMEROS"_s},
        {u"<Filtro nombre='GRUPOS' activado='1'><grupo numero='300'><aciertos valores='1'/></grupo></Filtro>"_s, u"GRUPOS DE NUMEROS"_s},
        {u"<Filtro nombre='GRUPOS' activado='1'><grupo numero='1'><numeros valores='95'/><aciertos valores='13'/></grupo></Filtro>"_s, u"GRUPOS DE NUMEROS"_s},
        {u"<Filtro nombre='GRUPOSENTRELIMITES' activado='1'><grupo numero='1'><aciertos valores='7'/></grupo></Filtro>"_s, u"GRUPOS ENTRE LIMITES"_s},
        {u"<Filtro nombre='GRUPOSRELACIONADOS' activado='1'><grupo numero='61'/></Filtro>"_s, u"GRUPOSRELACIONADOS"_s},
        {u"<Filtro nombre='GRUPOSRELACIONADOS' activado='1'><grupo numero='1'><condiciones><aciertos bloque='7' valores='1'/></condiciones></grupo></Filtro>"_s, u"GRUPOSRELACIONADOS"_s},
        {u"<Filtro nombre='SUMAS' activado='1'><intervalos><intervalo numero='0' suma='1-2'/></intervalos></Filtro>"_s, u"SUMAS"_s},
        {u"<Filtro nombre='VALORACIONES' activado='1'><grupo numero='1'><intervalos><intervalo numero='5' valores='1-2'/></intervalos><valoraciones valores='1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,9'/></grupo></Filtro>"_s, u"VALORACIONES"_s},
        {u"<Filtro nombre='GRUPOSDEAPUESTAS' activado='1'><grupo numero='11'/></Filtro>"_s, u"GRUPOSDEAPUESTAS"_s},
        {u"<Filtro nombre='TERMINACIONES' activado='1'><TerminadosEn id='10' valores='1'/></Filtro>"_s, u"TERMINACIONES"_s},
        {u"<Filtro nombre='POSICIONES' activado='1'><Bola id='7' valores='1'/><Bola id='1' valores='50'/></Filtro>"_s, u"POSICIONES"_s},
        {u"<Filtro nombre='HOMOLOGOS' activado='1'><HomologosAcertados valores='7'/></Filtro>"_s, u"HOMOLOGOS"_s},
        {u"<Filtro nombre='SUMASPORTRIOS' activado='1'><intervalosT1><intervalo numero='6' suma='1-2'/></intervalosT1></Filtro>"_s, u"SUMASPORTRIOS"_s},
        {u"<Filtro nombre='DECENAS' activado='1'><FigurasDecenas valores='1,1,1,1,1,1,1,1,1,1,1'/></Filtro>"_s, u"DECENAS"_s},
        {u"<Filtro nombre='PARESIMPARES' activado='256'/>"_s, u"PARES E IMPARES"_s},
    };
    // Reset reference state; each read below is compared table by table against it.
    const auto limpio = EstadoNuevo();
    for (const auto& c : casos) {
        const auto r = LeerFiltros(c.filtro);
        ASSERT_TRUE(r.Legible);
        // Each case logs exactly one line under its section label; several labels differ from the
        // filter name, such as GRUPOSENTRELIMITES logged as GRUPOS ENTRE LIMITES.
        EXPECT_TRUE(r.Errores.startsWith(c.etiqueta + u" : "_s)) << c.filtro.toStdString() << " -> " << r.Errores.toStdString();
        EXPECT_EQ(r.Errores.count(u"\r\n"_s), 1);
        // Nothing outside the tables and no out-of-range entry was set: the
        // tables hold at most what the in-range pieces gave.
        EXPECT_EQ(r.Filtros->SumaMinima, limpio->Filtros.SumaMinima);
        EXPECT_EQ(r.Filtros->GruposAciertos, limpio->Filtros.GruposAciertos);
        EXPECT_EQ(r.Filtros->LimitesAciertos, limpio->Filtros.LimitesAciertos);
    }
}

TEST(LeerFiltrosXML, LimitesDeGruposFueraDeRangoSeRechazan)
{
    // Each case gives the two bounds as text, the bounds expected after reading, and whether a
    // range error is logged.
    struct Caso { const char16_t* minimo; const char16_t* maximo; int32_t esperadoMinimo, esperadoMaximo; bool error; };
    // Accepted range is 0 to 210 and equal bounds are allowed. A rejected bound falls back to its
    // reset value, 0 for the minimum and 210 for the maximum, while the other bound is kept if
    // valid. For 211 and 3 the read gives 0 and 3. 2147483647 checks the largest int32 without
    // wrapping.
    const Caso casos[] = {
        {u"0", u"210", 0, 210, false},
        {u"7", u"7", 7, 7, false},
        {u"211", u"3", 0, 3, true},
        {u"2", u"-1", 2, 210, true},
        {u"2147483647", u"500", 0, 210, true},
    };
    for (const Caso& c : casos) {
        const auto r = LeerFiltros(u"<Filtro nombre='GRUPOSENTRELIMITES' activado='1'><aciertosMinimoGRUPOSENTRELIMITES valor='"_s +
                                   QString::fromUtf16(c.minimo) + u"'/><aciertosMaximoGRUPOSENTRELIMITES valor='"_s +
                                   QString::fromUtf16(c.maximo) + u"'/></Filtro>"_s);
        ASSERT_TRUE(r.Legible);
        EXPECT_EQ(r.Filtros->AciertosMinimoLimites, c.esperadoMinimo) << QString::fromUtf16(c.minimo).toStdString();
        EXPECT_EQ(r.Filtros->AciertosMaximoLimites, c.esperadoMaximo) << QString::fromUtf16(c.maximo).toStdString();
        // An error line is expected only when at least one bound is out of range.
        EXPECT_EQ(r.Errores.startsWith(u"GRUPOS ENTRE LIMITES : Número fuera de rango"_s), c.error) << r.Errores.toStdString();
    }
}

TEST(LeerFiltrosXML, SubgruposEmpaquetadosYRecuentoDeApuestasNoCreido)
{
    // Subgroups are packed from the group's first slot in order: group 2 starts at slot 7, so the
    // numero attributes 7, 8 and 9 are ignored and the empty one takes no slot. Group 3 starts at
    // slot 13 with seven subgroups, one more than its six slots.
    const auto r = LeerFiltros(
        u"<Filtro nombre='GRUPOSRELACIONADOS' activado='1'><grupo numero='2'><subgrupos>"
        u"<subgrupo numero='7' numeros='1,2'/><subgrupo numero='8' numeros=''/><subgrupo numero='9' numeros='5'/>"
        u"</subgrupos><condiciones><aciertos bloque='6' valores='1'/></condiciones></grupo>"
        u"<grupo numero='3'><subgrupos>"
        u"<a numeros='1'/><a numeros='2'/><a numeros='3'/><a numeros='4'/><a numeros='5'/><a numeros='6'/><a numeros='7'/>"
        u"</subgrupos></grupo></Filtro>"
        u"<Filtro nombre='GRUPOSDEAPUESTAS' activado='1'><grupo numero='3'>"
        u"<nombreFicheroGRUPOSdeAPUESTAS valor='g.xml'/><numeroApuestasTotalesGRUPOSdeAPUESTAS valor='12001'/>"
        u"<aciertosMinimoGRUPOSdeAPUESTAS valor='2'/><aciertosMaximoGRUPOSdeAPUESTAS valor='5'/></grupo></Filtro>"_s);
    const AjustesFiltros& a = *r.Filtros;
    // The first non-empty subgroup lands in slot 7.
    EXPECT_EQ(a.SubgruposNumeros[7][1] + a.SubgruposNumeros[7][2], 2);
    // The subgroup numbered 9 fills slot 8 because the empty one before it was skipped.
    EXPECT_EQ(a.SubgruposNumeros[8][5], 1); // the empty one took no slot
    // Condition block 6 of group 2 maps to slot (2 - 1) * 6 + 6 = 12, so conditions use the block
    // index, not packing.
    EXPECT_EQ(a.SubgruposAciertos[12][1], 1);
    // Group 3's first six subgroups fill slots 13 to 18, the k-th holding number k.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(a.SubgruposNumeros[12 + k][k], 1);
    EXPECT_TRUE(r.Errores.startsWith(u"GRUPOSRELACIONADOS : "_s)); // the seventh subgroup
    EXPECT_EQ(a.FicheroGrupoApuestas[3], "g.xml");
    // The file's total of 12001 is not taken; the count stays 0 while the name and bounds are
    // applied.
    EXPECT_EQ(a.NumApuestasGrupo[3], 0);
    EXPECT_EQ(a.AciertosMinimoGrupo[3], 2);
    EXPECT_EQ(a.AciertosMaximoGrupo[3], 5);
}

TEST(AbrirBase, CombinacionDesdeCeroYDesdeFichero)
{
    DatosBase actual;
    actual.TipoJuegoIndice = 5;
    actual.V = 49;
    actual.K = 6;
    actual.Numeros[10] = 1;
    const QString secciones =
        u"<Combinacion><Base_Tipo tipoIndex='7' V='49' K='6'/><Base_Numeros numeros='3,17,95'/>"
        u"<Base_Estrellas estrellas='0,25' tipo='1'/><GuardarEstrellas valor='1'/></Combinacion>"
        u"<CombinacionGanadora valor='1,2,3,4,5,6,7'/><Complementario valor='9'/><BaseASCII valor='/b/a.txt'/>"
        u"<Reduccion><Tipo valor='4'/><Porcentaje valor='80'/></Reduccion>"_s;

    // DesdeCero is true, so the file's game, numbers, stars and flags replace the current ones.
    auto r = LeerSecciones(secciones, actual);
    ASSERT_TRUE(r.Legible);
    EXPECT_EQ(r.Datos.TipoJuegoIndice, 7);
    // The chosen numbers are replaced rather than merged, so the current number 10 is cleared. 95
    // is rejected, giving the single NUMEROS error line.
    EXPECT_EQ(r.Datos.Numeros[3] + r.Datos.Numeros[17], 2);
    EXPECT_EQ(r.Datos.Numeros[10], 0);
    EXPECT_EQ(r.Datos.Estrellas[0], 1);
    EXPECT_EQ(r.Datos.TipoReintegrosIndice, 1);
    EXPECT_EQ(r.Datos.GuardarEstrellas, 1);
    // Seven values are given for K 6: entry 0 stays 0 and the values fill entries 1 to 6. The
    // extra value is dropped without a log line, since only one line is logged in total.
    EXPECT_EQ(r.CombinacionGanadora, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(r.Complementario, 9);
    // Type 4 is accepted here because it is below min(K, 5) = 5 for K 6.
    EXPECT_EQ(r.Reduccion.TipoReduccion, 4);
    EXPECT_EQ(r.Reduccion.Porcentaje, 80);
    EXPECT_TRUE(r.BaseDesdeASCII);
    EXPECT_EQ(r.Datos.FicheroASCII, u"/b/a.txt"_s);
    EXPECT_TRUE(r.Errores.startsWith(u"NUMEROS : "_s)) << r.Errores.toStdString();
    EXPECT_EQ(r.Errores.count(u"\r\n"_s), 1);

    // From a bet file, with K = 3: the selection stays, K-sized values fit.
    actual.K = 3;
    // Reading as from a bet file with K 3: the Combinacion section is skipped, so Datos equals the
    // current data and the winning combination is cut to K + 1 = 4 entries.
    r = LeerSecciones(secciones, actual, false);
    EXPECT_TRUE(r.CombinacionOmitida);
    EXPECT_TRUE(r.Datos == actual);
    EXPECT_EQ(r.CombinacionGanadora, (std::vector<uint8_t>{0, 1, 2, 3}));
    // Type 4 fails the min(K, 5) = 3 limit and falls back to 0.
    EXPECT_EQ(r.Reduccion.TipoReduccion, 0);
    // Without DesdeCero, the BaseASCII path does not mark the base as built from the ASCII file.
    EXPECT_FALSE(r.BaseDesdeASCII);
    EXPECT_TRUE(r.Errores.startsWith(u"REDUCCION : "_s)); // the TIPO of 4 with three entries
    EXPECT_EQ(r.Errores.count(u"\r\n"_s), 1);
}

// The load-error log keeps the sections' fixed labels, and says what went
// wrong in the player's language.
TEST(AbrirBase, ElRegistroDeErroresDiceElMotivoEnElIdiomaDelJugador)
{
    // Only the English language file is copied into a temporary folder made the program folder, so
    // the English messages come from that file.
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), dir.filePath(u"English.lng"_s)));
    FijarCarpetaPrograma(dir.path());
    DatosBase actual;
    actual.V = 49;
    actual.K = 6;
    const struct {
        QString seccion;
        QString espanol, ingles;
    } casos[] = {
        {u"<Combinacion><Base_Numeros numeros='3,x'/></Combinacion>"_s, u"NUMEROS : Número no válido 'x'"_s,
         u"NUMEROS : Invalid number 'x'"_s},
        {u"<Combinacion><Base_Numeros/></Combinacion>"_s, u"NUMEROS : Falta el atributo 'numeros' en <Base_Numeros>"_s,
         u"NUMEROS : Missing attribute 'numeros' in <Base_Numeros>"_s},
        {u"<Reduccion><Porcentaje valor='%2abc'/></Reduccion>"_s, u"REDUCCION : Valor no válido '%2abc' en <Porcentaje>"_s,
         u"REDUCCION : Invalid value '%2abc' in <Porcentaje>"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.seccion.toStdString());
        // The language is set before each read because the message texts are taken when the log is
        // built.
        FijarIdiomaActual(u"Spanish"_s);
        EXPECT_EQ(LeerSecciones(c.seccion, actual).Errores, c.espanol + u"\r\n"_s);
        FijarIdiomaActual(u"English"_s);
        EXPECT_EQ(LeerSecciones(c.seccion, actual).Errores, c.ingles + u"\r\n"_s);
    }
    // Restores the process-wide language and program folder, which other tests rely on.
    FijarIdiomaActual(QString());
    FijarCarpetaPrograma(QString());
}

TEST(AbrirBase, ValoresQueLasListasNoTienenSeRechazan)
{
    DatosBase actual;
    // Game 8 is given V 91 and K 13, above the 90 and 12 the damaged-copy test allows. The
    // complement 300 and the combination items x and 200 are also rejected.
    const auto r = LeerSecciones(
        u"<Combinacion><Base_Tipo tipoIndex='8' V='91' K='13'/><GuardarEstrellas valor='3'/></Combinacion>"
        u"<Complementario valor='300'/><CombinacionGanadora valor='1,x,200'/>"_s,
        actual);
    ASSERT_TRUE(r.Legible);
    // The rejected game leaves index, V and K at the current values.
    EXPECT_EQ(r.Datos.TipoJuegoIndice, actual.TipoJuegoIndice);
    EXPECT_EQ(r.Datos.V, actual.V);
    EXPECT_EQ(r.Datos.K, actual.K);
    EXPECT_EQ(r.Complementario, 0);
    EXPECT_EQ(r.CombinacionGanadora[1], 1);
    // A rejected combination item leaves its entry 0 while the valid 1 before it is kept.
    EXPECT_EQ(r.CombinacionGanadora[2], 0);
    EXPECT_EQ(r.CombinacionGanadora[3], 0);
    const QStringList lineas = r.Errores.split(u"\r\n"_s, Qt::SkipEmptyParts);
    // The Combinacion section's rejections share one NUMEROS line; the complement and the
    // combination log one line each.
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_TRUE(lineas[0].startsWith(u"NUMEROS : "_s));
    EXPECT_TRUE(lineas[1].startsWith(u"COMPLEMENTARIO : "_s));
    EXPECT_TRUE(lineas[2].startsWith(u"COMBINACION GANADORA : "_s));
}

// A base saved with a game that the list no longer has (a catalogue entry
// since removed) keeps the game on the screen: a fixed game keeps its own V
// and K instead of taking those of the missing one; only a free game takes them.
TEST(AbrirBase, UnTipoDeJuegoQueYaNoEstaNoImponeSuVYSuK)
{
    const QString seccion = u"<Combinacion><Base_Tipo tipoIndex='15' V='59' K='6'/>"
                            u"<Base_Numeros numeros='3,39,55'/></Combinacion>"_s;
    DatosBase fijo;
    fijo.TipoJuegoIndice = 4; // "05: 7/39"
    fijo.V = 39;
    fijo.K = 7;
    // Game 15 with V 59 is passed while the current game is a fixed one (index 4, V 39, K 7).
    auto r = LeerSecciones(seccion, fijo);
    ASSERT_TRUE(r.Legible);
    EXPECT_EQ(r.Datos.TipoJuegoIndice, 4);
    EXPECT_EQ(r.Datos.V, 39);
    EXPECT_EQ(r.Datos.K, 7);
    EXPECT_EQ(r.Datos.Numeros[3] + r.Datos.Numeros[39], 2);
    // 55 is above the kept V of 39, so it is rejected and logged, while 3 and 39 are applied.
    EXPECT_EQ(r.Datos.Numeros[55], 0);
    // The combination keeps the current K 7, giving 8 entries.
    EXPECT_EQ(r.CombinacionGanadora.size(), 8u);
    EXPECT_TRUE(r.Errores.startsWith(u"NUMEROS : "_s)) << r.Errores.toStdString();

    DatosBase libre;
    libre.TipoJuegoIndice = TIPO_JUEGO_LIBRE;
    libre.V = 90;
    // With the free game, the file's V 59 and K 6 are taken, so 55 now fits and is applied.
    r = LeerSecciones(seccion, libre);
    EXPECT_EQ(r.Datos.TipoJuegoIndice, TIPO_JUEGO_LIBRE);
    EXPECT_EQ(r.Datos.V, 59);
    EXPECT_EQ(r.Datos.K, 6);
    EXPECT_EQ(r.Datos.Numeros[55], 1);
}

TEST(AbrirBase, UnFicheroQueNoEsXMLNoDejaNadaQueAplicar)
{
    auto e = EstadoNuevo();
    const auto r = LeerBaseXML("no es XML", Contexto(), DatosBase{}, *e);
    EXPECT_FALSE(r.Legible);
    // Unparseable input gives exactly one fixed FICHERO line and nothing readable.
    EXPECT_EQ(r.Errores, u"FICHERO : ERROR AL ABRIR EL FICHERO\r\n"_s);
}

// Every XML file of the system shares the wrapper; a base is told by its
// sections. Other files are not a base and leave nothing to apply; a base
// missing all but one section, or with other names for its wrapper, opens.
TEST(AbrirBase, UnXMLSinSeccionesDeBaseNoEsUnaBase)
{
    // A catalogue of game types, shipped with the program data, used as an XML file that shares
    // the wrapper but has no base section.
    QFile catalogo(u"" ZEPHALIN_DATOS "/ZEPHALIN_TIPOJUEGO.xml"_s);
    ASSERT_TRUE(catalogo.open(QIODevice::ReadOnly));
    auto e = EstadoNuevo();
    const QByteArray otros[] = {
        catalogo.readAll(),
        "<XML><BASE><DatosGeneracionFicheroXML fecha='1/1/2024' hora='10:00'/>"
        "<Programa nombre='ZEPHALIN' version='1'/></BASE></XML>",
        "<XML><BASE><Sorteos><Sorteo idTipojuego='1'><NumerosGanadores valor='1,2,3,4,5,6'/></Sorteo></Sorteos>"
        "</BASE></XML>",
    };
    for (const QByteArray& otro : otros) {
        SCOPED_TRACE(otro.left(60).toStdString());
        const auto r = LeerBaseXML(otro, Contexto(), DatosBase{}, *e);
        // Not a base: nothing to apply, marked NoEsBase, and no log line at all.
        EXPECT_FALSE(r.Legible);
        EXPECT_TRUE(r.NoEsBase);
        EXPECT_TRUE(r.Errores.isEmpty());
    }
    // Only the Reduccion section is present; the second text uses other wrapper names and a
    // lowercase section name, and both open as bases.
    for (const QString& base : {u"<XML><BASE><Reduccion><Porcentaje valor='80'/></Reduccion></BASE></XML>"_s,
                                u"<Raiz><Otro><reduccion><Porcentaje valor='80'/></reduccion></Otro></Raiz>"_s}) {
        SCOPED_TRACE(base.toStdString());
        const auto r = LeerBaseXML(base.toUtf8(), Contexto(), DatosBase{}, *e);
        EXPECT_TRUE(r.Legible);
        EXPECT_FALSE(r.NoEsBase);
        EXPECT_EQ(r.Reduccion.Porcentaje, 80);
    }
}

// A bet-group file is told from a base by the shape its writer gives it; a
// base that keeps only the bet-groups filter, or a group file with any other
// section of a base beside it, is a base and opens.
TEST(AbrirBase, UnFicheroDeGrupoDeApuestasNoSeAbreComoBase)
{
    GrupoApuestasXML grupo;
    grupo.Nombre = u"referencia.txt"_s;
    grupo.Minimo = 1;
    grupo.Maximo = 2;
    grupo.Apuestas = {{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}};
    grupo.Aciertos = {{0, 6}, {2, 4}};
    GrupoApuestasXML sinNombre = grupo;
    sinNombre.Nombre.clear();
    // Written by the same writer that produces real bet-group files, so the recognised shape is
    // what that writer gives.
    const QString conBets = TextoGrupoApuestasXML(grupo, 3, true, MOMENTO);
    const QString filtrosBase = u"<Filtros><Filtro nombre='GRUPOSDEAPUESTAS' activado='1'><grupo numero='2'>"
                                "<nombreFicheroGRUPOSdeAPUESTAS valor='ref.txt'/>"
                                "<numeroApuestasTotalesGRUPOSdeAPUESTAS valor='0'/>"
                                "<aciertosMinimoGRUPOSdeAPUESTAS valor='1'/><aciertosMaximoGRUPOSdeAPUESTAS valor='2'/>"
                                "</grupo></Filtro></Filtros>"_s;
    struct Caso {
        const char* que;
        QString texto;
        bool grupo;
    };
    // The first three are recognised as group files even without a name or in capitals; any other
    // section or filter beside the group turns the file into a base.
    const Caso casos[] = {
        {"a group with its bets", conBets, true},
        {"a group without a name (the filter alone)", TextoGrupoApuestasXML(sinNombre, 1, false, MOMENTO), true},
        {"a group in capitals", QString(conBets).replace(u"<grupo "_s, u"<GRUPO "_s).replace(u"</grupo>"_s, u"</GRUPO>"_s),
         true},
        {"a base keeping only the group's name and limits", u"<XML><BASE>"_s + filtrosBase + u"</BASE></XML>"_s, false},
        {"a group file with a Reduccion section",
         QString(conBets).replace(u"</Filtros>"_s, u"</Filtros><Reduccion><Porcentaje valor='80'/></Reduccion>"_s), false},
        {"a group file with a second filter",
         QString(conBets).replace(u"</Filtros>"_s, u"<Filtro nombre='SUMAS' activado='1'/></Filtros>"_s), false},
        {"another filter alone", u"<XML><BASE><Filtros><Filtro nombre='SUMAS' activado='1'/></Filtros></BASE></XML>"_s,
         false},
    };
    auto e = EstadoNuevo();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const auto r = LeerBaseXML(c.texto.toUtf8(), Contexto(), DatosBase{}, *e);
        // A recognised group file is reported as such and not readable as a base; neither case is
        // NoEsBase and none logs anything.
        EXPECT_EQ(r.EsGrupoApuestas, c.grupo);
        EXPECT_EQ(r.Legible, !c.grupo);
        EXPECT_FALSE(r.NoEsBase);
        EXPECT_TRUE(r.Errores.isEmpty()) << r.Errores.toStdString();
    }
}

TEST(AbrirBase, CopiasDanadasDeUnaBaseRealNuncaRompenLaLectura)
{
    auto original = EstadoNuevo();
    DatosBase datos;
    PrepararTodo(*original, datos);
    // A smaller set-up keeps the thousands of reads quick.
    for (int g = 20; g <= 210; ++g) {
        original->Filtros.GruposAciertos[g] = {};
        original->Filtros.LimitesAciertos[g] = {};
    }
    for (int s = 60; s <= 360; ++s) original->Filtros.SubgruposNumeros[s] = {};
    const QByteArray bytes = GenerarBaseXML(datos, *original, MOMENTO).toUtf8();
    const std::string base(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const auto contexto = Contexto();
    auto actual = EstadoNuevo();
    int legibles = 0;
    // Fixed seeds 1 to 1500 give the same 1500 damaged copies on every run; the seed is streamed
    // on failure to reproduce one.
    for (uint32_t semilla = 1; semilla <= 1500; ++semilla) {
        const std::string danada = pruebas::DanarCopia(base, semilla);
        const auto r = LeerBaseXML(QByteArray(danada.data(), static_cast<qsizetype>(danada.size())), contexto, DatosBase{}, *actual);
        // An unreadable copy must fail only with the fixed open error, never with partial results.
        if (!r.Legible) {
            ASSERT_EQ(r.Errores, u"FICHERO : ERROR AL ABRIR EL FICHERO\r\n"_s) << semilla;
            continue;
        }
        ++legibles;
        // A readable copy must yield values inside the game rules: V 2 to 90, K 2 to 12, a
        // combination of K + 1 entries, a reduction type below min(K, 5), and indices within the
        // context's lists.
        ASSERT_GE(r.Datos.V, 2);
        ASSERT_LE(r.Datos.V, 90);
        ASSERT_GE(r.Datos.K, 2);
        ASSERT_LE(r.Datos.K, 12);
        ASSERT_EQ(r.CombinacionGanadora.size(), static_cast<std::size_t>(r.Datos.K) + 1) << semilla;
        ASSERT_LT(r.Reduccion.TipoReduccion, std::min<int>(r.Datos.K, 5));
        ASSERT_LT(r.Datos.TipoJuegoIndice, static_cast<int>(contexto.TiposJuego.size()));
        ASSERT_LT(r.Datos.TipoReintegrosIndice, contexto.EntradasTipoReintegros);
        ASSERT_TRUE(r.Filtros);
    }
    // At least one damaged copy must still be readable, so the range checks are actually
    // exercised.
    EXPECT_GT(legibles, 0);
}

TEST(AbrirBase, CopiasHostilesDeUnaBaseRealSeLeenOSeRechazanConElErrorDeApertura)
{
    auto original = EstadoNuevo();
    DatosBase datos;
    PrepararTodo(*original, datos);
    const QByteArray bytes = GenerarBaseXML(datos, *original, MOMENTO).toUtf8();
    const auto contexto = Contexto();
    auto actual = EstadoNuevo();
    // How soon each copy is answered: bench/LectoresHostiles_bench.cpp.
    for (const auto& copia : pruebas::CopiasHostiles(bytes.toStdString())) {
        SCOPED_TRACE(copia.nombre);
        const auto r = LeerBaseXML(QByteArray::fromStdString(copia.bytes), contexto, DatosBase{}, *actual);
        // Blank lines before a document without a declaration are only white space.
        if (copia.nombre.find("atributos") != std::string::npos) {
            EXPECT_FALSE(r.Legible);
        }
        // Any copy that is rejected must give only the fixed open error.
        if (!r.Legible) {
            EXPECT_EQ(r.Errores, u"FICHERO : ERROR AL ABRIR EL FICHERO\r\n"_s);
        }
    }
}
