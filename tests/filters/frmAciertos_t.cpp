/*
 * Tests the hit-count picker directly over a 91-entry byte buffer. They cover which counts it
 * offers or greys, and how labels are painted from buffer values. They check that clicks and the
 * all/none buttons write 1 or 0 only inside the offered range, and that every exit keeps the
 * toggles. They also check that IntercambioAciertos copies a range of flags into a buffer and back
 * around a picker answered by the test hook.
 */
#include "filters/frmAciertos.h"
#include "filters/IntercambioAciertos.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zephalin;

namespace {

QWidget* Etiqueta(frmAciertos& p, int c) { return p.findChild<QWidget*>(QStringLiteral("lblAciertos%1").arg(c)); }

bool PintadoElegido(frmAciertos& p, int c)
{
    // A count counts as chosen only when its style sheet holds this dark-background, white-text
    // fragment.
    return qobject_cast<QLabel*>(Etiqueta(p, c))->styleSheet().contains(QStringLiteral("#404040; color: #FFFFFF"));
}

} // namespace

TEST(frmAciertos, OfreceSoloSuRangoYPintaDesdeElBuffer)
{
    Tabla<uint8_t, 91> b{};
    b[2] = 1;
    b[3] = 2; // not 0 or 1: shown as not chosen
    b[9] = 1; // outside the offered range: kept
    // The offered range is 1 to 6, so labels 7 to 12 must exist but be greyed.
    frmAciertos p(b, 1, 6, QStringLiteral("Spanish"));
    p.OcultarCero();
    p.show();
    EXPECT_TRUE(Etiqueta(p, 0)->isHidden());
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(Etiqueta(p, c)->isEnabled(), c <= 6) << c;
    EXPECT_TRUE(PintadoElegido(p, 2));
    EXPECT_FALSE(PintadoElegido(p, 3));

    QTest::mouseClick(Etiqueta(p, 3), Qt::LeftButton);
    EXPECT_EQ(b[3], 1);
    EXPECT_TRUE(PintadoElegido(p, 3));
    QTest::mouseClick(Etiqueta(p, 2), Qt::LeftButton);
    EXPECT_EQ(b[2], 0);
    QTest::mouseClick(Etiqueta(p, 9), Qt::LeftButton); // greyed: no reaction
    EXPECT_EQ(b[9], 1);

    QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("imgTodos")), Qt::LeftButton);
    // All writes only the offered counts, so count 0, below the range, stays 0.
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(b[static_cast<std::size_t>(c)], 1) << c;
    EXPECT_EQ(b[0], 0);
    QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("imgNinguno")), Qt::LeftButton);
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(b[static_cast<std::size_t>(c)], 0) << c;
    // None likewise leaves count 9, outside the range, at the 1 set before.
    EXPECT_EQ(b[9], 1);
}

TEST(frmAciertos, TodaSalidaDevuelveElMismoBuffer)
{
    // Volver, the title bar and Esc: each closes, and every toggle is kept.
    for (int salida = 0; salida < 3; ++salida) {
        Tabla<uint8_t, 91> b{};
        frmAciertos p(b, 0, 12, QString());
        p.show();
        for (int c = 0; c <= 12; ++c) EXPECT_TRUE(Etiqueta(p, c)->isEnabled());
        QTest::mouseClick(Etiqueta(p, 4), Qt::LeftButton);
        if (salida == 0) QTest::mouseClick(p.findChild<QWidget*>(QStringLiteral("cmdVolver")), Qt::LeftButton);
        if (salida == 1) p.close();
        if (salida == 2) QTest::keyClick(&p, Qt::Key_Escape);
        EXPECT_FALSE(p.isVisible()) << salida;
        EXPECT_EQ(b[4], 1) << salida;
    }
}

TEST(frmAciertos, IntercambioCopiaElRangoYDevuelveUnosYCeros)
{
    Tabla<uint8_t, 91> b{};
    b.fill(7);
    Tabla<uint8_t, 13> flags{};
    flags[0] = 1; // copied in and out, though the picker does not offer it
    flags[2] = 1;
    flags[8] = 1; // beyond the copy range: untouched
    FijarPruebaAciertos([](frmAciertos& p) { p.Alternar(3); });
    // The hook toggles 3. Flags 0 to 6 come back as ones and zeros, so flags[1] returns 0 and none
    // of the 7s that fill the buffer reach the flags.
    IntercambioAciertos(nullptr, b, flags, RangoAciertos{0, 6, 1, 6, true}, QString());
    FijarPruebaAciertos({});
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[2], 1);
    EXPECT_EQ(flags[3], 1);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[8], 1);
    // The text lists the set counts inside the given range, joined by commas. Range 4 to 6 holds
    // none, so it yields an empty string.
    EXPECT_EQ(TextoAciertos(flags, 0, 6), QStringLiteral("0,2,3"));
    EXPECT_EQ(TextoAciertos(flags, 4, 6), QString());
}
