// Groups set through the four group windows survive saving the base and
// opening it again.
#include "PruebaVentanaFiltro.h"

#include "basefile/BaseXML.h"
#include "core/TiposJuego.h"
#include "filters/frmFiltroGRUPOS.h"
#include "filters/groups/frmFiltroGRUPOSENTRELIMITES.h"
#include "filters/groups/frmFiltroGRURELACIONADOS.h"
#include "filters/groups/frmFiltroPOSICIONES.h"

#include <QComboBox>

using namespace zephalin;

namespace {

class GruposEnLaBase : public PruebaVentanaFiltro {};

TEST_F(GruposEnLaBase, GuardarYAbrirDevuelveCadaGrupo)
{
    ElegirHasta(49);
    Responder({1, 2});
    {
        auto v = AbrirVentana<frmFiltroGRUPOS>();
        // Clicks three cells of the G3 grid; the checks after the windows close expect group 3 to
        // hold exactly 4, 9 and 33.
        for (int n : {4, 9, 33}) Pulsar(Celda(*v, "lblNumero_G3", n));
        Pulsar(*v, "cmdModificar2");
        // Twenty page steps, then imgALLNumeros0 and cmdModificar0, run between that choice and
        // tryLeave, yet the final check still expects group 3 to hold only those three numbers.
        for (int p = 0; p < 20; ++p) Pulsar(*v, "cmdMASBloque");
        Pulsar(*v, "imgALLNumeros0");
        Pulsar(*v, "cmdModificar0");
        ASSERT_TRUE(v->tryLeave());
    }
    {
        auto v = AbrirVentana<frmFiltroGRURELACIONADOS>();
        Pulsar(Celda(*v, "lblNumero_G4", 7));
        Pulsar(Celda(*v, "lblNumero_G6", 8));
        Pulsar(*v, "cmdModificar5");
        Pulsar(*v, "cmdMASBloque");
        Pulsar(Celda(*v, "lblNumero_G2", 49));
        Pulsar(*v, "cmdModificar0");
        ASSERT_TRUE(v->tryLeave()); // packs: 7 and 8 move to subgroups 1 and 2
    }
    {
        // This window is closed without tryLeave, yet its positions are still compared after the
        // round trip.
        auto v = AbrirVentana<frmFiltroPOSICIONES>();
        Pulsar(Celda(*v, "lblNumero_G5", 12));
        Pulsar(*v, "imgALLNumeros5");
    }
    {
        auto v = AbrirVentana<frmFiltroGRUPOSENTRELIMITES>();
        Pulsar(Celda(*v, "lblNumero_G2", 30));
        Pulsar(*v, "cmdModificar1");
        // Index 1 here and index 3 on the next line come back as AciertosMinimoLimites 1 and
        // AciertosMaximoLimites 3 in the checks below.
        Hijo<QComboBox>(*v, "cboIntervalo1")->setCurrentIndex(1);
        Hijo<QComboBox>(*v, "cboIntervalo2")->setCurrentIndex(3);
        ASSERT_TRUE(v->tryLeave());
    }
    // Checking the live state before saving shows the clicks took effect, so a later mismatch
    // points at saving or reading rather than at the windows.
    const AjustesFiltros& a = estado->Filtros;
    ASSERT_EQ(Conjunto(a.GruposNumeros[3]), (std::set<int>{4, 9, 33}));
    ASSERT_EQ(Conjunto(a.SubgruposNumeros[1]), (std::set<int>{7}));
    ASSERT_EQ(Conjunto(a.SubgruposNumeros[2]), (std::set<int>{8}));
    ASSERT_EQ(a.AciertosMaximoLimites, 3);

    const QString texto = GenerarBaseXML(DatosBase{}, *estado);
    ContextoLecturaBase contexto;
    for (const auto& t : TiposJuegoIncorporados())
        contexto.TiposJuego.emplace_back(static_cast<int16_t>(t.V), static_cast<int16_t>(t.K));
    contexto.EntradasTipoReintegros = 3;
    // Reading into a new EstadoTrabajo keeps the original state from leaking into the result.
    auto otro = std::make_unique<EstadoTrabajo>();
    const LecturaBase r = LeerBaseXML(texto.toUtf8(), contexto, DatosBase{}, *otro);
    ASSERT_TRUE(r.Legible);
    // Any errors the reader collected are printed with the failure.
    EXPECT_TRUE(r.Errores.isEmpty()) << r.Errores.toStdString();
    const AjustesFiltros& b = *r.Filtros;
    EXPECT_EQ(b.GruposNumeros, a.GruposNumeros);
    EXPECT_EQ(b.GruposAciertos, a.GruposAciertos);
    EXPECT_EQ(b.SubgruposNumeros, a.SubgruposNumeros);
    EXPECT_EQ(b.SubgruposAciertos, a.SubgruposAciertos);
    EXPECT_EQ(b.PosicionesNumeros, a.PosicionesNumeros);
    EXPECT_EQ(b.LimitesNumeros, a.LimitesNumeros);
    EXPECT_EQ(b.LimitesAciertos, a.LimitesAciertos);
    EXPECT_EQ(b.AciertosMinimoLimites, 1);
    EXPECT_EQ(b.AciertosMaximoLimites, 3);
    // Only the three filters whose windows were left through tryLeave are required to come back
    // active.
    for (int f : {FILTRO_GRUPOS, FILTRO_GRUPOSRELACIONADOS, FILTRO_GRUPOSENTRELIMITES})
        EXPECT_EQ(b.FiltroActivo[static_cast<std::size_t>(f)], 1) << f;
}

} // namespace
