// Every window that reads a box of digits, at each of its ways out: text that
// is no number (put in past the key filter, as X11's middle click did with the
// primary selection) is refused with the message that says so, the window
// stays, and nothing of it is read into the settings.
#include "evaluation/ResultadoGarantias.h"
#include "evaluation/frmOpcionesGuardarGarantias.h"
#include "filters/frmFiltroDISTANCIAS.h"
#include "filters/frmFiltroSUMAS.h"
#include "filters/frmFiltros.h"
#include "filters/groups/frmFiltroGRUPOSApuestas.h"
#include "filters/groups/frmFiltroVALORACIONES.h"
#include "reduction/frmReduccion.h"
#include "reduction/frmReductorIndependiente.h"
#include "reduction/frmReductorTsiM.h"
#include "tools/frmEstadisticas.h"
#include "tools/frmFraccionador.h"
#include "tools/frmGeneradorApuestasNumeros.h"

#include "../reduction/PruebaVentanaReductor.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace zephalin;

namespace {

const QString ESPANOL = QStringLiteral("Spanish");

// State each case builds its window from, alive from `abrir` through `comprobar`: `garantias` is
// the parent widget of `tabla`, and `fichero` lets a case write a file through the fixture.
struct Contexto {
    EstadoTrabajo estado;
    std::unique_ptr<frmFiltros> lista;
    QWidget garantias;
    std::unique_ptr<ResultadoGarantias> tabla;
    std::function<QString(const char*, const QByteArray&)> fichero;

    // Each call sets TipoK to 6 and builds a new frmFiltros over `estado`, replacing any earlier
    // one; the reference it returns stays good for as long as this Contexto holds it.
    frmFiltros& Lista()
    {
        estado.TipoK = 6;
        lista = std::make_unique<frmFiltros>(estado, ESPANOL);
        return *lista;
    }
};

// Looks a child up by object name; a missing one is recorded as a failure naming it and comes back
// null, so callers must check before using it.
template <class W>
W* Control(QWidget& v, const char* nombre)
{
    auto* w = v.findChild<W*>(QString::fromLatin1(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
}

// A missing button has already been reported by Control, so nothing is clicked and the case goes
// on to its checks.
void Pulsar(QWidget& v, const char* boton)
{
    if (auto* b = Control<QAbstractButton>(v, boton)) QTest::mouseClick(b, Qt::LeftButton);
}

// `ventana` labels the trace, `caja` is the object name of the line edit given the non-numeric
// text, and `abrir` builds and prepares the window.
struct Caso {
    const char* ventana;
    const char* caja;
    std::function<std::unique_ptr<QWidget>(Contexto&)> abrir;
    // The way out or the command that reads the box.
    std::function<void(QWidget&)> salir;
    // What must still hold: nothing was read from the box.
    std::function<void(Contexto&, QWidget&)> comprobar;
};

// A bet group as a base file leaves it, with its bets loaded: 3 bets, MIN 1, MAX 2.
void GrupoConApuestas(Contexto& c)
{
    // Group 1 set up as loaded from its file, so the checks can tell if the box's text reached MIN
    // or MAX.
    auto& aj = c.estado.Filtros;
    aj.FicheroGrupoApuestas[1] = "grupo.txt";
    aj.NumApuestasGrupo[1] = 3;
    aj.AciertosMinimoGrupo[1] = 1;
    aj.AciertosMaximoGrupo[1] = 2;
}

// The current group must still be 1: with `cmdMASBloque`, moving to another page would change it.
void GrupoIntacto(Contexto& c, QWidget&)
{
    EXPECT_EQ(c.estado.Filtros.GrupoActualApuestas, 1);
    EXPECT_EQ(c.estado.Filtros.AciertosMinimoGrupo[1], 1);
    EXPECT_EQ(c.estado.Filtros.AciertosMaximoGrupo[1], 2);
}

std::unique_ptr<QWidget> GruposApuestas(Contexto& c)
{
    GrupoConApuestas(c);
    return std::make_unique<frmFiltroGRUPOSApuestas>(c.estado, ESPANOL);
}

// Used for its `Fichero`, which the estadísticas case uses to write its history file.
class CajasNoNumericas : public PruebaVentanaReductor {};

} // namespace

TEST_F(CajasNoNumericas, CadaSalidaLasRechazaYNoLeeNada)
{
    const Caso casos[] = {
        {"grupos de apuestas, Volver", "txtAciertosMINIMO", GruposApuestas, [](QWidget& v) { Pulsar(v, "cmdVolver"); },
         GrupoIntacto},
        {"grupos de apuestas, cambio de página", "txtAciertosMAXIMO", GruposApuestas,
         [](QWidget& v) { Pulsar(v, "cmdMASBloque"); }, GrupoIntacto},
        {"grupos de apuestas, guardar en XML", "txtAciertosMAXIMO", GruposApuestas,
         [](QWidget& v) { Pulsar(v, "cmdGuardarColumnasXML"); },
         [](Contexto& c, QWidget& v) {
             // Saving to XML must stop at the bad box, before any file dialog is shown.
             GrupoIntacto(c, v);
             EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 0);
         }},
        {"sumas, Volver", "txtSumaMinima0",
         [](Contexto& c) -> std::unique_ptr<QWidget> {
             // Values other than the window's defaults, so a read of the box would show as a
             // change.
             c.estado.Filtros.SumaMinima[1] = 30;
             c.estado.Filtros.SumaMaxima[1] = 100;
             return std::make_unique<frmFiltroSUMAS>(c.Lista());
         },
         [](QWidget& v) { Pulsar(v, "cmdVolver"); },
         [](Contexto& c, QWidget&) {
             EXPECT_EQ(c.estado.Filtros.SumaMinima[1], 30);
             EXPECT_EQ(c.estado.Filtros.SumaMaxima[1], 100);
         }},
        {"distancias, cierre de la barra de título", "txtDistancia12Max",
         [](Contexto& c) -> std::unique_ptr<QWidget> {
             c.estado.Filtros.Distancia12Maxima = 20;
             return std::make_unique<frmFiltroDISTANCIAS>(c.Lista());
         },
         [](QWidget& v) { v.close(); },
         [](Contexto& c, QWidget&) { EXPECT_EQ(c.estado.Filtros.Distancia12Maxima, 20); }},
        {"valoraciones, Volver", "txtValoracionMinima0",
         [](Contexto& c) -> std::unique_ptr<QWidget> { return std::make_unique<frmFiltroVALORACIONES>(c.Lista()); },
         [](QWidget& v) { Pulsar(v, "cmdVolver"); },
         [](Contexto& c, QWidget&) { EXPECT_EQ(c.estado.Filtros.ValoracionMinima[1][1], 0); }},
        {"opciones de reducción, Volver", "txtNColumnas",
         [](Contexto& c) -> std::unique_ptr<QWidget> {
             // With the count of bets switched on, NuApuestas is a value the window would read
             // back; 250 must stay.
             c.estado.Reduccion.ActivarNumeroApuestas = 1;
             c.estado.Reduccion.NuApuestas = 250;
             return std::make_unique<frmReduccion>(c.estado, ESPANOL);
         },
         [](QWidget& v) { Pulsar(v, "cmdVolver"); },
         [](Contexto& c, QWidget&) { EXPECT_EQ(c.estado.Reduccion.NuApuestas, 250); }},
        {"opciones de garantías, Continuar", "txtNumeroApuestas",
         [](Contexto& c) -> std::unique_ptr<QWidget> {
             c.estado.NumeroApuestasAumentar = 7;
             // The table lives in the Contexto because the window is handed it by reference and
             // must not outlive it.
             c.tabla = std::make_unique<ResultadoGarantias>(&c.garantias, ResultadoGarantias::Ventana::Total, 6, nullptr);
             return std::make_unique<frmOpcionesGuardarGarantias>(c.estado, ESPANOL, *c.tabla,
                                                                  QStringLiteral("frmGarantiasTOTAL"), true);
         },
         [](QWidget& v) { Pulsar(v, "cmdContinuar"); },
         [](Contexto& c, QWidget& v) {
             // The window must not count as accepted when Continuar met the bad box.
             EXPECT_EQ(c.estado.NumeroApuestasAumentar, 7.0);
             EXPECT_FALSE(static_cast<frmOpcionesGuardarGarantias&>(v).Aceptada());
         }},
        {"reductor independiente, Reducir", "txtPasadas",
         [](Contexto& c) -> std::unique_ptr<QWidget> { return std::make_unique<frmReductorIndependiente>(c.estado, ESPANOL); },
         [](QWidget& v) { Pulsar(v, "cmdReducir"); }, [](Contexto&, QWidget&) {}},
        {"reductor T si M, Reducir", "txtSemilla",
         [](Contexto& c) -> std::unique_ptr<QWidget> { return std::make_unique<frmTsiM>(c.estado, ESPANOL); },
         [](QWidget& v) { Pulsar(v, "cmdReducir"); },
         [](Contexto&, QWidget& v) { EXPECT_EQ(Control<QLineEdit>(v, "txtMejorReduccion")->text(), QStringLiteral("0")); }},
        {"estadísticas, Consultar", "txtSorteoDESDE",
         [](Contexto& c) -> std::unique_ptr<QWidget> {
             // Loads a two-draw history through the next file dialog, then consults from draw 2,
             // leaving 1 draw consulted; the bad second Consultar must leave that 1.
             auto v = std::make_unique<frmEstadisticas>();
             v->show();
             ServicioDialogos::FijarSiguienteFichero(c.fichero("historico.txt", "01,02,03,04,05,06 2007 1 J\r\n"
                                                                                "07,13,22,31,40,49 2008 3 j\r\n"));
             Pulsar(*v, "cmdDesdeFichero");
             Control<QLineEdit>(*v, "txtSorteoDESDE")->setText(QStringLiteral("2"));
             Pulsar(*v, "cmdConsultar");
             return v;
         },
         [](QWidget& v) { Pulsar(v, "cmdConsultar"); },
         [](Contexto&, QWidget& v) { EXPECT_EQ(Control<QLabel>(v, "lblSorteosConsultados")->text(), QStringLiteral("1")); }},
        {"fraccionador, añadir a la lista", "txtADD",
         [](Contexto&) -> std::unique_ptr<QWidget> {
             // The first way of splitting is chosen before the box is filled.
             auto v = std::make_unique<frmFraccionador>(6, ESPANOL);
             v->show();
             Pulsar(*v, "optTipoFraccionado1");
             return v;
         },
         [](QWidget& v) { Pulsar(v, "cmdADD"); },
         [](Contexto&, QWidget& v) { EXPECT_EQ(Control<QListWidget>(v, "lstNumeroApuestas")->count(), 0); }},
        {"generador por números, Generar", "txtApuestas",
         [](Contexto&) -> std::unique_ptr<QWidget> { return std::make_unique<frmGeneradorApuestasNumeros>(6, 49, ESPANOL); },
         [](QWidget& v) { Pulsar(v, "cmdGenerar"); },
         [](Contexto&, QWidget&) { EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 0); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ventana);
        // Messages and dialog counts are cleared for each case, so the counts checked below belong
        // to that case alone.
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
        Contexto c;
        // Captures the fixture, so the file is made where the fixture keeps its files.
        c.fichero = [this](const char* nombre, const QByteArray& bytes) { return Fichero(nombre, bytes); };
        std::unique_ptr<QWidget> v = caso.abrir(c);
        v->show();
        QLineEdit* caja = Control<QLineEdit>(*v, caso.caja);
        ASSERT_NE(caja, nullptr);
        // Cleared again: building a window (loading the history, for one) may itself have said
        // something.
        ServicioMensajes::Limpiar();
        // The whole text is replaced at once, not typed key by key, as the middle click put it in;
        // a filter or length limit may keep less than "1x5", so only the "1x" start is required
        // and the rest of the test compares against what was kept.
        caja->selectAll();
        caja->insert(QStringLiteral("1x5"));
        const QString texto = caja->text();
        ASSERT_TRUE(texto.startsWith(QStringLiteral("1x")));

        caso.salir(*v);
        const auto& mensajes = ServicioMensajes::Mensajes();
        // Exactly one message, whose text quotes the box's content in double quotes.
        EXPECT_EQ(mensajes.size(), 1);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(),
                  QStringLiteral("ERROR: LA CASILLA CONTIENE UN TEXTO QUE NO ES UN NUMERO: \"") + texto + QLatin1Char('"'));
        if (!mensajes.isEmpty()) {
            EXPECT_EQ(mensajes.front().icono, QMessageBox::Critical);
        }
        // Refusing means the window is still up, its box unchanged and selected whole so the
        // player sees what to correct.
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(caja->text(), texto);
        EXPECT_EQ(caja->selectedText(), texto); // shown to be corrected
        // Checked last, once the message and the box are known to be as expected.
        caso.comprobar(c, *v);
        v.reset();
    }
}
