/*
 * Builds the named test cases that the language tests run, each a function of a main window that
 * returns the lines it checks: the text of a report opened in the editor, the title and filters of
 * a file dialog, or the text of the last message box. Each case builds its own working state with
 * Estado(), opens a window with Mostrar() or OtraPrincipal, clicks controls with Pulsar(), and
 * queues dialog and message answers through the test services before the click that needs them.
 * InformeDe, DialogoDe and MensajeDe clear or count the matching service first, so a case reads
 * only what its own action produced. The failing file commands share one runner that prepares the
 * file, installs a full-disk hook when asked, checks that the box quotes the expected reason, and
 * removes the hook afterwards. The public accessors build each list once and return the same
 * vector on every later call.
 */
#include "InformesYDialogos.h"

#include "core/EstadoTrabajo.h"
#include "core/TiposJuego.h"
#include "evaluation/VistaPrincipal.h"
#include "evaluation/frmAnalisis.h"
#include "evaluation/frmEscrutarSimple.h"
#include "evaluation/frmGarantiasSobreSISTEMA.h"
#include "evaluation/frmGarantiasTOTAL.h"
#include "evaluation/frmMultiEscrutinio.h"
#include "filters/frmFiltros.h"
#include "filters/groups/frmFiltroGRUPOSApuestas.h"
#include "filters/groups/frmFiltroVALORACIONES.h"
#include "io/CarpetaPrograma.h"
#include "io/GuardarFichero.h"
#include "printing/frmImprimir.h"
#include "printing/frmImprimirInformePDF.h"
#include "reduction/frmReductorIndependiente.h"
#include "reduction/frmReductorTsiM.h"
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
#include "ui/main/frmPrincipal.h"

#include "AbridoresVentanas.h"
#include "GuardarComo.h"
#include "ServidorPrueba.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <utility>

using namespace zephalin;

namespace {

// ---------------------------------------------------------------- helpers

void Pulsar(QWidget& ventana, const char* nombre) { Pulsar(Control(ventana, nombre)); }

// `contenido` written to `nombre` in the program's folder; its path.
QString Fichero(const char* nombre, const QByteArray& contenido)
{
    // The path is built in the program's folder, and the file is truncated so that a longer
    // earlier file with the same name leaves no tail behind.
    const QString ruta = QDir(CarpetaPrograma()).filePath(QString::fromLatin1(nombre));
    QFile f(ruta);
    // The failure is recorded but the path is still returned, so the case goes on and its own
    // checks report what follows.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) ADD_FAILURE() << "cannot write " << ruta.toStdString();
    f.write(contenido);
    return ruta;
}

// Six-number bets as the bet files hold them.
const QByteArray APUESTAS = "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n01 02 03 04 07 08\r\n";

// Copies the rows into a 1-based matrix (row f+1, column j+1). The column count is read from the
// first row, so at least one row is needed and each row is taken to be as long as the first.
MatrizApuestas Matriz(const std::vector<std::vector<uint8_t>>& filas)
{
    MatrizApuestas m(filas.size(), static_cast<int>(filas.front().size()));
    for (std::size_t f = 0; f < filas.size(); ++f)
        for (std::size_t j = 0; j < filas[f].size(); ++j) m(f + 1, static_cast<int>(j) + 1) = filas[f][j];
    return m;
}

// A 6/49 working state on the numbers 1..8 holding `apuestas` bets (the
// first three of APUESTAS, then repeats of the first), with extras 1, 2, 3, ...
std::unique_ptr<EstadoTrabajo> Estado(std::size_t apuestas = 3)
{
    auto e = std::make_unique<EstadoTrabajo>();
    e->TipoK = 6;
    e->NumerosSeleccionables = 49;
    // Index 0 is padding, so the numbers 1..8 sit at indices 1..8 and match TotalNumerosBase = 8.
    e->NumerosBase = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    e->TotalNumerosBase = 8;
    const std::vector<std::vector<uint8_t>> tres = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 7, 8}};
    std::vector<std::vector<uint8_t>> filas;
    // Traced: b = 0, 1, 2 pick rows 0, 1, 2. For b = 3, min gives 3 and 3 % 3 = 0. For any b ≥ 4
    // it is clamped to 3, so every later bet repeats the first.
    for (std::size_t b = 0; b < apuestas; ++b) filas.push_back(tres[std::min<std::size_t>(b, 3) % 3]);
    e->Apuestas = Matriz(filas);
    // There are apuestas + 1 entries, and entry 0 stays 0 to keep the 1-based indexing. Bet b gets
    // b % 10, so 12 bets carry the extras 1..9, 0, 1, 2.
    e->Reintegros.assign(apuestas + 1, 0);
    for (std::size_t b = 1; b <= apuestas; ++b) e->Reintegros[b] = static_cast<uint8_t>(b % 10);
    // Index 0 is padding and the draw is 1..6, which matches the first sample bet in full.
    e->CombinacionGanadora = {0, 1, 2, 3, 4, 5, 6};
    return e;
}

// What the main window hands the analysis and the scrutiny: its language
// and extras' title, with the bets carrying the ten extras of the Primitiva.
VistaPrincipal Vista(const frmPrincipal& principal)
{
    VistaPrincipal v = LeerVistaPrincipal(principal);
    v.GuardarReintegros = true;
    // All ten extras are marked visible, so the windows that take this view show and handle every
    // extra.
    for (int e = 0; e < 10; ++e) v.EstrellaVisible[static_cast<std::size_t>(e)] = true;
    return v;
}

// The simple scrutiny of the three bets against the draw 1..6.
std::unique_ptr<frmEscrutarSimple> Escrutinio(EstadoTrabajo& e, const frmPrincipal& principal)
{
    auto v = std::make_unique<frmEscrutarSimple>(e, Vista(principal));
    // Only the three sample bets are scrutinized, whatever the matrix holds.
    v->ApuestasATRATAR = 3;
    v->show();
    return v;
}

// The lines of the report that `accion` writes and opens in the text editor.
QStringList InformeDe(const std::function<void()>& accion)
{
    // Cleared first so that a request left by an earlier case is never read as this action's
    // report.
    ServicioEscritorio::Limpiar();
    accion();
    // An empty list means the action opened nothing or the file could not be read. Lines split on
    // CRLF, so a report ending in CRLF gives a last empty entry.
    if (ServicioEscritorio::Peticiones().isEmpty()) return {};
    QFile f(ServicioEscritorio::UltimaPeticion().toLocalFile());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
}

// The title and filters of the file dialog that `accion` opens (answered
// with a cancel unless AntesDelDialogo() queues an answer).
QStringList DialogoDe(const std::function<void()>& accion)
{
    // The count is taken before the hook and the action, so a dialog shown earlier is not mistaken
    // for this one.
    const int antes = ServicioDialogos::DialogosMostrados();
    // The hook is run but not cleared here; it stays set until whoever set it resets it.
    if (AntesDelDialogo()) AntesDelDialogo()();
    accion();
    if (ServicioDialogos::DialogosMostrados() == antes) return {};
    const ServicioDialogos::Peticion& p = ServicioDialogos::UltimaPeticion();
    // The title comes first, then each filter in the order the dialog was given them.
    return QStringList{p.titulo} + p.filtros;
}

// Loads a bet file through the open dialog that `boton` shows.
void CargarApuestas(QWidget* boton, const char* nombre = "apuestas.txt", const QByteArray& contenido = APUESTAS)
{
    // The file must be queued before the click, since the click opens the dialog that takes the
    // queued answer.
    ServicioDialogos::FijarSiguienteFichero(Fichero(nombre, contenido));
    Pulsar(boton);
}

template <class V, class... Args>
std::unique_ptr<V> Mostrar(Args&&... args)
{
    // Builds the window from the forwarded arguments and shows it. The caller owns it, so it
    // closes when the pointer goes out of scope.
    auto v = std::make_unique<V>(std::forward<Args>(args)...);
    v->show();
    return v;
}

// The guarantee table of the one bet 1..6 over the 28 combinations of the
// numbers 1..8, and over the three bets of a base file.
std::unique_ptr<frmGarantiasTOTAL> GarantiasTotal(EstadoTrabajo& e, const frmPrincipal& principal)
{
    auto v = Mostrar<frmGarantiasTOTAL>(e, principal.Idioma(), frmGarantiasTOTAL::DatosPrincipal{});
    // The table is computed here so that the report and save commands that follow have a result to
    // work on.
    Pulsar(v->cmdCalcularGarantias);
    return v;
}

std::unique_ptr<frmGarantiasSobreSISTEMA> GarantiasSistema(EstadoTrabajo& e, const frmPrincipal& principal)
{
    auto v = Mostrar<frmGarantiasSobreSISTEMA>(e, principal.Idioma(), frmGarantiasSobreSISTEMA::DatosPrincipal{});
    // Loads the three bets of APUESTAS as the base file before computing.
    CargarApuestas(v->cmdDesdeFichero);
    Pulsar(v->cmdCalcularGarantias);
    return v;
}

// Another main window on its own working state, on the Primitiva with its
// extras, in the language of `principal`.
struct OtraPrincipal {
    // estado is declared before ventana, so it is built first, passed to the window, and destroyed
    // after the window is gone.
    explicit OtraPrincipal(const frmPrincipal& principal)
        : estado(std::make_unique<EstadoTrabajo>()), ventana(std::make_unique<frmPrincipal>(*estado))
    {
        ventana->show();
        // Sets the game to the Primitiva with its extras.
        ventana->SeleccionarEntrada(ventana->cboTipoJuego, TIPO_PRIMITIVA_REINTEGRO);
        // Copies the shared main window's language, so this window's dialogs and boxes come in the
        // case's language.
        ventana->SeleccionarEntradaTexto(ventana->cboIdioma, principal.Idioma());
    }
    // `n` bets held and shown in the reduced-bets counter, saved without extras.
    void Apuestas(std::size_t n)
    {
        // Only the matrix is copied; the extras built by Estado(n) are dropped with the temporary.
        estado->Apuestas = Estado(n)->Apuestas;
        ventana->txtApuestasReducidas->setText(QString::number(n));
        ventana->chkGuardarREINTEGROS->setChecked(false);
    }
    std::unique_ptr<EstadoTrabajo> estado;
    std::unique_ptr<frmPrincipal> ventana;
};

// Answers the guarantee save options that the next command opens modally
// with the row `fila`; leaves them some other way when they stay open.
void AlAbrirOpcionesGarantias(int fila)
{
    // A zero-delay timer fires only once the event loop runs, which is inside the modal loop that
    // the next command starts. Call this before that click; if no modal widget is open when it
    // fires, it does nothing.
    QTimer::singleShot(0, [fila] {
        QWidget* o = QApplication::activeModalWidget();
        if (o == nullptr) return;
        // Missing controls are skipped, and the dialog is then closed by the last step.
        if (auto* lista = o->findChild<QComboBox*>(QStringLiteral("cboTipoGarantia"))) lista->setCurrentIndex(fila);
        if (auto* continuar = o->findChild<QAbstractButton*>(QStringLiteral("cmdContinuar"))) continuar->click();
        // Closes the dialog if continuing did not already dismiss it, so the modal loop always
        // ends.
        if (o->isVisible()) o->close();
    });
}

frmFiltros* ListaFiltros(EstadoTrabajo& estado, const frmPrincipal& principal)
{
    // Returns a raw pointer; the caller owns the list, as DesdeLista does by wrapping it at once.
    return new frmFiltros(estado, principal.Idioma());
}

// The dialog that `boton` opens in a filter window opened from the filter
// list, as the list's row does, after `preparar`.
template <class V>
QStringList DesdeLista(frmPrincipal& p, const char* boton, const std::function<void(V&)>& preparar = {})
{
    // The state is declared first, then the list, then the window, so they are destroyed in
    // reverse: the window before the list it was built on, and both before the state.
    auto e = Estado();
    std::unique_ptr<frmFiltros> lista(ListaFiltros(*e, p));
    // The filter window is built on the list, as the list's row builds it.
    auto v = std::make_unique<V>(*lista);
    v->show();
    if (preparar) preparar(*v);
    return DialogoDe([&] { Pulsar(*v, boton); });
}

// ---------------------------------------------------------------- reports

std::vector<CasoSalida> Informes()
{
    return {
        {QStringLiteral("frmAnalisis: cmdVerAnalisis"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             auto v = Mostrar<frmAnalisis>(*e, Vista(p));
             // Three bets are analysed.
             v->publicApuestasAnalizar = 3;
             return InformeDe([&] { Pulsar(*v, "cmdVerAnalisis"); });
         }},
        {QStringLiteral("frmEscrutarSimple: txtPremios"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             // No file is involved: the prize text is taken straight from the window and split
             // into lines on CRLF.
             return Escrutinio(*e, p)->TextoPremios().split(QStringLiteral("\r\n"));
         }},
        {QStringLiteral("frmEscrutarSimple: cmdVerBoletosPremiados"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             auto v = Escrutinio(*e, p);
             return InformeDe([&] { Pulsar(*v, "cmdVerBoletosPremiados"); });
         }},
        {QStringLiteral("frmGarantiasTOTAL: cmdVerInformeTabulado"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             // A single bet, the 1..6 row, for the guarantee table.
             auto e = Estado(1);
             auto v = GarantiasTotal(*e, p);
             return InformeDe([&] { Pulsar(v->cmdVerInformeTabulado); });
         }},
        {QStringLiteral("frmGarantiasSobreSISTEMA: cmdVerInformeTabulado"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado(1);
             auto v = GarantiasSistema(*e, p);
             return InformeDe([&] { Pulsar(v->cmdVerInformeTabulado); });
         }},
        {QStringLiteral("frmMultiEscrutinio: imgVerInformeResumenPremios"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             // The game name is taken from the shared main window's game combo.
             auto v = Mostrar<frmMultiEscrutinio>(*e, p.Idioma(), p.cboTipoJuego->currentText());
             // A draws file of two draws is loaded first.
             CargarApuestas(v->cmdDesdeFicheroSORTEOS, "d.txt", "01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n");
             // The bets file is queued for the dialog that cmdADD opens next.
             ServicioDialogos::FijarSiguientesFicheros({Fichero("b.txt", APUESTAS)});
             Pulsar(v->cmdADD);
             Pulsar(v->cmdEscrutar);
             return InformeDe([&] { Pulsar(v->imgVerInformeResumenPremios); });
         }},
    };
}

// ---------------------------------------------------------------- dialogs

// How a case opens its window: on a working state of its own, from the main
// window in the case's language.
using AbrirVentana = std::function<std::unique_ptr<QWidget>(EstadoTrabajo&, frmPrincipal&)>;

template <class V>
std::unique_ptr<QWidget> ConIdioma(EstadoTrabajo& e, frmPrincipal& p)
{
    return Mostrar<V>(e, p.Idioma());
}

// A dialog that clicks open on a window just opened: each of `botones` in
// turn, the last one opening it.
CasoSalida AlPulsar(const char* ventana, AbrirVentana abrir, std::vector<const char*> botones, TextosFijos fijos)
{
    // The case name joins the window with the last button, so botones must hold at least one
    // entry.
    return {QString::fromLatin1(ventana) + QStringLiteral(": ") + QString::fromLatin1(botones.back()), fijos,
            [abrir, botones](frmPrincipal& p) {
                auto e = Estado();
                auto v = abrir(*e, p);
                // Every button except the last is clicked outside the dialog capture; only the
                // last click's dialog is read.
                for (std::size_t i = 0; i + 1 < botones.size(); ++i) Pulsar(*v, botones[i]);
                return DialogoDe([&] { Pulsar(*v, botones.back()); });
            }};
}

std::unique_ptr<QWidget> Multi(EstadoTrabajo& e, frmPrincipal& p)
{
    return Mostrar<frmMultiEscrutinio>(e, p.Idioma(), p.cboTipoJuego->currentText());
}

std::unique_ptr<frmSistemasPropios> Propios(EstadoTrabajo& e, frmPrincipal& p)
{
    EntradaSistemasPropios entrada;
    entrada.Idioma = p.Idioma();
    entrada.IndiceK = 4; // K = 6
    entrada.TituloReintegros = p.lblTitReintegros->text();
    return Mostrar<frmSistemasPropios>(e, entrada, [](int32_t) {});
}

std::unique_ptr<frmAlgebra> Algebra(EstadoTrabajo& e, frmPrincipal& p)
{
    frmAlgebra::DatosPrincipal datos;
    datos.tituloReintegros = p.lblTitReintegros->text();
    return Mostrar<frmAlgebra>(e, p.Idioma(), datos);
}

std::unique_ptr<frmImprimirInformePDF> InformePDF(EstadoTrabajo& e, frmPrincipal& p)
{
    return Mostrar<frmImprimirInformePDF>(e, p.Idioma(), [] { return false; }, 0, 3);
}

// The dialogs that open on the first clicks, with nothing to compute first.
std::vector<CasoSalida> DialogosDirectos()
{
    // Each lambda adapts a window-specific opener to AbrirVentana's QWidget result.
    const AbrirVentana sobreSistema = [](EstadoTrabajo& e, frmPrincipal& p) -> std::unique_ptr<QWidget> {
        return Mostrar<frmGarantiasSobreSISTEMA>(e, p.Idioma(), frmGarantiasSobreSISTEMA::DatosPrincipal{});
    };
    const AbrirVentana fraccionador = [](EstadoTrabajo&, frmPrincipal& p) -> std::unique_ptr<QWidget> {
        // This window is built from the number 6 and the language, with no working state.
        return Mostrar<frmFraccionador>(6, p.Idioma());
    };
    const AbrirVentana propios = [](EstadoTrabajo& e, frmPrincipal& p) -> std::unique_ptr<QWidget> { return Propios(e, p); };
    const AbrirVentana algebra = [](EstadoTrabajo& e, frmPrincipal& p) -> std::unique_ptr<QWidget> { return Algebra(e, p); };
    const AbrirVentana informe = [](EstadoTrabajo& e, frmPrincipal& p) -> std::unique_ptr<QWidget> { return InformePDF(e, p); };
    using T = TextosFijos;
    // Each case builds a fresh state and window when it runs, so no case sees another's clicks.
    return {
        AlPulsar("frmGarantiasSobreSISTEMA", sobreSistema, {"cmdDesdeFichero"}, T::Ninguno),
        AlPulsar("frmMultiEscrutinio", Multi, {"cmdDesdeFicheroSORTEOS"}, T::Ninguno),
        AlPulsar("frmMultiEscrutinio", Multi, {"cmdADD"}, T::Ninguno),
        AlPulsar("frmReductorIndependiente", ConIdioma<frmReductorIndependiente>, {"optTipo1", "cmdDesdeFichero"}, T::Ninguno),
        AlPulsar("frmTsiM", ConIdioma<frmTsiM>, {"optTipo1", "cmdDesdeFichero"}, T::Ninguno),
        AlPulsar("frmCoeficienteRentabilidad", ConIdioma<frmCoeficienteRentabilidad>, {"cmdDesdeFichero"}, T::Ninguno),
        AlPulsar("frmCoeficienteRentabilidad", ConIdioma<frmCoeficienteRentabilidad>, {"imgAbrirPorcentajesApostados"},
                 T::Ninguno),
        AlPulsar("frmCoeficienteRentabilidad", ConIdioma<frmCoeficienteRentabilidad>, {"imgGuardarPorcentajesReales"},
                 T::Ninguno),
        AlPulsar("frmGeneradorApuestasXPorcentaje", ConIdioma<frmGeneradorApuestasXPorcentaje>, {"cmdAbrirPorcentajes"},
                 T::Ninguno),
        AlPulsar("frmGeneradorApuestasXPorcentaje", ConIdioma<frmGeneradorApuestasXPorcentaje>, {"cmdGuardarPorcentajes"},
                 T::Ninguno),
        AlPulsar("frmGeneradorApuestasXPorcentaje", ConIdioma<frmGeneradorApuestasXPorcentaje>, {"cmdGenerar"}, T::Ninguno),
        AlPulsar("frmFraccionador", fraccionador, {"cmdDesdeFichero"}, T::Ninguno),
        AlPulsar("frmSistemasPropios", propios, {"cmdDesdeFichero"}, T::Ninguno),
        AlPulsar("frmSistemasPropios", propios, {"cmdCargarNumerosXML"}, T::Ninguno),
        AlPulsar("frmAlgebra", algebra, {"cmdDesdeFichero0"}, T::Ninguno),
        AlPulsar("frmImprimirInformePDF", informe, {"cmdAbrirImagen"}, T::Ninguno),
        // No printer is installed in the test: the report goes to a PDF file.
        AlPulsar("frmImprimirInformePDF", informe, {"cmdImprimir"}, T::Ninguno),
    };
}

std::vector<CasoSalida> DialogosPrincipal()
{
    return {
        {QStringLiteral("frmPrincipal: cmdAbrirBASE"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             OtraPrincipal o(p);
             // Queued before the click, since the question comes before the open dialog.
             ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes); // leave the unsaved base
             return DialogoDe([&] { Pulsar(o.ventana->cmdAbrirBASE); });
         }},
        {QStringLiteral("frmPrincipal: cmdGuardarBASE"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             OtraPrincipal o(p);
             return DialogoDe([&] { Pulsar(o.ventana->cmdGuardarBASE); });
         }},
        {QStringLiteral("frmPrincipal: cmdDesdeFichero"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             OtraPrincipal o(p);
             // Chooses the second base option before loading bets from a file.
             o.ventana->optBase[1]->click();
             return DialogoDe([&] { Pulsar(o.ventana->cmdDesdeFichero); });
         }},
        {QStringLiteral("frmPrincipal: imgGuardarReduccion"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             OtraPrincipal o(p);
             // Three bets are held, so there is a reduction to save.
             o.Apuestas(3);
             return DialogoDe([&] { Pulsar(o.ventana->imgGuardarReduccion); });
         }},
        {QStringLiteral("frmPrincipal: menuGuardarASD"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             OtraPrincipal o(p);
             // One hundred bets are held before the menu's save is triggered.
             o.Apuestas(100);
             return DialogoDe([&] { o.ventana->menuGuardarASD->trigger(); });
         }},
        {QStringLiteral("frmPrincipal: imgCalcular generating to disk"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             OtraPrincipal o(p);
             // Marks eight numbers. lblNumero is 0-based, so number x is at index x − 1; 3 is at
             // index 2.
             for (int x : {3, 7, 11, 15, 20, 22, 31, 40}) Pulsar(o.ventana->lblNumero[static_cast<std::size_t>(x - 1)]);
             // Generating to disk is on, so the calculation asks for a target file.
             o.ventana->chkGenerarADISCO->setChecked(true);
             return DialogoDe([&] { Pulsar(o.ventana->imgCalcular); });
         }},
    };
}

// The save dialogs that need a result first.
std::vector<CasoSalida> DialogosDeResultados()
{
    return {
        {QStringLiteral("frmGarantiasTOTAL: cmdGuardar"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado(1);
             auto v = GarantiasTotal(*e, p);
             AlAbrirOpcionesGarantias(2); // 4 si 6: 15 of the 28 combinations
             return DialogoDe([&] { Pulsar(v->cmdGuardar); });
         }},
        {QStringLiteral("frmGarantiasSobreSISTEMA: cmdGuardar"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado(1);
             auto v = GarantiasSistema(*e, p);
             AlAbrirOpcionesGarantias(0); // 6 si 6: one base bet
             return DialogoDe([&] { Pulsar(v->cmdGuardar); });
         }},
        {QStringLiteral("frmReductorIndependiente: cmdGuardarASCII"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             auto v = Mostrar<frmReductorIndependiente>(*e, p.Idioma());
             Control<QComboBox>(*v, "cboK")->setCurrentIndex(1); // K = 6
             // Clicks lblNumero0..lblNumero8, which are the numbers 1..9.
             for (int n = 1; n <= 9; ++n) Pulsar(v->findChild<QWidget*>(QStringLiteral("lblNumero%1").arg(n - 1)));
             // Cycles are turned off before reducing the nine numbers.
             Control<QCheckBox>(*v, "chkActivarCiclos")->setChecked(false);
             Pulsar(*v, "cmdReducir");
             return DialogoDe([&] { Pulsar(*v, "cmdGuardarASCII"); });
         }},
        {QStringLiteral("frmTsiM: cmdGuardarASCII"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             auto v = Mostrar<frmTsiM>(*e, p.Idioma());
             // Marks the first nine numbers, with cycles off as in the previous case.
             for (std::size_t i = 0; i < 9; ++i) Pulsar(v->lblNumero[i]);
             v->chkActivarCiclos->setChecked(false);
             Pulsar(v->cmdReducir);
             return DialogoDe([&] { Pulsar(v->cmdGuardarASCII); });
         }},
        {QStringLiteral("frmCoeficienteRentabilidad: cmdGuardarApuestasCR"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             auto v = Mostrar<frmCoeficienteRentabilidad>(*e, p.Idioma());
             CargarApuestas(Control(*v, "cmdDesdeFichero"));
             Pulsar(*v, "cmdCalcular");
             // Selects the first row only when the calculation produced any, so an empty list
             // leaves nothing selected.
             if (auto* lista = Control<QListWidget>(*v, "lstCR"); lista != nullptr && lista->count() > 0)
                 lista->item(0)->setSelected(true);
             return DialogoDe([&] { Pulsar(*v, "cmdGuardarApuestasCR"); });
         }},
        {QStringLiteral("frmGeneradorApuestasNumeros: cmdGenerar"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             // A generator for 6 numbers out of 49, with the first six numbers marked.
             auto v = Mostrar<frmGeneradorApuestasNumeros>(6, 49, p.Idioma());
             for (std::size_t i = 0; i < 6; ++i) Pulsar(v->lblNumero[i]);
             return DialogoDe([&] { Pulsar(*v, "cmdGenerar"); });
         }},
        {QStringLiteral("frmSistemasPropios: cmdGuardar"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             auto v = Propios(*e, p);
             CargarApuestas(v->cmdDesdeFichero);
             // Marks the final numbers 11..18, which are the 0-based indices 10..17.
             for (int x : {11, 12, 13, 14, 15, 16, 17, 18}) Pulsar(v->lblNumeroFINAL[static_cast<std::size_t>(x - 1)]);
             v->chkGuardarREINTEGROS->setChecked(false);
             return DialogoDe([&] { Pulsar(v->cmdGuardar); });
         }},
        {QStringLiteral("frmAlgebra: cmdGuardar"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado();
             auto v = Algebra(*e, p);
             // The first file holds the three bets of APUESTAS and the second holds two bets, one
             // of them the 1..6 row they share.
             CargarApuestas(v->cmdDesdeFichero[0], "uno.txt");
             CargarApuestas(v->cmdDesdeFichero[1], "dos.txt", "01 02 03 04 05 06\r\n40 41 42 43 44 45\r\n");
             // Picks the third type option before calculating.
             Pulsar(v->optTipo[2]);
             Pulsar(v->cmdCalcular);
             v->chkGuardarREINTEGROS->setChecked(false);
             return DialogoDe([&] { Pulsar(v->cmdGuardar); });
         }},
    };
}

std::vector<CasoSalida> DialogosFiltros()
{
    using Grupos = frmFiltroGRUPOSApuestas;
    using Valoraciones = frmFiltroVALORACIONES;
    // Builds the same "ventana: boton" name that AlPulsar builds.
    const auto caso = [](const char* ventana, const char* boton, std::function<QStringList(frmPrincipal&)> correr) {
        return CasoSalida{QString::fromLatin1(ventana) + QStringLiteral(": ") + QString::fromLatin1(boton),
                          TextosFijos::Ninguno, std::move(correr)};
    };
    return {
        caso("frmFiltroGRUPOSApuestas", "cmdCargarColumnas",
             [](frmPrincipal& p) { return DesdeLista<Grupos>(p, "cmdCargarColumnas"); }),
        caso("frmFiltroGRUPOSApuestas", "cmdAbrirColumnasXML",
             [](frmPrincipal& p) { return DesdeLista<Grupos>(p, "cmdAbrirColumnasXML"); }),
        caso("frmFiltroGRUPOSApuestas", "cmdGuardarColumnasXML",
             [](frmPrincipal& p) {
                 // Columns are loaded first, so there is something to save.
                 return DesdeLista<Grupos>(p, "cmdGuardarColumnasXML",
                                           [](Grupos& v) { CargarApuestas(Control(v, "cmdCargarColumnas")); });
             }),
        caso("frmFiltroVALORACIONES", "cmdAbrirPorcentajes",
             [](frmPrincipal& p) { return DesdeLista<Valoraciones>(p, "cmdAbrirPorcentajes"); }),
        caso("frmFiltroVALORACIONES", "cmdGuardarPorcentajes",
             [](frmPrincipal& p) { return DesdeLista<Valoraciones>(p, "cmdGuardarPorcentajes"); }),
    };
}

// ---------------------------------------------------------------- messages

// The text of the last message box that `accion` shows.
QStringList MensajeDe(const std::function<void()>& accion)
{
    // Cleared so that only boxes shown by this action count.
    ServicioMensajes::Limpiar();
    accion();
    if (ServicioMensajes::Mensajes().isEmpty()) return {};
    // Only the last box's text is returned; any earlier box from the same action is ignored.
    return {ServicioMensajes::UltimoTexto()};
}

std::vector<CasoSalida> Mensajes()
{
    return {
        {QStringLiteral("frmPrincipal: imgCalcular over more bets than a count holds"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             OtraPrincipal o(p);
             // A free game of 10 out of 70 with every number selected asks for C(70,10) =
             // 396,704,524,216 bets.
             o.ventana->SeleccionarEntrada(o.ventana->cboTipoJuego, TIPO_JUEGO_LIBRE);
             o.ventana->SeleccionarEntradaTexto(o.ventana->cboV, QStringLiteral("70"));
             o.ventana->SeleccionarEntradaTexto(o.ventana->cboK, QStringLiteral("10"));
             o.ventana->SeleccionarTodos();
             return MensajeDe([&] { Pulsar(o.ventana->imgCalcular); });
         }},
        {QStringLiteral("frmPrincipal: imgCalcular generating to disk"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             OtraPrincipal o(p);
             for (int x : {3, 7, 11, 15, 20, 22, 31, 40}) Pulsar(o.ventana->lblNumero[static_cast<std::size_t>(x - 1)]);
             o.ventana->chkGenerarADISCO->setChecked(true);
             // An empty file is queued as the disk target for the generated bets.
             ServicioDialogos::FijarSiguienteFichero(Fichero("disco.txt", {}));
             return MensajeDe([&] { Pulsar(o.ventana->imgCalcular); });
         }},
        {QStringLiteral("frmPrincipal: cmdDesdeFichero on an empty file"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             OtraPrincipal o(p);
             o.ventana->optBase[1]->click();
             // Queues a file with no content to load from.
             ServicioDialogos::FijarSiguienteFichero(Fichero("vacio.txt", {}));
             return MensajeDe([&] { Pulsar(o.ventana->cmdDesdeFichero); });
         }},
        {QStringLiteral("frmImprimirInformePDF: cmdImprimir of a page past the report's end"), TextosFijos::Ninguno,
         [](frmPrincipal& p) {
             auto e = Estado(200); // 25 tickets: two pages
             auto v = Mostrar<frmImprimirInformePDF>(*e, p.Idioma(), [] { return false; }, 0, 200);
             if (auto* paginas = Control<QComboBox>(*v, "cboNumeroPaginas")) paginas->setCurrentIndex(1); // one page
             if (auto* pagina = Control<QLineEdit>(*v, "txtNPaginaINI")) {
                 pagina->clear();
                 // The page number is typed with key events rather than set directly, after
                 // clearing the field.
                 QTest::keyClicks(pagina, QStringLiteral("5"));
             }
             return MensajeDe([&] { Pulsar(*v, "cmdImprimir"); });
         }},
    };
}

// The box the printing panel ends with after printing the three bets of
// the sample state on paper `papel` to the PDF file `nombre` in the
// program's folder.
QStringList ImprimirEnPDF(frmPrincipal& p, int papel, const char* nombre)
{
    auto e = Estado();
    // Also sets the unused entry 0; all bets share the extra 4.
    e->Reintegros.assign(4, 4); // one extra for every bet: no split by extras
    EntregaImpresion entrega;
    entrega.publicApuestasImprimir = 3;
    entrega.reintegrosGuardados = true;
    auto v = Mostrar<frmImprimir>(*e, entrega, &p);
    if (auto* lista = Control<QComboBox>(*v, "cboTipoPapel")) lista->setCurrentIndex(papel);
    const QString pdf = QDir(CarpetaPrograma()).filePath(QString::fromLatin1(nombre));
    return MensajeDe([&] {
        // The answers are queued in the order the panel asks for them: the first question, then
        // the file, then the create question.
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes); // every ticket
        ServicioDialogos::FijarSiguienteFichero(pdf);
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes); // create the file
        Pulsar(*v, "cmdImprimir");
    });
}

// What makes a file command of a window kept in Spanish fail, so that its
// box quotes what the system or a shared reader said.
enum class Fallo {
    DiscoLleno, // the disk fills as the file written settles
    NoEsta,     // the file chosen to read is not there
    NoSeLee,    // the file chosen opens, then the system refuses to read it
    NoEsXML,    // the file chosen ends before its elements close
};

// Each failure as a case names it, and the reason its box quotes, in Spanish
// whatever the language chosen.
struct TextosFallo {
    // How the case name describes the failure.
    const char* como;
    // The text the box must contain; CorrerOrdenQueFalla looks for it in the first line of the
    // box.
    const char* razon;
};
// Indexed by static_cast<int>(Fallo), so the rows must stay in the enum's order.
constexpr TextosFallo TEXTOS_FALLO[] = {
    {"to a full disk", "No queda espacio en el dispositivo"},
    {"of a file that is not there", "No existe el fichero o el directorio"},
    {"of a file the system cannot read", "Error de entrada/salida"},
    {"of a file cut short", "El fichero se acaba antes de cerrar todos sus elementos"},
};

// A command of a window kept in Spanish that fails as `fallo` says.
struct OrdenQueFalla {
    const char* ventana; // opened as the program opens it, unless `abrir` is given
    const char* boton;
    Fallo fallo;
    // The answer to its file dialog, in the program's folder (an absolute
    // path as it stands); none: it opens no dialog.
    const char* fichero = nullptr;
    // Run after the window is shown and before the file is prepared.
    std::function<void(QWidget&)> preparar = {};
    std::vector<QMessageBox::StandardButton> preguntas = {}; // answered before its dialog
    // When given, it opens the window instead of the lookup by class name.
    std::function<pruebas::Abierta(frmPrincipal&)> abrir = {};
};

QStringList CorrerOrdenQueFalla(frmPrincipal& p, const OrdenQueFalla& o)
{
    // The state lives through the whole case. a is declared after it, so the window is destroyed
    // first.
    const auto estado = Estado();
    pruebas::Abierta a;
    if (o.abrir) {
        a = o.abrir(p);
    } else {
        // Scans the Spanish openers for the class name; if several match, the last one wins.
        for (const auto& [clase, abrir] : pruebas::AbridoresEnEspanol())
            if (clase == QLatin1String(o.ventana)) a = abrir(p, *estado);
    }
    if (a.ventana == nullptr) {
        ADD_FAILURE() << "no opener of " << o.ventana;
        return {};
    }
    a.ventana->show();
    if (o.preparar) o.preparar(*a.ventana);
    // A null name gives an empty path, an absolute name is kept as it stands, and any other name
    // is placed in the program's folder: "pena.xml" becomes that folder's pena.xml, while
    // "/proc/self/mem" stays as it is.
    const QString ruta = o.fichero == nullptr || QDir::isAbsolutePath(QString::fromLatin1(o.fichero))
                             ? QString::fromLatin1(o.fichero)
                             : QDir(CarpetaPrograma()).filePath(QString::fromLatin1(o.fichero));
    // Writes XML that stops before its elements close, under the relative name in the program's
    // folder.
    if (o.fallo == Fallo::NoEsXML) Fichero(o.fichero, "<XML><BASE><PENIA>");
    else if (o.fallo != Fallo::NoSeLee && !ruta.isEmpty()) QFile::remove(ruta);
    if (o.fallo == Fallo::DiscoLleno)
        FijarEsperaDiscoPrueba([](EsperaDisco espera) { return espera == EsperaDisco::Asentar ? ENOSPC : 0; });
    QStringList texto = MensajeDe([&] {
        for (QMessageBox::StandardButton b : o.preguntas) ServicioMensajes::FijarSiguienteRespuesta(b);
        // Disk-full saves go through GuardarComo; every other case with a path queues it for the
        // file dialog. An empty path queues nothing.
        if (o.fallo == Fallo::DiscoLleno && !ruta.isEmpty()) pruebas::GuardarComo(ruta);
        else if (!ruta.isEmpty()) ServicioDialogos::FijarSiguienteFichero(ruta);
        Pulsar(*a.ventana, o.boton);
    });
    // The hook is reset after the action so that later cases write normally.
    FijarEsperaDiscoPrueba({});
    const QString razon = QString::fromUtf8(TEXTOS_FALLO[static_cast<int>(o.fallo)].razon);
    // The reason must appear in the first line of the box, whatever language the case runs in.
    EXPECT_TRUE(texto.value(0).contains(razon)) << o.ventana << ": " << o.boton << " in " << p.Idioma().toStdString()
                                                << " does not say \"" << razon.toStdString() << "\": "
                                                << texto.value(0).toStdString();
    return texto;
}

// A multiple-bet file of two bets, loaded through the window's open dialog.
void CargarMultiples(QWidget& v)
{
    // Each line holds seven comma-separated numbers, and the two bets differ only in the last one.
    ServicioDialogos::FijarSiguienteFichero(Fichero("multiples.txt", "01,02,03,04,05,06,07\r\n01,02,03,04,05,06,08\r\n"));
    Pulsar(v, "cmdAbrirASCII");
}

// The file commands of the windows kept in Spanish: each box quotes the
// reason of a system or of a reader shared with the translated windows.
std::vector<CasoSalida> OrdenesQueFallan()
{
    // Fills the draw fields that are present; a missing field is skipped.
    const auto sorteo = [](QWidget& v) {
        for (const auto& [caja, texto] : {std::pair{"txtDia", "7"}, {"txtMes", "3"}, {"txtAnio", "2020"},
                                          {"txtRecaudacion", "3456789"},
                                          {"txtCombinacionGanadora", "01 - 02 - 03 - 04 - 05 - 06 C(07) R(8)"}})
            if (auto* c = Control<QLineEdit>(v, caja)) c->setText(QString::fromUtf8(texto));
    };
    // Three bets with three extras, split into one bet file per extra.
    const auto imprimir = [](frmPrincipal& p) {
        auto e = Estado();
        EntregaImpresion entrega;
        entrega.publicApuestasImprimir = 3;
        entrega.reintegrosGuardados = true;
        auto* v = new frmImprimir(*e, entrega, &p);
        // Abierta takes ownership of the state and the window, and also keeps the frmImprimir
        // pointer.
        return pruebas::Abierta(std::move(e), std::unique_ptr<QWidget>(v), v);
    };
    const std::vector<OrdenQueFalla> ordenes = {
        {"frmImprimir", "cmdImprimir", Fallo::DiscoLleno, "piezas.txt", {}, {QMessageBox::Yes, QMessageBox::No}, imprimir},
        {"frmImprimirMultiple", "cmdAbrirASCII", Fallo::NoEsta, "no_esta.txt"},
        // The process's own memory: it opens, and its first bytes, never
        // mapped, refuse every read.
        {"frmImprimirMultiple", "cmdAbrirASCII", Fallo::NoSeLee, "/proc/self/mem"},
        {"frmImprimirMultiple", "cmdGuardarASCII", Fallo::DiscoLleno, "multiples_copia.txt", CargarMultiples},
        {"frmImprimirMultiple", "cmdVerBlocDeNotas", Fallo::DiscoLleno, nullptr, CargarMultiples},
        {"frmPenas", "cmdGuardarXML", Fallo::DiscoLleno, "pena.xml"},
        {"frmPenas", "cmdCargarXML", Fallo::NoEsXML, "pena_cortada.xml"},
        {"frmParticipacion", "cmdGuardarImagen", Fallo::DiscoLleno, "tarjeta.bmp"},
        {"frmEstadisticas", "cmdDesdeFichero", Fallo::NoEsta, "no_esta.txt"},
        {"frmEstadisticas", "cmdVerInformeTabulado", Fallo::DiscoLleno},
        {"frmCalculadoraPremios", "cmdGuardarPremiosXML", Fallo::DiscoLleno, "premios.xml", sorteo},
        {"frmCalculadoraPremios", "cmdCargarPremiosXML", Fallo::NoEsta, "no_esta.xml"},
        {"frmCalculadoraPremios", "cmdVerInformePremios", Fallo::DiscoLleno},
    };
    std::vector<CasoSalida> casos;
    for (const OrdenQueFalla& o : ordenes)
        casos.push_back({QString::fromLatin1(o.ventana) + QStringLiteral(": ") + QString::fromLatin1(o.boton) + u' '
                             + QString::fromLatin1(TEXTOS_FALLO[static_cast<int>(o.fallo)].como),
                         TextosFijos::Todos, [o](frmPrincipal& p) { return CorrerOrdenQueFalla(p, o); }});
    return casos;
}

std::vector<CasoSalida> MensajesFijos()
{
    std::vector<CasoSalida> casos = {
        // A QR-picture service that answers 404 to the first code: no page
        // is whole, so no file is written, and the box says so.
        {QStringLiteral("frmImprimir: cmdImprimir of QR codes the service does not give"), TextosFijos::Todos,
         [](frmPrincipal& p) {
             // The server lives only while this case runs.
             pruebas::ServidorPrueba servicio;
             servicio.FallarDesde(1, 404);
             // Points the QR service at the test server. The file is removed afterwards so that
             // later cases do not use it.
             Fichero("servicios_qr.ini", (QStringLiteral("[QR]\r\nRapido=") + servicio.Direccion() + QStringLiteral("\r\n")).toUtf8());
             QStringList texto = ImprimirEnPDF(p, 1, "qr.pdf"); // QR codes of the Primitiva
             QFile::remove(QDir(CarpetaPrograma()).filePath(QStringLiteral("servicios_qr.ini")));
             return texto;
         }},
        // A disk that fills as the tickets' PDF settles: the box quotes the
        // system's reason, in the panel's Spanish too.
        {QStringLiteral("frmImprimir: cmdImprimir to a full disk"), TextosFijos::Todos,
         [](frmPrincipal& p) {
             // Installed before printing and reset afterwards, so only this case sees a full disk.
             FijarEsperaDiscoPrueba([](EsperaDisco espera) { return espera == EsperaDisco::Asentar ? ENOSPC : 0; });
             QStringList texto = ImprimirEnPDF(p, 0, "lleno.pdf");
             FijarEsperaDiscoPrueba({});
             return texto;
         }},
    };
    // The failing file commands are appended after the two printing cases.
    for (CasoSalida& c : OrdenesQueFallan()) casos.push_back(std::move(c));
    return casos;
}

} // namespace

void Pulsar(QWidget* w)
{
    // A missing control records a failure instead of clicking, so the case goes on and its result
    // shows the gap.
    if (w == nullptr) {
        ADD_FAILURE() << "no such control";
        return;
    }
    QTest::mouseClick(w, Qt::LeftButton);
}

std::function<void()>& AntesDelDialogo()
{
    // One function-local static is shared by every caller and lasts across cases until someone
    // reassigns it.
    static std::function<void()> antes;
    return antes;
}

const std::vector<CasoSalida>& CasosMensajes()
{
    // Built on the first call only; the cases' functions run later, each time a test calls them.
    static const std::vector<CasoSalida> casos = Mensajes();
    return casos;
}

const std::vector<CasoSalida>& CasosMensajesFijos()
{
    static const std::vector<CasoSalida> casos = MensajesFijos();
    return casos;
}

const std::vector<CasoSalida>& CasosInformes()
{
    static const std::vector<CasoSalida> casos = Informes();
    return casos;
}

const std::vector<CasoSalida>& CasosDialogos()
{
    static const std::vector<CasoSalida> casos = [] {
        std::vector<CasoSalida> todos;
        // Groups are joined in a fixed order: main window, direct dialogs, results, then filters.
        // Each group is copied into the loop variable.
        for (auto grupo : {DialogosPrincipal(), DialogosDirectos(), DialogosDeResultados(), DialogosFiltros()})
            todos.insert(todos.end(), grupo.begin(), grupo.end());
        return todos;
    }();
    return casos;
}
