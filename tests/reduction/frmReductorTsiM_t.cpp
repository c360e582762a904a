// The T-if-M reducer window through its real controls: opening state, the
// guarantee lists, the checks before a run, runs with cycles off and on,
// seeds, the bet-file source, saving and viewing.
#include "reduction/frmReductorTsiM.h"

#include "EsperaConTope.h"
#include "GuardarComo.h"
#include "PruebaVentanaReductor.h"

#include "core/AgruparDigitos.h"
#include "core/Combinatoria.h"
#include "core/Comprobador.h"
#include "io/LectorApuestas.h"
#include "io/CarpetaPrograma.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

using namespace zephalin;

namespace {

// Fixture for a 6-of-49 game. Each test builds its window after any changes it makes to `estado`,
// so a test can pick another K or another count of selectable numbers before opening.
class VentanaTsiM : public PruebaVentanaReductor {
protected:
    void SetUp() override
    {
        PruebaVentanaReductor::SetUp();
        // These values are set after the base SetUp, so they override whatever it leaves in
        // `estado`. Tests such as ListsFollowK change them again before calling Abrir, and the
        // window built afterwards follows the new values.
        estado.TipoK = 6;
        estado.NumerosSeleccionables = 49;
    }

    std::unique_ptr<frmTsiM> Abrir()
    {
        // The window is shown at once because QWidget::isVisible is false for any widget whose
        // window has never been shown, and many checks below test visibility.
        auto v = std::make_unique<frmTsiM>(estado, QStringLiteral("Spanish"));
        v->show();
        return v;
    }

    // QTest::mouseClick with no position clicks the centre of the widget. A number label toggles
    // on each click, so clicking one twice deselects it.
    static void Pulsar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // QComboBox::setCurrentIndex emits currentIndexChanged but never activated, which Qt only
    // emits on user interaction. The signal is emitted by hand so the window reacts as it would to
    // a player's choice.
    static void Elegir(QComboBox* c, int indice)
    {
        c->setCurrentIndex(indice);
        emit c->activated(indice);
    }
    // Clicks labels 0 to n-1, which are the numbers 1 to n. For example, n = 10 picks 1..10.
    static void SeleccionarPrimeros(frmTsiM& v, int n)
    {
        for (int i = 0; i < n; ++i) Pulsar(v.lblNumero[static_cast<std::size_t>(i)]);
    }
    // Returns the numbers of every selected label in grid order. Hidden labels are included, so
    // numbers above the game's range that come from a file are counted too.
    static std::vector<uint8_t> Seleccionados(const frmTsiM& v)
    {
        std::vector<uint8_t> r;
        for (const auto* c : v.lblNumero)
            if (c->Seleccionada()) r.push_back(static_cast<uint8_t>(c->Numero()));
        return r;
    }
    // The file button stays disabled until the "from file" option is chosen, so the option is
    // clicked first. The path is queued in the dialog service so that the next open-file dialog
    // returns it without showing anything.
    static void Importar(frmTsiM& v, const QString& ruta)
    {
        Pulsar(v.optTipo[1]);
        ServicioDialogos::FijarSiguienteFichero(ruta);
        Pulsar(v.cmdDesdeFichero);
    }
};

// Opening state for K = 6. The guarantee list and the M list each hold K entries, running from "6
// (n)" down to "1 (n-5)". The typology reads C(0,6,5,5): nothing picked, K = 6 and guarantees 5 si
// 5.
TEST_F(VentanaTsiM, OpensWithFiveIfFiveAndTheTypologyOfNoNumbers)
{
    auto v = Abrir();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("REDUCTOR T SI M"));
    EXPECT_EQ(v->lblK->text(), QStringLiteral("6"));
    EXPECT_EQ(v->cboTipoReduccion->count(), 6);
    EXPECT_EQ(v->cboTipoReduccion->itemText(0), QStringLiteral("6 (n)"));
    EXPECT_EQ(v->cboTipoReduccion->itemText(5), QStringLiteral("1 (n-5)"));
    EXPECT_EQ(v->cboM->count(), 6);
    EXPECT_EQ(v->lblTipoReduccion->text(), QStringLiteral("5 si 5"));
    EXPECT_EQ(v->txtTipologiaCombinacion->text(), QStringLiteral("C(0,6,5,5)"));
    EXPECT_EQ(v->txtMejorReduccion->text(), QStringLiteral("0"));
    EXPECT_TRUE(v->chkActivarCiclos->isChecked());
    EXPECT_FALSE(v->chkAleatorio->isChecked());
    EXPECT_FALSE(v->txtSemilla->isVisible());
    EXPECT_TRUE(v->optTipo[0]->isChecked());
    EXPECT_FALSE(v->cmdDesdeFichero->isEnabled());
    EXPECT_FALSE(v->picVentanaEspera->isVisible());
    // The grid holds more labels than the game uses. Index 48 is number 49 and stays visible,
    // while index 49 (number 50) is hidden for a 6/49 game.
    EXPECT_TRUE(v->lblNumero[48]->isVisible());
    EXPECT_FALSE(v->lblNumero[49]->isVisible());
    EXPECT_EQ(v->cboNumeros->count(), 49);
    EXPECT_EQ(v->cboNumeros->currentText(), QStringLiteral("6"));
    // Each name must find a child widget, because other tests and tools locate these controls by
    // their object names.
    for (const char* nombre : {"lblTitMejorReduccion", "lblTitTipoJuego", "picFondoProgressBar", "lblProgressBar",
                               "lblEtiquetaVerde", "lblCiclos", "lbltituloProgress", "cmdStop", "picOpciones",
                               "lblTitAldirecto", "lblTitDesdeFichero", "imgINICombinacion", "lblNumero89"})
        EXPECT_NE(v->findChild<QWidget*>(QString::fromLatin1(nombre)), nullptr) << nombre;
}

TEST_F(VentanaTsiM, ListsFollowK)
{
    struct Caso { int K; const char* etiqueta; int items; };
    // Worked cases: K = 2 gives 2 entries per list and a default of "1 si 1", and K = 12 gives 12
    // entries and "11 si 11". In each case the default guarantee is K-1 si K-1.
    for (const Caso& c : {Caso{2, "1 si 1", 2}, Caso{12, "11 si 11", 12}}) {
        estado.TipoK = static_cast<int16_t>(c.K);
        auto v = Abrir();
        EXPECT_EQ(v->lblTipoReduccion->text(), QString::fromLatin1(c.etiqueta));
        EXPECT_EQ(v->cboTipoReduccion->count(), c.items);
        EXPECT_EQ(v->cboM->count(), c.items);
    }
}

TEST_F(VentanaTsiM, SelectingNumbersUpdatesCountsAndTypology)
{
    auto v = Abrir();
    // Ten numbers give C(10,6) = 210 starting bets.
    SeleccionarPrimeros(*v, 10);
    EXPECT_EQ(v->lblTipoCombinacion->text(), QStringLiteral("10"));
    EXPECT_EQ(v->lblApuestasIniciales->text(), QStringLiteral("210"));
    EXPECT_EQ(v->txtTipologiaCombinacion->text(), QStringLiteral("C(10,6,5,5)"));
    Pulsar(v->lblNumero[0]); // toggles back
    EXPECT_EQ(v->lblTipoCombinacion->text(), QStringLiteral("9"));

    // A nonzero best figure is planted so the test can see that changing a guarantee resets it to
    // "0" while the picked count stays.
    v->txtMejorReduccion->setText(QStringLiteral("7"));
    // For K = 6, index i of either list means 6-i. Index 2 therefore gives 4, and the label reads
    // "4 si 4".
    Elegir(v->cboTipoReduccion, 2);
    Elegir(v->cboM, 2);
    EXPECT_EQ(v->lblTipoReduccion->text(), QStringLiteral("4 si 4"));
    EXPECT_EQ(v->txtTipologiaCombinacion->text(), QStringLiteral("C(9,6,4,4)"));
    EXPECT_EQ(v->txtMejorReduccion->text(), QStringLiteral("0"));
    EXPECT_EQ(v->lblTipoCombinacion->text(), QStringLiteral("9"));

    Pulsar(v->imgALLNumeros);
    // All 49 numbers give C(49,6) = 13,983,816 bets, shown with dots as thousands separators.
    EXPECT_EQ(v->lblApuestasIniciales->text(), QStringLiteral("13.983.816"));
    Pulsar(v->imgININumeros);
    EXPECT_EQ(v->lblTipoCombinacion->text(), QStringLiteral("0"));
}

TEST_F(VentanaTsiM, RefusesImpossibleGuaranteesAndTooFewNumbers)
{
    auto v = Abrir();
    SeleccionarPrimeros(*v, 8);
    // Checks are made in order. With 8 numbers, T = 6 above M = 4 is refused first. With M = 6 and
    // T = 6, every bet of the picked numbers must be kept, so there is nothing to reduce and no
    // system is made.
    Elegir(v->cboTipoReduccion, 0); // T = 6
    Elegir(v->cboM, 2);             // M = 4
    Pulsar(v->cmdReducir);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: IMPOSIBLE REDUCIR (T > M)"));
    Elegir(v->cboM, 0);
    Pulsar(v->cmdReducir);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: NO SE PUEDE REDUCIR CON LOS PARAMETROS SELECCIONADOS, LA COMBINACION ES AL DIRECTO"));
    EXPECT_TRUE(v->SistemaReducido.Vacia());

    Pulsar(v->imgININumeros);
    // Five numbers are fewer than K = 6. The run is refused with a warning icon, and Reducir stays
    // enabled for another try.
    SeleccionarPrimeros(*v, 5);
    Elegir(v->cboTipoReduccion, 1);
    Elegir(v->cboM, 1);
    Pulsar(v->cmdReducir);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("AVISO: DEBE SELECCIONAR MINIMO 6 NUMEROS"));
    EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Warning);
    EXPECT_TRUE(v->cmdReducir->isEnabled());
}

TEST_F(VentanaTsiM, CyclesOffEndAtTheFirstSystem)
{
    auto v = Abrir();
    SeleccionarPrimeros(*v, 10);
    // With cycles off the run ends after its first system, so the tooltip reports cycle 1.
    v->chkActivarCiclos->setChecked(false);
    Pulsar(v->cmdReducir);
    ASSERT_FALSE(v->SistemaReducido.Vacia());
    EXPECT_EQ(v->txtMejorReduccion->text(), QString::number(v->SistemaReducido.Filas()));
    EXPECT_EQ(v->txtMejorReduccion->toolTip(), QStringLiteral("Obtenida en el ciclo: 1"));
    EXPECT_TRUE(ComprobarTsiM(v->SistemaReducido, Seleccionados(*v), 5, 5));
    EXPECT_FALSE(v->picVentanaEspera->isVisible());
    EXPECT_TRUE(v->cmdReducir->isEnabled());
    EXPECT_TRUE(v->picNumeros->isEnabled());
}

// The window keeps its shape: the progress panel of a run leaves no gap once
// it is gone, and the player cannot stretch the window into empty space.
TEST_F(VentanaTsiM, KeepsItsSizeAfterARun)
{
    auto v = Abrir();
    SeleccionarPrimeros(*v, 10);
    v->chkActivarCiclos->setChecked(false);
    // Pending layout and show events are handled before measuring, so the size taken as the
    // reference is the settled one.
    QCoreApplication::processEvents();
    const QSize antes = v->size();
    // Equal minimum and maximum sizes mean the window has a fixed size that the player cannot
    // drag.
    EXPECT_EQ(v->minimumSize(), v->maximumSize());
    Pulsar(v->cmdReducir);
    ASSERT_FALSE(v->SistemaReducido.Vacia());
    QCoreApplication::processEvents();
    EXPECT_EQ(v->size(), antes);
    EXPECT_EQ(v->minimumSize(), v->maximumSize());
}

// The window keeps its size while it works: the first time the progress
// panel shows, while its figures grow and after it is gone, the window has
// the size it opened with and every control stays where it was.
TEST_F(VentanaTsiM, KeepsItsSizeAndItsControlsPlacesWhileItWorks)
{
    auto v = Abrir();
    // Sixteen numbers give C(16,6) = 8008 candidate bets. With T = 4 and M = 5 the run takes long
    // enough for the probe to sample several cycles.
    SeleccionarPrimeros(*v, 16);
    Elegir(v->cboTipoReduccion, 2); // T = 4
    Elegir(v->cboM, 1);             // M = 5
    QCoreApplication::processEvents();
    // Rectangles are taken in window coordinates, so a move of any parent widget shows up as a
    // move of its children.
    const auto lugar = [&v](const QWidget* w) { return QRect(w->mapTo(v.get(), QPoint(0, 0)), w->size()); };
    // Collects the visible, named widgets either inside the progress panel or outside it.
    // lblProgressBar is left out because its width changes by design as the run advances.
    const auto lugares = [&](bool delPanel) {
        std::map<QString, QRect> r;
        for (const QWidget* w : v->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && w->isVisible() && w != v->lblProgressBar &&
                delPanel == (w == v->picVentanaEspera || v->picVentanaEspera->isAncestorOf(w)))
                r[w->objectName()] = lugar(w);
        return r;
    };
    const QSize tamano = v->size();
    const std::map<QString, QRect> antes = lugares(false);
    ASSERT_GT(antes.size(), 20u);
    std::map<QString, QRect> panel;
    int muestras = 0;
    bool detenido = false;
    QTimer sonda;
    // A zero-interval timer fires each time the event loop is idle. Samples therefore arrive only
    // while the run hands control back to the loop, which the count of samples later requires.
    sonda.setInterval(0);
    QObject::connect(&sonda, &QTimer::timeout, v.get(), [&] {
        // Ticks before the panel appears, or after the stop, are ignored so only the working state
        // is measured.
        if (!v->picVentanaEspera->isVisible() || detenido) return;
        ++muestras;
        EXPECT_EQ(v->size(), tamano);
        for (const auto& [nombre, r] : lugares(false)) EXPECT_EQ(r, antes.at(nombre)) << nombre.toStdString();
        // The first layout of the panel seen on screen becomes the reference that later samples
        // must match.
        if (panel.empty()) panel = lugares(true);
        EXPECT_EQ(lugares(true), panel);
        // Stopped once the figures have grown through more than one cycle.
        if (muestras > 2 && v->Ciclos > 1) {
            detenido = true;
            Pulsar(v->cmdStop);
        }
    });
    sonda.start();
    // Reducir starts the run, and the probe sets `detenido` once it has pressed Stop. That flag is
    // the condition the helper waits for.
    pruebas::CorrerHastaVer("a second cycle, with the progress panel on screen", [&] { return detenido; },
                            [&] { Pulsar(v->cmdStop); }, [&] { Pulsar(v->cmdReducir); });
    sonda.stop();
    ASSERT_GT(muestras, 2);
    EXPECT_GT(v->Ciclos, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(v->size(), tamano);
    // After the run, every control outside the panel must be back exactly where it was before the
    // run.
    EXPECT_EQ(lugares(false), antes);
}

// The counts beside the grid grow as numbers are picked (all 49 of a 6/49
// game: 13.983.816 bets; all 90 with K = 12: 273.897.571.557.780) and a run
// shows its panel. In either language every number stays where it was when
// the window opened, so the numbers clicked one after another at their
// opening places are all picked, and no control moves, idle or working.
TEST_F(VentanaTsiM, EveryNumberStaysAtItsOpeningPlaceWhateverTheCountsRead)
{
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    struct Caso {
        int K, V;
        const char* apuestas;
    };
    for (const Caso& c : {Caso{6, 49, "13.983.816"}, Caso{12, 90, "273.897.571.557.780"}})
        for (const char* idioma : {"Spanish", "English"}) {
            SCOPED_TRACE(std::string(idioma) + " K=" + std::to_string(c.K));
            estado.TipoK = static_cast<int16_t>(c.K);
            estado.NumerosSeleccionables = static_cast<int16_t>(c.V);
            frmTsiM v(estado, QString::fromLatin1(idioma));
            v.show();
            QCoreApplication::processEvents();
            const QSize tamano = v.size();
            const std::map<QString, QRect> antes = Lugares(&v, v.picVentanaEspera, false);
            std::vector<QPoint> numeros;
            // Centres are recorded at opening and clicked later by position rather than by widget.
            // If a label had moved, the click would land on another number or on nothing, and the
            // count of selected numbers would be wrong.
            for (int i = 0; i < c.V; ++i) numeros.push_back(Centro(&v, v.lblNumero[static_cast<std::size_t>(i)]));
            const QPoint limpiar = Centro(&v, v.imgININumeros);

            for (const QPoint& p : numeros) PulsarEn(&v, p);
            EXPECT_EQ(Seleccionados(v).size(), static_cast<std::size_t>(c.V));
            EXPECT_EQ(v.lblTipoCombinacion->text().toStdString(), std::to_string(c.V));
            EXPECT_EQ(v.lblApuestasIniciales->text().toStdString(), c.apuestas);
            EXPECT_EQ(v.size(), tamano) << v.width() << "x" << v.height();
            EXPECT_EQ(Movidos(antes, Lugares(&v, v.picVentanaEspera, false)), "");

            // Working: sixteen numbers picked at their opening places, and a
            // run watched until its cycles go on, then stopped.
            PulsarEn(&v, limpiar);
            for (int i = 0; i < 16; ++i) PulsarEn(&v, numeros[static_cast<std::size_t>(i)]);
            ASSERT_EQ(v.lblTipoCombinacion->text(), QStringLiteral("16"));
            std::map<QString, QRect> panel;
            int muestras = 0;
            const auto visto = [&] { return (muestras >= 3 && v.Ciclos >= 2) || muestras >= 2000; };
            QTimer sonda;
            sonda.setInterval(0);
            QObject::connect(&sonda, &QTimer::timeout, &v, [&] {
                if (!v.picVentanaEspera->isVisible()) return;
                ++muestras;
                EXPECT_EQ(v.size(), tamano) << v.width() << "x" << v.height();
                EXPECT_EQ(Movidos(antes, Lugares(&v, v.picVentanaEspera, false)), "");
                if (panel.empty()) panel = Lugares(&v, v.picVentanaEspera, true);
                EXPECT_EQ(Movidos(panel, Lugares(&v, v.picVentanaEspera, true)), "");
                // Stop is pressed from inside the probe, while the panel is up, so the stop path
                // is also checked for moves.
                if (visto()) Pulsar(v.cmdStop);
            });
            sonda.start();
            pruebas::CorrerHastaVer("the progress panel on screen through two cycles", visto,
                                    [&] { Pulsar(v.cmdStop); }, [&] { Pulsar(v.cmdReducir); });
            sonda.stop();
            EXPECT_GE(muestras, 3);
            EXPECT_FALSE(v.SistemaReducido.Vacia());
            QCoreApplication::processEvents();
            EXPECT_EQ(v.size(), tamano) << v.width() << "x" << v.height();
            EXPECT_EQ(Movidos(antes, Lugares(&v, v.picVentanaEspera, false)), "");
        }
}

// Primitiva (6 of 49) with "Aleatorio" ticked: its seed box shows in room the
// window kept for it, so the numbers 1 to 30 clicked where they stood when
// the window opened are exactly the numbers picked, in either language.
TEST_F(VentanaTsiM, TickingAleatorioMovesNoNumberUnderThePointer)
{
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        frmTsiM v(estado, QString::fromLatin1(idioma));
        v.show();
        QCoreApplication::processEvents();
        const QSize tamano = v.size();
        std::vector<QPoint> numeros;
        // The first 30 label centres are recorded before Aleatorio is ticked. If the seed box
        // pushed the grid, these points would miss their numbers.
        for (int i = 0; i < 30; ++i) numeros.push_back(Centro(&v, v.lblNumero[static_cast<std::size_t>(i)]));

        PulsarEn(&v, Centro(&v, v.chkAleatorio));
        ASSERT_TRUE(v.chkAleatorio->isChecked());
        ASSERT_TRUE(v.txtSemilla->isVisible());
        for (const QPoint& p : numeros) PulsarEn(&v, p);
        std::vector<uint8_t> esperados(30);
        // The expected list is 1, 2, …, 30 in grid order.
        std::iota(esperados.begin(), esperados.end(), uint8_t{1});
        EXPECT_EQ(Seleccionados(v), esperados);
        EXPECT_EQ(v.size(), tamano) << v.width() << "x" << v.height();
    }
}

// Whatever the player ticks, chooses or types, with every count at the
// largest it can read and the progress panel shown with its longest
// figures, the window keeps its size, each control it shows stays where it
// was when the window opened (what "Desde Fichero" or a cleared "Aleatorio"
// hides keeps its room), and every text reads whole: in either language, for
// K 6 of 49 numbers and K 12 of 90.
TEST_F(VentanaTsiM, HoldsStillAndReadsWholeInEveryState)
{
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    for (const auto& [K, V] : {std::pair{6, 49}, std::pair{12, 90}})
        for (const char* idioma : {"Spanish", "English"}) {
            SCOPED_TRACE(std::string(idioma) + " K=" + std::to_string(K));
            estado.TipoK = static_cast<int16_t>(K);
            estado.NumerosSeleccionables = static_cast<int16_t>(V);
            frmTsiM v(estado, QString::fromLatin1(idioma));
            v.show();
            std::vector<EstadoVentana> estados = {
                {"Aleatorio ticked", [&] { Pulsar(v.chkAleatorio); }},
                {"the longest seed typed", [&] { TeclearLoMasAncho(v.txtSemilla); }},
                {"Ciclos unticked", [&] { Pulsar(v.chkActivarCiclos); }},
                {"Desde Fichero", [&] { Pulsar(v.optTipo[1]); }},
                {"Aleatorio unticked from a file", [&] { Pulsar(v.chkAleatorio); }},
                {"Al Directo", [&] { Pulsar(v.optTipo[0]); }},
                {"Ciclos ticked", [&] { Pulsar(v.chkActivarCiclos); }},
                {"Aleatorio ticked again", [&] { Pulsar(v.chkAleatorio); }},
            };
            // Adds one state for every entry of each of the three lists, named by the list and the
            // entry text, so every choice is checked.
            for (QComboBox* lista : {v.cboTipoReduccion, v.cboM, v.cboNumeros})
                for (int i = 0; i < lista->count(); ++i)
                    estados.push_back({lista->objectName().toStdString() + " " + lista->itemText(i).toStdString(),
                                       [lista, i] { ElegirEntrada(lista, i); }});
            // The widest figure the best-reduction box could have to show is the larger of C(V,K)
            // and the file line limit, grouped with separators. For 6/49 that is at least
            // "13.983.816".
            const QString mejor = AgruparDigitos(std::max(Combinaciones(V, K), MAX_LINEAS_FICHERO_APUESTAS));
            estados.insert(estados.end(), {
                {"every number, K si K", [&] {
                     Pulsar(v.imgALLNumeros);
                     ElegirEntrada(v.cboTipoReduccion, 0);
                     ElegirEntrada(v.cboM, 0);
                 }},
                {"the largest best reduction", [&] { v.txtMejorReduccion->setText(mejor); }},
                {"the run panel with its longest figures", [&] {
                     // Ten digits and a full 100% are taken as the longest text the progress label
                     // can hold.
                     v.lblEtiquetaVerde->setText(QStringLiteral("9999999999 (100%)"));
                     // QString::section with 0..-2 keeps every space-separated word but the last,
                     // so only the trailing count is replaced by ten nines. For example, "a b 3"
                     // becomes "a b 9999999999".
                     v.lblCiclos->setText(v.lblCiclos->text().section(QLatin1Char(' '), 0, -2) +
                                          QStringLiteral(" 9999999999"));
                     v.picVentanaEspera->show();
                 }},
                {"the run panel gone", [&] { v.picVentanaEspera->hide(); }},
                {"Aleatorio unticked", [&] { Pulsar(v.chkAleatorio); }},
                {"Desde Fichero with no seed", [&] { Pulsar(v.optTipo[1]); }},
            });
            RecorrerEstados(&v, estados);
        }
}

// The progress panel's stop is the stop picture, with its tooltip in the
// window's language.
TEST_F(VentanaTsiM, StopIsAPictureWithItsTooltipInTheWindowsLanguage)
{
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    // The factory builds the window in whichever language the helper asks for, and the two strings
    // are the tooltip expected in each of the two languages.
    EsperarImagenDeStop([this](const QString& idioma) { return std::make_unique<frmTsiM>(estado, idioma); }, "Detener",
                        "Stop");
}

TEST_F(VentanaTsiM, StopKeepsTheBestSystemOfTheCycles)
{
    auto v = Abrir();
    SeleccionarPrimeros(*v, 12);
    // Twelve numbers give C(12,6) = 924 candidates, with T = 3 and M = 4.
    Elegir(v->cboTipoReduccion, 3); // T = 3
    Elegir(v->cboM, 2);             // M = 4
    bool panelVisto = false, detenido = false;
    // Stopped once a cycle has ended, as a player watching the counter would.
    QTimer sonda;
    sonda.setInterval(0);
    QObject::connect(&sonda, &QTimer::timeout, v.get(), [&] {
        // Ciclos above zero means at least one cycle has ended, so there is a best system to keep
        // when Stop is pressed.
        if (detenido || !v->picVentanaEspera->isVisible() || v->Ciclos == 0) return;
        detenido = true;
        // Records that, during the run, Reducir, Alazar and the number grid are disabled while
        // Stop alone is enabled.
        panelVisto = !v->cmdReducir->isEnabled() && !v->cmdAlazar->isEnabled() && !v->lblNumero[0]->isEnabled() &&
                     v->cmdStop->isEnabled();
        Pulsar(v->cmdStop);
    });
    sonda.start();
    pruebas::CorrerHastaVer("a cycle ended, with the progress panel on screen", [&] { return detenido; },
                            [&] { Pulsar(v->cmdStop); }, [&] { Pulsar(v->cmdReducir); });
    sonda.stop();
    ASSERT_TRUE(detenido);
    EXPECT_TRUE(panelVisto);
    ASSERT_FALSE(v->SistemaReducido.Vacia());
    EXPECT_GT(v->Ciclos, 0);
    EXPECT_EQ(v->txtMejorReduccion->text(), QString::number(v->SistemaReducido.Filas()));
    // The kept system must still give its guarantee: any 4 picked numbers drawn share at least 3
    // with some bet.
    EXPECT_TRUE(ComprobarTsiM(v->SistemaReducido, Seleccionados(*v), 4, 3));
    EXPECT_TRUE(v->cmdVolver->isEnabled());
}

// At every repaint of a run, once the first cycle has covered something, the
// bar and its label show a cycle's progress (not the "0 (0%)" of the moment
// after each shuffle), and the label's percentage matches the bar's width.
TEST_F(VentanaTsiM, ProgressBarAndLabelMoveDuringARun)
{
    auto v = Abrir();
    SeleccionarPrimeros(*v, 16);
    Elegir(v->cboTipoReduccion, 2); // T = 4
    Elegir(v->cboM, 1);             // M = 5
    int muestras = 0, enMovimiento = 0;
    bool detenido = false;
    std::set<QString> textos;
    QTimer sonda;
    sonda.setInterval(0);
    QObject::connect(&sonda, &QTimer::timeout, v.get(), [&] {
        if (detenido || !v->picVentanaEspera->isVisible() || v->Ciclos == 0) return;
        ++muestras;
        const QString texto = v->lblEtiquetaVerde->text();
        textos.insert(texto);
        const int ancho = v->lblProgressBar->width();
        const int total = v->picFondoProgressBar->width();
        // "0 (0%)" is the reset text shown after a shuffle. Once a cycle is under way, a sample
        // must never catch it.
        EXPECT_NE(texto, QStringLiteral("0 (0%)"));
        EXPECT_GT(ancho, 0);
        // Takes the percentage out of a label such as "120 (37%)". The part after '(' is "37%)",
        // and the part before '%' is "37".
        const int pct = texto.section(QLatin1Char('('), 1).section(QLatin1Char('%'), 0, 0).toInt();
        // The bar's share of its background, in percent, must agree with the label within 1.5
        // points to allow for rounding to whole pixels.
        EXPECT_NEAR(100.0 * ancho / total, pct, 1.5) << texto.toStdString();
        if (ancho > 0) ++enMovimiento;
        // Stopped once the label has read more than one figure.
        if (muestras > 2 && textos.size() > 1) {
            detenido = true;
            Pulsar(v->cmdStop);
        }
    });
    sonda.start();
    pruebas::CorrerHastaVer("a second figure on the label of a cycle's progress", [&] { return detenido; },
                            [&] { Pulsar(v->cmdStop); }, [&] { Pulsar(v->cmdReducir); });
    sonda.stop();
    ASSERT_GT(muestras, 2);
    // Every sample, not just most, must have shown a bar wider than zero.
    EXPECT_EQ(enMovimiento, muestras);
    EXPECT_GT(textos.size(), 1u);
}

// On many numbers (51: 18,009,460 candidates) the set-up and each shuffle
// take a while: the panel is on the screen, its caption names the stage
// while the bar moves, and a stop pressed in either ends the run at once,
// with no cycle, the previous system kept and the window usable again.
TEST_F(VentanaTsiM, TheSetUpAndShuffleOfManyNumbersAreNamedAndTakeStop)
{
    // Raising the playable range to 51 makes C(51,6) = 18,009,460 candidates once every number is
    // picked. That makes set-up and shuffle slow enough to catch.
    estado.NumerosSeleccionables = 51;
    const QString analizando = QStringLiteral("Analizando ..."), barajando = QStringLiteral("Barajando ...");
    for (const QString& etapa : {analizando, barajando}) {
        SCOPED_TRACE(etapa.toStdString());
        auto v = Abrir();
        SeleccionarPrimeros(*v, 10);
        v->chkActivarCiclos->setChecked(false);
        // A quick first run on 10 numbers with cycles off leaves a system to compare against. The
        // stopped run must keep that system intact.
        Pulsar(v->cmdReducir);
        const MatrizApuestas anterior = v->SistemaReducido;
        ASSERT_FALSE(anterior.Vacia());

        v->chkActivarCiclos->setChecked(true);
        Pulsar(v->imgALLNumeros);
        ASSERT_EQ(v->lblTipoCombinacion->text(), QStringLiteral("51"));
        std::map<QString, std::vector<int>> barras; // widths seen under each caption
        bool detenido = false;
        QTimer sonda;
        sonda.setInterval(0);
        QObject::connect(&sonda, &QTimer::timeout, v.get(), [&] {
            if (detenido || !v->picVentanaEspera->isVisible()) return;
            const QString titulo = v->lbltituloProgress->text();
            // Bar widths are stored under the caption shown at that moment, so each stage's
            // progress can be checked on its own.
            barras[titulo].push_back(v->lblProgressBar->width());
            const bool enEtapa = titulo == etapa && barras[titulo].back() > 0;
            // Stop in the stage, once its bar has moved; or, failing that,
            // once a cycle has covered something.
            if (!enEtapa && v->Ciclos == 0 && v->lblEtiquetaVerde->text() == QStringLiteral("0 (0%)")) return;
            detenido = true;
            Pulsar(v->cmdStop);
        });
        sonda.start();
        pruebas::CorrerHastaVer("the bar moved under \"" + etapa.toStdString() + "\", or a cycle's progress",
                                [&] { return detenido; }, [&] { Pulsar(v->cmdStop); }, [&] { Pulsar(v->cmdReducir); });
        sonda.stop();
        ASSERT_TRUE(detenido);
        // Both the analysing stage and the stage under test must have been seen, with the bar
        // never shrinking and ending above zero. When the stage is the analysing one, it is simply
        // checked twice.
        for (const QString& vista : {analizando, etapa}) {
            const std::vector<int>& b = barras[vista];
            ASSERT_FALSE(b.empty()) << vista.toStdString();
            EXPECT_GT(b.back(), 0) << vista.toStdString();
            EXPECT_TRUE(std::is_sorted(b.begin(), b.end())) << vista.toStdString();
        }
        EXPECT_EQ(v->lbltituloProgress->text(), etapa);
        EXPECT_EQ(v->Ciclos, 0);
        EXPECT_EQ(v->SistemaReducido, anterior);
        // The run produced no system of its own, so the box reads "0" even though the earlier
        // system stays in SistemaReducido.
        EXPECT_EQ(v->txtMejorReduccion->text(), QStringLiteral("0")); // no system in this run
        EXPECT_FALSE(v->picVentanaEspera->isVisible());
        EXPECT_TRUE(v->cmdReducir->isEnabled());
        EXPECT_TRUE(v->cmdVolver->isEnabled());
        EXPECT_TRUE(v->picNumeros->isEnabled());
        // A stopped run must not report anything through a message box.
        EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    }
}

TEST_F(VentanaTsiM, SameSeedGivesTheSameSystem)
{
    auto v = Abrir();
    SeleccionarPrimeros(*v, 11);
    v->chkActivarCiclos->setChecked(false);
    Pulsar(v->chkAleatorio);
    ASSERT_TRUE(v->txtSemilla->isVisible());
    // A blank box becomes "0", and "0" in random mode draws a seed.
    v->txtSemilla->clear();
    Pulsar(v->cmdReducir);
    const QString ayuda = v->txtSemilla->toolTip();
    ASSERT_TRUE(ayuda.startsWith(QStringLiteral("Ultima semilla: ")));
    // "Ultima semilla: " is 16 characters long, so mid(16) leaves just the number.
    const int semilla = ayuda.mid(16).toInt();
    EXPECT_GE(semilla, 1);
    EXPECT_LE(semilla, 9999999);
    const MatrizApuestas primero = v->SistemaReducido;

    // A double-click copies the last drawn seed from the tooltip into the box. Running with a seed
    // that was typed in draws nothing new, which leaves the tooltip empty.
    QTest::mouseDClick(v->txtSemilla, Qt::LeftButton);
    EXPECT_EQ(v->txtSemilla->text(), QString::number(semilla));
    Pulsar(v->cmdReducir);
    EXPECT_EQ(v->SistemaReducido, primero);
    EXPECT_TRUE(v->txtSemilla->toolTip().isEmpty());

    // Without random mode every run starts from the same seed.
    Pulsar(v->chkAleatorio);
    Pulsar(v->cmdReducir);
    const MatrizApuestas fijo = v->SistemaReducido;
    Pulsar(v->cmdReducir);
    EXPECT_EQ(v->SistemaReducido, fijo);
}

TEST_F(VentanaTsiM, SeedBoxTakesDigitsOnly)
{
    auto v = Abrir();
    Pulsar(v->chkAleatorio);
    v->txtSemilla->clear();
    // Only the digits are kept, so "a1-b2x3" becomes "123".
    QTest::keyClicks(v->txtSemilla, QStringLiteral("a1-b2x3"));
    EXPECT_EQ(v->txtSemilla->text(), QStringLiteral("123"));
    QTest::mouseDClick(v->txtSemilla, Qt::LeftButton); // empty tooltip: nothing happens
    EXPECT_EQ(v->txtSemilla->text(), QStringLiteral("123"));
}

TEST_F(VentanaTsiM, RandomSelectionPicksDistinctVisibleNumbers)
{
    auto v = Abrir();
    // Entry i of the count list means i+1 numbers. Index 7 asks for 8, and the default "6" sits at
    // index 5.
    v->cboNumeros->setCurrentIndex(7);
    Pulsar(v->cmdAlazar);
    const auto elegidos = Seleccionados(*v);
    EXPECT_EQ(elegidos.size(), 8u);
    // The numbers drawn must stay within the game's 49 and never repeat. The size check of 8 would
    // fail on a duplicate, because Seleccionados counts each label once.
    for (uint8_t n : elegidos) EXPECT_LE(n, 49);
    EXPECT_EQ(v->lblTipoCombinacion->text(), QStringLiteral("8"));
}

TEST_F(VentanaTsiM, NoSystemSmallerThanTheTargetsIsToldAndTheRunEnds)
{
    auto v = Abrir();
    SeleccionarPrimeros(*v, 6);
    // With M below K the one bet of the six numbers is the system.
    v->chkActivarCiclos->setChecked(false);
    Pulsar(v->cmdReducir);
    EXPECT_EQ(v->txtMejorReduccion->text(), QStringLiteral("1"));
    ASSERT_EQ(v->SistemaReducido.Filas(), 1u);

    v->chkActivarCiclos->setChecked(true);
    // With M = 6 equal to K, the only target is the single 6-number set. No system with fewer than
    // one bet exists, so even with cycles on the run must end with that message.
    Elegir(v->cboTipoReduccion, 2); // T = 4
    Elegir(v->cboM, 0);             // M = 6
    Pulsar(v->cmdReducir);           // cycles on: must still end
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(
        QStringLiteral("NO EXISTE NINGÚN SISTEMA CON MENOS APUESTAS QUE COMBINACIONES A CUBRIR (1)")));
    EXPECT_EQ(v->txtMejorReduccion->text(), QStringLiteral("0"));
    EXPECT_EQ(v->SistemaReducido.Filas(), 1u); // the earlier run's system stays
}

TEST_F(VentanaTsiM, SavedSystemImportsBackAndReducesFromTheFile)
{
    auto v = Abrir();
    SeleccionarPrimeros(*v, 9);
    v->chkActivarCiclos->setChecked(false);
    Pulsar(v->cmdReducir);
    ASSERT_FALSE(v->SistemaReducido.Vacia());
    const MatrizApuestas sistema = v->SistemaReducido;

    // The save dialog is answered with a .dat name, yet the ASCII save writes sistema.txt, and the
    // test checks for that file.
    pruebas::GuardarComo(carpeta.filePath(QStringLiteral("sistema.dat")));
    Pulsar(v->cmdGuardarASCII);
    const QString guardado = carpeta.filePath(QStringLiteral("sistema.txt"));
    ASSERT_TRUE(QFile::exists(guardado));

    Importar(*v, guardado);
    // Every row of the file becomes one starting bet. ApuestasDesdeFichero is indexed from 1 by
    // row and column, like the saved matrix.
    EXPECT_EQ(v->NumApuestasIniciales, static_cast<int32_t>(sistema.Filas()));
    EXPECT_EQ(v->lblApuestasIniciales->text(), QString::number(sistema.Filas()));
    EXPECT_EQ(v->txtFicheroASCII->text(), QStringLiteral("sistema.txt"));
    EXPECT_EQ(v->txtFicheroASCII->toolTip(), guardado);
    for (std::size_t f = 1; f <= sistema.Filas(); ++f)
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(v->ApuestasDesdeFichero(f, c), sistema(f, c));
    // The nine numbers found in the file are shown as picked, and the grid is locked while the
    // file is the source.
    EXPECT_EQ(v->lblTipoCombinacion->text(), QStringLiteral("9"));
    EXPECT_FALSE(v->picNumeros->isEnabled());

    // From the file: every target lies inside some bet of the file.
    Elegir(v->cboTipoReduccion, 3); // T = 3
    Elegir(v->cboM, 2);             // M = 4
    Pulsar(v->cmdReducir);
    ASSERT_FALSE(v->SistemaReducido.Vacia());
    // The matrix is indexed from 1. It is built empty with 4 columns and is resized once the list
    // of distinct targets is known.
    MatrizApuestas objetivos(0, 4);
    std::set<std::vector<uint8_t>> vistos;
    std::vector<std::vector<uint8_t>> lista;
    for (std::size_t f = 1; f <= sistema.Filas(); ++f)
        for (uint32_t bits = 0; bits < 64; ++bits)
            if (std::popcount(bits) == 4) {
                std::vector<uint8_t> s;
                for (int c = 0; c < 6; ++c)
                    if (bits & (1u << c)) s.push_back(sistema(f, c + 1));
                if (vistos.insert(s).second) lista.push_back(s);
            }
    objetivos.Redimensionar(lista.size(), 4);
    for (std::size_t i = 0; i < lista.size(); ++i)
        for (int c = 0; c < 4; ++c) objetivos(i + 1, c + 1) = lista[i][static_cast<std::size_t>(c)];
    // No target may be left uncovered: every 4-number subset of a file bet must share at least 3
    // numbers with some bet of the reduced system.
    EXPECT_EQ(ContarObjetivosSinCubrir(v->SistemaReducido, objetivos, 3), 0);
}

TEST_F(VentanaTsiM, ImportKeepsRepeatedBetsAndRefusesBadFiles)
{
    auto v = Abrir();
    // The repeated bet is kept, so there are 3 bets. The distinct numbers are 1 to 6, 8, 12, 20,
    // 33 and 60, eleven in all.
    const QString repetidas = Fichero(QStringLiteral("rep.txt"), "1 2 3 4 5 6\r\n1 2 3 4 5 6\r\n3 8 12 20 33 60\r\n");
    Importar(*v, repetidas);
    EXPECT_EQ(v->NumApuestasIniciales, 3);
    EXPECT_EQ(v->lblApuestasIniciales->text(), QStringLiteral("3"));
    EXPECT_TRUE(v->lblNumero[59]->Seleccionada()); // above the game's 49, hidden yet selected
    EXPECT_EQ(v->lblTipoCombinacion->text(), QStringLiteral("11"));

    // A file with 95 is refused with a message. Counts and grid are cleared, the file name stays
    // on show, and the import button stays enabled for another try.
    const QString mala = Fichero(QStringLiteral("mala.txt"), "1 2 3 4 5 95\r\n");
    Importar(*v, mala);
    EXPECT_FALSE(ServicioMensajes::Mensajes().isEmpty());
    EXPECT_EQ(v->NumApuestasIniciales, 0);
    EXPECT_EQ(v->lblApuestasIniciales->text(), QStringLiteral("0"));
    EXPECT_TRUE(Seleccionados(*v).empty());
    EXPECT_EQ(v->txtFicheroASCII->text(), QStringLiteral("mala.txt"));
    EXPECT_TRUE(v->cmdDesdeFichero->isEnabled());

    // A cancelled dialog changes nothing.
    Importar(*v, repetidas);
    // An empty path stands for a cancelled dialog, and the earlier import of rep.txt must survive
    // it.
    ServicioDialogos::FijarSiguienteFichero(QString());
    Pulsar(v->cmdDesdeFichero);
    EXPECT_EQ(v->NumApuestasIniciales, 3);
    EXPECT_EQ(v->txtFicheroASCII->text(), QStringLiteral("rep.txt"));

    // Back to the grid: file name and grid emptied.
    Pulsar(v->optTipo[0]);
    EXPECT_TRUE(v->txtFicheroASCII->text().isEmpty());
    EXPECT_TRUE(Seleccionados(*v).empty());
    EXPECT_TRUE(v->picNumeros->isEnabled());
    EXPECT_FALSE(v->cmdDesdeFichero->isEnabled());
}

TEST_F(VentanaTsiM, ViewWritesTheSystemAndOpensIt)
{
    auto v = Abrir();
    // With no system yet, viewing only reports that there is none.
    Pulsar(v->cmdVerBlocNotas);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("NO HAY NINGÚN SISTEMA REDUCIDO"));
    SeleccionarPrimeros(*v, 8);
    v->chkActivarCiclos->setChecked(false);
    Pulsar(v->cmdReducir);
    Pulsar(v->cmdVerBlocNotas);
    // The system is written to a fixed file name in the program folder, and the desktop service is
    // asked to open that file's local URL.
    const QString ruta = RutaEnCarpetaPrograma(frmTsiM::NombreFicheroVer());
    EXPECT_TRUE(QFile::exists(ruta));
    EXPECT_EQ(ServicioEscritorio::UltimaPeticion(), QUrl::fromLocalFile(ruta));
}

TEST_F(VentanaTsiM, OnlyVolverCloses)
{
    auto v = Abrir();
    SeleccionarPrimeros(*v, 8);
    v->chkActivarCiclos->setChecked(false);
    Pulsar(v->cmdReducir);
    ASSERT_FALSE(v->SistemaReducido.Vacia());
    // Neither close() nor Escape hides the window. Only Volver does, and it also empties the
    // reduced system.
    v->close();
    EXPECT_TRUE(v->isVisible());
    QTest::keyClick(v.get(), Qt::Key_Escape);
    EXPECT_TRUE(v->isVisible());
    Pulsar(v->cmdVolver);
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(v->SistemaReducido.Vacia());
}

} // namespace
