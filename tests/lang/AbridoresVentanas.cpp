/*
 * Builds the windows that the language tests open and check, together with the environment they
 * run in. EntornoVentanas copies the Spanish and English language files into a temporary program
 * folder and puts the message, dialog, desktop and printer services into test mode; its destructor
 * undoes the folder and clears three of those services. Each opener takes the main window and its
 * working state, builds one window the way the program does, and returns it in an Abierta, which
 * holds the window to read and owns whatever must outlive it. AbridoresTraducidas lists the
 * windows whose texts follow the chosen language. VentanasSiempreEnEspanol and AbridoresEnEspanol
 * name and open the eight windows that stay in Spanish.
 */
#include "AbridoresVentanas.h"

#include "core/EstadoTrabajo.h"
#include "core/TiposJuego.h"
#include "basefile/frmOpcionesGuardar.h"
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
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/CeldaNumero.h"
#include "ui/main/frmAcercaDe.h"
#include "ui/main/frmComprobarVersion.h"
#include "ui/main/frmPrincipal.h"
#include "evaluation/frmCalculadoraPremios.h"
#include "printing/AbrirImprimir.h"
#include "printing/frmImprimir.h"
#include "printing/frmImprimirMultiple.h"
#include "tools/AbrirPenas.h"
#include "tools/frmEstadisticas.h"
#include "tools/frmParticipacion.h"
#include "tools/frmPenas.h"
#include "ui/main/frmAutor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>

namespace zephalin::pruebas {

Abierta::Abierta() = default;
// ventana is not owned here: it is either duena itself or a window parented to duena, so it dies
// with it.
Abierta::Abierta(std::unique_ptr<EstadoTrabajo> propio, std::unique_ptr<QWidget> d, QWidget* v)
    : estadoPropio(std::move(propio)), duena(std::move(d)), ventana(v)
{
}
// The move operations and the destructor are defaulted in this file, where the included headers
// make EstadoTrabajo complete, as unique_ptr's deleter needs; Abierta is move-only because of its
// unique_ptr members.
Abierta::Abierta(Abierta&&) noexcept = default;
Abierta& Abierta::operator=(Abierta&&) noexcept = default;
Abierta::~Abierta() = default;

EntornoVentanas::EntornoVentanas(const QString& datos)
{
    // The && short-circuits, so the first failure skips the remaining copies and leaves listo_
    // false.
    listo_ = carpeta_.isValid();
    for (const char* f : {"Spanish.lng", "English.lng"})
        listo_ = listo_ && QFile::copy(datos + u'/' + QLatin1String(f), carpeta_.filePath(QLatin1String(f)));
    // The program folder is set even when the setup failed; callers read listo_ to decide whether
    // to go on.
    FijarCarpetaPrograma(carpeta_.path());
    // Each service is switched to test mode and then emptied with Limpiar; the printer service is
    // given empty printer lists instead.
    ServicioMensajes::ModoPrueba(true);
    ServicioMensajes::Limpiar();
    ServicioDialogos::ModoPrueba(true);
    ServicioDialogos::Limpiar();
    ServicioEscritorio::ModoPrueba(true);
    ServicioEscritorio::Limpiar();
    ServicioImpresora::ModoPrueba(true);
    ServicioImpresora::FijarImpresorasPrueba({}, {});
}

EntornoVentanas::~EntornoVentanas()
{
    // The destructor clears the program folder and three of the services, but leaves test mode on
    // and does not reset the printer lists.
    FijarCarpetaPrograma(QString());
    ServicioMensajes::Limpiar();
    ServicioDialogos::Limpiar();
    ServicioEscritorio::Limpiar();
}

namespace {

// What an opener hands back: the window to read, and what must live as long
// as it does (the window itself, or the window it was opened from).

Abierta Sola(QWidget* w) { return {nullptr, std::unique_ptr<QWidget>(w), w}; }

// TipoK is copied from the main window's K before the list is built, so the list matches the K the
// player chose; the list is parented to principal and returned as a raw pointer.
frmFiltros* ListaFiltros(frmPrincipal& principal, EstadoTrabajo& estado)
{
    estado.TipoK = static_cast<int16_t>(principal.ValorK());
    return new frmFiltros(estado, principal.Idioma(), &principal);
}

// A filter window, built on the filter list as the list's row button does.
template <class V>
Abridor DesdeLista()
{
    return [](frmPrincipal& principal, EstadoTrabajo& estado) {
        // The list is handed to Abierta as its owner, and V is built on it, so the filter window
        // lives exactly as long as its list.
        frmFiltros* lista = ListaFiltros(principal, estado);
        auto* v = new V(*lista);
        return Abierta{nullptr, std::unique_ptr<QWidget>(lista), v};
    };
}

// The reduction's window as it stands while its run goes on: the run itself
// is left out, since it starts as the window shows and closes it at its end.
class VentanaProcesoQuieta : public frmVentanaProceso {
public:
    using frmVentanaProceso::frmVentanaProceso;

protected:
    // QDialog's handler is called directly, bypassing frmVentanaProceso::showEvent, so showing the
    // window starts nothing.
    void showEvent(QShowEvent* e) override { QDialog::showEvent(e); }
};

// The same with K = 5: a window of figures hides them and says why.
template <class V>
Abridor DesdeListaConK5()
{
    return [](frmPrincipal& principal, EstadoTrabajo& estado) {
        // Unlike ListaFiltros, K is forced to 5 rather than read from the main window, whatever
        // game it is on.
        estado.TipoK = 5;
        auto* lista = new frmFiltros(estado, principal.Idioma(), &principal);
        auto* v = new V(*lista);
        return Abierta{nullptr, std::unique_ptr<QWidget>(lista), v};
    };
}

// Another main window on its own working state, on game `tipo` and the base
// from scratch or from a file, its language chosen after that as the player
// does.
Abridor OtraPrincipal(int tipo, bool desdeFichero)
{
    // tipo and desdeFichero are captured by value because the opener is stored and runs long after
    // OtraPrincipal returns.
    return [tipo, desdeFichero](frmPrincipal& principal, EstadoTrabajo&) {
        // This window gets a fresh state of its own rather than the shared one, so its choices
        // cannot disturb the tested main window.
        auto estado = std::make_unique<EstadoTrabajo>();
        auto* v = new frmPrincipal(*estado);
        // The order is fixed: game, then base source, then language last, so the language's texts
        // cover whatever the first two choices changed.
        v->show();
        v->SeleccionarEntrada(v->cboTipoJuego, tipo);
        if (desdeFichero) v->optBase[1]->click();
        v->SeleccionarEntradaTexto(v->cboIdioma, principal.Idioma());
        Abierta a = Sola(v);
        // The state moves into the Abierta too, so the new main window never outlives the
        // EstadoTrabajo it refers to.
        a.estadoPropio = std::move(estado);
        return a;
    };
}

} // namespace

const Abridores& AbridoresTraducidas()
{
    // Built once on first call, as a function-local static. A class name may appear more than
    // once: each entry opens that window in a different state, such as frmPrincipal for two games
    // or a filter window with and without K 5.
    static const Abridores abridores = {
        {QStringLiteral("frmPrincipal"), OtraPrincipal(TIPO_PRIMITIVA_REINTEGRO, false)},
        {QStringLiteral("frmPrincipal"), OtraPrincipal(TIPO_JUEGO_LIBRE, true)},
        {QStringLiteral("frmAcercaDe"),
         [](frmPrincipal& p, EstadoTrabajo&) { return Sola(new frmAcercaDe(p.Idioma(), &p)); }},
        {QStringLiteral("frmComprobarVersion"),
         [](frmPrincipal& p, EstadoTrabajo&) { return Sola(new frmComprobarVersion(p.Idioma(), CarpetaPrograma(), &p)); }},
        {QStringLiteral("frmOpcionesGuardar"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             // The main window's reintegro title is passed through, just as it shows on screen.
             return Sola(new frmOpcionesGuardar(e, p.Idioma(), p.lblTitReintegros->text(), &p));
         }},
        {QStringLiteral("frmReduccion"), [](frmPrincipal& p, EstadoTrabajo& e) { return Sola(new frmReduccion(e, p.Idioma(), &p)); }},
        {QStringLiteral("frmVentanaProceso"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             // VentanaProcesoQuieta stands in for frmVentanaProceso, so the reduction window is
             // read without its run.
             return Sola(new VentanaProcesoQuieta(e, frmVentanaProceso::Enlace{p.Idioma(), {}}, &p));
         }},
        {QStringLiteral("frmTsiM"), [](frmPrincipal& p, EstadoTrabajo& e) { return Sola(new frmTsiM(e, p.Idioma(), &p)); }},
        {QStringLiteral("frmReductorIndependiente"),
         [](frmPrincipal& p, EstadoTrabajo& e) { return Sola(new frmReductorIndependiente(e, p.Idioma(), &p)); }},
        {QStringLiteral("frmEscrutarSimple"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             auto* v = new frmEscrutarSimple(e, LeerVistaPrincipal(p), &p);
             // The bet count is set after construction, taken from the main window's reduced bets.
             v->ApuestasATRATAR = static_cast<int32_t>(p.ApuestasReducidas());
             return Sola(v);
         }},
        {QStringLiteral("frmAnalisis"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             auto* v = new frmAnalisis(e, LeerVistaPrincipal(p), &p);
             v->publicApuestasAnalizar = static_cast<int32_t>(p.ApuestasReducidas());
             return Sola(v);
         }},
        {QStringLiteral("frmMultiEscrutinio"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             return Sola(new frmMultiEscrutinio(e, p.Idioma(), p.cboTipoJuego->currentText(), &p));
         }},
        {QStringLiteral("frmGarantiasTOTAL"),
         [](frmPrincipal& p, EstadoTrabajo& e) { return Sola(new frmGarantiasTOTAL(e, p.Idioma(), {}, &p)); }},
        {QStringLiteral("frmGarantiasSobreSISTEMA"),
         [](frmPrincipal& p, EstadoTrabajo& e) { return Sola(new frmGarantiasSobreSISTEMA(e, p.Idioma(), {}, &p)); }},
        {QStringLiteral("frmOpcionesGuardarGarantias"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             // The guarantees window is built first because the options window reads its
             // Resultados. It serves as the options window's parent and, through Abierta, its
             // owner.
             auto* total = new frmGarantiasTOTAL(e, p.Idioma(), {}, &p);
             auto* v = new frmOpcionesGuardarGarantias(e, p.Idioma(), *total->Resultados, QStringLiteral("frmGarantiasTOTAL"),
                                                       true, total);
             return Abierta{nullptr, std::unique_ptr<QWidget>(total), v};
         }},
        {QStringLiteral("frmFiltros"), [](frmPrincipal& p, EstadoTrabajo& e) { return Sola(ListaFiltros(p, e)); }},
        // With K 5 the list says which filters of six numbers it switched off.
        {QStringLiteral("frmFiltros"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             // A filter is switched on before K becomes 5, so the list has something to report as
             // switched off.
             e.Filtros.FiltroActivo[FILTRO_DISTANCIAS] = 1;
             e.TipoK = 5;
             return Sola(new frmFiltros(e, p.Idioma(), &p));
         }},
        {QStringLiteral("frmAciertos"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             return Sola(new frmAciertos(e.Filtros.AciertosElegidos, 0, 12, p.Idioma(), &p));
         }},
        {QStringLiteral("frmFiltroALTOSBAJOS"), DesdeLista<frmFiltroALTOSBAJOS>()},
        {QStringLiteral("frmFiltroDECENAS"), DesdeLista<frmFiltroDECENAS>()},
        {QStringLiteral("frmFiltroDECENAS"), DesdeListaConK5<frmFiltroDECENAS>()},
        {QStringLiteral("frmFiltroDISTANCIAS"), DesdeLista<frmFiltroDISTANCIAS>()},
        {QStringLiteral("frmFiltroGRUPOS"), DesdeLista<frmFiltroGRUPOS>()},
        {QStringLiteral("frmFiltroGRURELACIONADOS"), DesdeLista<frmFiltroGRURELACIONADOS>()},
        {QStringLiteral("frmFiltroPARESIMPARES"), DesdeLista<frmFiltroPARESIMPARES>()},
        {QStringLiteral("frmFiltroSEGUIDOS"), DesdeLista<frmFiltroSEGUIDOS>()},
        {QStringLiteral("frmFiltroSEGUIDOS"), DesdeListaConK5<frmFiltroSEGUIDOS>()},
        {QStringLiteral("frmFiltroSUMAS"), DesdeLista<frmFiltroSUMAS>()},
        {QStringLiteral("frmFiltroTERMINACIONES"), DesdeLista<frmFiltroTERMINACIONES>()},
        {QStringLiteral("frmFiltroTERMINACIONES"), DesdeListaConK5<frmFiltroTERMINACIONES>()},
        {QStringLiteral("frmFiltroPOSICIONES"), DesdeLista<frmFiltroPOSICIONES>()},
        {QStringLiteral("frmFiltroHOMOLOGOS"), DesdeLista<frmFiltroHOMOLOGOS>()},
        {QStringLiteral("frmFiltroGRUPOSApuestas"), DesdeLista<frmFiltroGRUPOSApuestas>()},
        {QStringLiteral("frmFiltroVALORACIONES"), DesdeLista<frmFiltroVALORACIONES>()},
        {QStringLiteral("frmFiltroSUMASPORTRIOS"), DesdeLista<frmFiltroSUMASPORTRIOS>()},
        {QStringLiteral("frmFiltroCOLINDANTES"), DesdeLista<frmFiltroCOLINDANTES>()},
        {QStringLiteral("frmFiltroGRUPOSENTRELIMITES"), DesdeLista<frmFiltroGRUPOSENTRELIMITES>()},
        {QStringLiteral("frmCoeficienteRentabilidad"),
         [](frmPrincipal& p, EstadoTrabajo& e) { return Sola(new frmCoeficienteRentabilidad(e, p.Idioma(), &p)); }},
        {QStringLiteral("frmGeneradorApuestasXPorcentaje"),
         [](frmPrincipal& p, EstadoTrabajo& e) { return Sola(new frmGeneradorApuestasXPorcentaje(e, p.Idioma(), &p)); }},
        {QStringLiteral("frmFraccionador"),
         [](frmPrincipal& p, EstadoTrabajo&) { return Sola(new frmFraccionador(p.ValorK(), p.Idioma(), &p)); }},
        {QStringLiteral("frmGeneradorApuestasNumeros"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             // K comes from the main window and the selectable numbers from the shared state.
             return Sola(new frmGeneradorApuestasNumeros(p.ValorK(), e.NumerosSeleccionables, p.Idioma(), &p));
         }},
        {QStringLiteral("frmSistemasPropios"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             // The input is filled from the main window's widgets: its language, its K index and
             // its reintegro title.
             EntradaSistemasPropios entrada;
             entrada.Idioma = p.Idioma();
             entrada.IndiceK = p.cboK->currentIndex();
             entrada.TituloReintegros = p.lblTitReintegros->text();
             // The callback does nothing, so any value the window reports back is dropped.
             return Sola(new frmSistemasPropios(e, entrada, [](int32_t) {}, &p));
         }},
        {QStringLiteral("frmAlgebra"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             frmAlgebra::DatosPrincipal datos;
             datos.tituloReintegros = p.lblTitReintegros->text();
             // The loop runs over estrellaVisible's size, so the main window needs at least that
             // many star labels. Each flag is true when its label is not hidden.
             for (std::size_t i = 0; i < datos.estrellaVisible.size(); ++i)
                 datos.estrellaVisible[i] = !p.lblEstrella[i]->isHidden();
             return Sola(new frmAlgebra(e, p.Idioma(), datos, &p));
         }},
        {QStringLiteral("frmImprimirInformePDF"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             // The check callback always answers true, and the range covers every row of the
             // shared bets, from 0 to Filas().
             return Sola(new frmImprimirInformePDF(e, p.Idioma(), [] { return true; }, 0,
                                                   static_cast<int32_t>(e.Apuestas.Filas()), &p));
         }},
    };
    return abridores;
}


// Holds the same eight class names that AbridoresEnEspanol opens. Windows named here keep their
// Spanish texts in any language.
const QSet<QString>& VentanasSiempreEnEspanol()
{
    static const QSet<QString> ventanas = {
        QStringLiteral("frmAutor"),       QStringLiteral("frmCalculadoraPremios"), QStringLiteral("frmImprimir"),
        QStringLiteral("frmImprimirMultiple"), QStringLiteral("frmGraficoAyudaReverso"), QStringLiteral("frmEstadisticas"),
        QStringLiteral("frmPenas"),       QStringLiteral("frmParticipacion"),
    };
    return ventanas;
}

const Abridores& AbridoresEnEspanol()
{
    static const Abridores abridores = {
        {QStringLiteral("frmAutor"), [](frmPrincipal& p, EstadoTrabajo&) { return Sola(new frmAutor(&p)); }},
        {QStringLiteral("frmCalculadoraPremios"),
         [](frmPrincipal& p, EstadoTrabajo& e) {
             // The main window's reduced bet count is narrowed to int32_t, as
             // frmCalculadoraPremios takes it.
             return Sola(new frmCalculadoraPremios(e, static_cast<int32_t>(p.ApuestasReducidas()), {}, &p));
         }},
        {QStringLiteral("frmImprimir"),
         [](frmPrincipal& p, EstadoTrabajo& e) { return Sola(new frmImprimir(e, EntregaDesdePrincipal(p), &p)); }},
        {QStringLiteral("frmImprimirMultiple"),
         [](frmPrincipal& p, EstadoTrabajo& e) { return Sola(new frmImprimirMultiple(e, &p)); }},
        {QStringLiteral("frmGraficoAyudaReverso"),
         [](frmPrincipal& p, EstadoTrabajo&) { return Sola(new frmGraficoAyudaReverso(&p)); }},
        {QStringLiteral("frmEstadisticas"), [](frmPrincipal& p, EstadoTrabajo&) { return Sola(new frmEstadisticas(&p)); }},
        {QStringLiteral("frmPenas"),
         [](frmPrincipal& p, EstadoTrabajo&) {
             // The callback is a no-op, so whatever the penas window hands back is dropped.
             return Sola(new frmPenas(DatosPrincipalParaPena(p), [](QWidget&, std::vector<int>) {}, &p));
         }},
        {QStringLiteral("frmParticipacion"),
         [](frmPrincipal& p, EstadoTrabajo&) {
             auto* penas = new frmPenas(DatosPrincipalParaPena(p), [](QWidget&, std::vector<int>) {}, &p);
             // frmParticipacion is built on a penas window with the numbers 1 to 6. That penas
             // window is both its parent and, through Abierta, the owner of both.
             auto* v = new frmParticipacion(*penas, {1, 2, 3, 4, 5, 6}, penas);
             return Abierta{nullptr, std::unique_ptr<QWidget>(penas), v};
         }},
    };
    return abridores;
}

} // namespace zephalin::pruebas
