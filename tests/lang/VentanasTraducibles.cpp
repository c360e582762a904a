/*
 * Maps each window's upper-case key to a factory that builds that window in a given language over
 * a shared EstadoTrabajo. Each factory supplies the smallest inputs its window needs: empty or
 * default data, callbacks that do nothing or accept everything, fixed figures. The filter settings
 * windows cannot stand alone, so a template pairs each with a filter list window that it is built
 * on and that it owns. The table is built once, on the first call, and the same list in the same
 * order is returned after that.
 */
#include "VentanasTraducibles.h"

#include "basefile/frmOpcionesGuardar.h"
#include "core/EstadoTrabajo.h"
#include "evaluation/VistaPrincipal.h"
#include "evaluation/frmAnalisis.h"
#include "evaluation/frmEscrutarSimple.h"
#include "evaluation/frmGarantiasSobreSISTEMA.h"
#include "evaluation/frmGarantiasTOTAL.h"
#include "evaluation/frmMultiEscrutinio.h"
#include "evaluation/frmOpcionesGuardarGarantias.h"
#include "filters/frmAciertos.h"
#include "filters/frmFiltroALTOSBAJOS.h"
#include "filters/frmFiltroCOLINDANTES.h"
#include "filters/frmFiltroDECENAS.h"
#include "filters/frmFiltroDISTANCIAS.h"
#include "filters/frmFiltroGRUPOS.h"
#include "filters/frmFiltroHOMOLOGOS.h"
#include "filters/frmFiltroPARESIMPARES.h"
#include "filters/frmFiltroSEGUIDOS.h"
#include "filters/frmFiltroSUMAS.h"
#include "filters/frmFiltroSUMASPORTRIOS.h"
#include "filters/frmFiltroTERMINACIONES.h"
#include "filters/frmFiltros.h"
#include "filters/groups/frmFiltroGRUPOSApuestas.h"
#include "filters/groups/frmFiltroGRUPOSENTRELIMITES.h"
#include "filters/groups/frmFiltroGRURELACIONADOS.h"
#include "filters/groups/frmFiltroPOSICIONES.h"
#include "filters/groups/frmFiltroVALORACIONES.h"
#include "io/CarpetaPrograma.h"
#include "printing/frmImprimirInformePDF.h"
#include "reduction/frmReduccion.h"
#include "reduction/frmReductorIndependiente.h"
#include "reduction/frmReductorTsiM.h"
#include "reduction/frmVentanaProceso.h"
#include "tools/frmAlgebra.h"
#include "tools/frmCoeficienteRentabilidad.h"
#include "tools/frmFraccionador.h"
#include "tools/frmGeneradorApuestasNumeros.h"
#include "tools/frmGeneradorApuestasXPorcentaje.h"
#include "tools/frmSistemasPropios.h"
#include "ui/main/frmAcercaDe.h"
#include "ui/main/frmComprobarVersion.h"
#include "ui/main/frmPrincipal.h"

namespace zephalin::pruebas {

namespace {

// A filter settings window with the filter list it is built on, which lives
// as long as the window.
struct ConLista {
    // Owned here so the filter list dies with the settings window that uses it.
    std::unique_ptr<frmFiltros> lista;
};
// The list is held in a base class declared before V, not in a member, because bases are built in
// the order they are declared and before any member. So the list exists before V's constructor
// reads it, and it is destroyed only after V is gone.
template <class V>
class VentanaConLista : private ConLista, public V {
public:
    // By the time V is built, `lista` already points at the finished frmFiltros. V receives a
    // reference to it, not ownership.
    VentanaConLista(EstadoTrabajo& e, const QString& idioma) : ConLista{std::make_unique<frmFiltros>(e, idioma)}, V(*lista) {}
};
// One factory per filter class. Each call builds a fresh list and window in the language asked
// for.
template <class V>
FabricaVentana FabricaFiltro()
{
    // The lambda captures nothing, so every factory made from this template behaves the same for a
    // given V.
    return [](EstadoTrabajo& e, const QString& idioma) { return std::make_unique<VentanaConLista<V>>(e, idioma); };
}

// A VistaPrincipal that carries only the language, with every other field at its default. The
// result and analysis windows read their language from it.
VistaPrincipal Vista(const QString& idioma)
{
    VistaPrincipal v;
    v.Idioma = idioma;
    return v;
}

// The main window, with its language list switched to the entry whose text equals `idioma`.
std::unique_ptr<QWidget> Principal(EstadoTrabajo& e, const QString& idioma)
{
    auto v = std::make_unique<frmPrincipal>(e);
    // An empty language keeps the entry the window chose itself. The result of the selection is
    // not checked, so a name not in the list also leaves that entry.
    if (!idioma.isEmpty()) v->SeleccionarEntradaTexto(v->cboIdioma, idioma);
    return v;
}

} // namespace

// A function-local static, so the table is built on the first call and every later call returns
// the same vector. Keys follow the order written below.
const std::vector<std::pair<QString, FabricaVentana>>& VentanasTraducibles()
{
    using I = const QString&;
    // `I` only shortens the language parameter of each lambda.
    static const std::vector<std::pair<QString, FabricaVentana>> ventanas = {
        {QStringLiteral("FPRINCIPAL"), Principal},
        {QStringLiteral("FACERCADE"), [](EstadoTrabajo&, I idioma) { return std::make_unique<frmAcercaDe>(idioma); }},
        {QStringLiteral("FCOMPROBARVERSION"),
         [](EstadoTrabajo&, I idioma) { return std::make_unique<frmComprobarVersion>(idioma, CarpetaPrograma()); }},
        {QStringLiteral("FOPCIONESGUARDAR"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmOpcionesGuardar>(e, idioma, QStringLiteral("Reintegros")); }},
        {QStringLiteral("FVENTANAPROCESO"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmVentanaProceso>(e, frmVentanaProceso::Enlace{idioma, {}}); }},
        {QStringLiteral("FREDUCCION"), [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmReduccion>(e, idioma); }},
        {QStringLiteral("FREDUCTORINDEPENDIENTE"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmReductorIndependiente>(e, idioma); }},
        {QStringLiteral("FTSIM"), [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmTsiM>(e, idioma); }},
        {QStringLiteral("FESCRUTARSIMPLE"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmEscrutarSimple>(e, Vista(idioma)); }},
        {QStringLiteral("FANALISIS"), [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmAnalisis>(e, Vista(idioma)); }},
        {QStringLiteral("FGARANTIASTOTAL"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmGarantiasTOTAL>(e, idioma, frmGarantiasTOTAL::DatosPrincipal{}); }},
        {QStringLiteral("FALGEBRA"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmAlgebra>(e, idioma, frmAlgebra::DatosPrincipal{}); }},
        {QStringLiteral("FGARANTIASSOBRESISTEMA"),
         [](EstadoTrabajo& e, I idioma) {
             // Default DatosPrincipal, so the window opens with no data passed from the main
             // window.
             return std::make_unique<frmGarantiasSobreSISTEMA>(e, idioma, frmGarantiasSobreSISTEMA::DatosPrincipal{});
         }},
        {QStringLiteral("FOPCIONESGUARDARGARANTIAS"),
         [](EstadoTrabajo& e, I idioma) {
             // A totals window built with an empty language and default data, only to reach its
             // Resultados, which the save options window requires.
             frmGarantiasTOTAL total(e, QString(), {});
             // The class name given as text tells the save window which window its results come
             // from.
             return std::make_unique<frmOpcionesGuardarGarantias>(e, idioma, *total.Resultados, QStringLiteral("frmGarantiasTOTAL"),
                                                                  true);
         }},
        {QStringLiteral("FFILTROS"), [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmFiltros>(e, idioma); }},
        {QStringLiteral("FACIERTOS"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmAciertos>(e.Filtros.AciertosElegidos, 0, 12, idioma); }},
        {QStringLiteral("FFILTROALTOSYBAJOS"), FabricaFiltro<frmFiltroALTOSBAJOS>()},
        {QStringLiteral("FFILTRODECENAS"), FabricaFiltro<frmFiltroDECENAS>()},
        {QStringLiteral("FFILTROPARESIMPARES"), FabricaFiltro<frmFiltroPARESIMPARES>()},
        {QStringLiteral("FFILTROSEGUIDOS"), FabricaFiltro<frmFiltroSEGUIDOS>()},
        {QStringLiteral("FFILTROHOMOLOGOS"), FabricaFiltro<frmFiltroHOMOLOGOS>()},
        {QStringLiteral("FFILTROCOLINDANTES"), FabricaFiltro<frmFiltroCOLINDANTES>()},
        {QStringLiteral("FMULTIESCRUTINIO"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmMultiEscrutinio>(e, idioma, QString()); }},
        {QStringLiteral("FFILTROGRUPOS"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmFiltroGRUPOS>(e, EntornoVentanaFiltro{idioma}); }},
        {QStringLiteral("FFILTROGRUPOSRELACIONADOS"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmFiltroGRURELACIONADOS>(e, EntornoVentanaFiltro{idioma}); }},
        {QStringLiteral("FFILTROPOSICIONES"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmFiltroPOSICIONES>(e, EntornoVentanaFiltro{idioma}); }},
        {QStringLiteral("FFILTROGRUPOSENTRELIMITES"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmFiltroGRUPOSENTRELIMITES>(e, EntornoVentanaFiltro{idioma}); }},
        {QStringLiteral("FCOEFICIENTERENTABILIDAD"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmCoeficienteRentabilidad>(e, idioma); }},
        {QStringLiteral("FGENERADORAPUESTASPORCENTAJES"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmGeneradorApuestasXPorcentaje>(e, idioma); }},
        {QStringLiteral("FGENERADORAPUESTASNUMEROS"),
         [](EstadoTrabajo&, I idioma) { return std::make_unique<frmGeneradorApuestasNumeros>(6, 49, idioma); }},
        {QStringLiteral("FFRACCIONADOR"), [](EstadoTrabajo&, I idioma) { return std::make_unique<frmFraccionador>(6, idioma); }},
        {QStringLiteral("FSISTEMASPROPIOS"),
         [](EstadoTrabajo& e, I idioma) {
             // Only the language is set; every other field of the input keeps its default.
             EntradaSistemasPropios entrada;
             entrada.Idioma = idioma;
             // The callback taking an int32_t does nothing, so nothing the window reports reaches
             // anything else.
             return std::make_unique<frmSistemasPropios>(e, entrada, [](int32_t) {});
         }},
        {QStringLiteral("FIMPRIMIRINFORMEPDF"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmImprimirInformePDF>(e, idioma, [] { return true; }, 0, 0); }},
        {QStringLiteral("FFILTROGRUPOSAPUESTAS"),
         [](EstadoTrabajo& e, I idioma) { return std::make_unique<frmFiltroGRUPOSApuestas>(e, idioma); }},
        {QStringLiteral("FFILTROVALORACIONES"),
         [](EstadoTrabajo& e, I idioma) {
             // The predicate answers true for every int it is asked about.
             return std::make_unique<frmFiltroVALORACIONES>(e, idioma, [](int) { return true; });
         }},
        {QStringLiteral("FFILTRODISTANCIAS"), FabricaFiltro<frmFiltroDISTANCIAS>()},
        {QStringLiteral("FFILTROSUMAS"), FabricaFiltro<frmFiltroSUMAS>()},
        {QStringLiteral("FFILTROTERMINACIONES"), FabricaFiltro<frmFiltroTERMINACIONES>()},
        {QStringLiteral("FFILTROSUMASPORTRIOS"), FabricaFiltro<frmFiltroSUMASPORTRIOS>()},
    };
    // A reference to the static, valid for the rest of the program.
    return ventanas;
}

} // namespace zephalin::pruebas
