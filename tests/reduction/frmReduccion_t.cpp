/*
 * Tests of the reduction options window, driven through its named child widgets. They cover the
 * guarantee list built from TipoK, the exact-bets box kept only for K = 6, the switch between
 * percentage and bet-count modes, what "Volver" writes back into EstadoTrabajo.Reduccion, how
 * blank or zero boxes are read, and that closing writes nothing. Each test builds its own
 * EstadoTrabajo, hands it to the window, and then checks that same state.
 */
#include "reduction/frmReduccion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zephalin;

namespace {
template <class T>
T* Hijo(QWidget& v, const char* nombre)
{
    auto* w = v.findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
}
} // namespace

TEST(frmReduccion, GarantiasSegunK)
{
    struct Caso { int K; std::vector<const char*> items; };
    // The list runs from K down to the larger of K-4 and 1, so K = 6 gives five entries (6 to 2),
    // K = 4 gives four and K = 2 gives two.
    const Caso casos[] = {
        {6, {"6 (n)", "5 (n-1)", "4 (n-2)", "3 (n-3)", "2 (n-4)"}},
        {2, {"2 (n)", "1 (n-1)"}},
        {4, {"4 (n)", "3 (n-1)", "2 (n-2)", "1 (n-3)"}},
    };
    for (const auto& c : casos) {
        EstadoTrabajo e;
        e.TipoK = static_cast<int16_t>(c.K);
        frmReduccion v(e, QStringLiteral("Spanish"));
        auto* cbo = Hijo<QComboBox>(v, "cboTipoReduccion");
        ASSERT_EQ(cbo->count(), static_cast<int>(c.items.size()));
        for (int i = 0; i < cbo->count(); ++i) EXPECT_EQ(cbo->itemText(i), QString::fromLatin1(c.items[i])) << c.K;
    }
}

TEST(frmReduccion, ApuestasExactasSoloConSeis)
{
    EstadoTrabajo e;
    e.TipoK = 6;
    {
        frmReduccion v(e, QStringLiteral("Spanish"));
        EXPECT_FALSE(Hijo<QCheckBox>(v, "chkApuestasExactas")->isHidden());
    }
    e.TipoK = 5;
    // A stored exact-bets flag with K = 5 must be dropped, because the box it belongs to is
    // hidden.
    e.Reduccion.ApuestasExactas = 1;
    frmReduccion v(e, QStringLiteral("Spanish"));
    EXPECT_TRUE(Hijo<QCheckBox>(v, "chkApuestasExactas")->isHidden());
    EXPECT_TRUE(Hijo<QLabel>(v, "lblApuestasExactas")->isHidden());
    // Checked before any close, so the constructor itself has cleared the flag.
    EXPECT_EQ(e.Reduccion.ApuestasExactas, 0); // at once, however the window is left
}

TEST(frmReduccion, CambioDeModo)
{
    EstadoTrabajo e;
    e.Reduccion.ActivarNumeroApuestas = 1;
    e.Reduccion.ApuestasExactas = 1;
    frmReduccion v(e, QStringLiteral("Spanish"));
    v.show();
    auto* exactas = Hijo<QCheckBox>(v, "chkApuestasExactas");
    auto* pct = Hijo<QLineEdit>(v, "txtPorcentaje");
    auto* cuenta = Hijo<QLineEdit>(v, "txtNColumnas");
    EXPECT_TRUE(exactas->isChecked());
    EXPECT_TRUE(cuenta->isEnabled());
    EXPECT_FALSE(pct->isEnabled());
    // Picking optTipo1 switches to percentage mode, which unchecks and locks the exact-bets box
    // and swaps which box accepts input.
    QTest::mouseClick(Hijo<QRadioButton>(v, "optTipo1"), Qt::LeftButton);
    EXPECT_FALSE(exactas->isChecked());
    EXPECT_FALSE(exactas->isEnabled());
    EXPECT_TRUE(pct->isEnabled());
    EXPECT_FALSE(cuenta->isEnabled());
    EXPECT_TRUE(Hijo<QPushButton>(v, "cmdPorcentaje")->isEnabled());
    // Back in count mode the box is usable again, but its earlier tick is not restored.
    QTest::mouseClick(Hijo<QRadioButton>(v, "optTipo0"), Qt::LeftButton);
    EXPECT_FALSE(exactas->isChecked());
    EXPECT_TRUE(exactas->isEnabled());
}

TEST(frmReduccion, VolverEscribeLasOpciones)
{
    EstadoTrabajo e;
    frmReduccion v(e, QStringLiteral("Spanish"));
    v.show();
    Hijo<QComboBox>(v, "cboTipoReduccion")->setCurrentIndex(2);
    Hijo<QComboBox>(v, "cboMetodo")->setCurrentIndex(0);
    auto* pct = Hijo<QLineEdit>(v, "txtPorcentaje");
    pct->clear();
    QTest::keyClicks(pct, QStringLiteral("8a5"));
    EXPECT_EQ(pct->text(), QStringLiteral("85")); // digits only
    QTest::mouseClick(Hijo<QCheckBox>(v, "chkAleatorio"), Qt::LeftButton);
    QTest::mouseClick(Hijo<QCheckBox>(v, "chkActivarCiclos"), Qt::LeftButton);
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdVolver"), Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(e.Reduccion.TipoReduccion, 2);
    EXPECT_EQ(e.Reduccion.Metodo, 0);
    EXPECT_EQ(e.Reduccion.Porcentaje, 85);
    EXPECT_EQ(e.Reduccion.Aleatorio, 1);
    // Defaults are inferred from one click each: cycles start on and end at 0, while random starts
    // off and ends at 1.
    EXPECT_EQ(e.Reduccion.ActivarCiclos, 0);
    EXPECT_EQ(e.Reduccion.ActivarNumeroApuestas, 0);
}

TEST(frmReduccion, CajasVaciasYCeros)
{
    struct Caso { const char* pct; const char* cuenta; int16_t porcentaje; int32_t apuestas; };
    // A blank or all-space percentage reads as 100, a blank count as 1, and typed zeros stay 0.
    const Caso casos[] = {{"", "", 100, 1}, {"0", "0", 0, 0}, {"  ", "25", 100, 25}};
    for (const auto& c : casos) {
        EstadoTrabajo e;
        e.Reduccion.ActivarNumeroApuestas = 1;
        frmReduccion v(e, QStringLiteral("Spanish"));
        v.show();
        Hijo<QLineEdit>(v, "txtPorcentaje")->setText(QString::fromLatin1(c.pct));
        Hijo<QLineEdit>(v, "txtNColumnas")->setText(QString::fromLatin1(c.cuenta));
        // Takes the same writing path as leaving through "Volver", without a click.
        v.tryLeave(true);
        EXPECT_EQ(e.Reduccion.Porcentaje, c.porcentaje) << c.pct;
        EXPECT_EQ(e.Reduccion.NuApuestas, c.apuestas) << c.cuenta;
        EXPECT_EQ(e.Reduccion.ActivarNumeroApuestas, 1);
    }
}

// Only "&Volver" writes the options: the title bar and Esc close the window
// and leave them as they were.
TEST(frmReduccion, CerrarYEscapeDejanLasOpcionesComoEstaban)
{
    // The first pass closes from the title bar, the second with Esc.
    for (const bool escape : {false, true}) {
        EstadoTrabajo e;
        frmReduccion v(e, QStringLiteral("Spanish"));
        v.show();
        auto* pct = Hijo<QLineEdit>(v, "txtPorcentaje");
        pct->setText(QStringLiteral("60"));
        // The percentage button resets the box to 100 before 70 is typed, and neither value
        // reaches the state.
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdPorcentaje"), Qt::LeftButton);
        EXPECT_EQ(pct->text(), QStringLiteral("100"));
        pct->setText(QStringLiteral("70"));
        if (escape) QTest::keyClick(&v, Qt::Key_Escape);
        else v.close();
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(e.Reduccion.Porcentaje, 100);
    }
}
