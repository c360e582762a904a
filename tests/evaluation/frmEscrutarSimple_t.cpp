// The simple scrutiny window through its real controls: the draw entry
// (marking, fixing, colours, the random draw, clearing, validation), the
// report for K = 6 and other K, the pages and the go-to box, the hidden
// winners for the calculator, re-activation from the shared draw and the
// ways out.
#include "evaluation/frmEscrutarSimple.h"

#include "../reduction/PruebaVentanaReductor.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

using namespace zephalin;

namespace {

// Expected cell backgrounds: green where the number appears in at least one stored bet, red where
// it appears in none (the complementary box follows the same rule, and 0 counts as red).
const QColor VERDE(0, 0x80, 0);
const QColor ROJO(0xFF, 0, 0);

// Fixture that opens the window over the base fixture's shared state `estado` and a local
// `principal`; each test fills both before calling Abrir, because the window reads them when it is
// built.
class VentanaEscrutinio : public PruebaVentanaReductor {
protected:
    void SetUp() override
    {
        PruebaVentanaReductor::SetUp();
        // Defaults are a K = 6 game over 49 numbers; index 0 of NumerosBase and of
        // CombinacionGanadora is a placeholder, so the seven zeros are slot 0 plus six empty draw
        // slots.
        estado.TipoK = 6;
        estado.NumerosSeleccionables = 49;
        estado.TotalNumerosBase = 10;
        estado.NumerosBase = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        estado.CombinacionGanadora.assign(7, 0);
    }

    void Apuestas(const std::vector<std::vector<uint8_t>>& filas, const std::vector<uint8_t>& extras = {})
    {
        // K comes from the first row's width, so every row must have at least that many entries;
        // with no rows the game's TipoK is kept so the table still has the right width.
        const int K = filas.empty() ? estado.TipoK : static_cast<int>(filas[0].size());
        estado.Apuestas.Redimensionar(filas.size(), K);
        // The bet table is 1-based in both bet and position, hence b + 1 and j - 1 when copying
        // from the 0-based rows.
        for (std::size_t b = 0; b < filas.size(); ++b)
            for (int j = 1; j <= K; ++j) estado.Apuestas(b + 1, j) = filas[b][static_cast<std::size_t>(j - 1)];
        // Extras are one per bet and 1-based too: the tests pass a leading 0, so {0, 3, 5} gives
        // bet 1 the extra 3 and bet 2 the extra 5.
        estado.Reintegros = extras;
    }

    // n bets: bet b is b, b+1, ... (numbers wrap within 1..49 but stay distinct).
    void ApuestasSeguidas(int n, int K = 6)
    {
        std::vector<std::vector<uint8_t>> filas;
        for (int b = 1; b <= n; ++b) {
            std::set<uint8_t> s;
            // The set both drops repeats and sorts, and the modulus keeps values in 1..40: for b =
            // 38, K = 6 it yields 38, 39, 40, 1, 2, 3, stored as 1 2 3 38 39 40.
            for (int j = 0; s.size() < static_cast<std::size_t>(K); ++j) s.insert(static_cast<uint8_t>((b + j - 1) % 40 + 1));
            filas.emplace_back(s.begin(), s.end());
        }
        Apuestas(filas);
    }

    std::unique_ptr<frmEscrutarSimple> Abrir(int n)
    {
        // ApuestasATRATAR is set before show() and may differ from the rows actually stored, which
        // the largest-system test relies on; showing the window makes isVisible checks meaningful.
        auto v = std::make_unique<frmEscrutarSimple>(estado, principal);
        v->ApuestasATRATAR = n;
        v->show();
        return v;
    }

    static void Clic(frmEscrutarSimple& v, int numero, Qt::MouseButton boton = Qt::LeftButton)
    {
        // lblNumero is 0-based, so number 1 is cell 0; only a press is sent, and the button
        // chooses marking (left) or fixing (right).
        QTest::mousePress(v.lblNumero[static_cast<std::size_t>(numero - 1)], boton);
    }
    static void Marcar(frmEscrutarSimple& v, std::initializer_list<int> numeros)
    {
        for (int x : numeros) Clic(v, x);
    }
    static void Elegir(QComboBox* c, int indice)
    {
        // setCurrentIndex alone does not emit activated, which Qt reserves for user choices, so
        // the signal is emitted by hand to run the window's handler for the box.
        c->setCurrentIndex(indice);
        emit c->activated(indice);
    }
    // The report ends with CRLF, so the split always yields a trailing empty string as its last
    // element.
    static QStringList Lineas(const frmEscrutarSimple& v) { return v.TextoPremios().split(QStringLiteral("\r\n")); }

    VistaPrincipal principal;
};

TEST_F(VentanaEscrutinio, OpensWithTheSharedDrawAndItsReport)
{
    // Draw 1..6, complementary 7 and extra 8: the four bets then score 6, 5 plus complementary, 5
    // (their 8 is only the extra) and 3.
    estado.CombinacionGanadora = {0, 1, 2, 3, 4, 5, 6};
    estado.Complementario = 7;
    estado.ReintegroGanador = 8;
    Apuestas({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 8}, {1, 2, 3, 40, 41, 42}});
    principal.Tipologia = QStringLiteral("C(10,6,6,6)=210");
    auto v = Abrir(4);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("ESCRUTADOR SIMPLE"));
    EXPECT_EQ(v->lblNumeros->text(), QStringLiteral("Seleccione 6 números"));
    EXPECT_EQ(v->txtTipoJuego->text(), QStringLiteral("TIPO JUEGO '08: PRIMITIVA CON REINTEGRO'"));
    EXPECT_EQ(v->txtTipologiaCombinacion->text(), QStringLiteral("C(10,6,6,6)=210"));
    for (int x = 1; x <= 6; ++x) EXPECT_TRUE(v->Marcada(x)) << x;
    EXPECT_EQ(v->cboComplementario->currentIndex(), 7);
    EXPECT_EQ(v->cboReintegro->currentIndex(), 8);
    EXPECT_TRUE(v->cboReintegro->isVisible());
    EXPECT_TRUE(v->cmdCalculadoraPremios->isVisible());
    // Cell 49 is the fiftieth number, hidden because only 49 are selectable.
    EXPECT_FALSE(v->lblNumero[49]->isVisible());
    EXPECT_EQ(Lineas(*v), (QStringList{QStringLiteral("Apuestas : 4"), QStringLiteral("De 6      :  1"), QStringLiteral("De 5+C :  1"),
                                       QStringLiteral("De 5      :  1"), QStringLiteral("De 4      :  -"), QStringLiteral("De 3      :  1"),
                                       QStringLiteral("------------------"), QStringLiteral("De 2      :  -"),
                                       QStringLiteral("De 1      :  -"), QStringLiteral("De 0      :  -"),
                                       QStringLiteral("------------------"), QString()}));
    // The winners the calculator reads: 6, 5+C, 5, 4, 3.
    const char* esperados[5] = {"1", "1", "1", "0", "1"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v->txtCalculadoraPremios[static_cast<std::size_t>(i)]->text(), QLatin1String(esperados[i]));
    EXPECT_EQ(v->lblAciertosN[1]->text(), QStringLiteral("5+C"));
    EXPECT_EQ(v->lblAciertosN[2]->text(), QStringLiteral("5"));
    // The first cell of the first column shows bet 1's first number padded to two digits.
    EXPECT_EQ(v->lblColumna[0]->text(), QStringLiteral("01"));
}

TEST_F(VentanaEscrutinio, InEnglishTheLegendsTheSummaryAndTheListLeaveNoSpanish)
{
    // The language file is copied into the base fixture's folder so the window finds it when it
    // loads English.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    principal.Idioma = QStringLiteral("English");
    Apuestas({{1, 2, 3, 4, 5, 6}});
    auto v = Abrir(1);
    EXPECT_EQ(v->lblEtqPremio[0]->text(), QStringLiteral("Match 6"));
    EXPECT_EQ(v->lblEtqPremio[1]->text(), QStringLiteral("Match 5+C/5"));
    EXPECT_EQ(v->lblEtqPremio[3]->text(), QStringLiteral("Match 3"));
    ASSERT_EQ(v->cboTipoPremioaMostrar->count(), 6);
    EXPECT_EQ(v->cboTipoPremioaMostrar->itemText(0), QStringLiteral("All"));
    EXPECT_EQ(v->cboTipoPremioaMostrar->itemText(2), QStringLiteral("Only>2"));
    const QStringList l = Lineas(*v);
    EXPECT_EQ(l[0], QStringLiteral("Bets : 1"));
    EXPECT_EQ(l[1], QStringLiteral("Match 6      :  -"));
    EXPECT_EQ(l[2], QStringLiteral("Match 5+C :  -"));
    // The all-zero draw gives the single bet no hits, so it lands on the "Match 0" line, tenth in
    // the report.
    EXPECT_EQ(l[9], QStringLiteral("Match 0      :  1"));
}

// The summary names the extras as the main window does, and the winners'
// file reads in the window's language.
TEST_F(VentanaEscrutinio, InEnglishTheExtrasLineAndTheWinnersFileLeaveNoSpanish)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    principal.Idioma = QStringLiteral("English");
    principal.GuardarReintegros = true;
    principal.TituloReintegros = QStringLiteral("Refunds");
    estado.CombinacionGanadora = {0, 1, 2, 3, 4, 5, 6};
    estado.ReintegroGanador = 3;
    // Only bet 1's extra (3) equals the winning extra 3; bet 2's 5 does not, hence a count of 1 on
    // the line after the report's eleven lines.
    Apuestas({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 40, 41, 42}}, {0, 3, 5});
    auto v = Abrir(2);
    EXPECT_EQ(Lineas(*v)[11], QStringLiteral("Refunds:  1"));
    v->cmdVerBoletosPremiados->click();
    QFile f(carpeta.filePath(frmEscrutarSimple::NombreFicheroPremiados()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList l = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(l.size(), 8);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("Winning combination: 01 02 03 04 05 06"))) << l[1].toStdString();
    EXPECT_EQ(l[2], QStringLiteral("All"));
    EXPECT_EQ(l[7], QStringLiteral("Bets listed: 2"));
}

TEST_F(VentanaEscrutinio, MarkingFixingAndColours)
{
    ApuestasSeguidas(3);
    auto v = Abrir(3);
    Marcar(*v, {1, 20});
    EXPECT_EQ(v->FondoCelda(1), VERDE); // one of the player's numbers
    EXPECT_EQ(v->FondoCelda(20), ROJO);
    // 1 and 20 plus 21..24 already make six marks, so the seventh click, on 25, is refused.
    Marcar(*v, {21, 22, 23, 24, 25}); // the seventh is ignored
    EXPECT_TRUE(v->Marcada(24));
    EXPECT_FALSE(v->Marcada(25));
    Clic(*v, 30, Qt::RightButton); // not marked: nothing
    EXPECT_FALSE(v->Fijada(30));
    // A right click toggles the fix only on a marked number; the next three clicks fix, unfix and
    // fix again before the left click unmarks.
    Clic(*v, 20, Qt::RightButton);
    EXPECT_TRUE(v->Fijada(20));
    Clic(*v, 20, Qt::RightButton);
    EXPECT_FALSE(v->Fijada(20));
    Clic(*v, 20, Qt::RightButton);
    Clic(*v, 20); // unmarking removes the fix too
    EXPECT_FALSE(v->Marcada(20));
    EXPECT_FALSE(v->Fijada(20));
    // With bets 1..6, 2..7 and 3..8, complementary 3 is in a bet (green) while 30 is in none
    // (red).
    Elegir(v->cboComplementario, 3);
    EXPECT_EQ(v->FondoComplementario(), VERDE);
    Elegir(v->cboComplementario, 30);
    EXPECT_EQ(v->FondoComplementario(), ROJO);
    Elegir(v->cboComplementario, 0);
    EXPECT_EQ(v->FondoComplementario(), ROJO);
}

TEST_F(VentanaEscrutinio, ValidationWarnings)
{
    ApuestasSeguidas(2);
    auto v = Abrir(2);
    // Each case sets the marked numbers and the complementary, then checks whether
    // LeerCombinacionGanadora accepts them and which warning, if any, it raised.
    struct Caso {
        std::vector<int> numeros;
        int complementario;
        const char* aviso; // nullptr: valid
    };
    const Caso casos[] = {
        {{1, 2, 3, 4, 5, 6}, 0, "AVISO: tiene que marcar 6 números y el complementario"},
        {{1, 2, 3, 4, 5, 6}, 6, "El número complementario ha de ser distinto de los 6 números elegidos"},
        {{}, 0, nullptr},
        {{}, 7, "AVISO: tiene que marcar 6 números y el complementario"},
        {{1, 2, 3}, 7, "AVISO: tiene que marcar 6 números"},
        {{1, 2, 3, 4, 5, 6}, 7, nullptr},
    };
    for (const Caso& c : casos) {
        // Reset by hand: the clear image would scrutinise (and warn) at once.
        for (int x = 1; x <= 49; ++x)
            if (v->Marcada(x)) Clic(*v, x);
        for (int x : c.numeros) Clic(*v, x);
        v->cboComplementario->setCurrentIndex(c.complementario);
        // Messages are cleared per case so that an accepted draw shows an empty last text.
        ServicioMensajes::Limpiar();
        EXPECT_EQ(v->LeerCombinacionGanadora(), c.aviso == nullptr);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), c.aviso ? QString::fromUtf8(c.aviso) : QString());
        if (c.aviso != nullptr) {
            EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Warning);
        }
    }
    // A failed check leaves the report as it was.
    const QString antes = v->TextoPremios();
    // The loop ends on the valid case 1..6 with 7; unmarking 6 leaves five numbers, so Escrutar
    // fails and the report stays as it was.
    Clic(*v, 6);
    QTest::mouseClick(v->cmdEscrutar, Qt::LeftButton);
    EXPECT_EQ(v->TextoPremios(), antes);
}

TEST_F(VentanaEscrutinio, RandomDrawKeepsFixedNumbersAndScrutinisesAtOnce)
{
    ApuestasSeguidas(10);
    auto v = Abrir(10);
    Marcar(*v, {3, 17, 40});
    // Fixing 3, 17 and 40 before the draws lets each run check that fixed numbers survive every
    // random draw.
    for (int x : {3, 17, 40}) Clic(*v, x, Qt::RightButton);
    for (int vez = 0; vez < 30; ++vez) {
        v->cmdAuto->click();
        int marcadas = 0;
        for (int x = 1; x <= 49; ++x) marcadas += v->Marcada(x);
        ASSERT_EQ(marcadas, 6);
        for (int x : {3, 17, 40}) ASSERT_TRUE(v->Marcada(x) && v->Fijada(x));
        // The complementary index must never equal a marked number; index 0 also passes, since no
        // number 0 is ever marked.
        ASSERT_FALSE(v->Marcada(v->cboComplementario->currentIndex()));
    }
    // The report follows the last draw: scrutiny ran without Escrutar (or
    // stopped at the complementary warning when the value found was above 49).
    EXPECT_TRUE(v->TextoPremios().startsWith(QStringLiteral("Apuestas : 10")));
}

TEST_F(VentanaEscrutinio, RandomDrawWithAsManyNumbersAsTheGame)
{
    // With only six selectable numbers the random draw must take all of them, leaving no number
    // free for the complementary, which stays at 0.
    estado.NumerosSeleccionables = 6;
    ApuestasSeguidas(1);
    auto v = Abrir(1);
    v->cmdAuto->click();
    for (int x = 1; x <= 6; ++x) EXPECT_TRUE(v->Marcada(x));
    EXPECT_EQ(v->cboComplementario->currentIndex(), 0);
}

TEST_F(VentanaEscrutinio, ClearEmptiesEverythingAndScoresZero)
{
    estado.CombinacionGanadora = {0, 1, 2, 3, 4, 5, 6};
    estado.Complementario = 7;
    ApuestasSeguidas(4);
    auto v = Abrir(4);
    // Number 1 is marked from the shared draw, so this right click fixes it; the clear must remove
    // the fix as well as the mark.
    Clic(*v, 1, Qt::RightButton);
    v->imgININumeros->click();
    for (int x = 1; x <= 49; ++x) EXPECT_FALSE(v->Marcada(x) || v->Fijada(x));
    EXPECT_EQ(v->cboComplementario->currentIndex(), 0);
    // After clearing, every bet has zero hits, so all four land on the "De 0" line.
    EXPECT_EQ(Lineas(*v)[9], QStringLiteral("De 0      :  4"));
}

TEST_F(VentanaEscrutinio, PagesAndGoTo)
{
    ApuestasSeguidas(20);
    auto v = Abrir(20);
    // Pages hold eight bets, so twenty bets make three pages: 1-8, 9-16 and 17-24, and the first
    // page cannot go back.
    EXPECT_FALSE(v->cmdRetroceder->isEnabled());
    EXPECT_TRUE(v->cmdAvanzar->isEnabled());
    EXPECT_EQ(v->lblNumeroBoleto->text(), QStringLiteral("1-8"));
    v->cmdUltimo->click();
    EXPECT_EQ(v->BoletoActual, 3);
    EXPECT_EQ(v->lblNumeroBoleto->text(), QStringLiteral("17-24"));
    // Column cells are twelve per bet column: cell 36 is the first number of column index 3, bet
    // 20, and cell 48 starts column index 4, which would be bet 21 and does not exist.
    EXPECT_EQ(v->lblNuApuesta[3]->text(), QStringLiteral("20"));
    EXPECT_EQ(v->lblColumna[36]->text(), QStringLiteral("20")); // bet 20 starts with 20
    EXPECT_TRUE(v->lblColumna[48]->text().isEmpty());          // column 4 is empty
    EXPECT_FALSE(v->cmdAvanzar->isEnabled());
    EXPECT_TRUE(v->cmdRetroceder->isEnabled());
    v->cmdRetroceder->click();
    EXPECT_EQ(v->BoletoActual, 2);

    struct Caso {
        const char* texto;
        int pagina; // 0: error
    };
    // 13 is on page 2 (9-16) and 20 on page 3; 0 and 21 are outside 1..20, and the long number
    // cannot be held as a count, so all three must give the same error.
    const Caso casos[] = {{"13", 2}, {"0", 0}, {"21", 0}, {"1", 1}, {"20", 3},
                          {"99999999999999999999999999999", 0}};
    for (const Caso& c : casos) {
        ServicioMensajes::Limpiar();
        v->txtIrApuesta->setText(QString::fromLatin1(c.texto));
        QTest::keyClick(v->txtIrApuesta, Qt::Key_Return);
        if (c.pagina > 0) {
            EXPECT_EQ(v->BoletoActual, c.pagina) << c.texto;
            EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
        } else {
            EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: EL NUMERO DE APUESTA DEBE ESTAR ENTRE 1 y 20")) << c.texto;
            // On error the box is reset to the first bet number of the page still shown.
            EXPECT_EQ(v->txtIrApuesta->text(), v->lblNuApuesta[0]->text());
        }
    }
}

TEST_F(VentanaEscrutinio, EightBetsMakeOnePage)
{
    ApuestasSeguidas(8);
    auto v = Abrir(8);
    EXPECT_FALSE(v->cmdAvanzar->isEnabled());
    v->cmdUltimo->click();
    EXPECT_EQ(v->BoletoActual, 1);
    // Cell 7 * 12 is the first number of the eighth column, bet 8, which starts at 8.
    EXPECT_EQ(v->lblColumna[7 * 12]->text(), QStringLiteral("08"));
}

// A system of 2.147.483.647 bets, the most a count of bets holds: its last
// ticket numbers its eight columns 2147483641 to 2147483648 (one past the
// last bet), each whole over its column, and no cell of the page moves for
// them, so a player reads the ticket where it was.
TEST_F(VentanaEscrutinio, TheLastTicketOfTheLargestSystemReadsWholeWhereItWas)
{
    ApuestasSeguidas(8);
    // Only eight bets are stored, but the window is told to handle INT32_MAX of them, so the last
    // page is ceil(2147483647 / 8) = 268435456 and starts at (268435456 - 1) * 8 + 1 = 2147483641.
    auto v = Abrir(std::numeric_limits<int32_t>::max());
    // Events are processed so that layout is finished before the cell positions are recorded.
    QApplication::processEvents();
    const auto lugar = [&v](const QWidget* w) { return QRect(w->mapTo(v.get(), QPoint(0, 0)), w->size()); };
    std::vector<QRect> antes;
    for (const QLabel* celda : v->lblColumna) antes.push_back(lugar(celda));

    v->cmdUltimo->click();
    QApplication::processEvents();
    EXPECT_EQ(v->BoletoActual, 268435456);
    EXPECT_EQ(v->lblNumeroBoleto->text().toStdString(), "2147483641-2147483648");
    for (std::size_t i = 0; i < 8; ++i) {
        const QLabel* nu = v->lblNuApuesta[i];
        // The expected number is built in 64 bits because the eighth column, 2147483648, exceeds
        // int32.
        EXPECT_EQ(nu->text().toStdString(), std::to_string(INT64_C(2147483641) + static_cast<int64_t>(i)));
        EXPECT_GE(nu->contentsRect().width(), nu->fontMetrics().horizontalAdvance(nu->text())) << i;
    }
    for (std::size_t c = 0; c < v->lblColumna.size(); ++c) EXPECT_EQ(lugar(v->lblColumna[c]), antes[c]) << c;
}

TEST_F(VentanaEscrutinio, OtherKHasTwoDigitLinesAndNoCalculator)
{
    estado.TipoK = 8;
    // K = 8 needs nine draw slots: the placeholder plus eight numbers.
    estado.CombinacionGanadora.assign(9, 0);
    ApuestasSeguidas(3, 8);
    auto v = Abrir(3);
    EXPECT_FALSE(v->cmdCalculadoraPremios->isVisible());
    EXPECT_FALSE(v->cboComplementario->isVisible());
    EXPECT_EQ(v->lblEtqPremio[0]->text(), QStringLiteral("De 8"));
    EXPECT_EQ(v->lblEtqPremio[3]->text(), QStringLiteral("De 5"));
    // Five marks of eight fail; with no complementary box the warning asks only for the numbers.
    Marcar(*v, {1, 2, 3, 4, 5});
    v->cmdEscrutar->click();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("AVISO: tiene que marcar 8 números"));
    Marcar(*v, {6, 7, 8});
    v->cmdEscrutar->click();
    const QStringList l = Lineas(*v);
    ASSERT_EQ(l.size(), 11);
    // Draw 1..8 against bets 1..8, 2..9 and 3..10 gives 8, 7 and 6 hits, and for K other than 6
    // the hit counts are printed with two digits.
    EXPECT_EQ(l[1], QStringLiteral("De 08     :  1"));
    EXPECT_EQ(l[2], QStringLiteral("De 07     :  1"));
    EXPECT_EQ(l[3], QStringLiteral("De 06     :  1"));
    EXPECT_EQ(l[9], QStringLiteral("De 00     :  -"));
    EXPECT_EQ(v->cboTipoPremioaMostrar->count(), 8);
    EXPECT_EQ(v->cboTipoPremioaMostrar->itemText(7), QStringLiteral("Sólo>7"));
}

// The game-type box shows its whole text in both languages, and the ticket
// background is shown for six-number bets only while the bets themselves
// show for every K.
TEST_F(VentanaEscrutinio, GameTypeReadsWholeAndTheTicketBackgroundIsForSixOnly)
{
    struct Caso { int K; const char* idioma; bool fondo; };
    // Each case gives K, the window language and whether the ticket background should show.
    const Caso casos[] = {{6, "Spanish", true}, {6, "English", true}, {8, "Spanish", false}, {5, "English", false}};
    for (const Caso& c : casos) {
        estado.TipoK = static_cast<int16_t>(c.K);
        estado.CombinacionGanadora.assign(static_cast<std::size_t>(c.K) + 1, 0);
        principal.Idioma = QString::fromLatin1(c.idioma);
        principal.TextoTipoJuego = QStringLiteral("08: Primitiva con Reintegro");
        ApuestasSeguidas(3, c.K);
        auto v = Abrir(3);
        QApplication::processEvents();
        const QLineEdit* caja = v->txtTipoJuego;
        // The text area is rebuilt from the line edit's own style metrics, so the width check
        // follows the current style.
        QStyleOptionFrame opcion;
        opcion.initFrom(caja);
        opcion.rect = caja->rect();
        opcion.lineWidth = caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, caja);
        // A line edit leaves two pixels each side of its text.
        const int visible = caja->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, caja).width() - 4;
        EXPECT_LE(caja->fontMetrics().horizontalAdvance(caja->text()), visible) << caja->text().toStdString();
        EXPECT_EQ(v->picFondoPrimitiva->isVisible(), c.fondo) << c.K;
        EXPECT_TRUE(v->lblColumna[0]->isVisible()) << c.K;
        EXPECT_TRUE(v->lblNuApuesta[0]->isVisible()) << c.K;
        EXPECT_EQ(v->lblColumna[0]->text(), QStringLiteral("01")) << c.K;
    }
}

TEST_F(VentanaEscrutinio, KTwoHasAnEmptyFourthLegend)
{
    estado.TipoK = 2;
    estado.CombinacionGanadora.assign(3, 0);
    ApuestasSeguidas(1, 2);
    auto v = Abrir(1);
    // With K = 2 the legends run 2, 1, 0, leaving the fourth legend with no level to name.
    EXPECT_EQ(v->lblEtqPremio[2]->text(), QStringLiteral("De 0"));
    EXPECT_TRUE(v->lblEtqPremio[3]->text().isEmpty());
}

TEST_F(VentanaEscrutinio, ExtrasCountOnlyWhenTheBetsCarryThem)
{
    estado.CombinacionGanadora = {0, 1, 2, 3, 4, 5, 6};
    estado.Complementario = 7;
    estado.ReintegroGanador = 3;
    // Both bets carry extra 3, equal to the winning extra, so once extras are enabled the count is
    // 2.
    Apuestas({{1, 2, 3, 4, 5, 6}, {10, 11, 12, 13, 14, 15}}, {0, 3, 3});
    {
        auto v = Abrir(2);
        EXPECT_FALSE(v->TextoPremios().contains(QStringLiteral("Reintegros")));
        EXPECT_FALSE(v->picCuadroReintegros->isVisible());
        EXPECT_TRUE(v->lblReintegro[0]->text().isEmpty());
        // Volver hides the first window before the block ends and it is destroyed, so the second
        // opening starts afresh.
        v->cmdVolver->click();
    }
    // GuardarReintegros is what turns on the extras line, the extras box and the per-bet extra
    // labels.
    principal.GuardarReintegros = true;
    auto v = Abrir(2);
    EXPECT_TRUE(v->TextoPremios().contains(QStringLiteral("Reintegros:  2\r\n")));
    EXPECT_TRUE(v->picCuadroReintegros->isVisible());
    EXPECT_EQ(v->lblReintegro[1]->text(), QStringLiteral("3"));
}

TEST_F(VentanaEscrutinio, TheCalculatorsDrawIsShownAndScrutinisedOnReturn)
{
    ApuestasSeguidas(5);
    auto v = Abrir(5);
    Marcar(*v, {1, 2, 3, 4, 5, 6});
    Elegir(v->cboComplementario, 7);
    // The calculator hook stands in for the calculator: it rewrites the shared draw, which the
    // window must load and scrutinise once the hook returns.
    v->AbrirCalculadora = [this](frmEscrutarSimple&) {
        estado.CombinacionGanadora = {0, 10, 11, 12, 13, 14, 15};
        estado.Complementario = 49;
        estado.ReintegroGanador = 8;
    };
    v->cmdCalculadoraPremios->click();
    for (int x = 10; x <= 15; ++x) EXPECT_TRUE(v->Marcada(x));
    EXPECT_FALSE(v->Marcada(1));
    EXPECT_EQ(v->FondoCelda(10), VERDE);
    // Bets are 1..6 up to 5..10, so 10 is in bet 5 (green) while 11 is in no bet (red).
    EXPECT_EQ(v->FondoCelda(11), ROJO);
    EXPECT_EQ(v->cboComplementario->currentIndex(), 49);
    EXPECT_EQ(v->cboReintegro->currentIndex(), 8);
    // Bet 5 is 5..10: one hit (10).
    EXPECT_EQ(v->AciertosPorApuesta[5], 1);
}

TEST_F(VentanaEscrutinio, OnlyVolverLeavesAndItKeepsTheDraw)
{
    ApuestasSeguidas(2);
    auto v = Abrir(2);
    // Neither close() nor Escape may hide the window; only Volver does.
    v->close();
    EXPECT_TRUE(v->isVisible());
    QTest::keyClick(v.get(), Qt::Key_Escape);
    EXPECT_TRUE(v->isVisible());
    Marcar(*v, {5, 6, 7, 8, 9, 10});
    Elegir(v->cboComplementario, 11);
    v->cboReintegro->setCurrentIndex(4);
    v->cmdVolver->click();
    EXPECT_FALSE(v->isVisible());
    // Volver writes the draw back with its placeholder slot 0, followed by the complementary and
    // the extra.
    EXPECT_EQ(estado.CombinacionGanadora, (std::vector<uint8_t>{0, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(estado.Complementario, 11);
    EXPECT_EQ(estado.ReintegroGanador, 4);
}

TEST_F(VentanaEscrutinio, ViewWinnersWritesTheFilteredBets)
{
    estado.CombinacionGanadora = {0, 1, 2, 3, 4, 5, 6};
    estado.Complementario = 7;
    Apuestas({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 40, 41, 42}, {30, 31, 32, 33, 34, 35}});
    auto v = Abrir(3);
    // Filter 2 keeps bets with more than two hits: bet 1 (6) and bet 2 (3) but not bet 3 (0).
    v->cboTipoPremioaMostrar->setCurrentIndex(2); // "Sólo>2"
    v->cmdVerBoletosPremiados->click();
    QFile f(carpeta.filePath(frmEscrutarSimple::NombreFicheroPremiados()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString t = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(t.contains(QStringLiteral("        1: 01 02 03 04 05 06  -> 6")));
    EXPECT_TRUE(t.contains(QStringLiteral("        2: 01 02 03 40 41 42  -> 3")));
    EXPECT_FALSE(t.contains(QStringLiteral("        3:")));
    // Writing the file also asks the desktop service to open it, and that request must name the
    // file just written.
    EXPECT_EQ(ServicioEscritorio::UltimaPeticion().toLocalFile(), f.fileName());
    // The second click is run through the base fixture's EsperarAvisoSinEditor helper, given the
    // same file name.
    EsperarAvisoSinEditor([&] { v->cmdVerBoletosPremiados->click(); }, f.fileName());
}

} // namespace
