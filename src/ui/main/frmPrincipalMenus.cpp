// The main window's menus and tool openers, the language of its captions and
// messages, the help manual and the print calibration read at start-up.
//
// Every other window is opened through a command wired with
// ConectarAbridor(): until its window is wired, a command stays disabled
// whatever the window's own rules would allow.
#include "ui/main/frmPrincipal.h"
#include "basefile/frmOpcionesGuardar.h"

#include "core/AgruparDigitos.h"
#include "io/CarpetaPrograma.h"
#include "io/ConfigImpresion.h"
#include "lang/Idioma.h"
#include "ui/AnchoCaja.h"
#include "ui/MensajesVentana.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"
#include "ui/TraduccionesQt.h"
#include "ui/TraducirFormulario.h"
#include "ui/main/CeldaNumero.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace zephalin {

namespace {

// Captions and tooltips the language file replaces, in the order they apply.
// The window's own title is never translated.
constexpr EntradaTraduccion TRADUCCION_PRINCIPAL[] = {
    {"imgCalcular", "imgCalcular.ToolTipText"},
    {"imgGarantias", "imgGarantias.ToolTipText"},
    {"imgEscrutadorSimple", "imgEscrutador.ToolTipText"},
    {"imgAnalisis", "imgAnalisis.ToolTipText"},
    {"imgSistemasPropios", "imgSistemasPropios.ToolTipText"},
    {"imgImprimir", "imgImprimir.ToolTipText"},
    {"imgReductorTsiM", "imgReductorTsiM.ToolTipText"},
    {"imgAyuda", "imgAyuda.ToolTipText"},
    {"lblTitDesdeCero", "TitDesdeCero.caption"},
    {"lblTitDesdeFichero", "TitDesdeFichero.caption"},
    {"cmdVerResumenFiltros", "VerResumenFiltros.ToolTipText"},
    {"imgINICombinacion", "INICombinacion.ToolTipText"},
    {"cmdAbrirBASE", "AbrirBASE.ToolTipText"},
    {"cmdGuardarBASE", "GuardarBASE.ToolTipText"},
    {"cmdDesdeFichero", "DesdeFichero.ToolTipText"},
    {"lblTitFichero", "TitFichero.caption"},
    {"lblIdioma", "Idioma.caption"},
    {"lblTitCargarReintegros", "TitCargarReintegros.caption"},
    {"chkCargarReintegros", "CargarReintegros.ToolTipText"},
    {"lblApuestasDirecto", "ApuestasDirecto.caption"},
    {"lblApuestasCondicionadas", "ApuestasCondicionadas.caption"},
    {"lblTitApuestasReducidas", "TitApuestasReducidas.caption"},
    {"lblCalcular", "BotonCalcular.ToolTipText"},
    {"lblCalcular", "BotonCalcular.Caption"},
    {"lblGuardarApuestas", "GuardarApuestas.caption"},
    {"imgGuardarReduccion", "GuardarReduccion.ToolTipText"},
    {"cmdVerenBlocdeNotas", "VerenBlocdeNotas.ToolTipText"},
    {"cmdImprimirInformeApuestas", "ImprimirInformeApuestas.ToolTipText"},
    {"chkGuardarAutomaticamente", "GuardarAutomaticamente.ToolTipText"},
    {"cmdVerOpcionesReduccion", "VerOpcionesReduccion.Caption"},
    {"cmdVerOpcionesReduccion", "VerOpcionesReduccion.ToolTipText"},
    {"cmdFiltros", "Filtros.caption"},
    {"cmdFiltros", "Filtros.ToolTipText"},
    {"cmdVerInformeEliminadas", "VerInformeEliminadas.ToolTipText"},
    {"lblNumeroFiltrosActivados", "NumeroFiltrosActivados.tooltiptext"},
    {"lblParametrosCombinacion", "ParametrosCombinacion.caption"},
    {"lblNumerosSeleccionables", "NumerosSeleccionables.caption"},
    {"lblTipoJuego", "TipoJuego.caption"},
    {"lblTipoGarantia", "TipoGarantia.caption"},
    {"lblNumerosAcertar", "NumerosAcertar.caption"},
    {"lblNumeroPremios", "NumeroPremios.caption"},
    {"lblModoGenerarADISCO", "ModoGenerarADISCO.caption"},
    {"txtInversaCombinacion", "InversaCombinacion.ToolTipText"},
    {"lblNumeros", "Numeros.caption"},
    {"imgININumeros", "ININumeros.ToolTipText"},
    {"imgALLNumeros", "ALLNumeros.ToolTipText"},
    {"chkGuardarREINTEGROS", "GuardarREINTEGROS.ToolTipText"},
    {"cmdAlazar", "Alazar.caption"},
    {"cmdAlazar", "Alazar.tooltiptext"},
    {"cmdGeneradorApuestas", "GeneradorApuestas.tooltiptext"},
    {"lbltituloProgress", "tituloProgress.caption"},
    {"cmdDETENER", "DETENER.tooltiptext"},
    {"imgINIColumna", "INIColumna.ToolTipText", true},
    {"imgINIFila", "INIFila.ToolTipText", true},
    {"menuArchivo", "menuArchivo.caption"},
    {"menuNuevaBaseXML", "menuNuevaBaseXML.caption"},
    {"menuAbrirBaseXML", "menuAbrirBaseXML.caption"},
    {"menuGuardarBaseXML", "menuGuardarBaseXML.caption"},
    {"menuGuardarASCII", "menuGuardarASCII.caption"},
    {"menuGuardarASD", "menuGuardarASD.caption"},
    {"menuOpcionesGuardar", "menuOpcionesGuardar.caption"},
    {"menuSalir", "menuSalir.caption"},
    {"menuDesarrollos", "menuDesarrollos.caption"},
    {"menuCalcularCombinacion", "menuCalcularCombinacion.caption"},
    {"menuImprimirCombinacion", "menuImprimirCombinacion.caption"},
    {"menuAnalisis", "menuAnalisis.caption"},
    {"menuEstadisticasSorteos", "menuEstadisticasSorteos.caption"},
    {"menuGarantiasYPremiosSistemaACTUAL", "menuGarantiasYPremiosSistemaACTUAL.caption"},
    {"menuGarantiasYPremiosOTROSistema", "menuGarantiasYPremiosOTROSistema.caption"},
    {"menuUtilidades", "menuUtilidades.caption"},
    {"menuEscrutadorSimple", "menuEscrutadorSimple.caption"},
    {"menuEscrutinio", "menuEscrutinio.caption"},
    {"menuGeneradorApuestasNumeros", "menuGeneradorApuestasNumeros.caption"},
    {"menuGeneradorApuestasPorcentajes", "menuGeneradorApuestasPorcentajes.caption"},
    {"menuSistemasPropios", "menuSistemasPropios.caption"},
    {"menuImpresionMultiple", "menuImpresionMultiple.caption"},
    {"menuAlgebra", "menuAlgebra.caption"},
    {"menuFraccionador", "menuFraccionador.caption"},
    {"menuPenas", "menuPenas.caption"},
    {"menuUtilidadCR", "menuUtilidadCR.caption"},
    {"menuTsiM", "menuTsiM.caption"},
    {"menuReductorIndependiente", "menuReductorIndependiente.caption"},
    {"menuVerFiltros", "menuVerFiltros.caption"},
    {"menuVerInformeEliminadas", "menuVerInformeEliminadas.caption"},
    {"menuAyuda", "menuAyuda.caption"},
    {"menuManual", "menuManual.caption"},
    {"menuComprobarVersion", "menuComprobarVersion.caption"},
    {"menuAcercade", "menuAcercade.caption"},
    // Labels of our own layout, so a translated window has no Spanish left.
    {"lblTitSeleccionados", "TitSeleccionados.caption"},
    {"lblTitGarantia", "TitGarantia.caption"},
    {"chkGuardarREINTEGROS", "GuardarREINTEGROS.caption"},
    {"chkGuardarAutomaticamente", "GuardarAutomaticamente.caption"},
};

} // namespace

void frmPrincipal::CrearMenus()
{
    QMenuBar* barra = menuBar();
    const auto menu = [barra](const QString& nombre, const QString& texto) {
        QMenu* m = barra->addMenu(texto);
        m->setObjectName(nombre);
        m->menuAction()->setObjectName(nombre + QStringLiteral("Titulo"));
        return m;
    };
    const auto item = [](QMenu* m, const QString& nombre, const QString& texto) {
        QAction* a = m->addAction(texto);
        a->setObjectName(nombre);
        return a;
    };
    const auto separador = [](QMenu* m, const QString& nombre) { m->addSeparator()->setObjectName(nombre); };

    menuArchivo = menu(QStringLiteral("menuArchivo"), QStringLiteral("&Archivo"));
    menuNuevaBaseXML = item(menuArchivo, QStringLiteral("menuNuevaBaseXML"), QStringLiteral("Nueva Base en XML"));
    menuAbrirBaseXML = item(menuArchivo, QStringLiteral("menuAbrirBaseXML"), QStringLiteral("Abrir Base en XML"));
    menuGuardarBaseXML = item(menuArchivo, QStringLiteral("menuGuardarBaseXML"), QStringLiteral("Guardar Base en XML"));
    separador(menuArchivo, QStringLiteral("menuSeparador1"));
    menuGuardarASCII = item(menuArchivo, QStringLiteral("menuGuardarASCII"), QStringLiteral("Guardar modo ASCII"));
    menuGuardarASD = item(menuArchivo, QStringLiteral("menuGuardarASD"), QStringLiteral("Guardar modo ASD(json)"));
    // The style of the saved bets sits beside the commands that write them.
    menuOpcionesGuardar = item(menuArchivo, QStringLiteral("menuOpcionesGuardar"), QStringLiteral("Opciones de Guardado"));
    separador(menuArchivo, QStringLiteral("menuSeparador2"));
    menuSalir = item(menuArchivo, QStringLiteral("menuSalir"), QStringLiteral("Salir"));

    menuDesarrollos = menu(QStringLiteral("menuDesarrollos"), QStringLiteral("&Desarrollos"));
    menuCalcularCombinacion = item(menuDesarrollos, QStringLiteral("menuCalcularCombinacion"), QStringLiteral("Calcular Combinación"));
    menuImprimirCombinacion = item(menuDesarrollos, QStringLiteral("menuImprimirCombinacion"), QStringLiteral("Imprimir Combinación"));
    menuImpresionMultiple = item(menuDesarrollos, QStringLiteral("menuImpresionMultiple"),
                                 QStringLiteral("Impresión Combinación Múltiple"));
    separador(menuDesarrollos, QStringLiteral("menuSeparador3"));
    menuAnalisis = item(menuDesarrollos, QStringLiteral("menuAnalisis"), QStringLiteral("Análisis"));
    menuEstadisticasSorteos = item(menuDesarrollos, QStringLiteral("menuEstadisticasSorteos"), QStringLiteral("Estadísticas de Sorteos"));
    separador(menuDesarrollos, QStringLiteral("menuSeparador33"));
    menuGarantiasYPremiosSistemaACTUAL = item(menuDesarrollos, QStringLiteral("menuGarantiasYPremiosSistemaACTUAL"),
                                              QStringLiteral("Garantías y Premios sobre sistema ACTUAL"));
    menuGarantiasYPremiosOTROSistema = item(menuDesarrollos, QStringLiteral("menuGarantiasYPremiosOTROSistema"),
                                            QStringLiteral("Garantías y Premios sobre OTRO sistema"));

    menuUtilidades = menu(QStringLiteral("menuUtilidades"), QStringLiteral("&Utilidades"));
    menuEscrutadorSimple = item(menuUtilidades, QStringLiteral("menuEscrutadorSimple"), QStringLiteral("Escrutador Simple"));
    menuEscrutinio = item(menuUtilidades, QStringLiteral("menuEscrutinio"), QStringLiteral("MultiEscrutinio"));
    separador(menuUtilidades, QStringLiteral("menuSeparador4"));
    menuGeneradorApuestasNumeros = item(menuUtilidades, QStringLiteral("menuGeneradorApuestasNumeros"),
                                        QStringLiteral("Generador de Apuestas por Números"));
    menuGeneradorApuestasPorcentajes = item(menuUtilidades, QStringLiteral("menuGeneradorApuestasPorcentajes"),
                                            QStringLiteral("Generador de Apuestas por Porcentajes"));
    separador(menuUtilidades, QStringLiteral("menuSeparador5"));
    menuSistemasPropios = item(menuUtilidades, QStringLiteral("menuSistemasPropios"), QStringLiteral("Sistemas Propios"));
    menuAlgebra = item(menuUtilidades, QStringLiteral("menuAlgebra"), QStringLiteral("Algebra de Combinaciones"));
    menuFraccionador = item(menuUtilidades, QStringLiteral("menuFraccionador"), QStringLiteral("Fraccionar Combinación"));
    menuPenas = item(menuUtilidades, QStringLiteral("menuPenas"), QStringLiteral("Gestión de Participaciones de Peñas"));
    menuUtilidadCR = item(menuUtilidades, QStringLiteral("menuUtilidadCR"), QStringLiteral("Coeficiente de Rentabilidad"));
    separador(menuUtilidades, QStringLiteral("menuSeparador6"));
    menuTsiM = item(menuUtilidades, QStringLiteral("menuTsiM"), QStringLiteral("Reductor T si M"));
    menuReductorIndependiente = item(menuUtilidades, QStringLiteral("menuReductorIndependiente"),
                                     QStringLiteral("Reductor Independiente"));
    separador(menuUtilidades, QStringLiteral("menuSeparador7"));
    menuVerFiltros = item(menuUtilidades, QStringLiteral("menuVerFiltros"), QStringLiteral("Ver Resumen de Filtros"));
    menuVerInformeEliminadas = item(menuUtilidades, QStringLiteral("menuVerInformeEliminadas"),
                                    QStringLiteral("Ver Informe de Apuestas Eliminadas"));

    menuAyuda = menu(QStringLiteral("menuAyuda"), QStringLiteral("A&yuda"));
    menuManual = item(menuAyuda, QStringLiteral("menuManual"), QStringLiteral("Manual del programa"));
    menuWeb = item(menuAyuda, QStringLiteral("menuWeb"), QStringLiteral("Web: "));
    menuTwitter = item(menuAyuda, QStringLiteral("menuTwitter"), QStringLiteral("Twitter: "));
    separador(menuAyuda, QStringLiteral("menuSeparador8"));
    menuComprobarVersion = item(menuAyuda, QStringLiteral("menuComprobarVersion"), QStringLiteral("Comprobar Versión"));
    separador(menuAyuda, QStringLiteral("menuSeparador9"));
    menuAcercade = item(menuAyuda, QStringLiteral("menuAcercade"), QStringLiteral("Acerca de ..."));
}

// Must run after CrearMenus and after the tool widgets exist, since it reads their pointers. Each
// listed command starts in pendientes_ and disabled, with an enable request of true already
// recorded, so wiring it later through ConectarAbridor turns it on unless Habilitar has asked
// otherwise in the meantime.
void frmPrincipal::CrearMenuItems()
{
    // Commands that open a window of their own wait for it to be wired.
    for (QAction* a : {menuImprimirCombinacion, menuImpresionMultiple, menuAnalisis, menuEstadisticasSorteos,
                       menuGarantiasYPremiosSistemaACTUAL, menuGarantiasYPremiosOTROSistema, menuEscrutadorSimple,
                       menuEscrutinio, menuGeneradorApuestasNumeros, menuGeneradorApuestasPorcentajes, menuSistemasPropios,
                       menuAlgebra, menuFraccionador, menuPenas, menuUtilidadCR, menuTsiM, menuReductorIndependiente,
                       menuVerFiltros, menuVerInformeEliminadas, menuWeb, menuTwitter, menuComprobarVersion, menuAcercade}) {
        // Membership in pendientes_ is what keeps the command off: Habilitar ANDs every request
        // with Disponible, which is false while the object is in this set.
        pendientes_.insert(a);
        habilitadoPedido_[a] = true;
        a->setEnabled(false);
        // The trigger is connected now, before any opener exists; Abrir returns at once when
        // abridores_ has no entry, so an early trigger does nothing.
        connect(a, &QAction::triggered, this, [this, a] { Abrir(a); });
    }
    for (QWidget* w : std::initializer_list<QWidget*>{imgGarantias, imgEscrutadorSimple, imgAnalisis, imgSistemasPropios,
                                                      imgImprimir, imgReductorTsiM, cmdFiltros, cmdVerOpcionesReduccion,
                                                      cmdVerInformeEliminadas, cmdImprimirInformeApuestas,
                                                      cmdVerenBlocdeNotas, cmdVerResumenFiltros, cmdGeneradorApuestas}) {
        pendientes_.insert(w);
        habilitadoPedido_[w] = true;
        w->setEnabled(false);
        // Only QToolButton widgets get a click connection here, and cmdGeneradorApuestas is left
        // out even if it is one. The other listed widgets are only registered as pending and
        // disabled.
        if (auto* b = qobject_cast<QToolButton*>(w); b != nullptr && w != cmdGeneradorApuestas)
            connect(b, &QToolButton::clicked, this, [this, w] { Abrir(w); });
    }
}

// A control is available once ConectarAbridor has removed it from pendientes_. An object
// CrearMenuItems never registered counts as available from the start.
bool frmPrincipal::Disponible(QObject* control) const
{
    return pendientes_.count(control) == 0;
}

// The request is stored even while the control is pending, so ConectarAbridor can apply it later.
// The effective state is request AND wired. Example: Habilitar(menuAnalisis, true) before wiring
// leaves it disabled; ConectarAbridor("menuAnalisis", f) then enables both it and imgAnalisis. An
// object that is neither a QAction nor a QWidget only has its request recorded.
void frmPrincipal::Habilitar(QObject* control, bool habilitado)
{
    habilitadoPedido_[control] = habilitado;
    const bool efectivo = habilitado && Disponible(control);
    if (auto* a = qobject_cast<QAction*>(control))
        a->setEnabled(efectivo);
    else if (auto* w = qobject_cast<QWidget*>(control))
        w->setEnabled(efectivo);
}

// Gives one or two controls an opener, takes them out of pendientes_ and applies their stored
// enable request. The name "frmAutor" is not a control: its opener is kept apart for eventFilter,
// and nothing is enabled.
void frmPrincipal::ConectarAbridor(const QString& nombreControl, std::function<void()> abrir)
{
    if (nombreControl == QStringLiteral("frmAutor")) {
        abrirAutor_ = std::move(abrir);
        return;
    }
    // A menu item and the tool image or button that does the same are wired together.
    static const std::pair<const char*, const char*> gemelos[] = {
        {"menuAnalisis", "imgAnalisis"},
        {"menuEscrutadorSimple", "imgEscrutadorSimple"},
        {"menuImprimirCombinacion", "imgImprimir"},
        {"menuGarantiasYPremiosSistemaACTUAL", "imgGarantias"},
        {"menuSistemasPropios", "imgSistemasPropios"},
        {"menuTsiM", "imgReductorTsiM"},
        {"menuGeneradorApuestasNumeros", "cmdGeneradorApuestas"},
        {"menuVerInformeEliminadas", "cmdVerInformeEliminadas"},
        {"menuVerFiltros", "cmdVerResumenFiltros"},
    };
    // The twin table is searched by menu name only. "menuAnalisis" becomes {"menuAnalisis",
    // "imgAnalisis"}, while wiring "imgAnalisis" by itself reaches only the image.
    QStringList nombres{nombreControl};
    for (const auto& [menu, imagen] : gemelos)
        if (nombreControl == QLatin1String(menu))
            nombres << QLatin1String(imagen);
    for (const QString& nombre : nombres) {
        // A name that matches no child is skipped without error. When both names are missing, the
        // call has no effect.
        QObject* control = findChild<QObject*>(nombre);
        if (control == nullptr)
            continue;
        // Each control gets its own copy of the function. Wiring the same name again replaces the
        // opener.
        abridores_[control] = abrir;
        pendientes_.erase(control);
        const auto pedido = habilitadoPedido_.find(control);
        // A control with no recorded request, one never passed through CrearMenuItems or
        // Habilitar, is enabled. Otherwise the last request decides.
        Habilitar(control, pedido == habilitadoPedido_.end() || pedido->second);
    }
}

// Runs the opener wired for a control, after the checks its command needs. With no opener, or an
// empty one, it returns silently, so it shows no message.
void frmPrincipal::Abrir(QObject* control)
{
    const auto abridor = abridores_.find(control);
    if (abridor == abridores_.end() || !abridor->second)
        return;
    // Returns true, after showing FPRINCIPAL0004, only when ApuestasReducidas() is zero. Callers
    // then abandon the opening.
    const auto sinApuestas = [this] {
        if (ApuestasReducidas() != 0)
            return false;
        MostrarError(Mensaje(QStringLiteral("FPRINCIPAL0004"), QStringLiteral("ERROR: No hay apuestas generadas")));
        return true;
    };
    // Checks the extras only when chkGuardarREINTEGROS is ticked. A false result from
    // ComprobarReintegros, given the bet count as int32_t and the current extras title, rejects
    // the opening.
    const auto extrasRechazados = [this] {
        return chkGuardarREINTEGROS->isChecked() &&
               !ComprobarReintegros(this, static_cast<int32_t>(ApuestasReducidas()), lblTitReintegros->text());
    };

    // The guarantee windows, for the current or for another system, need only generated bets.
    if (control == imgGarantias || control == menuGarantiasYPremiosSistemaACTUAL || control == menuGarantiasYPremiosOTROSistema) {
        if (sinApuestas())
            return;
    } else if (control == imgEscrutadorSimple || control == menuEscrutadorSimple || control == imgAnalisis ||
               control == menuAnalisis) {
        // The || short-circuits, so the extras check runs only when bets exist, and at most one
        // error is shown.
        if (sinApuestas() || extrasRechazados())
            return;
    } else if (control == imgImprimir || control == menuImprimirCombinacion) {
        if (sinApuestas())
            return;
        // Printing refuses any selected number from 50 up to MAX_NUMERO. With 52 selected,
        // FPRINCIPAL0008 is shown and the extras check is never reached. With nothing selected
        // above 49, the loop finds nothing and the check continues.
        for (int numero = 50; numero <= MAX_NUMERO; ++numero)
            if (NumeroSeleccionado(numero)) {
                MostrarError(Mensaje(QStringLiteral("FPRINCIPAL0008"),
                                     QStringLiteral("ERROR: No se pueden imprimir combinaciones con números más altos del 49.")));
                return;
            }
        if (extrasRechazados())
            return;
    } else if (control == menuGeneradorApuestasNumeros || control == cmdGeneradorApuestas) {
        // The generator windows read the K in force from estado_.TipoK, so it is copied there,
        // narrowed to int16_t, just before opening.
        estado_.TipoK = static_cast<int16_t>(ValorK());
    }
    // Commands outside the branches above open with no check at all.
    abridor->second();
}

// DespuesDeFiltros runs whether or not Abrir opened anything. This includes the case of no wired
// opener.
void frmPrincipal::cmdFiltros_Click()
{
    Abrir(cmdFiltros);
    DespuesDeFiltros();
}

void frmPrincipal::cmdVerOpcionesReduccion_Click()
{
    // The reduction options may have changed TipoReduccion, so the combo and label are
    // resynchronised afterwards whether or not a window opened.
    Abrir(cmdVerOpcionesReduccion);
    DespuesDeOpcionesReduccion();
}

void frmPrincipal::DespuesDeFiltros()
{
    // The base counts as changed whether or not a filter changed.
    estado_.CombinacionGuardada = FALSO;
    // Refreshes the display of how many filters are active after the filters window.
    MostrarFiltrosActivos();
}

void frmPrincipal::DespuesDeOpcionesReduccion()
{
    // The combo is moved to the entry matching the stored TipoReduccion, and the label then copies
    // that entry's text, so the label follows the combo.
    SeleccionarEntrada(cboT, estado_.Reduccion.TipoReduccion);
    lblTipoReduccion->setText(cboT->currentText());
    // The typology is rebuilt only for a base built from scratch.
    if (BaseDesdeCero())
        ActualizarTipologia();
}

bool frmPrincipal::eventFilter(QObject* objeto, QEvent* evento)
{
    // A right-button press on "Al azar" with Alt alone opens the author
    // window; it never makes a random base.
    if (objeto == cmdAlazar && evento->type() == QEvent::MouseButtonPress) {
        // The cast is valid because the event type was checked to be a mouse button press.
        const auto* raton = static_cast<QMouseEvent*>(evento);
        if (raton->button() == Qt::RightButton) {
            // modifiers() must equal Alt exactly. With Alt+Shift, or no modifier, the press is
            // swallowed and nothing opens. It also does nothing while frmAutor has not been wired.
            if (raton->modifiers() == Qt::AltModifier && abrirAutor_)
                abrirAutor_();
            // Returning true consumes every right-button press on cmdAlazar, whatever the
            // modifiers, so the button itself never sees it.
            return true;
        }
    }
    // Every other object and event goes to the base filter unchanged.
    return QMainWindow::eventFilter(objeto, evento);
}

void frmPrincipal::AbrirManual()
{
    // The manual is looked for only in the program folder, under a fixed file name.
    const QString ruta = RutaEnCarpetaPrograma(QStringLiteral("ayudaZEPHALIN.pdf"));
    const bool abierto = ServicioEscritorio::AbrirDocumento(ruta);
    // ResultadoShell records only whether the desktop service opened the document.
    ResultadoShell = abierto ? 33 : 2;
    if (!abierto)
        MostrarError(Mensaje(QStringLiteral("FPRINCIPAL0006"),
                                          QStringLiteral("ERROR: FICHERO DE AYUDA(ayudaZEPHALIN.pdf) NO ENCONTRADO O ERRONEO")));
}

// ---------------------------------------------------------------- language

QString frmPrincipal::Mensaje(const QString& clave, const QString& defecto) const
{
    // Looks up the message key in the language chosen now, passing the built-in Spanish text as
    // the default.
    return TraducirMensaje(defecto, clave, Idioma());
}

bool frmPrincipal::Preguntar(const QString& clave, const QString& defecto)
{
    // No is the default button, so pressing Enter without choosing answers No.
    const auto respuesta = ServicioMensajes::Mostrar(this, Mensaje(clave, defecto), QMessageBox::Question,
                                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The raw button is kept in Respuesta for other code, while the return value is true only for
    // Yes.
    Respuesta = respuesta;
    return respuesta == QMessageBox::Yes;
}

void frmPrincipal::MostrarError(const QString& texto)
{
    // Errors are shown with the Critical icon and no custom buttons.
    ServicioMensajes::Mostrar(this, texto, QMessageBox::Critical);
}

void frmPrincipal::cboIdioma_Click()
{
    // The global current language changes first, even if its file turns out to be missing.
    FijarIdiomaActual(Idioma());
    // Qt's own texts (standard buttons, file dialogs) follow the texts the
    // windows show: those of the language chosen, or, when its file is not
    // there and every window keeps its texts, the language they keep.
    if (ExisteFicheroIdioma(Idioma())) idiomaTextos_ = Idioma();
    InstalarTraduccionesQt(idiomaTextos_);
    // On failure TraducirVentana has already shown its error, and the typology keeps its earlier
    // texts.
    if (!TraducirVentana()) return;
    // The typology lines hold looked-up words ("Imposible construcción").
    ActualizarTipologia();
}

// Returns false, after naming the missing '<language>.lng' file in an error, when the caption
// table cannot be applied. Otherwise it also fixes the texts the table cannot reach.
bool frmPrincipal::TraducirVentana()
{
    // Without its file a language has no texts: every text the window shows
    // stays as it was. Rebuilding the looked-up ones would give them the
    // built-in Spanish beside texts of another language.
    if (!TraducirFormulario(this, QStringLiteral("FPRINCIPAL"), Idioma(), TRADUCCION_PRINCIPAL)) {
        // The message text is translated, but the quoted file name is appended as is, built from
        // Idioma() plus ".lng".
        MostrarError(Mensaje(QStringLiteral("FPRINCIPAL0051"), QStringLiteral("ERROR: No existe el fichero de idiomas ")) +
                     QLatin1Char('\'') + Idioma() + QStringLiteral(".lng'"));
        return false;
    }
    // The extras modes are list entries, which a caption table does not reach.
    const QStringList modos = ModosReintegros(Idioma());
    // Bounded by both counts: a combo with more entries than modes keeps the rest unchanged, and
    // surplus modes are ignored.
    for (int i = 0; i < cboTipoReintegros->count() && i < modos.size(); ++i) cboTipoReintegros->setItemText(i, modos[i]);
    // The extras' title was looked up when the game was chosen, and the
    // caption table has just reset the line that names it.
    if (TipoJuego() >= 0) {
        lblTitReintegros->setText(TituloExtrasJuego(TipoJuego()));
        // The load-extras line is built from the extras title, so it is rebuilt after the title
        // changes.
        RotularCargarReintegros();
    }
    return true;
}

void frmPrincipal::LeerCalibracion()
{
    // Fills estado_ with the print calibration.
    LeerConfigImpresion(estado_);
}

void frmPrincipal::menuOpcionesGuardar_Click()
{
    // Modal: exec() blocks until the dialog closes. The dialog gets the state, the current
    // language and the extras title shown now.
    frmOpcionesGuardar ventana(estado_, Idioma(), lblTitReintegros->text(), this);
    ventana.exec();
}

// Passes every language listed in cboIdioma, not only the current one, so the widths are measured
// against the texts of all of them.
void frmPrincipal::ReservarAnchos()
{
    QStringList idiomas;
    for (int i = 0; i < cboIdioma->count(); ++i)
        idiomas << cboIdioma->itemText(i);
    ReservarAnchoCaptions(this, QStringLiteral("FPRINCIPAL"), idiomas, TRADUCCION_PRINCIPAL);

    // Texts the caption table does not give: the load-extras line of every
    // game, the guarantee of every K, the selected count and M.
    QStringList cargar;
    // Every language is paired with every game type. Example: three languages and four games give
    // twelve load-extras texts to measure.
    for (const QString& idioma : idiomas)
        for (int tipo = 0; tipo < cboTipoJuego->count(); ++tipo)
            cargar << RotuloCargarReintegros(TituloExtrasJuego(tipo, idioma), idioma);
    ReservarAnchoEtiqueta(lblTitCargarReintegros, cargar);
    QStringList garantias;
    // Collects the guarantee entries for each K from MIN_K to MAX_K together, since
    // lblTipoReduccion may show any of them.
    for (int k = MIN_K; k <= MAX_K; ++k)
        for (const std::string& entrada : EntradasGarantia(k))
            garantias << QString::fromStdString(entrada);
    ReservarAnchoEtiqueta(lblTipoReduccion, garantias);
    // The widest count is measured with the label's own font, up to MAX_NUMERO for the selected
    // count and up to MAX_K for M.
    ReservarAnchoEtiqueta(lblTipoCombinacion, {CuentaMasAncha(lblTipoCombinacion->fontMetrics(), MAX_NUMERO)});
    ReservarAnchoEtiqueta(lblM, {CuentaMasAncha(lblM->fontMetrics(), MAX_K)});
}

} // namespace zephalin
