// The related-groups window through its widgets: one group of six subgroups
// at a time, the usage in the caption, and the check and packing on the way
// out.
#include "PruebaVentanaFiltro.h"

#include "filters/groups/frmFiltroGRURELACIONADOS.h"

#include <QLineEdit>
#include <QScrollBar>

using namespace zephalin;

namespace {

// Fixture for the related-groups window; state holds 60 groups of six subgroups each, and every
// test starts from ElegirHasta(49).
class FiltroRelacionados : public PruebaVentanaFiltro {
protected:
    void SetUp() override
    {
        PruebaVentanaFiltro::SetUp();
        ElegirHasta(49);
    }
    std::unique_ptr<frmFiltroGRURELACIONADOS> Abrir() { return AbrirVentana<frmFiltroGRURELACIONADOS>(); }
public:
    // Subgroup or condition k (1..6) of group g.
    auto& Sub(int g, int k) { return estado->Filtros.SubgruposNumeros[static_cast<std::size_t>((g - 1) * 6 + k)]; }
    // Sub and Cond map subgroup k of group g to the flat index (g-1)*6+k, e.g. group 2 subgroup 1
    // is 7 and group 60 subgroup 6 is 360; they are public so the case lambdas below can call
    // them.
    auto& Cond(int g, int k) { return estado->Filtros.SubgruposAciertos[static_cast<std::size_t>((g - 1) * 6 + k)]; }
    // Poner adds numbers to a subgroup and Condicion adds accepted counts, both by setting flags
    // to 1 without clearing what was there.
    void Poner(int g, int k, std::set<int> numeros)
    {
        for (int n : numeros) Sub(g, k)[static_cast<std::size_t>(n)] = 1;
    }
    void Condicion(int g, int k, std::set<int> cuentas)
    {
        for (int c : cuentas) Cond(g, k)[static_cast<std::size_t>(c)] = 1;
    }
protected:
    static QString Texto(QWidget& v, const char* nombre) { return Hijo<QLabel>(v, nombre)->text(); }
};

// Group n shows subgroups 6n-5..6n; starting on group 2, the 58 presses of the loop reach group
// 60, where the forward button is disabled and the back button enabled.
TEST_F(FiltroRelacionados, PaginasYTitulos)
{
    auto v = Abrir();
    auto* menos = Hijo<QPushButton>(*v, "cmdMENOSBloque");
    auto* mas = Hijo<QPushButton>(*v, "cmdMASBloque");
    EXPECT_EQ(Texto(*v, "lblNumeroGrupo"), QStringLiteral("GRUPO 1"));
    EXPECT_EQ(Texto(*v, "lblIntervaloSubgrupos"), QStringLiteral("1 - 6"));
    EXPECT_EQ(Texto(*v, "lblTitGrupo5"), QStringLiteral("SUBGRUPO 6"));
    EXPECT_FALSE(menos->isEnabled());
    Pulsar(mas);
    EXPECT_EQ(Texto(*v, "lblNumeroGrupo"), QStringLiteral("GRUPO 2"));
    EXPECT_EQ(Texto(*v, "lblTitGrupo0"), QStringLiteral("SUBGRUPO 7"));
    EXPECT_EQ(Texto(*v, "lblTitGrupo5"), QStringLiteral("SUBGRUPO 12"));
    EXPECT_EQ(Texto(*v, "lblIntervaloSubgrupos"), QStringLiteral("7 - 12"));
    for (int g = 3; g <= 60; ++g) Pulsar(mas);
    EXPECT_EQ(estado->Filtros.GrupoActualRelacionados, 60);
    EXPECT_FALSE(mas->isEnabled());
    EXPECT_TRUE(menos->isEnabled());
    EXPECT_EQ(Texto(*v, "lblTitGrupo5"), QStringLiteral("SUBGRUPO 360"));
}

// Group 9 in use gives the caption 1/60; selecting all of subgroup 4 of group 1 fills it with the
// 49 selected numbers and raises the caption to 2/60, but neither activates the filter nor ticks
// the box, which a single cell click does.
TEST_F(FiltroRelacionados, TodosActualizaElTituloYUnaPulsacionMarcaElFiltro)
{
    Poner(9, 2, {4});
    Condicion(9, 1, {1});
    auto v = Abrir();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS RELACIONADOS (1/60)"));
    Pulsar(*v, "imgALLNumeros3");
    EXPECT_EQ(Conjunto(Sub(1, 4)).size(), 49u);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS RELACIONADOS (2/60)"));
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_GRUPOSRELACIONADOS], 0);
    EXPECT_TRUE(casillas.empty());
    Pulsar(Celda(*v, "lblNumero", 7));
    EXPECT_EQ(Conjunto(Sub(1, 1)), (std::set<int>{7}));
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_GRUPOSRELACIONADOS], 1);
    EXPECT_EQ(casillas, (std::vector<int>{FILTRO_GRUPOSRELACIONADOS}));
    // Clearing subgroup 4 does not lower the count, because group 1 is still in use through
    // subgroup 1.
    Pulsar(*v, "imgININumeros3");
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS RELACIONADOS (2/60)")); // subgroup 1 still holds 7
}

// With K of 5 a stored count of 6 is not shown in the text, the selector offers at most 5, and the
// answer 0..5 is merged with the stored 6, giving {0, 5, 6}; the edit also activates the filter.
TEST_F(FiltroRelacionados, CondicionesConElSelector)
{
    estado->TipoK = 5;
    Condicion(1, 3, {6}); // above K: not shown
    auto v = Abrir();
    EXPECT_TRUE(Hijo<QLineEdit>(*v, "txtAciertos2")->text().isEmpty());
    Responder({0, 5});
    Pulsar(*v, "cmdModificar2");
    ASSERT_EQ(selecciones.size(), 1u);
    EXPECT_EQ(selecciones[0].maximo, 5);
    EXPECT_EQ(Hijo<QLineEdit>(*v, "txtAciertos2")->text(), QStringLiteral("0,5"));
    EXPECT_EQ(Conjunto(Cond(1, 3)), (std::set<int>{0, 5, 6}));
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_GRUPOSRELACIONADOS], 1);
}

// Each case resets the fixture, fills state through its lambda, opens the window and presses
// Volver; a failure shows exactly one message and leaves the window on group 1.
TEST_F(FiltroRelacionados, ComprobacionAlVolver)
{
    struct Caso {
        const char* que;
        std::function<void(FiltroRelacionados&)> preparar;
        const char* mensaje; // nullptr: closes
    };
    // Covered rules: no more condition slots than subgroups with numbers; a subgroup with numbers
    // needs a condition, and a count of 7 alone does not count; failing groups are reported lowest
    // first (2 before 7); group 4 fails as no subgroup number is still selected, since 60 lies
    // outside 1..49.
    const Caso casos[] = {
        {"todo vacío", [](FiltroRelacionados&) {}, nullptr},
        {"condiciones sin números", [](FiltroRelacionados& t) { t.Condicion(3, 1, {1}); },
         "ERROR en GRUPO3 : No puede haber más condiciones que subgrupos activados"},
        {"dos subgrupos y tres condiciones",
         [](FiltroRelacionados& t) {
             t.Poner(3, 1, {1});
             t.Poner(3, 2, {2});
             for (int k = 1; k <= 3; ++k) t.Condicion(3, k, {1});
         },
         "ERROR en GRUPO3 : No puede haber más condiciones que subgrupos activados"},
        {"números sin condición", [](FiltroRelacionados& t) { t.Poner(3, 4, {1}); },
         "ERROR en GRUPO3 : Si activa un subgrupo, debe de haber al menos una condición marcada"},
        {"condición solo por encima de K",
         [](FiltroRelacionados& t) {
             t.Poner(3, 1, {1});
             t.Condicion(3, 1, {7});
         },
         "ERROR en GRUPO3 : Si activa un subgrupo, debe de haber al menos una condición marcada"},
        {"grupos 2 y 7 fallan: solo el 2",
         [](FiltroRelacionados& t) {
             t.Poner(2, 1, {1});
             t.Condicion(7, 1, {1});
         },
         "ERROR en GRUPO2 : Si activa un subgrupo, debe de haber al menos una condición marcada"},
        {"subgrupo sin números ya elegidos",
         [](FiltroRelacionados& t) {
             t.Poner(4, 1, {1});
             t.Poner(4, 2, {60});
             t.Condicion(4, 1, {1});
         },
         "ERROR en GRUPO4 : Ninguno de sus números está seleccionado en la pantalla principal"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        SetUp();
        c.preparar(*this);
        auto v = Abrir();
        Pulsar(*v, "cmdVolver");
        if (!c.mensaje) {
            EXPECT_FALSE(v->isVisible());
            EXPECT_EQ(NumeroMensajes(), 0);
            continue;
        }
        EXPECT_TRUE(v->isVisible());
        ASSERT_EQ(NumeroMensajes(), 1);
        EXPECT_EQ(UltimoMensaje().toStdString(), c.mensaje);
        EXPECT_EQ(estado->Filtros.GrupoActualRelacionados, 1);
    }
}

// On leaving, the non-empty subgroups of each group move to the front in order (group 5: subgroups
// 2 and 5 become 1 and 2; group 1: 1 and 3 become 1 and 2), emptying the rest.
TEST_F(FiltroRelacionados, VolverEmpaquetaLosSubgrupos)
{
    Poner(5, 2, {1, 2});
    Poner(5, 5, {30});
    Condicion(5, 6, {1});
    Poner(1, 1, {3});
    Poner(1, 3, {4});
    Condicion(1, 1, {0, 1});
    auto v = Abrir();
    Pulsar(*v, "cmdVolver");
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(Conjunto(Sub(5, 1)), (std::set<int>{1, 2}));
    EXPECT_EQ(Conjunto(Sub(5, 2)), (std::set<int>{30}));
    for (int k = 3; k <= 6; ++k) EXPECT_TRUE(Conjunto(Sub(5, k)).empty()) << k;
    EXPECT_EQ(Conjunto(Cond(5, 6)), (std::set<int>{1})); // conditions keep their slots
    EXPECT_TRUE(Conjunto(Cond(5, 1)).empty());
    EXPECT_EQ(Conjunto(Sub(1, 2)), (std::set<int>{4}));
    EXPECT_TRUE(Conjunto(Sub(1, 3)).empty());
}

// Opening drops numbers no longer selected only in the displayed group: group 1 loses 55 at once,
// while group 2 keeps 56 until paging forward shows it.
TEST_F(FiltroRelacionados, DibujarQuitaLoYaNoElegidoSoloDelGrupoMostrado)
{
    Poner(1, 2, {3, 55});
    Poner(2, 1, {4, 56});
    Elegir({3, 4});
    auto v = Abrir();
    EXPECT_EQ(Conjunto(Sub(1, 2)), (std::set<int>{3}));
    EXPECT_EQ(Marcados(*v, "lblNumero_G2"), (std::set<int>{3}));
    EXPECT_EQ(Conjunto(Sub(2, 1)), (std::set<int>{4, 56}));
    Pulsar(*v, "cmdMASBloque");
    EXPECT_EQ(Conjunto(Sub(2, 1)), (std::set<int>{4}));
}

// Closing from the title is refused with no message and no change to the stored subgroups.
TEST_F(FiltroRelacionados, ElTituloNoCierraNiCambiaNada)
{
    Poner(1, 1, {1});
    auto v = Abrir();
    EXPECT_FALSE(CerrarDesdeTitulo(*v));
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(NumeroMensajes(), 0);
    EXPECT_EQ(Conjunto(Sub(1, 1)), (std::set<int>{1}));
}

// The vertical bar's range is the background's height minus the visible height of the container,
// one page is that visible height, and a bar value v moves the background to y = -v.
TEST_F(FiltroRelacionados, LaBarraDesplazaElPanel)
{
    auto v = Abrir();
    auto* barra = Hijo<QScrollBar>(*v, "VScroll");
    auto* fondo = Hijo<QWidget>(*v, "picFondo");
    auto* contenedor = Hijo<QWidget>(*v, "picContenedor");
    EXPECT_TRUE(barra->isVisible());
    EXPECT_FALSE(Hijo<QScrollBar>(*v, "HScroll")->isVisible());
    EXPECT_EQ(barra->maximum(), fondo->height() - contenedor->contentsRect().height());
    EXPECT_EQ(barra->pageStep(), contenedor->contentsRect().height());
    barra->setValue(barra->maximum());
    EXPECT_EQ(fondo->y(), -barra->maximum()); // the lower row of grids in view
    barra->setValue(0);
    EXPECT_EQ(fondo->y(), 0);
}

} // namespace
