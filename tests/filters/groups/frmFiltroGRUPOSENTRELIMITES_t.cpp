// The groups-between-limits window through its widgets: the groups as in the
// number-groups window with counts 0..6, the two limit lists and what leaving
// stores.
#include "PruebaVentanaFiltro.h"

#include "filters/groups/frmFiltroGRUPOSENTRELIMITES.h"

#include <QComboBox>
#include <QLineEdit>

using namespace zephalin;

namespace {

// Fixture for the groups-between-limits window; each test starts from the base setup followed by
// ElegirHasta(49), so group rows can hold any number from 1 to 49.
class FiltroEntreLimites : public PruebaVentanaFiltro {
protected:
    void SetUp() override
    {
        PruebaVentanaFiltro::SetUp();
        ElegirHasta(49);
    }
    std::unique_ptr<frmFiltroGRUPOSENTRELIMITES> Abrir() { return AbrirVentana<frmFiltroGRUPOSENTRELIMITES>(); }
    // Returns the stored number row of group g by reference, so writes land in the shared state
    // the window reads when it is opened; g indexes the array directly, with no offset.
    auto& FilaNumeros(int g) { return estado->Filtros.LimitesNumeros[static_cast<std::size_t>(g)]; }
    auto& FilaAciertos(int g) { return estado->Filtros.LimitesAciertos[static_cast<std::size_t>(g)]; }
    // Picks both limits by list index; since item i of the lists reads "i", the index passed is
    // the limit value itself.
    static void Limites(QWidget& v, int minimo, int maximo)
    {
        Hijo<QComboBox>(v, "cboIntervalo1")->setCurrentIndex(minimo);
        Hijo<QComboBox>(v, "cboIntervalo2")->setCurrentIndex(maximo);
    }
};

// After a reset both lists run 0..210 (211 items), the lower limit sits at 0 and the upper at 210,
// and the lists cannot be typed into.
TEST_F(FiltroEntreLimites, TrasElReinicio)
{
    auto v = Abrir();
    auto* minimo = Hijo<QComboBox>(*v, "cboIntervalo1");
    auto* maximo = Hijo<QComboBox>(*v, "cboIntervalo2");
    EXPECT_EQ(minimo->count(), 211);
    EXPECT_EQ(minimo->itemText(137), QStringLiteral("137"));
    EXPECT_EQ(minimo->currentText(), QStringLiteral("0"));
    EXPECT_EQ(maximo->currentText(), QStringLiteral("210"));
    EXPECT_FALSE(minimo->isEditable());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS ENTRE LIMITES (0/210)"));
    EXPECT_EQ(Hijo<QLabel>(*v, "lblTitLimitesGrupos")->text(), QStringLiteral("LIMITES DE GRUPOS ACERTADOS"));
}

// Each case reruns SetUp for a fresh state, makes group 1 valid with number 1 and count 1, and
// gives grupoMalo a number with no count.
TEST_F(FiltroEntreLimites, LimitesAlSalir)
{
    struct Caso {
        const char* que;
        int grupoMalo; // 0: every group valid
        int minimo, maximo;
        const char* mensaje;
        int32_t guardadoMinimo, guardadoMaximo;
    };
    // Case order matters: with limits 5 and 3 the limits error still stores 5/3, but when group 7
    // is also bad its error wins and the defaults 0/210 stay stored.
    const Caso casos[] = {
        {"iguales", 0, 4, 4, nullptr, 4, 4},
        {"máximo menor", 0, 5, 3, "ERROR en LIMITE DE GRUPOS : El número de aciertos máximo es menor que el mínimo", 5, 3},
        {"grupo 7 sin aciertos", 7, 5, 3, "ERROR en GRUPO7 : Debe rellenar al menos un acierto", 0, 210},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        SetUp();
        FilaNumeros(1)[1] = 1;
        FilaAciertos(1)[1] = 1;
        if (c.grupoMalo) FilaNumeros(c.grupoMalo)[2] = 1;
        auto v = Abrir();
        Limites(*v, c.minimo, c.maximo);
        // Picking in the lists writes nothing; only leaving stores the limits.
        EXPECT_EQ(estado->Filtros.AciertosMinimoLimites, 0); // nothing stored before leaving
        Pulsar(*v, "cmdVolver");
        EXPECT_EQ(estado->Filtros.AciertosMinimoLimites, c.guardadoMinimo);
        EXPECT_EQ(estado->Filtros.AciertosMaximoLimites, c.guardadoMaximo);
        if (!c.mensaje) {
            EXPECT_FALSE(v->isVisible());
            EXPECT_EQ(NumeroMensajes(), 0);
            continue;
        }
        EXPECT_TRUE(v->isVisible());
        ASSERT_EQ(NumeroMensajes(), 1);
        EXPECT_EQ(UltimoMensaje().toStdString(), c.mensaje);
    }
    // Corrected, the window closes.
    auto v = Abrir();
    // State left by the last case still has group 7 holding a number with no count; setting its
    // count 0 after opening shows the check reads the state at leaving time, so leaving succeeds
    // and stores 3 and 5.
    Limites(*v, 3, 5);
    FilaAciertos(7)[0] = 1;
    EXPECT_TRUE(v->tryLeave());
    EXPECT_EQ(estado->Filtros.AciertosMinimoLimites, 3);
    EXPECT_EQ(estado->Filtros.AciertosMaximoLimites, 5);
}

// Stored limits of -4 and 500 fall outside 0..210 and are shown as 0 and 210; leaving writes those
// shown values back.
TEST_F(FiltroEntreLimites, UnLimiteFueraDeLaListaSeTomaComoElMasCercano)
{
    estado->Filtros.AciertosMinimoLimites = -4;
    estado->Filtros.AciertosMaximoLimites = 500;
    auto v = Abrir();
    EXPECT_EQ(Hijo<QComboBox>(*v, "cboIntervalo1")->currentText(), QStringLiteral("0"));
    EXPECT_EQ(Hijo<QComboBox>(*v, "cboIntervalo2")->currentText(), QStringLiteral("210"));
    Pulsar(*v, "cmdVolver");
    EXPECT_EQ(estado->Filtros.AciertosMinimoLimites, 0);
    EXPECT_EQ(estado->Filtros.AciertosMaximoLimites, 210);
}

// For K of 8 and of 4 the count selector is still asked for 0..6; the answered 0 and 6 become the
// text "0,6" and the stored counts of group 3, the group that cmdModificar2 edits.
TEST_F(FiltroEntreLimites, ElSelectorOfreceDeCeroASeisConCualquierK)
{
    for (int K : {8, 4}) {
        estado->TipoK = static_cast<int16_t>(K);
        selecciones.clear();
        auto v = Abrir();
        Responder({0, 6});
        Pulsar(*v, "cmdModificar2");
        ASSERT_EQ(selecciones.size(), 1u);
        EXPECT_EQ(selecciones[0].minimo, 0);
        EXPECT_EQ(selecciones[0].maximo, 6);
        EXPECT_EQ(Hijo<QLineEdit>(*v, "txtAciertos2")->text(), QStringLiteral("0,6"));
        EXPECT_EQ(Conjunto(FilaAciertos(3)), (std::set<int>{0, 6}));
    }
}

// Selecting all of group 1 activates the filter and ticks its box once; giving group 1 count 1 and
// paging leave the caption at 0/210, while clearing group 2 moves it to 1/210.
TEST_F(FiltroEntreLimites, CadaEdicionMarcaElFiltroYElTituloSigueSusReglas)
{
    Elegir({1, 5, 49});
    auto v = Abrir();
    Pulsar(*v, "imgALLNumeros0");
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_GRUPOSENTRELIMITES], 1);
    EXPECT_EQ(casillas, (std::vector<int>{FILTRO_GRUPOSENTRELIMITES}));
    Responder({1});
    Pulsar(*v, "cmdModificar0");
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS ENTRE LIMITES (0/210)"));
    Pulsar(*v, "cmdMASBloque");
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS ENTRE LIMITES (0/210)")); // paging keeps it
    Pulsar(*v, "imgININumeros1");
    EXPECT_EQ(v->windowTitle(), QStringLiteral("GRUPOS ENTRE LIMITES (1/210)"));
    Pulsar(*v, "cmdMENOSBloque");
    // Back on the first page, group 1 holds only the selected numbers 1, 5 and 49, and five
    // presses leave three ticks in casillas.
    EXPECT_EQ(Conjunto(FilaNumeros(1)), (std::set<int>{1, 5, 49}));
    EXPECT_EQ(Marcados(*v, "lblNumero"), (std::set<int>{1, 5, 49}));
    EXPECT_EQ(casillas.size(), 3u);
}

// Closing from the title runs the same check as Volver: group 2 with number 4 and no count blocks
// it with the group's message, and once group 2 is cleared the window closes.
TEST_F(FiltroEntreLimites, ElTituloSaleComoVolver)
{
    FilaNumeros(2)[4] = 1;
    auto v = Abrir();
    EXPECT_FALSE(CerrarDesdeTitulo(*v));
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(UltimoMensaje(), QStringLiteral("ERROR en GRUPO2 : Debe rellenar al menos un acierto"));
    Pulsar(*v, "imgININumeros1");
    CerrarDesdeTitulo(*v);
    EXPECT_FALSE(v->isVisible());
}

} // namespace
