#include "core/FiltrarTecla.h"
#include "ui/BloqueoCerrar.h"
#include "ui/EjecutorTrabajo.h"
#include "ui/FiltroTeclado.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QWindow>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Types text the way a keyboard does, non-ASCII characters included.
void Teclear(QWidget* w, const QString& texto)
{
    for (const QChar c : texto) {
        QKeyEvent pulsar(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsar);
        QKeyEvent soltar(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &soltar);
    }
}

} // namespace

TEST(FiltroTeclado, TecleoYPegado)
{
    QLineEdit caja;
    caja.setObjectName(QStringLiteral("txtNumeroApuestas"));
    InstalarFiltroTecla(&caja, zephalin::TECLA_SOLO_DIGITOS);
    caja.show();
    QTest::keyClicks(&caja, QStringLiteral("4a-2 "));
    EXPECT_EQ(caja.text(), QStringLiteral("42"));
    QTest::keyClick(&caja, Qt::Key_Backspace);
    EXPECT_EQ(caja.text(), QStringLiteral("4"));

    // A pasted letter never reaches a digits-only box: neither by the
    // keyboard shortcut nor through the box's own paste routine.
    QApplication::clipboard()->setText(QStringLiteral("1x2y3"));
    QTest::keyClick(&caja, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(caja.text(), QStringLiteral("4123"));
    caja.clear();
    EXPECT_FALSE(PegarFiltrado(&caja, QStringLiteral("ab7"), zephalin::TECLA_SOLO_DIGITOS));
    EXPECT_EQ(caja.text(), QStringLiteral("7"));

    // The context menu's paste action is found and rerouted through the filter.
    std::unique_ptr<QMenu> menu(caja.createStandardContextMenu());
    int pegar = 0;
    for (QAction* a : menu->actions()) pegar += EsAccionPegar(a);
    EXPECT_EQ(pegar, 1);
    EXPECT_FALSE(caja.acceptDrops());
}

TEST(FiltroTeclado, CadaViaPorLaQueEntraTextoPasaPorElFiltro)
{
    // Each way tries to put "1x5" after the "7" the box holds. (The X
    // primary selection, pasted by the middle button, needs an X server: see
    // SeleccionPrimariaX_t.cpp.)
    const QString texto = QStringLiteral("1x5");
    struct Via {
        const char* nombre;
        std::function<void(QLineEdit&)> meter;
        QString queda = QStringLiteral("715");
    };
    const Via vias[] = {
        {"Ctrl+V",
         [&](QLineEdit& c) {
             QApplication::clipboard()->setText(texto);
             QTest::keyClick(&c, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Mayúsculas+Insert",
         [&](QLineEdit& c) {
             QApplication::clipboard()->setText(texto);
             QTest::keyClick(&c, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"menú contextual",
         [&](QLineEdit& c) {
             QApplication::clipboard()->setText(texto);
             QTimer::singleShot(0, &c, [] {
                 auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                 ASSERT_NE(menu, nullptr);
                 for (QAction* a : menu->actions())
                     if (EsAccionPegar(a)) a->trigger();
                 menu->close();
             });
             QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), c.mapToGlobal(QPoint(2, 2)));
             QApplication::sendEvent(&c, &e);
         }},
        {"método de entrada",
         [&](QLineEdit& c) {
             QInputMethodEvent e;
             e.setCommitString(texto);
             QApplication::sendEvent(&c, &e);
         }},
        {"soltar sobre la caja",
         [&](QLineEdit& c) {
             QMimeData datos;
             datos.setText(texto);
             QDropEvent e(QPointF(c.width() - 3, c.height() / 2.0), Qt::CopyAction | Qt::MoveAction, &datos,
                          Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&c, &e);
             EXPECT_FALSE(e.isAccepted());
         },
         QStringLiteral("7")},
    };
    for (const Via& via : vias) {
        SCOPED_TRACE(via.nombre);
        QLineEdit caja;
        InstalarFiltroTecla(&caja, zephalin::TECLA_SOLO_DIGITOS);
        caja.setText(QStringLiteral("7"));
        caja.show();
        via.meter(caja);
        EXPECT_EQ(caja.text(), via.queda);
    }
}

TEST(FiltroTeclado, CajaNoNumericaEnLaVentana)
{
    QWidget ventana;
    auto* digitos = new QLineEdit(&ventana);
    auto* importe = new QLineEdit(&ventana);
    auto* libre = new QLineEdit(&ventana);
    auto* soloLectura = new QLineEdit(&ventana);
    InstalarFiltroTecla(digitos, zephalin::TECLA_SOLO_DIGITOS);
    InstalarFiltroTecla(importe, zephalin::TECLA_IMPORTE);
    InstalarFiltroTecla(soloLectura, zephalin::TECLA_SOLO_DIGITOS);
    soloLectura->setText(QStringLiteral("shown only"));
    soloLectura->setReadOnly(true);
    libre->setText(QStringLiteral("1x5")); // no filter: any text
    digitos->setText(QStringLiteral("-12"));
    importe->setText(QStringLiteral("1.500,25"));
    EXPECT_EQ(CajaNoNumerica(&ventana), nullptr);
    importe->setText(QStringLiteral("1,5,0"));
    EXPECT_EQ(CajaNoNumerica(&ventana), importe);
    digitos->setText(QStringLiteral("1x5"));
    EXPECT_EQ(CajaNoNumerica(&ventana), digitos); // the first in the window
    // A box of a window opened over this one is that window's business.
    QDialog encima(&ventana);
    auto* otra = new QLineEdit(&encima);
    InstalarFiltroTecla(otra, zephalin::TECLA_SOLO_DIGITOS);
    otra->setText(QStringLiteral("x"));
    digitos->clear();
    importe->clear();
    EXPECT_EQ(CajaNoNumerica(&ventana), nullptr);
    EXPECT_EQ(CajaNoNumerica(&encima), otra);
}

TEST(FiltroTeclado, ConversionYMascara)
{
    QLineEdit mayusculas;
    InstalarFiltroTecla(&mayusculas, 10);
    Teclear(&mayusculas, QStringLiteral("abñ1-"));
    EXPECT_EQ(mayusculas.text(), QStringLiteral("ABÑ1"));

    QLineEdit fecha;
    InstalarFiltroTecla(&fecha, 6);
    QTest::keyClicks(&fecha, QStringLiteral("120520209"));
    EXPECT_EQ(fecha.text(), QStringLiteral("12/05/2020"));

    // Installing again only changes the mode.
    QLineEdit margen;
    InstalarFiltroTecla(&margen, 1);
    InstalarFiltroTecla(&margen, zephalin::TECLA_MARGEN);
    QTest::keyClicks(&margen, QStringLiteral("-15-a"));
    EXPECT_EQ(margen.text(), QStringLiteral("-15"));
    EXPECT_EQ(margen.findChildren<FiltroTeclado*>().size(), 1);
}

TEST(BloqueoCerrar, QuitaUnaVezYDevuelve)
{
    QWidget ventana;
    ventana.show();
    EXPECT_FALSE(CierreBloqueado(&ventana));
    BloquearBotonCerrar(&ventana, true);
    const Qt::WindowFlags bloqueada = ventana.windowFlags();
    EXPECT_FALSE(bloqueada.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(CierreBloqueado(&ventana));
    EXPECT_TRUE(ventana.isVisible());
    BloquearBotonCerrar(&ventana, true); // a second call removes nothing more
    EXPECT_EQ(ventana.windowFlags(), bloqueada);

    // A close from code (the window's own "Volver") still closes it.
    EXPECT_TRUE(ventana.close());
    BloquearBotonCerrar(&ventana, false);
    EXPECT_FALSE(CierreBloqueado(&ventana));
    EXPECT_TRUE(ventana.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST(BloqueoCerrar, UnDialogoModalSigueAbierto)
{
    // Windows lock themselves while shown (on load, on activation): a modal
    // dialog must stay in its exec() through it.
    QDialog dialogo;
    bool visibleTrasBloquear = false, cerradoPorSuBoton = false;
    QTimer::singleShot(0, &dialogo, [&] {
        BloquearBotonCerrar(&dialogo, true);
        visibleTrasBloquear = dialogo.isVisible();
        EXPECT_FALSE(dialogo.windowHandle()->flags().testFlag(Qt::WindowCloseButtonHint));
        // The window's own button closes it later, from its running exec().
        QTimer::singleShot(0, &dialogo, [&] {
            cerradoPorSuBoton = true;
            dialogo.done(7);
        });
    });
    dialogo.exec();
    EXPECT_TRUE(cerradoPorSuBoton);
    EXPECT_TRUE(visibleTrasBloquear);
    EXPECT_TRUE(CierreBloqueado(&dialogo));
}

TEST(EjecutorTrabajo, CedeYDevuelveLaParada)
{
    int16_t detenido = 0;
    AnfitrionVentana anfitrion(&detenido, 1000000);
    int llamadas = 0;
    QTimer::singleShot(0, [&] { ++llamadas; });
    EXPECT_FALSE(anfitrion.Ceder());
    EXPECT_EQ(llamadas, 1); // the first yield lets the event loop run
    QTimer::singleShot(0, [&] { ++llamadas; });
    detenido = -1;
    EXPECT_TRUE(anfitrion.Ceder());
    EXPECT_EQ(llamadas, 1); // within the interval: no repaint, the flag still answers
    EXPECT_EQ(anfitrion.Repintados(), 1);

    AnfitrionVentana siempre(std::function<bool()>([] { return false; }), 0);
    QApplication::processEvents();
    EXPECT_FALSE(siempre.Ceder());
    EXPECT_FALSE(siempre.Ceder());
    EXPECT_EQ(siempre.Repintados(), 2);

    QWidget ventana;
    {
        TrabajoEnCurso bloqueo(&ventana);
        EXPECT_TRUE(CierreBloqueado(&ventana));
    }
    EXPECT_FALSE(CierreBloqueado(&ventana));
}
