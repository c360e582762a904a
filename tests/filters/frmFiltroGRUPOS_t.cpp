// The number-groups window through its widgets: the number grid (ticket
// layout, only the main window's numbers usable, drawing drops the others),
// the 70 pages, the hit-count exchange and the check on the way out.
#include "PruebaVentanaFiltro.h"

#include "ApoyoFiltros.h"
#include "filters/frmFiltroGRUPOS.h"
#include "filters/frmFiltros.h"
#include "ui/main/frmPrincipal.h"

#include <QCheckBox>
#include <QComboBox>

#include <QLineEdit>

using namespace zephalin;

namespace {

// FilaNumeros and FilaAciertos take the group number as shown in captions and messages (group 12
// is "GRUPO12"). Titulo reads the caption of the i-th of the three groups on the page.
class FiltroGrupos : public PruebaVentanaFiltro {
protected:
    std::unique_ptr<frmFiltroGRUPOS> Abrir() { return AbrirVentana<frmFiltroGRUPOS>(); }
    auto& FilaNumeros(int g) { return estado->Filtros.GruposNumeros[static_cast<std::size_t>(g)]; }
    auto& FilaAciertos(int g) { return estado->Filtros.GruposAciertos[static_cast<std::size_t>(g)]; }
    static QString Titulo(QWidget& v, int i) { return Hijo<QLabel>(v, QStringLiteral("lblTitGrupo%1").arg(i))->text(); }
};

// Page p shows groups 3p-2 to 3p, so page 70 shows 208 to 210. The caption counts the groups in
// use out of 210.
TEST_F(FiltroGrupos, SetentaPaginasConSusBotonesYTitulos)
{
    auto v = Abrir();
    auto* menos = Hijo<QPushButton>(*v, "cmdMENOSBloque");
    auto* mas = Hijo<QPushButton>(*v, "cmdMASBloque");
    EXPECT_FALSE(menos->isEnabled());
    EXPECT_TRUE(mas->isEnabled());
    EXPECT_EQ(Titulo(*v, 0), QStringLiteral("GRUPO 1"));
    EXPECT_EQ(Titulo(*v, 2), QStringLiteral("GRUPO 3"));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS DE NUMEROS (0/210)"));
    // Each press of the plus button moves BloqueActualGrupos by one. Plus greys only on page 70
    // and minus only on page 1.
    for (int p = 2; p <= 70; ++p) {
        Pulsar(mas);
        EXPECT_EQ(estado->Filtros.BloqueActualGrupos, p);
        EXPECT_TRUE(menos->isEnabled());
        EXPECT_EQ(mas->isEnabled(), p < 70);
    }
    EXPECT_EQ(Titulo(*v, 0), QStringLiteral("GRUPO 208"));
    EXPECT_EQ(Titulo(*v, 2), QStringLiteral("GRUPO 210"));
    for (int p = 69; p >= 1; --p) Pulsar(menos);
    EXPECT_EQ(estado->Filtros.BloqueActualGrupos, 1);
    EXPECT_FALSE(menos->isEnabled());
    EXPECT_TRUE(mas->isEnabled());
}

TEST_F(FiltroGrupos, SoloLosNumerosElegidosSePuedenPulsar)
{
    Elegir({1, 5, 49});
    auto v = Abrir();
    EXPECT_TRUE(Celda(*v, "lblNumero", 5)->isEnabled());
    EXPECT_FALSE(Celda(*v, "lblNumero", 6)->isEnabled());
    EXPECT_EQ(Celda(*v, "lblNumero_G2", 5)->text(), QStringLiteral("5"));
    // Cells are named by grid prefix plus number minus one. lblNumero, lblNumero_G2 and
    // lblNumero_G3 are the first, second and third group on the page.
    EXPECT_TRUE(Celda(*v, "lblNumero_G3", 49)->isVisible());
    EXPECT_FALSE(Celda(*v, "lblNumero_G3", 50)->isVisible()); // above V = 49

    Pulsar(Celda(*v, "lblNumero", 6)); // not selected in the main window: nothing happens
    EXPECT_EQ(FilaNumeros(1)[6], 0);
    EXPECT_TRUE(casillas.empty());
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_GRUPOS], 0);

    // On page 1 the second grid is group 2. The first real change ticks the list box once and
    // marks the filter active.
    Pulsar(Celda(*v, "lblNumero_G2", 5));
    EXPECT_EQ(Conjunto(FilaNumeros(2)), (std::set<int>{5}));
    EXPECT_EQ(casillas, (std::vector<int>{FILTRO_GRUPOS}));
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_GRUPOS], 1);
    Pulsar(Celda(*v, "lblNumero_G2", 5));
    EXPECT_TRUE(Conjunto(FilaNumeros(2)).empty());
}

TEST_F(FiltroGrupos, SeleccionarTodosYLimpiarNoMarcanElFiltro)
{
    Elegir({1, 5, 49});
    FilaAciertos(100)[1] = 1; // one group in use elsewhere
    auto v = Abrir();
    // Group 100 has a hit count but no numbers, and that alone makes the caption start at 1/210.
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS DE NUMEROS (1/210)"));
    // Select-all copies exactly the main window's numbers into group 2. Unlike a single click, it
    // leaves the filter unmarked and the box unticked.
    Pulsar(*v, "imgALLNumeros1");
    EXPECT_EQ(Conjunto(FilaNumeros(2)), (std::set<int>{1, 5, 49}));
    EXPECT_EQ(Marcados(*v, "lblNumero_G2"), (std::set<int>{1, 5, 49}));
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_GRUPOS], 0);
    EXPECT_TRUE(casillas.empty());
    Pulsar(*v, "imgININumeros1");
    EXPECT_TRUE(Conjunto(FilaNumeros(2)).empty());
    EXPECT_TRUE(Marcados(*v, "lblNumero_G2").empty());
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_GRUPOS], 0);
}

TEST_F(FiltroGrupos, DibujarQuitaLosNumerosYaNoElegidosSoloDeLaPaginaMostrada)
{
    Elegir({1, 2, 3});
    FilaNumeros(1)[2] = 1;
    FilaNumeros(1)[7] = 1; // no longer selected
    FilaNumeros(5)[8] = 1; // page 2, not shown yet
    FilaNumeros(5)[1] = 1;
    auto v = Abrir();
    // Opening drew page 1, which dropped 7 from group 1. Group 5 keeps 8 until the page change
    // draws page 2.
    EXPECT_EQ(Conjunto(FilaNumeros(1)), (std::set<int>{2}));
    EXPECT_EQ(Marcados(*v, "lblNumero"), (std::set<int>{2}));
    EXPECT_EQ(Conjunto(FilaNumeros(5)), (std::set<int>{1, 8}));
    Pulsar(*v, "cmdMASBloque");
    EXPECT_EQ(Conjunto(FilaNumeros(5)), (std::set<int>{1}));
    EXPECT_EQ(Marcados(*v, "lblNumero_G2"), (std::set<int>{1}));
}

TEST_F(FiltroGrupos, ModificarPasaPorElSelectorDeAciertos)
{
    ElegirHasta(49);
    // With K = 3 the picker must offer 0 to 3 with zero visible.
    estado->TipoK = 3;
    FilaAciertos(2)[5] = 1; // left from a larger K: kept, not shown, not counted
    auto v = Abrir();
    auto* caja = Hijo<QLineEdit>(*v, "txtAciertos1");
    EXPECT_TRUE(caja->text().isEmpty());
    EXPECT_TRUE(caja->isReadOnly());
    // The fixture hook clears every offered count before toggling these, so the answer replaces
    // the previous choice.
    Responder({0, 2, 3});
    Pulsar(*v, "cmdModificar1");
    ASSERT_EQ(selecciones.size(), 1u);
    EXPECT_EQ(selecciones[0].minimo, 0);
    EXPECT_EQ(selecciones[0].maximo, 3);
    EXPECT_FALSE(selecciones[0].ocultarCero);
    EXPECT_EQ(caja->text(), QStringLiteral("0,2,3"));
    // Count 5 survives because only the offered range 0 to 3 is rewritten.
    EXPECT_EQ(Conjunto(FilaAciertos(2)), (std::set<int>{0, 2, 3, 5}));
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_GRUPOS], 1);
    // The caption shows the new usage only after the next page change.
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS DE NUMEROS (0/210)"));
    Pulsar(*v, "cmdMASBloque");
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS DE NUMEROS (1/210)"));

    // Nothing changed in the picker: the filter is still marked.
    estado->Filtros.FiltroActivo[FILTRO_GRUPOS] = 0;
    respuesta.reset();
    // No answer is set, so the hook changes nothing; closing the picker still marks the filter
    // active again.
    Pulsar(*v, "cmdModificar0");
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_GRUPOS], 1);
}

// Opened from the filter list over the main window: the four group rows of
// the list open their windows, which take the main window's game and
// numbers and tick the list's box.
TEST_F(FiltroGrupos, DesdeLaListaSobreLaVentanaPrincipal)
{
    frmPrincipal principal(*estado);
    principal.SeleccionarEntrada(principal.cboTipoJuego, 5); // Bonoloto: the ticket layout
    principal.MarcarNumero(7, true);
    principal.MarcarNumero(12, true);
    estado->TipoK = 6;
    frmFiltros lista(*estado, principal.Idioma(), &principal);
    for (int f : {4, 5, 10, 16}) EXPECT_TRUE(lista.BotonFiltro(f)->isEnabled()) << f;
    // Built from the list alone, the window takes the game and chosen numbers of the main window
    // behind it, so only 7 and 12 are usable.
    frmFiltroGRUPOS v(lista);
    v.show();
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(Celda(v, "lblNumero", n)->isEnabled(), n == 7 || n == 12) << n;
    EXPECT_EQ(Celda(v, "lblNumero", 10)->pos(), QPoint(36, 36));
    // chkFiltros(3) is the list box this filter ticks, and it starts clear.
    EXPECT_FALSE(lista.chkFiltros(3)->isChecked());
    Pulsar(Celda(v, "lblNumero", 12));
    EXPECT_TRUE(lista.chkFiltros(3)->isChecked());
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_GRUPOS], 1);
    EXPECT_EQ(Conjunto(FilaNumeros(1)), (std::set<int>{12}));
}

TEST_F(FiltroGrupos, DisposicionDelBoleto)
{
    const auto lugar = [](CeldaRejilla* c) { return std::pair{c->x(), c->y()}; };
    // Types 5 and 7 take the ticket layout. Types 0 and 6 must give the same plain layout.
    for (int tipo : {0, 5, 7, 6}) {
        SCOPED_TRACE(tipo);
        entorno.tipoJuego = tipo;
        auto v = Abrir();
        const bool boleto = tipo == 5 || tipo == 7;
        // Twips / 10: rows 360, 675, ...; columns 360 apart.
        EXPECT_EQ(lugar(Celda(*v, "lblNumero_G3", 1)), (std::pair{0, boleto ? 67 : 36}));
        EXPECT_EQ(lugar(Celda(*v, "lblNumero_G3", 12)), (std::pair{36, boleto ? 99 : 67}));
        EXPECT_EQ(lugar(Celda(*v, "lblNumero", 10)), boleto ? (std::pair{36, 36}) : (std::pair{0, 324}));
        EXPECT_EQ(lugar(Celda(*v, "lblNumero", 40)), boleto ? (std::pair{144, 36}) : (std::pair{108, 324}));
        EXPECT_EQ(lugar(Celda(*v, "lblNumero_G2", 50)), (std::pair{144, boleto ? 355 : 324}));
    }
}

TEST_F(FiltroGrupos, VolverCompruebaCadaGrupo)
{
    struct Caso {
        const char* que;
        std::set<int> numeros, aciertos;
        int grupo;
        const char* mensaje; // nullptr: the window closes
    };
    // A group passes when it is empty, or when it has at least one number still chosen and a hit
    // count within 0 to K. Count 7 with K = 6 counts as none, and 1 beside the unchosen 60 is
    // enough.
    const Caso casos[] = {
        {"vacío", {}, {}, 12, nullptr},
        {"completo", {1, 2}, {1}, 12, nullptr},
        {"sin aciertos", {1, 2}, {}, 12, "ERROR en GRUPO12 : Debe rellenar al menos un acierto"},
        {"sin números", {}, {0}, 12, "ERROR en GRUPO12 : No ha marcado ningún número y hay aciertos seleccionados"},
        {"parte ya no elegida", {1, 60}, {1}, 12, nullptr},
        {"todos ya no elegidos", {60, 61}, {1}, 12,
         "ERROR en GRUPO12 : Ninguno de sus números está seleccionado en la pantalla principal"},
        {"aciertos por encima de K", {1}, {7}, 12, "ERROR en GRUPO12 : Debe rellenar al menos un acierto"},
        {"en la última página", {}, {2}, 210, "ERROR en GRUPO210 : No ha marcado ningún número y hay aciertos seleccionados"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // SetUp runs again for each case, so each one starts with a fresh working state and an
        // empty message list.
        SetUp();
        ElegirHasta(49);
        for (int n : c.numeros) FilaNumeros(c.grupo)[static_cast<std::size_t>(n)] = 1;
        for (int h : c.aciertos) FilaAciertos(c.grupo)[static_cast<std::size_t>(h)] = 1;
        auto v = Abrir();
        // The window leaves page 1 while groups 12 (page 4) and 210 (page 70) lie elsewhere. This
        // shows that Volver checks every group, not only those shown, and that a failure does not
        // move the page.
        Pulsar(*v, "cmdMASBloque");
        Pulsar(*v, "cmdVolver");
        if (!c.mensaje) {
            EXPECT_FALSE(v->isVisible());
            EXPECT_EQ(NumeroMensajes(), 0);
            continue;
        }
        EXPECT_TRUE(v->isVisible());
        ASSERT_EQ(NumeroMensajes(), 1);
        EXPECT_EQ(UltimoMensaje().toStdString(), c.mensaje);
        // Each failure is reported as one critical message, and the window stays open.
        EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Critical);
        EXPECT_EQ(estado->Filtros.BloqueActualGrupos, 2); // stays on its page
    }
}

TEST_F(FiltroGrupos, SinNumerosElegidosElGrupoUnoSeVacia)
{
    // Nothing is chosen in the main window, so drawing page 1 empties group 1's numbers but keeps
    // its hit count. Volver then finds hits without numbers.
    FilaNumeros(1)[3] = 1;
    FilaAciertos(1)[1] = 1;
    auto v = Abrir();
    for (int n = 1; n <= 49; ++n) EXPECT_FALSE(Celda(*v, "lblNumero", n)->isEnabled());
    EXPECT_TRUE(Conjunto(FilaNumeros(1)).empty());
    Pulsar(*v, "cmdVolver");
    EXPECT_EQ(UltimoMensaje(), QStringLiteral("ERROR en GRUPO1 : No ha marcado ningún número y hay aciertos seleccionados"));
    EXPECT_TRUE(v->isVisible());
}

TEST_F(FiltroGrupos, SoloSeSalePorVolver)
{
    ElegirHasta(49);
    auto v = Abrir();
    // A spontaneous close from the title bar is refused, and the window stays shown.
    EXPECT_FALSE(CerrarDesdeTitulo(*v));
    EXPECT_TRUE(v->isVisible());
    QTest::keyClick(v.get(), Qt::Key_Escape); // Esc leaves as "&Volver" does
    EXPECT_FALSE(v->isVisible());
}

// A group set through the window conditions the bets exactly as the same
// setting written straight into the working state.
TEST_F(FiltroGrupos, ElGrupoCondicionaComoElMotor)
{
    // Ten selectable numbers give C(10, 6) = 210 bets, built below in increasing order.
    ElegirHasta(10);
    estado->NumerosSeleccionables = 10;
    Responder({1});
    {
        auto v = Abrir();
        // Numbers 1, 2 and 3 go into group 1, and the picker answer sets hit count 1 for it.
        for (int n : {1, 2, 3}) Pulsar(Celda(*v, "lblNumero", n));
        Pulsar(*v, "cmdModificar0");
        Pulsar(*v, "cmdVolver");
        // Volver accepted the group, so the settings left in the state are complete before the
        // window is destroyed at the end of this block.
        EXPECT_FALSE(v->isVisible());
    }
    std::vector<std::vector<int>> todas;
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b)
            for (int c = b + 1; c <= 10; ++c)
                for (int d = c + 1; d <= 10; ++d)
                    for (int e = d + 1; e <= 10; ++e)
                        for (int f = e + 1; f <= 10; ++f) todas.push_back({a, b, c, d, e, f});
    // The same 210 bets are run once with the settings the window left and once with settings
    // written directly. Both must remove the same number.
    const auto caso = pruebas::CasoDeApuestas(6, todas, 10);
    const auto ventana = pruebas::EjecutarRapido(caso, estado->Filtros);
    auto directo = std::make_unique<AjustesFiltros>();
    directo->FiltroActivo[FILTRO_GRUPOS] = 1;
    for (int n : {1, 2, 3}) directo->GruposNumeros[1][static_cast<std::size_t>(n)] = 1;
    // Group 1 is index 1 of the rows, matching FilaNumeros(1) used through the window.
    directo->GruposAciertos[1][1] = 1;
    const auto literal = pruebas::EjecutarLiteral(caso, *directo);
    // Exactly one of 1, 2, 3: 3 * C(7, 5) = 63 of the 210 bets stay.
    EXPECT_EQ(ventana.total, 210 - 63);
    EXPECT_EQ(ventana.eliminadas, literal.eliminadas);
}

} // namespace
