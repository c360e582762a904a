// The analysis window through its real controls: counts and percentages of
// the numbers and extras, the switch, the detail list and the report.
#include "evaluation/frmAnalisis.h"

#include "../reduction/PruebaVentanaReductor.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace zephalin;

namespace {

// Each test fills `estado` with bets and `principal` with what the main window would show, then
// opens the analysis window over both.
class VentanaAnalisis : public PruebaVentanaReductor {
protected:
    void SetUp() override
    {
        PruebaVentanaReductor::SetUp();
        // Six numbers a bet out of 49 selectable numbers. Only lblN[0] to lblN[48] are shown.
        estado.TipoK = 6;
        estado.NumerosSeleccionables = 49;
    }
    // `filas` counts bets from 0, while Apuestas counts rows and columns from 1. Each row must
    // hold at least six numbers, and `extras` replaces the extras wholesale.
    void Apuestas(const std::vector<std::vector<uint8_t>>& filas, const std::vector<uint8_t>& extras = {})
    {
        estado.Apuestas.Redimensionar(filas.size(), 6);
        for (std::size_t b = 0; b < filas.size(); ++b)
            for (int j = 1; j <= 6; ++j) estado.Apuestas(b + 1, j) = filas[b][static_cast<std::size_t>(j - 1)];
        estado.Reintegros = extras;
    }
    // The number of bets to analyse is set before the window is shown.
    std::unique_ptr<frmAnalisis> Abrir(int n)
    {
        auto v = std::make_unique<frmAnalisis>(estado, principal);
        v->publicApuestasAnalizar = n;
        v->show();
        return v;
    }
    // Numbers run from 1, but lblN is indexed from 0, so number 1 is lblN[0].
    static QString N(const frmAnalisis& v, int numero) { return v.lblN[static_cast<std::size_t>(numero - 1)]->text(); }

    VistaPrincipal principal;
};

TEST_F(VentanaAnalisis, CountsSwitchAndDetail)
{
    Apuestas({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}});
    auto v = Abrir(2);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("ANALISIS"));
    // Numbers 1, 2 and 3 lie in both bets and 4 to 9 in one. Number 10 lies in none and shows an
    // empty cell on white, while counted cells show pale yellow.
    for (int x : {1, 2, 3}) EXPECT_EQ(N(*v, x), QStringLiteral("2"));
    for (int x = 4; x <= 9; ++x) EXPECT_EQ(N(*v, x), QStringLiteral("1"));
    EXPECT_EQ(N(*v, 10), QString());
    EXPECT_EQ(v->FondoN(10), QColor(Qt::white));
    EXPECT_EQ(v->FondoN(1), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_TRUE(v->lblN[48]->isVisible());
    // lblN[49] is number 50, one past the 49 selectable numbers.
    EXPECT_FALSE(v->lblN[49]->isVisible());
    EXPECT_FALSE(v->lblNumero[89]->isVisible());
    EXPECT_FALSE(v->picVentanaReintegros->isVisible());

    // The switch turns counts into shares of the bets: 2 of 2 gives "100 %", 1 of 2 gives "50 %".
    // The button then offers "Nº" to switch back, and empty cells stay empty.
    v->cmdSwitch->click();
    EXPECT_EQ(v->cmdSwitch->text(), QStringLiteral("Nº"));
    EXPECT_EQ(N(*v, 1), QStringLiteral("100 %"));
    EXPECT_EQ(N(*v, 4), QStringLiteral("50 %"));
    EXPECT_EQ(N(*v, 10), QString());
    v->cmdSwitch->click();
    EXPECT_EQ(v->cmdSwitch->text(), QStringLiteral("%"));
    EXPECT_EQ(N(*v, 1), QStringLiteral("2"));

    v->cmdVerDetalle->click();
    EXPECT_TRUE(v->picDetalle->isVisible());
    // Only numbers with bets get a line, so 1 to 9 fill l[0] to l[8] and number 10 has none.
    const QStringList l = v->TextoDetalle().split(QStringLiteral("\r\n"));
    ASSERT_EQ(l.size(), 10);
    // Each line is the two-digit number, two spaces, the count, 18 spaces, and the share with no
    // space before the %.
    EXPECT_EQ(l[0], QStringLiteral("01  2") + QString(18, QLatin1Char(' ')) + QStringLiteral("100%"));
    EXPECT_EQ(l[8], QStringLiteral("09  1") + QString(18, QLatin1Char(' ')) + QStringLiteral("50%"));
    v->cmdCerrar->click();
    EXPECT_FALSE(v->picDetalle->isVisible());
}

TEST_F(VentanaAnalisis, ThirdsRoundInTheSpanishWay)
{
    // Number 5 lies in 1 of 3 bets, giving 33,33 %, and number 1 in 2 of 3, giving 66,67 %.
    // Decimals take a comma; the detail rounds to one place, 66,7% and 33,3%.
    Apuestas({{5, 10, 11, 12, 13, 14}, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 4, 6, 8}});
    auto v = Abrir(3);
    v->cmdSwitch->click();
    EXPECT_EQ(N(*v, 5), QStringLiteral("33,33 %"));
    EXPECT_EQ(N(*v, 1), QStringLiteral("66,67 %"));
    v->cmdVerDetalle->click();
    EXPECT_TRUE(v->TextoDetalle().startsWith(QStringLiteral("01  2") + QString(18, QLatin1Char(' ')) + QStringLiteral("66,7%\r\n")));
    EXPECT_TRUE(v->TextoDetalle().contains(QStringLiteral("05  1") + QString(18, QLatin1Char(' ')) + QStringLiteral("33,3%\r\n")));
}

TEST_F(VentanaAnalisis, PercentagesOfAReducedSystemAddUpToKTimesAHundred)
{
    // Every bet holds K numbers, so the shares of all numbers add up to K x 100 %.
    std::vector<std::vector<uint8_t>> filas;
    // The first number cycles 1..4, so each appears in 3 of 12 bets (25 %). 10, 20 and 30 lie in
    // every bet (12, 100 %), 11..13 in four each, 31..42 in one each. The total is 12 x 6 = 72.
    for (int b = 0; b < 12; ++b)
        filas.push_back({static_cast<uint8_t>(1 + b % 4), 10, static_cast<uint8_t>(11 + b % 3), 20, 30, static_cast<uint8_t>(31 + b)});
    Apuestas(filas);
    auto v = Abrir(12);
    int64_t suma = 0;
    for (int x = 1; x <= 90; ++x) suma += v->ApuestasPorNumero[static_cast<std::size_t>(x)];
    EXPECT_EQ(suma, 12 * 6);
    EXPECT_EQ(N(*v, 10), QStringLiteral("12"));
    v->cmdSwitch->click();
    EXPECT_EQ(N(*v, 10), QStringLiteral("100 %"));
    EXPECT_EQ(N(*v, 1), QStringLiteral("25 %"));
}

TEST_F(VentanaAnalisis, ExtrasPanelFollowsTheMainWindow)
{
    // Three bets with the extras {0, 4, 4, 9}. Extra 4 reads "2" and then 2 of 3, 66,67 %; extra 9
    // reads 33,33 %, one bet in three.
    Apuestas({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {1, 2, 3, 7, 8, 10}}, {0, 4, 4, 9});
    principal.GuardarReintegros = true;
    principal.TituloReintegros = QStringLiteral("Reintegros");
    // Extras 0..9 are visible, so lblR[9] shows and lblR[10] does not.
    for (int e = 0; e <= 9; ++e) principal.EstrellaVisible[static_cast<std::size_t>(e)] = true;
    auto v = Abrir(3);
    EXPECT_TRUE(v->picVentanaReintegros->isVisible());
    EXPECT_EQ(v->lblTitReintegros->text(), QStringLiteral("Reintegros"));
    EXPECT_TRUE(v->lblR[9]->isVisible());
    EXPECT_FALSE(v->lblR[10]->isVisible());
    EXPECT_EQ(v->lblR[4]->text(), QStringLiteral("2"));
    EXPECT_EQ(v->lblR[0]->text(), QString());
    v->cmdSwitch->click();
    EXPECT_EQ(v->lblR[4]->text(), QStringLiteral("66,67 %"));
    EXPECT_EQ(v->lblR[9]->text(), QStringLiteral("33,33 %"));
}

// Each count at its largest, a system of 2.147.483.647 bets, with the 90
// numbers of a free game and 20 extras shown: every count reads whole in its
// cell, the ninth column and the buttons included, all inside the window.
TEST_F(VentanaAnalisis, TheLargestCountsReadWholeInEveryCell)
{
    // With 90 numbers and all 20 extras visible, every lblN and lblR cell must show, which the
    // assertion below relies on.
    estado.NumerosSeleccionables = 90;
    Apuestas({{1, 2, 3, 4, 5, 6}}, {0, 0});
    principal.GuardarReintegros = true;
    principal.EstrellaVisible.fill(true);
    auto v = Abrir(1);
    // The counts are set after the window is shown. 2147483647 has ten digits, the widest figure a
    // 32-bit count takes.
    v->publicApuestasAnalizar = std::numeric_limits<int32_t>::max();
    v->ApuestasPorNumero.fill(std::numeric_limits<int32_t>::max());
    v->ApuestasPorReintegro.fill(std::numeric_limits<int32_t>::max());
    // The switch there and back shows every count anew.
    v->cmdSwitch->click();
    v->cmdSwitch->click();
    std::vector<const QWidget*> controles{v->cmdSwitch, v->cmdVerDetalle, v->cmdVerAnalisis, v->cmdVolver};
    std::vector<const QLabel*> cuentas(v->lblN.begin(), v->lblN.end());
    cuentas.insert(cuentas.end(), v->lblR.begin(), v->lblR.end());
    for (const QLabel* c : cuentas) {
        ASSERT_TRUE(c->isVisible()) << c->objectName().toStdString();
        EXPECT_EQ(c->text().toStdString(), "2147483647");
        // The label's inner width must hold the whole text in the label's own font.
        EXPECT_GE(c->contentsRect().width(), c->fontMetrics().horizontalAdvance(c->text())) << c->objectName().toStdString();
        controles.push_back(c);
    }
    // Each control's rectangle, mapped into window coordinates, must lie inside the window.
    for (const QWidget* w : controles)
        EXPECT_TRUE(v->rect().contains(QRect(w->mapTo(v.get(), QPoint(0, 0)), w->size()))) << w->objectName().toStdString();
}

// In English the switch to counts reads as the detail panel's heading does.
TEST_F(VentanaAnalisis, SwitchReadsInTheWindowsLanguage)
{
    // The window reads its English texts from this copy in `carpeta`.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    principal.Idioma = QStringLiteral("English");
    Apuestas({{1, 2, 3, 4, 5, 6}});
    auto v = Abrir(1);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("ANALYSIS"));
    EXPECT_EQ(v->cmdVerDetalle->text(), QStringLiteral("Detail"));
    v->cmdSwitch->click();
    EXPECT_EQ(v->cmdSwitch->text(), QStringLiteral("No."));
    // In English the switch and the detail heading Label1 both read "No.".
    EXPECT_EQ(v->Label1->text(), QStringLiteral("No."));
    EXPECT_EQ(N(*v, 1), QStringLiteral("100 %"));
    v->cmdSwitch->click();
    EXPECT_EQ(v->cmdSwitch->text(), QStringLiteral("%"));
    EXPECT_EQ(N(*v, 1), QStringLiteral("1"));
}

// The report's headings come in the window's language and stand over their
// columns: the counts start under "Apuestas" ("Bets"), the extras' block is
// titled as the main window names the extras.
TEST_F(VentanaAnalisis, ReportHeadingsFollowTheLanguageAndStandOverTheirColumns)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    Apuestas({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}}, {0, 4, 9});
    principal.GuardarReintegros = true;
    principal.EstrellaVisible.fill(true);
    struct Caso {
        const char* idioma;
        const char* titulo;
        const char* cabecera;
        const char* apuestas;
        const char* extras;
    };
    for (const Caso& c : {Caso{"Spanish", "ANALISIS DE 2 APUESTAS", "Nº  Apuestas            %", "Apuestas", "Reintegros"},
                          Caso{"English", "ANALYSIS OF 2 BETS", "No.  Bets                %", "Bets", "Refunds"}}) {
        SCOPED_TRACE(c.idioma);
        principal.Idioma = QString::fromLatin1(c.idioma);
        principal.TituloReintegros = QString::fromLatin1(c.extras);
        auto v = Abrir(2);
        v->cmdVerAnalisis->click();
        // The report is written in `carpeta` under the name the window itself gives it.
        QFile f(carpeta.filePath(frmAnalisis::NombreFicheroAnalisis()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList l = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        // More than 60 lines are needed so that l[53] and l[58] exist.
        ASSERT_GT(l.size(), 60);
        EXPECT_EQ(l[0], QString::fromLatin1(c.titulo));
        EXPECT_EQ(l[2], QString::fromUtf8(c.cabecera));
        const qsizetype cuentas = l[2].indexOf(QLatin1String(c.apuestas));
        // Number 1 lies in both bets. Its count "2" must start where the heading's "Apuestas" or
        // "Bets" starts: column 4 in Spanish, 5 in English.
        EXPECT_EQ(l[3].indexOf(QStringLiteral("2 ")), cuentas) << l[3].toStdString(); // number 1: two bets
        // The row's share begins one place before the heading's %, so "100%" ends two places past
        // it.
        EXPECT_EQ(l[3].indexOf(QStringLiteral("100%")), l[2].indexOf(QLatin1Char('%')) - 1);
        EXPECT_EQ(l[53], QString::fromLatin1(c.extras));
        // Extra 4 lies in one bet. Its line pads "04" to the count column, where the count 1
        // starts.
        EXPECT_EQ(l[58].left(cuentas + 1), QStringLiteral("04").leftJustified(cuentas) + QLatin1Char('1'));
        // The window is closed before the next language opens a new one over the same report file.
        v->cmdVolver->click();
    }
}

TEST_F(VentanaAnalisis, ReportOpensInTheEditorAndOnlyVolverLeaves)
{
    Apuestas({{1, 2, 3, 4, 5, 6}});
    auto v = Abrir(1);
    v->cmdVerAnalisis->click();
    QFile f(carpeta.filePath(frmAnalisis::NombreFicheroAnalisis()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString t = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(t.contains(QStringLiteral("01  1") + QString(18, QLatin1Char(' ')) + QStringLiteral("100%\r\n")));
    // The report is handed to the desktop service as the file's local path.
    EXPECT_EQ(ServicioEscritorio::UltimaPeticion().toLocalFile(), f.fileName());
    EsperarAvisoSinEditor([&] { v->cmdVerAnalisis->click(); }, f.fileName());
    // Closing the window any other way leaves it shown; only cmdVolver hides it.
    v->close();
    EXPECT_TRUE(v->isVisible());
    v->cmdVolver->click();
    EXPECT_FALSE(v->isVisible());
}

} // namespace
