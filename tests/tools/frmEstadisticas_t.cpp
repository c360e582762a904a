// The draw statistics window through its real controls: loading a history
// file and a combinations-only bet file, the query, the statistics chosen by
// their options, the reset, the refusals and the report.
#include "tools/frmEstadisticas.h"

#include "tools/AbrirHerramientas.h"
#include "ui/main/frmPrincipal.h"

#include "../reduction/PruebaVentanaReductor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace zephalin;

namespace {

// Fixture for the statistics window. The base class is set up first, and a Spanish default locale
// is then fixed. Only after that is the window built and shown, so any text it formats while it is
// being built already follows Spanish conventions.
class VentanaEstadisticas : public PruebaVentanaReductor {
protected:
    void SetUp() override
    {
        PruebaVentanaReductor::SetUp();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        v = std::make_unique<frmEstadisticas>();
        v->show();
    }
    // Finds a child widget by its object name. A missing name marks the test failed and reports
    // that name, but the null pointer is still returned to the caller.
    template <class W>
    W* Control(const char* nombre)
    {
        auto* w = v->findChild<W*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    // Queues the path before clicking cmdDesdeFichero, because the click is what asks for a file.
    // The window then reads this path as if the user had picked it.
    void CargarFichero(const QString& ruta)
    {
        ServicioDialogos::FijarSiguienteFichero(ruta);
        QTest::mouseClick(Control<QPushButton>("cmdDesdeFichero"), Qt::LeftButton);
    }
    // Held by unique_ptr so a test can destroy the window early, as the main-window test does with
    // reset().
    std::unique_ptr<frmEstadisticas> v;
};

// Three draws ending in CRLF. Each has the numbers, the season, the draw number and a day letter.
// The second line carries eight numbers and still loads. The Thursday query counts both the 'J'
// and the 'j' lines.
const QByteArray HISTORICO = "01,02,03,04,05,06 2007 1 J\r\n"
                             "05,12,19,27,38,44,10,3 2007 2 S\r\n"
                             "07,13,22,31,40,49 2008 3 j\r\n";

} // namespace

TEST_F(VentanaEstadisticas, StartsAsTheWindowSays)
{
    EXPECT_EQ(v->windowTitle(), QStringLiteral("ESTADISTICAS"));
    EXPECT_EQ(Control<QLineEdit>("txtTemporadaDESDE")->text(), QStringLiteral("1985"));
    EXPECT_EQ(Control<QLineEdit>("txtTemporadaHASTA")->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(Control<QLineEdit>("txtSorteoHASTA")->text(), QStringLiteral("999"));
    EXPECT_EQ(Control<QComboBox>("cboDia")->currentText(), QStringLiteral("Todos"));
    EXPECT_EQ(Control<QLineEdit>("txtSorteosCargados")->text(), QStringLiteral("0"));
    EXPECT_EQ(Control<QLabel>("lblDatos")->text(), QStringLiteral("Número     Apariciones"));
    EXPECT_TRUE(Control<QRadioButton>("optFiltro0")->isChecked());
    EXPECT_EQ(Control<QLabel>("lblFiltro7")->text(), QStringLiteral("Terminaciones"));
    EXPECT_TRUE(v->lblSoloEspanol->text().contains(QStringLiteral("Spanish only")));
    // The title bar does not close it; Volver does.
    v->close();
    EXPECT_TRUE(v->isVisible());
    QTest::mouseClick(Control<QPushButton>("cmdVolver"), Qt::LeftButton);
    EXPECT_FALSE(v->isVisible());
}

TEST_F(VentanaEstadisticas, LoadsAHistoryQueriesAndShowsEachStatistic)
{
    CargarFichero(Fichero("historico.txt", HISTORICO));
    // All three lines load, the eight-number one included. The name box shows only the file name,
    // not its folder.
    EXPECT_EQ(Control<QLineEdit>("txtSorteosCargados")->text(), QStringLiteral("3"));
    EXPECT_EQ(Control<QLineEdit>("txtFicheroASCII")->text(), QStringLiteral("historico.txt"));
    // The DESDE labels come from the first line (season 2007). The HASTA labels come from the last
    // line (draw 3).
    EXPECT_EQ(Control<QLabel>("lblTemporadaDESDE")->text(), QStringLiteral("2007"));
    EXPECT_EQ(Control<QLabel>("lblSorteoHASTA")->text(), QStringLiteral("3"));
    EXPECT_TRUE(Control<QPushButton>("cmdVolver")->isEnabled());

    QTest::mouseClick(Control<QPushButton>("cmdConsultar"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>("lblSorteosConsultados")->text(), QStringLiteral("3"));
    // Each number is listed with its count of appearances. Here 01 and 02 appear only in the first
    // draw.
    EXPECT_TRUE(Control<QPlainTextEdit>("txtDatos")->toPlainText().startsWith(QStringLiteral("01 ---> 1\n02 ---> 1")));

    // Thursday only: the first and the third draw.
    Control<QComboBox>("cboDia")->setCurrentIndex(1);
    QTest::mouseClick(Control<QPushButton>("cmdConsultar"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>("lblSorteosConsultados")->text(), QStringLiteral("2"));

    // Choosing a statistic runs the query and changes the heading.
    Control<QComboBox>("cboDia")->setCurrentIndex(0);
    QTest::mouseClick(Control<QRadioButton>("optFiltro6"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>("lblDatos")->text(), QStringLiteral("Sumas                 Apariciones"));
    // Sums of the first six numbers only. The first draw gives 1+2+3+4+5+6=21, so 021-031. The
    // second gives 5+12+19+27+38+44=145, so 141-151; adding its 10 and 3 would give 158 instead.
    // The third gives 7+13+22+31+40+49=162, so 161-171.
    EXPECT_EQ(Control<QPlainTextEdit>("txtDatos")->toPlainText(),
              QStringLiteral("021-031 ---> 1\n141-151 ---> 1\n161-171 ---> 1\n"));
    // The chosen statistic's caption turns black and the others stay grey (808080).
    EXPECT_TRUE(Control<QLabel>("lblFiltro6")->styleSheet().contains(QStringLiteral("black")));
    EXPECT_TRUE(Control<QLabel>("lblFiltro0")->styleSheet().contains(QStringLiteral("808080")));

    // Season 2008 only.
    Control<QLineEdit>("txtTemporadaDESDE")->setText(QStringLiteral("2008"));
    QTest::mouseClick(Control<QPushButton>("cmdConsultar"), Qt::LeftButton);
    // Only the third draw is from season 2008 or later, so the count drops from 3 to 1.
    EXPECT_EQ(Control<QLabel>("lblSorteosConsultados")->text(), QStringLiteral("1"));

    // The report holds the results shown.
    QTest::mouseClick(Control<QToolButton>("cmdVerInformeTabulado"), Qt::LeftButton);
    // The report is checked through the open request recorded by ServicioEscritorio, reading the
    // local file behind its URL.
    ASSERT_FALSE(ServicioEscritorio::Peticiones().isEmpty());
    QFile informe(ServicioEscritorio::UltimaPeticion().toLocalFile());
    ASSERT_TRUE(informe.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(informe.readAll());
    // Report lines end in CRLF, while the on-screen text box uses LF.
    EXPECT_TRUE(texto.contains(QStringLiteral("161-171 ---> 1\r\n"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Sumas                 Apariciones")));
    EsperarAvisoSinEditor([&] { QTest::mouseClick(Control<QToolButton>("cmdVerInformeTabulado"), Qt::LeftButton); },
                          informe.fileName());

    // The reset forgets everything.
    QTest::mouseClick(Control<QToolButton>("imgINIFichero"), Qt::LeftButton);
    // The reset clears the loaded count, the dashes come back and the file name empties.
    EXPECT_EQ(v->NumSorteosCargados(), 0);
    EXPECT_EQ(Control<QLineEdit>("txtSorteosCargados")->text(), QStringLiteral("0"));
    EXPECT_EQ(Control<QLabel>("lblTemporadaDESDE")->text(), QStringLiteral("-"));
    EXPECT_TRUE(Control<QLineEdit>("txtFicheroASCII")->text().isEmpty());
}

// The captions "Desde sorteo :" and "Hasta sorteo :" and the figures of the
// first and last draws hold their places when a file's figures replace the
// dashes, whatever the figures, and each figure shows whole.
TEST_F(VentanaEstadisticas, FirstAndLastDrawsMoveNothing)
{
    // Lets the shown window finish its layout before any position is recorded.
    QApplication::processEvents();
    const char* const nombres[] = {"Label9", "lblTemporadaDESDE", "Label8", "lblSorteoDESDE",
                                   "Label11", "lblTemporadaHASTA", "Label10", "lblSorteoHASTA"};
    // One line per caption or value label: its name, its position in window coordinates and its
    // size. A mismatch then names the widget that moved.
    const auto sitios = [&] {
        QStringList s;
        for (const char* n : nombres) {
            const QWidget* w = Control<QWidget>(n);
            s << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(QString::fromLatin1(n))
                     .arg(w->mapTo(v.get(), QPoint(0, 0)).x())
                     .arg(w->mapTo(v.get(), QPoint(0, 0)).y())
                     .arg(w->width())
                     .arg(w->height());
        }
        return s.join(QLatin1Char('\n')).toStdString();
    };
    // The reference layout is taken with the dashes showing, before any file is loaded.
    const std::string antes = sitios();
    const QSize tamano = v->size();
    struct Caso {
        QByteArray fichero;
        const char *temporadaDesde, *sorteoDesde, *temporadaHasta, *sorteoHasta;
    };
    // First and last come from the order of the lines, not from their values. In the second case
    // the first draw is 255 and the last is 0. The third case shows signs and leading zeros
    // dropped: "+02007" reads as 2007 and "0000000000000000255" as 255.
    const Caso casos[] = {
        {HISTORICO, "2007", "1", "2008", "3"},
        {"01,02,03,04,05,06 -32768 255 J\r\n07,13,22,31,40,49 32767 0 S\r\n", "-32768", "255", "32767", "0"},
        // Written with a sign and leading zeros: the figures read.
        {"01,02,03,04,05,06 +02007 007 J\r\n07,13,22,31,40,49 -0032768 0000000000000000255 S\r\n", "2007", "7",
         "-32768", "255"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero.toStdString());
        CargarFichero(Fichero("historico.txt", c.fichero));
        QApplication::processEvents();
        EXPECT_EQ(Control<QLabel>("lblTemporadaDESDE")->text().toStdString(), c.temporadaDesde);
        EXPECT_EQ(Control<QLabel>("lblSorteoDESDE")->text().toStdString(), c.sorteoDesde);
        EXPECT_EQ(Control<QLabel>("lblTemporadaHASTA")->text().toStdString(), c.temporadaHasta);
        EXPECT_EQ(Control<QLabel>("lblSorteoHASTA")->text().toStdString(), c.sorteoHasta);
        // Whatever figures replace the dashes, every caption and label keeps the position and size
        // it had at the start.
        EXPECT_EQ(sitios(), antes);
        EXPECT_EQ(v->size(), tamano);
        for (const char* n : {"lblTemporadaDESDE", "lblSorteoDESDE", "lblTemporadaHASTA", "lblSorteoHASTA"}) {
            const QLabel* l = Control<QLabel>(n);
            // The label's contents area is at least as wide as the text's advance, so no digit is
            // clipped.
            EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text())) << n;
        }
    }
}

TEST_F(VentanaEstadisticas, RefusalsLeaveNoDraws)
{
    struct Caso {
        QByteArray texto;
        QString mensaje;
    };
    // The cases cover a 50 in the second line (empty parentheses in the message), a draw number of
    // 300 outside 0-255, and 06 before 05. The last case uses one-digit numbers: no line reads, so
    // it is a warning about zero bets rather than an error.
    const Caso casos[] = {
        {"01,02,03,04,05,06 2007 1 J\r\n01,02,03,04,05,50 2007 2 J\r\n",
         QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO ()")},
        {"01,02,03,04,05,06 2007 300 J\r\n",
         QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO (Número de sorteo fuera de 0-255 en la línea 1)")},
        {"01,02,03,04,06,05 2007 1 J\r\n",
         QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO (Números repetidos o no en orden ascendente en la línea 1)")},
        {"1,2,3,4,5,6 2007 1 J\r\n",
         QStringLiteral("AVISO: Se han importado 0 apuestas.\r\nEl fichero ha de estar en formato: 01,02,03,04,05,06 2007 1 J")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // The messages are cleared first, so UltimoTexto can only come from this load.
        ServicioMensajes::Limpiar();
        CargarFichero(Fichero("malo.txt", c.texto));
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), c.mensaje);
        // A refused file leaves nothing loaded and the load button usable again.
        EXPECT_EQ(v->NumSorteosCargados(), 0);
        EXPECT_EQ(Control<QLineEdit>("txtSorteosCargados")->text(), QStringLiteral("0"));
        EXPECT_EQ(Control<QLabel>("lblTemporadaDESDE")->text(), QStringLiteral("-"));
        EXPECT_TRUE(Control<QPushButton>("cmdDesdeFichero")->isEnabled());
    }
}

TEST_F(VentanaEstadisticas, CombinationsOnlyGoThroughTheBetImporter)
{
    // Ticking the box disables the query button and the whole query group before any file is
    // loaded.
    Control<QCheckBox>("chkSolo6Numeros")->setChecked(true);
    EXPECT_FALSE(Control<QPushButton>("cmdConsultar")->isEnabled());
    EXPECT_FALSE(Control<QGroupBox>("fraConsultas")->isEnabled());
    CargarFichero(Fichero("apuestas.txt", "01 02 03 04 05 06\r\n10 20 30 40 45 49\r\n"));
    EXPECT_EQ(Control<QLineEdit>("txtSorteosCargados")->text(), QStringLiteral("2"));
    EXPECT_FALSE(Control<QPushButton>("cmdConsultar")->isEnabled());
    // With cmdConsultar disabled, clicking an option still runs the query over the loaded bets.
    QTest::mouseClick(Control<QRadioButton>("optFiltro2"), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>("lblSorteosConsultados")->text(), QStringLiteral("2"));
    // By tens: bet one puts all six in 01-09. Bet two puts 10, 20 and 30 in a group each and 40,
    // 45, 49 in 40-49.
    EXPECT_EQ(Control<QPlainTextEdit>("txtDatos")->toPlainText(),
              QStringLiteral("01-09 ---> 6\n10-19 ---> 1\n20-29 ---> 1\n30-39 ---> 1\n40-49 ---> 3"));

    // Bets out of order: the importer's message, nothing loaded.
    CargarFichero(Fichero("desorden.txt", "06 05 04 03 02 01\r\n"));
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().contains(QStringLiteral("orden ascendente")));
    EXPECT_EQ(v->NumSorteosCargados(), 0);

    // Unticking discards what was loaded and gives the query back.
    CargarFichero(Fichero("apuestas.txt", "01 02 03 04 05 06\r\n"));
    EXPECT_EQ(v->NumSorteosCargados(), 1);
    Control<QCheckBox>("chkSolo6Numeros")->setChecked(false);
    EXPECT_EQ(v->NumSorteosCargados(), 0);
    EXPECT_TRUE(Control<QPushButton>("cmdConsultar")->isEnabled());
}

TEST_F(VentanaEstadisticas, TheMainWindowOpensItForSixFromFortyNine)
{
    // Drops the fixture's window, so the only frmEstadisticas alive is the one the menu opens.
    v.reset();
    frmPrincipal principal(estado);
    ConectarHerramientas(principal);
    auto* juego = principal.findChild<QComboBox*>(QStringLiteral("cboTipoJuego"));
    ASSERT_NE(juego, nullptr);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. The
    // signal is therefore emitted by hand so the main window reacts to the game change.
    auto elegir = [juego](const char* texto) {
        const int i = juego->findText(QString::fromLatin1(texto));
        juego->setCurrentIndex(i);
        emit juego->activated(i);
    };
    elegir("05: 7/39");
    EXPECT_FALSE(principal.menuEstadisticasSorteos->isEnabled());
    elegir("04: 6/49");
    ASSERT_TRUE(principal.menuEstadisticasSorteos->isEnabled());
    bool vista = false;
    // trigger() returns only after the modal window closes. This zero-delay callback runs inside
    // that window's event loop, checks it is the active modal widget and closes it through
    // cmdVolver_Click. An ASSERT failure here leaves only the lambda.
    QTimer::singleShot(0, [&vista] {
        auto* ventana = dynamic_cast<frmEstadisticas*>(QApplication::activeModalWidget());
        ASSERT_NE(ventana, nullptr);
        vista = true;
        ventana->cmdVolver_Click();
    });
    principal.menuEstadisticasSorteos->trigger();
    EXPECT_TRUE(vista);
}
