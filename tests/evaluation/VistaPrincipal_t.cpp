// What the scrutiny and analysis windows read of a real main window.
#include "evaluation/VistaPrincipal.h"

#include "evaluation/ConectarEscrutinio.h"
#include "evaluation/frmAnalisis.h"
#include "evaluation/frmEscrutarSimple.h"
#include "evaluation/frmMultiEscrutinio.h"

#include "core/EstadoTrabajo.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/CeldaNumero.h"
#include "ui/main/frmPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace zephalin;

TEST(VistaPrincipal, ReadsTheMainWindowsControls)
{
    // Test mode is switched on at the start of the test and paired with Limpiar at its end.
    ServicioMensajes::ModoPrueba(true);
    auto estado = std::make_unique<EstadoTrabajo>();
    frmPrincipal principal(*estado);
    principal.chkGuardarREINTEGROS->setChecked(true);
    const VistaPrincipal v = LeerVistaPrincipal(principal);
    // A fresh main window opens on game index 7, whose entry reads "08: ...". The index counts
    // from zero while the label counts from one.
    EXPECT_EQ(v.TipoJuego, 7);
    EXPECT_EQ(v.TextoTipoJuego, QStringLiteral("08: Primitiva con Reintegro"));
    EXPECT_EQ(v.K, 6);
    EXPECT_TRUE(v.GuardarReintegros);
    EXPECT_EQ(v.Tipologia, principal.txtTipologiaCombinacion->text());
    EXPECT_EQ(v.TituloReintegros, principal.lblTitReintegros->text());
    // Primitiva con Reintegro offers the extras 0..9.
    for (int e = 0; e < 20; ++e) EXPECT_EQ(v.EstrellaVisible[static_cast<std::size_t>(e)], e <= 9) << e;
    ServicioMensajes::Limpiar();
}

TEST(VistaPrincipal, TheOpenersShowTheScrutinyWindowsWithTheBets)
{
    ServicioMensajes::ModoPrueba(true);
    auto estado = std::make_unique<EstadoTrabajo>();
    frmPrincipal principal(*estado);
    // The clicks below rely on this wiring from the main window's openers to the three scrutiny
    // windows. Without it, `vistas` would not reach 3.
    ConectarEscrutinio(principal, *estado);
    principal.chkGuardarREINTEGROS->setChecked(false);
    // Bet b holds b+1 to b+6: bet 1 is 2..7, bet 2 is 3..8 and bet 3 is 4..9. So number 2 lies in
    // one bet only, which the analysis window checks as ApuestasPorNumero[2] == 1.
    estado->Apuestas.Redimensionar(3, 6);
    for (std::size_t b = 1; b <= 3; ++b)
        for (int j = 1; j <= 6; ++j) estado->Apuestas(b, j) = static_cast<uint8_t>(b + static_cast<std::size_t>(j));
    // Both windows take the number of bets from this box. The timers check it as ApuestasATRATAR
    // and publicApuestasAnalizar, each 3.
    principal.txtApuestasReducidas->setText(QStringLiteral("3"));

    int vistas = 0;
    // Each window is modal, so its click only returns once the window closes. The timer queued
    // just before the click runs inside that window's own event loop, checks it, and leaves
    // through cmdVolver.
    QTimer::singleShot(0, [&vistas] {
        auto* v = dynamic_cast<frmEscrutarSimple*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->ApuestasATRATAR, 3);
        ++vistas;
        v->cmdVolver->click();
    });
    principal.imgEscrutadorSimple->click();
    QTimer::singleShot(0, [&vistas] {
        auto* v = dynamic_cast<frmAnalisis*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->publicApuestasAnalizar, 3);
        EXPECT_EQ(v->ApuestasPorNumero[2], 1);
        ++vistas;
        v->cmdVolver->click();
    });
    principal.imgAnalisis->click();
    QTimer::singleShot(0, [&vistas] {
        auto* v = dynamic_cast<frmMultiEscrutinio*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->txtTipoJuego->text(), QStringLiteral("TIPO JUEGO '08: PRIMITIVA CON REINTEGRO'"));
        ++vistas;
        // The next message box is answered Yes. Closing the multi-scrutiny window is expected to
        // ask one.
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        v->cmdVolver->click();
    });
    EXPECT_TRUE(principal.menuEscrutinio->isEnabled());
    principal.menuEscrutinio->trigger();
    // Three means each timer ran inside its own window, so each opener showed its window.
    EXPECT_EQ(vistas, 3);
    ServicioMensajes::Limpiar();
}
