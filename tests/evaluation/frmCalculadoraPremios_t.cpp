// The prize calculator through its real controls: totals and return, the
// game switch, resets, the winning combination handed back, the prizes file
// saved and loaded, and the draw query with and without a configured source.
#include "evaluation/frmCalculadoraPremios.h"
#include "evaluation/frmEscrutarSimple.h"

#include "../reduction/PruebaVentanaReductor.h"
#include "DescargaRetenida.h"
#include "ServidorPrueba.h"
#include "GuardadoCortado.h"
#include "GuardarComo.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QComboBox>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

using namespace zephalin;
using namespace Qt::Literals::StringLiterals;

namespace {

class Calculadora : public PruebaVentanaReductor {
protected:
    std::unique_ptr<frmCalculadoraPremios> Abrir(int apuestas, std::array<QString, 5> acertantes = {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s})
    {
        auto v = std::make_unique<frmCalculadoraPremios>(estado, apuestas, acertantes);
        v->show();
        return v;
    }
    static void Escribir(QLineEdit* caja, const QString& texto)
    {
        caja->setText(texto);
        emit caja->editingFinished();
    }
    // The box shows its whole text: QLineEdit keeps 2 pixels of margin on
    // each side inside its frame.
    static bool CabeEntero(QLineEdit* caja)
    {
        caja->window()->layout()->activate();
        const int marco = 2 * caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caja);
        return caja->width() >= caja->fontMetrics().horizontalAdvance(caja->text()) + marco + 4;
    }
    static void Elegir(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // The results service: `servidor` at `ruta`, answering the draw `s`.
    void ServirSorteo(pruebas::ServidorPrueba& servidor, const QString& ruta, const SorteoPremios& s)
    {
        Fichero("config_sorteos.txt", (servidor.Direccion() + ruta).toUtf8());
        servidor.Responder(200, TextoFicheroPremios(s).toUtf8());
    }
};

TEST_F(Calculadora, OpensWithTheScrutinysWinnersAndPrimitiva)
{
    auto v = Abrir(10, {u"1"_s, u"0"_s, u"2"_s, u"3"_s, u"40"_s});
    EXPECT_EQ(v->windowTitle(), u"Calculadora de Premios"_s);
    EXPECT_EQ(v->txtCalculadoraAciertos[4]->text(), u"40"_s);
    EXPECT_EQ(v->cboTipoJuego->currentIndex(), 0);
    EXPECT_TRUE(v->cmd6R->isVisible());
    EXPECT_EQ(v->txtDia->text(), QDate::currentDate().toString(u"dd"_s));
    EXPECT_EQ(v->txtIDSorteo->text(), u"0"_s);
    EXPECT_EQ(v->txtPremiosTOTAL->text(), u"0,00"_s);
    EXPECT_EQ(v->txtPorcentajeTOTAL->text(), u"0%"_s);
}

TEST_F(Calculadora, TotalAndReturnFollowTheGame)
{
    auto v = Abrir(10, {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s});
    v->txtCalculadoraPremios[4]->setText(u"8"_s);
    v->CalcularRentabilidad();
    EXPECT_EQ(v->txtPremiosTOTAL->text(), u"8,00"_s);
    EXPECT_EQ(v->txtPorcentajeTOTAL->text(), u"80%"_s);
    EXPECT_EQ(v->ColorPorcentaje(), QColor(0xFF, 0, 0));
    Elegir(v->cboTipoJuego, 1);
    EXPECT_FALSE(v->cmd6R->isVisible());
    EXPECT_EQ(v->txtPorcentajeTOTAL->text(), u"160%"_s);
    EXPECT_EQ(v->ColorPorcentaje(), QColor(0, 0x80, 0));

    // Amounts in the Spanish way, grouped totals.
    Elegir(v->cboTipoJuego, 0);
    v->txtCalculadoraAciertos[0]->setText(u"2"_s);
    Escribir(v->txtCalculadoraPremios[0], u"1.234,5"_s);
    EXPECT_EQ(v->txtPremiosTOTAL->text(), u"2.477,00"_s);
    EXPECT_EQ(v->txtPorcentajeTOTAL->text(), u"24.770%"_s);

    // A box that is not a number makes the whole total 0, in red.
    for (const char* malo : {"", "1.5", "x", "99999999999"}) {
        Escribir(v->txtCalculadoraAciertos[3], QString::fromLatin1(malo));
        EXPECT_EQ(v->txtPremiosTOTAL->text(), u"0,00"_s) << malo;
        EXPECT_EQ(v->txtPorcentajeTOTAL->text(), u"0%"_s) << malo;
        EXPECT_EQ(v->ColorPorcentaje(), QColor(0xFF, 0, 0));
    }
}

TEST_F(Calculadora, NinetyNineAndAHalfReadsAHundredInRed)
{
    auto v = Abrir(2, {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s});
    Escribir(v->txtCalculadoraPremios[4], u"1,99"_s);
    EXPECT_EQ(v->txtPorcentajeTOTAL->text(), u"100%"_s);
    EXPECT_EQ(v->ColorPorcentaje(), QColor(0xFF, 0, 0));
}

TEST_F(Calculadora, LargeTotalsAreShownExactly)
{
    // Ten bets of Primitiva (a stake of 10 euros). Totals far past a billion
    // euros are exact, and so is the return.
    struct Caso {
        std::size_t fila;
        const char* acertantes;
        const char* premio;
        const char* total;
        const char* porcentaje;
    };
    const Caso casos[] = {
        {0, "1", "1.500.000.000,00", "1.500.000.000,00", "15.000.000.000%"},
        {0, "1000000", "10.000.000,00", "10.000.000.000.000,00", "100.000.000.000.000%"},
        {3, "3", "3.074.457.345.618,602", "9.223.372.036.855,81", "92.233.720.368.558%"},
    };
    for (const Caso& c : casos) {
        auto v = Abrir(10);
        v->txtCalculadoraAciertos[c.fila]->setText(QString::fromLatin1(c.acertantes));
        Escribir(v->txtCalculadoraPremios[c.fila], QString::fromLatin1(c.premio));
        EXPECT_EQ(v->txtPremiosTOTAL->text(), QString::fromLatin1(c.total)) << c.premio;
        EXPECT_EQ(v->txtPorcentajeTOTAL->text(), QString::fromLatin1(c.porcentaje)) << c.premio;
        EXPECT_EQ(v->ColorPorcentaje(), QColor(0, 0x80, 0)) << c.premio;
        EXPECT_TRUE(CabeEntero(v->txtPremiosTOTAL)) << c.premio;
        EXPECT_TRUE(CabeEntero(v->txtPorcentajeTOTAL)) << c.premio;
    }

    // The most the boxes hold: 2,147,483,647 winners in every row, each
    // prize as many nines as its box takes (more are not typed).
    auto v = Abrir(10);
    for (std::size_t i = 0; i < 5; ++i) {
        v->txtCalculadoraAciertos[i]->setText(u"2147483647"_s);
        v->txtCalculadoraPremios[i]->clear();
        QTest::keyClicks(v->txtCalculadoraPremios[i], QString(30, u'9'));
        EXPECT_EQ(v->txtCalculadoraPremios[i]->text(), QString(22, u'9'));
    }
    v->CalcularRentabilidad();
    EXPECT_EQ(v->txtPremiosTOTAL->text(), u"107.374.182.349.999.999.999.989.262.581.765,00"_s);
    EXPECT_EQ(v->txtPorcentajeTOTAL->text(), u"1.073.741.823.499.999.999.999.892.625.817.650%"_s);
    EXPECT_TRUE(CabeEntero(v->txtPremiosTOTAL));
    EXPECT_TRUE(CabeEntero(v->txtPorcentajeTOTAL));
    // One more winner than 32 bits hold is not a number of winners: 0.
    Escribir(v->txtCalculadoraAciertos[2], u"2147483648"_s);
    EXPECT_EQ(v->txtPremiosTOTAL->text(), u"0,00"_s);
    EXPECT_EQ(v->txtPorcentajeTOTAL->text(), u"0%"_s);
}

// The boxes stay where they are whatever the total's width: a 22-digit prize
// makes a total far wider than "0,00", which its box has room for from the
// start, below the prizes where no other box stands; every other control
// keeps its place, so a click where "Premios De 5+C" was still lands in it.
// And back again when the total is short.
TEST_F(Calculadora, ALongTotalLeavesEveryBoxWhereItWas)
{
    auto v = Abrir(1, {u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s});
    v->layout()->activate();
    const auto lugar = [&v](const QWidget* w) { return QRect(w->mapTo(v.get(), QPoint(0, 0)), w->size()); };
    QList<QWidget*> controles;
    for (QWidget* w : v->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w)) &&
            w != v->txtPremiosTOTAL && w != v->txtPorcentajeTOTAL && w->isVisible())
            controles << w;
    ASSERT_GT(controles.size(), 20);
    std::map<QWidget*, QRect> antes;
    for (QWidget* w : controles) antes[w] = lugar(w);
    const int derechaTotal = lugar(v->txtPremiosTOTAL).right();

    for (const char* premio : {"1234567890123456789012", "1"}) {
        SCOPED_TRACE(premio);
        QLineEdit* caja = v->txtCalculadoraPremios[0];
        caja->clear();
        QTest::keyClicks(caja, QString::fromLatin1(premio));
        emit caja->editingFinished();
        QApplication::processEvents();
        v->layout()->activate();
        EXPECT_EQ(v->txtPremiosTOTAL->text(),
                  std::strlen(premio) > 1 ? u"1.234.567.890.123.456.789.012,00"_s : u"1,00"_s);
        for (QWidget* w : controles) {
            EXPECT_EQ(lugar(w), antes[w]) << w->objectName().toStdString();
            QWidget* aqui = v->childAt(antes[w].center());
            EXPECT_TRUE(aqui == w || w->isAncestorOf(aqui)) << w->objectName().toStdString();
        }
        EXPECT_EQ(lugar(v->txtPremiosTOTAL).right(), derechaTotal);
        for (QLineEdit* resultado : {v->txtPremiosTOTAL, v->txtPorcentajeTOTAL}) {
            EXPECT_TRUE(CabeEntero(resultado)) << resultado->objectName().toStdString();
            EXPECT_EQ(resultado->toolTip(), resultado->font() == v->font() ? QString() : resultado->text());
        }
        for (QLineEdit* resultado : {v->txtPremiosTOTAL, v->txtPorcentajeTOTAL}) {
            const QRect r = lugar(resultado);
            for (QWidget* w : controles) EXPECT_FALSE(r.intersects(antes[w])) << w->objectName().toStdString();
        }
    }
}

// The largest figures a player can make the calculator show: one bet of
// Bonoloto (the least stake), 2.147.483.647 winners in every row and every
// prize the 22 nines its box takes. Each prize, the total and the return
// read whole in the window's own type, and no control moves or changes its
// size for them, the result boxes included.
TEST_F(Calculadora, TheLargestFiguresReadWholeWhereTheBoxesWere)
{
    auto v = Abrir(1);
    Elegir(v->cboTipoJuego, 1);
    QApplication::processEvents();
    v->layout()->activate();
    const auto lugar = [&v](const QWidget* w) { return QRect(w->mapTo(v.get(), QPoint(0, 0)), w->size()); };
    std::map<QWidget*, QRect> antes;
    for (QWidget* w : v->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w)))
            antes[w] = lugar(w);
    ASSERT_GT(antes.size(), 20U);
    const QSize tamano = v->size();

    for (std::size_t i = 0; i < 5; ++i) {
        v->txtCalculadoraAciertos[i]->setText(u"2147483647"_s);
        v->txtCalculadoraPremios[i]->clear();
        QTest::keyClicks(v->txtCalculadoraPremios[i], QString(CIFRAS_IMPORTE, u'9'));
    }
    v->CalcularRentabilidad();
    QApplication::processEvents();
    v->layout()->activate();
    EXPECT_EQ(v->txtPremiosTOTAL->text().toStdString(), "107.374.182.349.999.999.999.989.262.581.765,00");
    EXPECT_EQ(v->txtPorcentajeTOTAL->text().toStdString(), "21.474.836.469.999.999.999.997.852.516.353.000%");
    EXPECT_EQ(v->size(), tamano);
    for (const auto& [w, r] : antes) EXPECT_EQ(lugar(w), r) << w->objectName().toStdString();
    std::vector<QLineEdit*> cifras(v->txtCalculadoraPremios.begin(), v->txtCalculadoraPremios.end());
    cifras.push_back(v->txtPremiosTOTAL);
    cifras.push_back(v->txtPorcentajeTOTAL);
    for (QLineEdit* c : cifras) {
        EXPECT_EQ(c->font(), v->font()) << c->objectName().toStdString();
        EXPECT_TRUE(CabeEntero(c)) << c->objectName().toStdString();
    }
}

TEST_F(Calculadora, ResetsTouchOnlyTheirOwnSide)
{
    auto v = Abrir(10, {u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s});
    v->txtSorteoAciertos[2]->setText(u"5"_s);
    v->txtRecaudacion->setText(u"100"_s);
    v->cmdIniCalculadoraPremios->click();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(v->txtCalculadoraAciertos[static_cast<std::size_t>(i)]->text(), u"0"_s);
    EXPECT_EQ(v->txtSorteoAciertos[2]->text(), u"5"_s);
    v->cmdIniSorteos->click();
    EXPECT_EQ(v->txtSorteoAciertos[2]->text(), u"0"_s);
    EXPECT_EQ(v->txtRecaudacion->text(), u"100"_s);
    v->cmd6R->click();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"Acertantes de 6+R : 0\r\nImporte premio de 6+R : 0,00"_s);
}

TEST_F(Calculadora, WinningCombinationGoesBackToTheScrutiny)
{
    estado.TipoK = 6;
    estado.NumerosSeleccionables = 49;
    auto v = Abrir(10);
    v->cmdCogerColumnaGanadora->click(); // empty: nothing
    EXPECT_TRUE(v->isVisible());
    for (const char* malo : {"01 - 02 - 03 - 04 - 05 - 06 - 07 - 08 C(09) R(1)", "01 - 02 - 03 - 04 - 05 - 77 C(07) R(8)",
                             "01 - 02 - 03 - 04 - 05 - xx C(07) R(8)", "01 - 02 - 03 - 04 - 05 - 06", "01 - 01 - 03 - 04 - 05 - 06 C(07) R(8)"}) {
        ServicioMensajes::Limpiar();
        v->txtCombinacionGanadora->setText(QString::fromLatin1(malo));
        v->cmdCogerColumnaGanadora->click();
        EXPECT_TRUE(v->isVisible()) << malo;
        EXPECT_EQ(ServicioMensajes::Mensajes().size(), 1) << malo;
        EXPECT_EQ(estado.CombinacionGanadora, std::vector<uint8_t>(7, 0)) << malo;
    }
    v->txtCombinacionGanadora->setText(u"01 - 02 - 03 - 04 - 05 - 06 C(07) R(8)"_s);
    v->cmdCogerColumnaGanadora->click();
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(estado.CombinacionGanadora, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(estado.Complementario, 7);
    EXPECT_EQ(estado.ReintegroGanador, 8);
}

TEST_F(Calculadora, ScrutinyOpensTheCalculatorWithItsWinners)
{
    estado.TipoK = 6;
    estado.NumerosSeleccionables = 49;
    estado.CombinacionGanadora = {0, 1, 2, 3, 4, 5, 6};
    estado.Complementario = 7;
    estado.Apuestas.Redimensionar(2, 6);
    const uint8_t filas[2][6] = {{1, 2, 3, 4, 5, 7}, {1, 2, 3, 10, 11, 12}};
    for (int b = 0; b < 2; ++b)
        for (int j = 0; j < 6; ++j) estado.Apuestas(static_cast<std::size_t>(b + 1), j + 1) = filas[b][j];
    frmEscrutarSimple escrutinio(estado, VistaPrincipal{});
    escrutinio.ApuestasATRATAR = 2;
    escrutinio.show();
    // The calculator is modal: answer it from a timer, as the player would.
    QTimer::singleShot(0, [] {
        auto* c = dynamic_cast<frmCalculadoraPremios*>(QApplication::activeModalWidget());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->txtCalculadoraAciertos[1]->text(), u"1"_s); // 5+C
        EXPECT_EQ(c->txtCalculadoraAciertos[4]->text(), u"1"_s); // 3
        c->txtCombinacionGanadora->setText(u"10 - 11 - 12 - 20 - 21 - 22 C(01) R(3)"_s);
        c->cmdCogerColumnaGanadora->click();
    });
    escrutinio.cmdCalculadoraPremios->click();
    EXPECT_TRUE(escrutinio.Marcada(10));
    EXPECT_FALSE(escrutinio.Marcada(1));
    EXPECT_EQ(escrutinio.AciertosPorApuesta[2], 3); // rescrutinised on return
}

TEST_F(Calculadora, PrizesFileSavedAndLoaded)
{
    auto v = Abrir(10, {u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s});
    // No collection: nothing is written.
    v->cmdGuardarPremiosXML->click();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"ERROR: NO HAY DATOS DE SORTEO PARA GUARDAR"_s);
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 0);

    Elegir(v->cboTipoJuego, 1);
    v->txtDia->setText(u"7"_s);
    v->txtMes->setText(u"3"_s);
    v->txtAnio->setText(u"2020"_s);
    v->cboDia->setCurrentIndex(6);
    v->txtRecaudacion->setText(u"3.456.789"_s);
    v->txtBote->setText(u"O'Brien & <Cía>"_s);
    v->txtCombinacionGanadora->setText(u"01 - 02 - 03 - 04 - 05 - 06 C(07) R(8)"_s);
    for (int i = 0; i < 5; ++i) {
        v->txtSorteoAciertos[static_cast<std::size_t>(i)]->setText(QString::number(i * 10));
        v->txtSorteoPremios[static_cast<std::size_t>(i)]->setText(QString::number(i) + u",5"_s);
    }
    pruebas::GuardarComo(carpeta.filePath(u"premios.txt"_s));
    v->cmdGuardarPremiosXML->click();
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().titulo, u"Guardar Premios Sorteo en formato XML"_s);
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().ficheroInicial.section(u'/', -1), u"Sin guardar.xml"_s);
    ASSERT_TRUE(QFile::exists(carpeta.filePath(u"premios.xml"_s)));

    auto w = Abrir(10, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s});
    w->txtIDSorteo->setText(u"abc"_s);
    ServicioDialogos::FijarSiguienteFichero(carpeta.filePath(u"premios.xml"_s));
    w->cmdCargarPremiosXML->click();
    EXPECT_EQ(w->cboTipoJuego->currentIndex(), 1);
    EXPECT_EQ(w->txtDia->text(), u"07"_s);
    EXPECT_EQ(w->txtMes->text(), u"03"_s);
    EXPECT_EQ(w->txtAnio->text(), u"2020"_s);
    EXPECT_EQ(w->cboDia->currentText(), u"S"_s);
    EXPECT_EQ(w->txtBote->text(), u"O'Brien & <Cía>"_s);
    EXPECT_EQ(w->txtSorteoPremios[3]->text(), u"3,5"_s);
    EXPECT_EQ(w->txtIDSorteo->text(), u"0"_s);
    EXPECT_EQ(w->txtCalculadoraAciertos[4]->text(), u"5"_s); // the player's rows stay

    // A damaged file changes nothing.
    QFile roto(carpeta.filePath(u"roto.xml"_s));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("<XML><BASE><Sorteos><Sorteo idTipojuego='0' fecha='40/40/2020' dia='L' recaudacion='1' bote='2'/></Sorteos></BASE></XML>");
    roto.close();
    ServicioDialogos::FijarSiguienteFichero(roto.fileName());
    w->cmdCargarPremiosXML->click();
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(u"ERROR AL ABRIR EL FICHERO EN XML ("_s));
    EXPECT_EQ(w->cboTipoJuego->currentIndex(), 1);
    EXPECT_EQ(w->txtBote->text(), u"O'Brien & <Cía>"_s);
}

// A disk that takes all but the last bytes of the prizes file: the player is
// told, with the file's name, and his old file stays.
TEST_F(Calculadora, APrizesFileCutAtItsLastBytesSaysSoAndKeepsTheOldFile)
{
    auto v = Abrir(10, {u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s});
    Elegir(v->cboTipoJuego, 1);
    v->txtDia->setText(u"7"_s);
    v->txtMes->setText(u"3"_s);
    v->txtAnio->setText(u"2020"_s);
    v->txtRecaudacion->setText(u"3.456.789"_s);
    v->txtCombinacionGanadora->setText(u"01 - 02 - 03 - 04 - 05 - 06 C(07) R(8)"_s);
    pruebas::ComprobarGuardadoCortado(u"premios.xml"_s, u"ERROR AL GUARDAR EL FICHERO EN XML"_s, [&](const QString& c) {
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(c + u"/premios.xml"_s);
        v->cmdGuardarPremiosXML->click();
        return ServicioMensajes::UltimoTexto();
    });
}

TEST_F(Calculadora, APrizesFileFillsOnlyWhatItHolds)
{
    // A row or the combination whose element the file lacks keeps what the
    // window showed; the rest of the file is applied.
    const QByteArray cabecera = "<XML><BASE><Sorteos><Sorteo idTipojuego='0' fecha='7/3/2020' dia='S' recaudacion='9' bote='1'>";
    const QByteArray pie = "</Sorteo></Sorteos></BASE></XML>";
    const QByteArray combinacion = "<NumerosGanadores valor='11 - 12 - 13 - 14 - 15 - 16 C(17) R(1)'/>";
    const char* const elementos[5] = {"Premios_De6", "Premios_De5C", "Premios_De5", "Premios_De4", "Premios_De3"};
    const auto fila = [&](int i) -> QByteArray {
        return QByteArray("<") + elementos[i] + " numeroPremios='" + QByteArray::number(100 + i) + "' euros='" +
               QByteArray::number(200 + i) + "'/>";
    };
    struct Caso {
        bool conCombinacion;
        std::array<bool, 5> filas;
    };
    const Caso casos[] = {
        {true, {true, true, true, true, false}},    // no Premios_De3
        {false, {true, true, true, true, true}},    // no NumerosGanadores
        {true, {false, true, false, true, true}},   // no Premios_De6 nor Premios_De5
        {false, {false, false, false, false, false}}, // a Sorteo with no element
    };
    const QString antesCombinacion = u"01 - 02 - 03 - 04 - 05 - 06 C(07) R(8)"_s;
    for (const Caso& c : casos) {
        QByteArray texto = cabecera + (c.conCombinacion ? combinacion : QByteArray());
        for (int i = 0; i < 5; ++i)
            if (c.filas[static_cast<std::size_t>(i)]) texto += fila(i);
        const QString ruta = Fichero("parcial.xml", texto + pie);
        auto v = Abrir(10);
        v->txtCombinacionGanadora->setText(antesCombinacion);
        for (std::size_t i = 0; i < 5; ++i) {
            v->txtSorteoAciertos[i]->setText(QString::number(i + 1));
            v->txtSorteoPremios[i]->setText(QString::number(i + 1) + u",5"_s);
        }
        ServicioMensajes::Limpiar();
        ServicioDialogos::FijarSiguienteFichero(ruta);
        v->cmdCargarPremiosXML->click();
        EXPECT_TRUE(ServicioMensajes::Mensajes().empty()) << ServicioMensajes::UltimoTexto().toStdString();
        EXPECT_EQ(v->txtRecaudacion->text(), u"9"_s);
        EXPECT_EQ(v->txtCombinacionGanadora->text(),
                  c.conCombinacion ? u"11 - 12 - 13 - 14 - 15 - 16 C(17) R(1)"_s : antesCombinacion)
            << texto.constData();
        for (std::size_t i = 0; i < 5; ++i) {
            const bool leida = c.filas[i];
            EXPECT_EQ(v->txtSorteoAciertos[i]->text(), leida ? QString::number(100 + i) : QString::number(i + 1))
                << i << " " << texto.constData();
            EXPECT_EQ(v->txtSorteoPremios[i]->text(), leida ? QString::number(200 + i) : QString::number(i + 1) + u",5"_s)
                << i << " " << texto.constData();
        }
    }
}

TEST_F(Calculadora, DrawQuery)
{
    auto v = Abrir(10, {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"7"_s});
    v->cmdConsultarSorteoAnterior->click();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"ERROR: TIENE QUE CARGAR PRIMERO UN SORTEO"_s);
    v->cmdConsultarUltimoSorteo->click();
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(u"NO HAY NINGUNA FUENTE DE RESULTADOS CONFIGURADA"_s));

    pruebas::ServidorPrueba servidor;
    SorteoPremios s;
    s.Fecha = QDate(2024, 5, 4);
    s.Dia = u"S"_s;
    s.Recaudacion = u"1000"_s;
    s.CombinacionGanadora = u"01 - 02 - 03 - 04 - 05 - 06 C(07) R(8)"_s;
    s.Acertantes = {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s};
    s.Premios = {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s};
    s.Acertantes6R = u"2"_s;
    s.Importe6R = u"1.000.000,5"_s;
    s.IdSorteo = u"A1"_s;
    ServirSorteo(servidor, u"/r"_s, s);
    v->cmdConsultarUltimoSorteo->click();
    EXPECT_EQ(v->txtIDSorteo->text(), u"A1"_s);
    EXPECT_EQ(v->txtDia->text(), u"04"_s);
    EXPECT_EQ(v->txtSorteoAciertos[4]->text(), u"4"_s);
    EXPECT_EQ(v->txtCalculadoraAciertos[4]->text(), u"7"_s);
    v->cmd6R->click();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"Acertantes de 6+R : 2\r\nImporte premio de 6+R : 1.000.000,50"_s);
    v->cmdConsultarSorteoSiguiente->click();
    EXPECT_TRUE(servidor.Peticion().contains("consulta=siguiente&id=A1"));

    servidor.Responder(404, "no");
    v->cmdConsultarSorteo->click();
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(u"ERROR AL CONSULTAR EL SORTEO ("_s));
    EXPECT_EQ(v->txtIDSorteo->text(), u"A1"_s);
    v->txtDia->setText(u"31"_s);
    v->txtMes->setText(u"02"_s);
    v->cmdConsultarSorteo->click();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"ERROR: LA FECHA DEL SORTEO NO ES VALIDA"_s);
}

// An address line longer than the setting is read to is refused as any
// address not accepted, "#" past where a cut would fall or not: nothing
// is asked, neither the part that fitted nor with the query after it.
TEST_F(Calculadora, ATooLongAddressLineIsRefusedAndNothingAsked)
{
    auto v = Abrir(10);
    pruebas::ServidorPrueba servidor;
    servidor.Responder(200, "no");
    const QByteArray raiz = servidor.Direccion().toUtf8() + '/' + QByteArray(4980, 'a');
    const QByteArray lineas[] = {raiz + "#x", raiz, raiz + "\r\n"};
    for (const QByteArray& linea : lineas) {
        SCOPED_TRACE(linea.size());
        Fichero("config_sorteos.txt", linea);
        ServicioMensajes::Limpiar();
        QTest::mouseClick(v->cmdConsultarUltimoSorteo, Qt::LeftButton);
        EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(u"NO HAY NINGUNA FUENTE DE RESULTADOS CONFIGURADA"_s))
            << ServicioMensajes::UltimoTexto().toStdString();
    }
    EXPECT_TRUE(servidor.Peticion().isEmpty()) << servidor.Peticion().left(200).constData();
}

// The draw query's box speaks the window's fixed Spanish whatever the
// network did, one text for each kind of failure: never the network
// library's English.
TEST_F(Calculadora, DrawQueryFailuresReadInTheWindowsSpanish)
{
    using Forma = pruebas::ServidorPrueba::Forma;
    auto v = Abrir(10);
    pruebas::ServidorPrueba servidor;
    Fichero("config_sorteos.txt", (servidor.Direccion() + u"/r"_s).toUtf8());
    const QByteArray xml = "Content-Type: text/xml\r\n";
    struct Caso {
        const char* que;
        int estado;
        QByteArray cuerpo;
        QByteArray cabeceras;
        Forma forma;
        QString error;
    };
    const Caso casos[] = {
        {"a reset before any reply", 200, "<XML/>", xml, Forma::Colgar, u"error de conexión con el servicio"_s},
        {"no HTTP at all", 200, "hola\r\n", {}, Forma::Cruda, u"error de conexión con el servicio"_s},
        {"a length not reached", 200, QByteArray(400, ' '), xml, Forma::LongitudCorta, u"respuesta incompleta o mal formada"_s},
        {"a chunk size too long", 200,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1" + QByteArray(40, '0') + "\r\nabc\r\n0\r\n\r\n", {}, Forma::Cruda,
         u"respuesta incompleta o mal formada"_s},
        {"a head line of 200 KB", 200, "<XML/>", xml + "X-R: " + QByteArray(200 * 1024, 'r') + "\r\n", Forma::Longitud,
         u"respuesta demasiado grande"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        servidor.Responder(c.estado, c.cuerpo, c.cabeceras, c.forma);
        QTest::mouseClick(v->cmdConsultarUltimoSorteo, Qt::LeftButton);
        EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(), QString(u"ERROR AL CONSULTAR EL SORTEO ("_s + c.error + u")"_s).toStdString());
        EXPECT_EQ(v->txtIDSorteo->text(), u"0"_s);
    }
}

// While the results service takes its time the window repaints and drops
// what the player does: a press on another query, a key, a close from the
// title bar do nothing, then or once the draw has come; one request went,
// to the configured address as written.
TEST_F(Calculadora, DrawQueryWaitsPaintedAndDeaf)
{
    auto v = Abrir(10);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
    pruebas::ServidorPrueba servidor;
    SorteoPremios s;
    s.Fecha = QDate(2024, 5, 4);
    s.Recaudacion = u"1000"_s;
    s.IdSorteo = u"A1"_s;
    ServirSorteo(servidor, u"/p%7Eq/b%2Ex"_s, s);
    bool cierreAceptado = true;
    const auto espera = pruebas::EsperarDescargaRetenida(
        v.get(), servidor, [&] { QTest::mouseClick(v->cmdConsultarUltimoSorteo, Qt::LeftButton); },
        [&] {
            QTest::mouseClick(v->cmdConsultarSorteoSiguiente, Qt::LeftButton);
            QTest::keyClick(v->txtIDSorteo, Qt::Key_9);
            QCloseEvent cierre;
            QSpontaneKeyEvent::setSpontaneous(&cierre);
            QCoreApplication::instance()->notify(v->windowHandle(), &cierre);
            cierreAceptado = cierre.isAccepted();
        });
    ASSERT_TRUE(espera.empezada) << "no request reached the server";
    EXPECT_TRUE(espera.durante) << "the window took no events during the wait";
    EXPECT_FALSE(espera.agotada) << "the window stood still while the server held the reply: " << espera.pintadas << " paints";
    EXPECT_FALSE(cierreAceptado) << "a close from the title bar was taken during the wait";
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->txtIDSorteo->text(), u"A1"_s);
    EXPECT_EQ(servidor.Peticiones(), 1);
    EXPECT_EQ(servidor.LineaPeticion(), QByteArray("GET /p%7Eq/b%2Ex?juego=primitiva&consulta=ultimo HTTP/1.1"));
}

// The prize report's rows, calculator's and official draw's: the report
// written by its image, read back.
class InformePremios : public Calculadora {
protected:
    QStringList Informe(frmCalculadoraPremios& v)
    {
        v.cmdVerInformePremios->click();
        QFile f(carpeta.filePath(frmCalculadoraPremios::NombreFicheroInforme()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split(u"\r\n"_s);
    }
    static void Filas(frmCalculadoraPremios& v, const QString& acertantes, const QString& premio)
    {
        for (std::size_t i = 0; i < 5; ++i) {
            for (QLineEdit* c : {v.txtCalculadoraAciertos[i], v.txtSorteoAciertos[i]}) c->setText(acertantes);
            for (QLineEdit* c : {v.txtCalculadoraPremios[i], v.txtSorteoPremios[i]}) c->setText(premio);
        }
    }
};

const char* const ETIQUETAS[5] = {"De 6 :", "De 5+C :", "De 5 :", "De 4 :", "De 3 :"};

TEST_F(InformePremios, OrdinaryFiguresKeepTheirColumns)
{
    auto v = Abrir(10, {u"0"_s, u"0"_s, u"1"_s, u"12"_s, u"345"_s});
    v->txtCalculadoraPremios[2]->setText(u"1.234,56"_s);
    v->txtSorteoAciertos[0]->setText(u"2"_s);
    v->txtSorteoPremios[0]->setText(u"12.345.678,90"_s);
    const QStringList l = Informe(*v);
    EXPECT_TRUE(l.contains(u"           Aciertos        Premios"_s));
    EXPECT_TRUE(l.contains(u"De 6 :             0              0"_s));
    EXPECT_TRUE(l.contains(u"De 5 :             1       1.234,56"_s));
    EXPECT_TRUE(l.contains(u"De 3 :           345              0"_s));
    EXPECT_TRUE(l.contains(u"De 6 :             2  12.345.678,90"_s));
}

// However long a figure the boxes take (the prize box 22 characters, a
// winners count of 10 digits, the official boxes whatever a file brings), the
// label, the winners and the prize of a row stay apart: each row reads as
// exactly its three values, and the columns still line up under the heading.
TEST_F(InformePremios, LongFiguresNeverRunIntoTheirNeighbours)
{
    const struct { const char* acertantes; const char* premio; } casos[] = {
        {"1", "1.500.000.000,00"},
        {"2147483647", "1.500.000.000,00"},
        {"1", "9999999999999999999999"},
        {"2147483647", "9.999.999.999.999,9999"},
        {"9999999999", "1234567890123456789012"},
        {"123456789012", "1.234.567.890.123,4567"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.premio);
        auto v = Abrir(10);
        const QString acertantes = QString::fromLatin1(c.acertantes), premio = QString::fromLatin1(c.premio);
        Filas(*v, acertantes, premio);
        const QStringList l = Informe(*v);
        const qsizetype titulo = l.indexOf(QRegularExpression(u"^ +Aciertos +Premios$"_s));
        ASSERT_GE(titulo, 0);
        int filas = 0;
        for (const QString& linea : l) {
            const auto i = std::find_if(std::begin(ETIQUETAS), std::end(ETIQUETAS),
                                        [&linea](const char* e) { return linea.startsWith(QString::fromLatin1(e) + u' '); });
            if (i == std::end(ETIQUETAS)) continue;
            ++filas;
            const QStringList valores = linea.mid(qsizetype(std::strlen(*i))).split(u' ', Qt::SkipEmptyParts);
            EXPECT_EQ(valores, QStringList({acertantes, premio})) << linea.toStdString();
            // Right-justified under the heading: each value ends one place
            // after the last letter of its heading.
            EXPECT_EQ(linea.indexOf(acertantes) + acertantes.size(), l[titulo].indexOf(u"Aciertos"_s) + 9) << linea.toStdString();
            EXPECT_EQ(linea.size(), l[titulo].size() + 1) << linea.toStdString();
        }
        EXPECT_EQ(filas, 10);
    }
}

// The report's total and return are those of the rows it prints, even when
// the last box typed in still has the focus (its image takes none, so no
// focus-out has brought the window's total up to date).
TEST_F(InformePremios, TheTotalIsThatOfTheRowsItPrints)
{
    auto v = Abrir(10, {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s});
    v->txtCalculadoraAciertos[3]->setText(u"2"_s);
    v->txtCalculadoraPremios[3]->setText(u"30"_s);
    const QStringList l = Informe(*v);
    EXPECT_TRUE(l.contains(u"Total premios : 60,00"_s)) << l.join(u'|').toStdString();
    EXPECT_TRUE(l.contains(u"Rentabilidad  : 600%"_s)) << l.join(u'|').toStdString();
}

TEST_F(Calculadora, OnlyVolverLeaves)
{
    auto v = Abrir(1);
    v->close();
    EXPECT_TRUE(v->isVisible());
    v->cmdVerInformePremios->click();
    EXPECT_TRUE(QFile::exists(carpeta.filePath(frmCalculadoraPremios::NombreFicheroInforme())));
    // No application for text files: the file is written and the player is
    // told where, not that it failed.
    ServicioMensajes::Limpiar();
    ServicioEscritorio::SimularSinAplicacion(true);
    v->cmdVerInformePremios->click();
    ServicioEscritorio::SimularSinAplicacion(false);
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QString::fromUtf8("AVISO: No hay ninguna aplicación")))
        << ServicioMensajes::UltimoTexto().toStdString();
    v->cmdVolver->click();
    EXPECT_FALSE(v->isVisible());
}

} // namespace
