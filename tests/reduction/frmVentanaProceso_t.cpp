/*
 * Tests the reduction progress window by building a working state that holds every 6-subset of n
 * base numbers, running the window's modal loop and checking its labels, title, callbacks and the
 * reduced system it leaves in the state. Each test builds the state through Estado, which ends
 * with PrepararReduccion, and gives the window a language, a callback that receives the count of
 * reduced bets and, in one test, a query for free memory. A run ends by itself when
 * FijarLimiteCiclos caps the cycles. Otherwise a zero-interval QTimer probe, together with
 * pruebas::CorrerHastaVer, clicks cmdDETENER to stop it. Coverage is checked by comparing
 * e.Apuestas against the numbers from Objetivos at level 5.
 */
#include "reduction/frmVentanaProceso.h"

#include "core/Combinatoria.h"
#include "core/Comprobador.h"

#include "EsperaConTope.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zephalin;

namespace {

// Every 6-subset of n numbers spread over 1..49, as Calcular leaves them.
EstadoTrabajo Estado(int n, int t, int metodo)
{
    EstadoTrabajo e;
    e.TipoK = 6;
    e.TotalNumerosBase = static_cast<int16_t>(n);
    // Slot 0 is filled so that base numbers sit at positions 1..n, the positions the generated
    // combinations hold; for n = 10 the numbers are 5, 7, …, 23.
    e.NumerosBase.assign(1, 0);
    for (int p = 1; p <= n; ++p) e.NumerosBase.push_back(static_cast<uint8_t>(2 * p + 3));
    GenerarCombinaciones(e.ApuestasCondicionadas, n, 6);
    e.SinFiltrar = VERDADERO;
    e.Reduccion.TipoReduccion = static_cast<int16_t>(t);
    e.Reduccion.Metodo = static_cast<int16_t>(metodo);
    PrepararReduccion(e);
    return e;
}

MatrizApuestas Objetivos(const EstadoTrabajo& e)
{
    // Turns each combination of positions into its real numbers through NumerosBase, so the
    // targets can be compared with the reduced bets; rows and columns count from 1.
    MatrizApuestas m(e.ApuestasCondicionadas.Filas(), 6);
    for (std::size_t r = 1; r <= m.Filas(); ++r)
        for (int c = 1; c <= 6; ++c) m(r, c) = e.NumerosBase[e.ApuestasCondicionadas(r, c)];
    return m;
}

QString Texto(QWidget& v, const char* nombre) { return v.findChild<QLabel*>(QString::fromLatin1(nombre))->text(); }

} // namespace

TEST(frmVentanaProceso, ReduceMuestraYSeCierraSola)
{
    EstadoTrabajo e = Estado(10, 1, 1);
    int32_t reducidas = -1, avisos = 0;
    frmVentanaProceso v(e, {QStringLiteral("Spanish"), [&](int32_t a) { reducidas = a; ++avisos; }});
    // With a cap of 5 cycles exec returns with no click, and lblCiclos must then read "5".
    v.FijarLimiteCiclos(5);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Reduciendo..."));
    v.exec();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.Resultado().Ciclos, 5);
    EXPECT_EQ(Texto(v, "lblCiclos"), QStringLiteral("5"));
    EXPECT_EQ(Texto(v, "lblMetodo"), QStringLiteral("Optimus"));
    // TipoReduccion 1 with TipoK 6 is labelled "5 (n-1)", matching the level 5 used in the
    // coverage check below.
    EXPECT_EQ(Texto(v, "lblTipo"), QStringLiteral("5 (n-1)"));
    EXPECT_GE(avisos, 1);
    // The callback's last count must equal the rows the window left in e.Apuestas.
    EXPECT_EQ(reducidas, static_cast<int32_t>(e.Apuestas.Filas()));
    EXPECT_EQ(Texto(v, "lblApuestasVP"), QString::number(reducidas));
    EXPECT_TRUE(v.findChild<QLabel*>(QStringLiteral("lblApuestasVP"))->toolTip().startsWith(QStringLiteral("Obtenida en el ciclo: ")));
    EXPECT_EQ(ContarObjetivosSinCubrir(e.Apuestas, Objetivos(e), 5), 0);
}

TEST(frmVentanaProceso, DetenerGuardaElMejorYCerrarSeRechazaMientrasCorre)
{
    EstadoTrabajo e = Estado(16, 1, 0); // Fast, cycles on: runs until stopped
    int32_t reducidas = 0;
    frmVentanaProceso v(e, {QStringLiteral("Spanish"), [&](int32_t a) { reducidas = a; }});
    bool cerroMientrasCorria = true, visible = false, detenido = false;
    // Closed and stopped once a best system has been shown.
    QTimer sonda;
    sonda.setInterval(0);
    QObject::connect(&sonda, &QTimer::timeout, &v, [&] {
        // Waits until the callback has reported a reduced system, so that stopping has a best
        // system to keep.
        if (detenido || reducidas == 0) return;
        detenido = true;
        // close() returns false when the window refuses to close, which the test expects while the
        // run goes on.
        cerroMientrasCorria = v.close();
        visible = v.isVisible();
        QTest::keyClick(&v, Qt::Key_Escape); // Esc does nothing either
        QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("cmdDETENER")), Qt::LeftButton);
    });
    sonda.start();
    // Passes a description, the condition awaited, a click on cmdDETENER and the modal run itself.
    pruebas::CorrerHastaVer(
        "a best system shown during the run", [&] { return detenido; },
        [&] { QTest::mouseClick(v.findChild<QPushButton*>(QStringLiteral("cmdDETENER")), Qt::LeftButton); },
        [&] { v.exec(); });
    sonda.stop();
    ASSERT_TRUE(detenido);
    EXPECT_FALSE(cerroMientrasCorria);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(v.Resultado().Detenida);
    ASSERT_GT(reducidas, 0);
    // After the stop, the state holds the system whose count was reported last, and that system
    // must still cover every target.
    EXPECT_EQ(static_cast<int32_t>(e.Apuestas.Filas()), reducidas);
    EXPECT_EQ(ContarObjetivosSinCubrir(e.Apuestas, Objetivos(e), 5), 0);
}

TEST(frmVentanaProceso, ApuestasExactas)
{
    EstadoTrabajo e = Estado(9, 2, 1);
    // Asks for exactly 30 bets, so an adjustment phase follows the reduction.
    e.Reduccion.ActivarNumeroApuestas = 1;
    e.Reduccion.ApuestasExactas = 1;
    e.Reduccion.NuApuestas = 30;
    int32_t reducidas = 0;
    frmVentanaProceso v(e, {QStringLiteral("Spanish"), [&](int32_t a) { reducidas = a; }});
    v.FijarLimiteCiclos(2);
    v.exec();
    EXPECT_EQ(e.Apuestas.Filas(), 30u);
    EXPECT_EQ(reducidas, 30);
    // During the adjustment the Detener button is hidden and the title changes, so both are
    // checked once the run is over.
    EXPECT_TRUE(v.findChild<QPushButton*>(QStringLiteral("cmdDETENER"))->isHidden());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Ajustando Apuestas ..."));
}

// "Ciclo actual" shows every counted cycle at the next repaint: whenever the
// window is let repaint during a run, the label holds the count the reducer
// reported last (Optimus over 12 numbers runs thousands of short cycles).
// The run goes on until the label has been seen at two repaints with two
// different counts, however busy the machine, and is then stopped.
TEST(frmVentanaProceso, CicloActualLlegaAlRepintado)
{
    // Method 1 is the one shown as "Optimus"; method 0 is the fast one, which keeps cycling until
    // it is stopped.
    for (const int metodo : {1, 0}) {
        EstadoTrabajo e = Estado(12, 1, metodo);
        e.Reduccion.ActivarCiclos = 1;
        frmVentanaProceso v(e, {QStringLiteral("Spanish"), {}});
        QLabel* ciclos = v.findChild<QLabel*>(QStringLiteral("lblCiclos"));
        QPushButton* detener = v.findChild<QPushButton*>(QStringLiteral("cmdDETENER"));
        int muestras = 0, distintas = 0, mayorMostrado = 0;
        bool detenido = false;
        QTimer sonda;
        sonda.setInterval(0);
        QObject::connect(&sonda, &QTimer::timeout, &v, [&] {
            // Takes samples only while running and after the first counted cycle, because a label
            // read earlier would have nothing to match.
            if (detenido || !v.EnMarcha() || v.CiclosContados() == 0) return;
            ++muestras;
            const int mostrado = ciclos->text().toInt();
            EXPECT_EQ(mostrado, v.CiclosContados()) << "metodo " << metodo;
            // A count differing from the highest seen so far marks a new repaint value; two such
            // changes are enough to stop.
            if (mostrado != mayorMostrado) ++distintas;
            mayorMostrado = std::max(mayorMostrado, mostrado);
            if (distintas < 2) return;
            detenido = true;
            QTest::mouseClick(detener, Qt::LeftButton);
        });
        sonda.start();
        pruebas::CorrerHastaVer(
            "two repaints of a run showing two different cycle counts", [&] { return detenido; },
            [&] { QTest::mouseClick(detener, Qt::LeftButton); }, [&] { v.exec(); });
        sonda.stop();
        EXPECT_GE(muestras, 2) << "metodo " << metodo;
        EXPECT_GE(distintas, 2) << "metodo " << metodo;
        EXPECT_TRUE(v.Resultado().Detenida) << "metodo " << metodo;
    }
}

// The window keeps its shape from the first cycle to the exact-bets
// adjustment, and the bar holds its text whole and spans the window as
// "Detener" does, whatever the font.
TEST(frmVentanaProceso, GuardaSuFormaYLaBarraSuTexto)
{
    EstadoTrabajo e = Estado(16, 2, 1);
    e.Reduccion.ApuestasExactas = 1;
    e.Reduccion.ActivarNumeroApuestas = 1;
    e.Reduccion.NuApuestas = 60;
    frmVentanaProceso v(e, {QStringLiteral("Spanish"), [](int32_t) {}});
    // Doubling the font tests that the bar and its label stretch to the text instead of clipping
    // it.
    QFont grande = v.font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    v.setFont(grande);
    v.FijarLimiteCiclos(3);
    auto* barra = v.findChild<QWidget*>(QStringLiteral("picFondoProgressBar"));
    auto* texto = v.findChild<QLabel*>(QStringLiteral("lblEtiquetaVerde"));
    auto* detener = v.findChild<QPushButton*>(QStringLiteral("cmdDETENER"));
    auto* metodo = v.findChild<QLabel*>(QStringLiteral("lblTitMetodo"));
    QSize tamano;
    QRect filaMetodo;
    bool enMarcha = false, ajustando = false;
    QTimer mirar;
    QObject::connect(&mirar, &QTimer::timeout, [&] {
        // The first tick inside the run records the size and the method row, which later ticks
        // compare against.
        if (!v.EnMarcha()) return;
        if (!enMarcha) {
            enMarcha = true;
            tamano = v.size();
            filaMetodo = metodo->geometry();
            EXPECT_GE(texto->height(), texto->fontMetrics().height());
            EXPECT_GE(texto->width(), texto->fontMetrics().horizontalAdvance(texto->text()));
            EXPECT_EQ(barra->width(), detener->width());
            EXPECT_TRUE(barra->rect().contains(texto->geometry())) << texto->geometry().height();
        }
        // A hidden Detener marks the start of the exact-bets adjustment, when the shape must still
        // match what was recorded.
        if (!ajustando && detener->isHidden()) {
            ajustando = true;
            EXPECT_EQ(v.size(), tamano);
            EXPECT_EQ(metodo->geometry(), filaMetodo);
        }
    });
    mirar.start(1);
    v.exec();
    EXPECT_TRUE(enMarcha);
    EXPECT_TRUE(ajustando);
}

// The window asks the main window how much memory the machine has left when
// the adjustment starts: a 6/59 padding (215 MB of tables) with 64 MB at
// hand keeps the reduced system, and the result says why.
TEST(frmVentanaProceso, ApuestasExactasMidenLaMemoriaDeLaMaquina)
{
    EstadoTrabajo e;
    e.TipoK = 6;
    e.NumerosSeleccionables = 59;
    e.TotalNumerosBase = 11;
    // The base takes 11 of 59 selectable numbers, with 55 last, so padding to exact bets works
    // over the whole field of 59.
    e.NumerosBase = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 55};
    GenerarCombinaciones(e.ApuestasCondicionadas, 11, 6);
    e.Reduccion.TipoReduccion = 2;
    e.Reduccion.Metodo = 1;
    e.Reduccion.ActivarNumeroApuestas = 1;
    e.Reduccion.ActivarCiclos = 0;
    e.Reduccion.ApuestasExactas = 1;
    e.Reduccion.NuApuestas = 40;
    PrepararReduccion(e);
    int32_t reducidas = 0, preguntas = 0;
    // The memory query reports 64 MB (64 << 20 = 67,108,864 bytes) and counts its calls, and the
    // test expects exactly one.
    frmVentanaProceso v(e, {QStringLiteral("Spanish"), [&](int32_t a) { reducidas = a; },
                            [&]() -> int64_t {
                                ++preguntas;
                                return int64_t{64} << 20;
                            }});
    v.exec();
    EXPECT_EQ(preguntas, 1);
    const ResultadoAjuste& a = v.Resultado().Ajuste;
    // Too little memory for the padding tables ends the adjustment as SinMemoria, keeping a
    // reduced system with fewer than the 40 bets asked for.
    EXPECT_EQ(a.Fin, FinAjuste::SinMemoria);
    EXPECT_EQ(a.Campo, 59);
    EXPECT_EQ(a.MemoriaDisponible, int64_t{64} << 20);
    EXPECT_EQ(a.Pedidas, 40);
    ASSERT_GT(a.Apuestas, 0);
    EXPECT_LT(a.Apuestas, 40);
    EXPECT_EQ(static_cast<int32_t>(e.Apuestas.Filas()), a.Apuestas);
    EXPECT_EQ(reducidas, a.Apuestas);
}
