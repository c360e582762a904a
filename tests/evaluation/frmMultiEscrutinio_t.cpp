// The multi-file scrutiny window through its real controls: the modes and
// their checks, the file list, a run over several bet files against a draws
// file checked against an independent count, stop, the reports and the way out.
#include "evaluation/frmMultiEscrutinio.h"

#include "../reduction/PruebaVentanaReductor.h"

#include "core/GeneradorAleatorio.h"

#include "GuardadoCortado.h"

#include "ui/AnchoCaja.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace zephalin;
using namespace Qt::Literals::StringLiterals;

namespace {

class VentanaMulti : public PruebaVentanaReductor {
protected:
    std::unique_ptr<frmMultiEscrutinio> Abrir()
    {
        auto v = std::make_unique<frmMultiEscrutinio>(estado, u"Spanish"_s, u"08: Primitiva con Reintegro"_s);
        v->show();
        return v;
    }
    // Rows of six ascending numbers 1..49, as text and as sets.
    QByteArray Filas(GeneradorAleatorio& g, int n, std::vector<std::set<int>>& salida)
    {
        QByteArray t;
        for (int i = 0; i < n; ++i) {
            std::set<int> s;
            while (s.size() < 6) s.insert(static_cast<int>(g.Entre1Y(49)));
            salida.push_back(s);
            QStringList partes;
            for (int x : s) partes << u"%1"_s.arg(x, 2, 10, QLatin1Char('0'));
            t += partes.join(u' ').toLatin1() + "\r\n";
        }
        return t;
    }
    // Rows of six ascending numbers: `fijos`, then `libres` different numbers
    // drawn from desde..hasta.
    static QByteArray FilasCon(GeneradorAleatorio& g, int64_t n, const std::vector<int>& fijos, int libres, int desde, int hasta)
    {
        QByteArray t;
        for (int64_t i = 0; i < n; ++i) {
            std::set<int> otros;
            while (static_cast<int>(otros.size()) < libres) otros.insert(desde - 1 + static_cast<int>(g.Entre1Y(hasta - desde + 1)));
            QStringList partes;
            for (int x : fijos) partes << u"%1"_s.arg(x, 2, 10, QLatin1Char('0'));
            for (int x : otros) partes << u"%1"_s.arg(x, 2, 10, QLatin1Char('0'));
            t += partes.join(u' ').toLatin1() + "\r\n";
        }
        return t;
    }
    static QString ErrorDe(frmMultiEscrutinio& v)
    {
        ServicioMensajes::Limpiar();
        v.cmdEscrutar->click();
        return ServicioMensajes::UltimoTexto();
    }
};

TEST_F(VentanaMulti, OpensInDrawsFileMode)
{
    auto v = Abrir();
    EXPECT_EQ(v->windowTitle(), u"MultiEscrutinios"_s);
    EXPECT_EQ(v->txtTipoJuego->text(), u"TIPO JUEGO '08: PRIMITIVA CON REINTEGRO'"_s);
    EXPECT_TRUE(v->optTipo[0]->isChecked());
    EXPECT_FALSE(v->txtColumnaSencilla->isEnabled());
    EXPECT_FALSE(v->cmdGenerarAlAzar->isEnabled());
    EXPECT_FALSE(v->picVentanaEspera->isVisible());
    EXPECT_EQ(v->txtApuCargadasSORTEOS->text(), u"0"_s);
}

// The two modes' labels end in a colon: in either language it stands after
// its words, at most as far as lines it up with the other label's colon.
TEST_F(VentanaMulti, EachModeLabelKeepsItsColonBesideIt)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(u"English.lng"_s)));
    for (const QString& idioma : {u"Spanish"_s, u"English"_s}) {
        SCOPED_TRACE(idioma.toStdString());
        frmMultiEscrutinio v(estado, idioma, u"08: Primitiva con Reintegro"_s);
        v.show();
        struct Medida {
            int palabras, dosPuntos;
        };
        const auto medir = [](QLabel* l) {
            const QString t = l->text();
            const qsizetype dosPuntos = t.lastIndexOf(u':');
            EXPECT_GT(dosPuntos, 0) << t.toStdString();
            const QFontMetrics fm(l->font());
            return Medida{fm.horizontalAdvance(t.left(dosPuntos).trimmed()), fm.horizontalAdvance(t.left(dosPuntos))};
        };
        const Medida fichero = medir(v.lblTitContraFichero), apuesta = medir(v.lblTitContraApuesta);
        const int blanco = QFontMetrics(v.lblTitContraApuesta->font()).horizontalAdvance(u' ');
        const int alineado = std::max(fichero.palabras, apuesta.palabras) + blanco;
        EXPECT_LE(fichero.dosPuntos, alineado + blanco) << v.lblTitContraFichero->text().toStdString();
        EXPECT_LE(apuesta.dosPuntos, alineado + blanco) << v.lblTitContraApuesta->text().toStdString();
    }
}

// The wait panel's stop is the stop picture, with its tooltip in the
// window's language.
TEST_F(VentanaMulti, StopIsAPictureWithItsTooltipInTheWindowsLanguage)
{
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    EsperarImagenDeStop(
        [this](const QString& idioma) {
            return std::make_unique<frmMultiEscrutinio>(estado, idioma, u"08: Primitiva con Reintegro"_s);
        },
        "Detener el proceso", "Stop the process");
}

TEST_F(VentanaMulti, ChecksBeforeARun)
{
    auto v = Abrir();
    EXPECT_EQ(ErrorDe(*v), u"ERROR: No hay Fichero de SORTEOS cargado para escrutar"_s);
    v->txtApuCargadasSORTEOS->setText(u"1.000.000"_s);
    EXPECT_TRUE(ErrorDe(*v).startsWith(u"ERROR: El Fichero de SORTEOS tienes más de 999.999"_s));
    v->txtApuCargadasSORTEOS->setText(u"999.999"_s);
    EXPECT_EQ(ErrorDe(*v), u"NO HAY NINGUN FICHERO CARGADO PARA ESCRUTAR"_s);

    v->optTipo[1]->click();
    EXPECT_EQ(v->txtApuCargadasSORTEOS->text(), u"0"_s);
    EXPECT_TRUE(v->txtColumnaSencilla->isEnabled());
    struct Caso {
        const char* texto;
        const char* error;
    };
    const Caso casos[] = {
        {"", "ERROR: La apuesta para escrutar esta vacía"},
        {"   ", "ERROR: La apuesta para escrutar esta vacía"},
        {"1,2,3,4,5", "ERROR: La apuesta tiene que tener sólo 6 números"},
        {"0,1,2,3,4,5", "ERROR: Apuesta con números no en orden ascendente (valor: 1)"},
        {"1,2,3,4,5,50", "ERROR: La apuesta tiene valores menores de 0 o mayores de 49 (valor: 6)"},
        {"1,2,x,4,5,6", "ERROR: La apuesta tiene valores incorrectos (valor: 3)"},
        {"1,2,1.5,4,5,6", "ERROR: La apuesta tiene valores incorrectos (valor: 3)"},
        {"1,3,2,4,5,6", "ERROR: Apuesta con números no en orden ascendente (valor: 3)"},
        {"1-2-3-4-5-6", "NO HAY NINGUN FICHERO CARGADO PARA ESCRUTAR"},
        {" 01,02,03,04,05,06 ", "NO HAY NINGUN FICHERO CARGADO PARA ESCRUTAR"},
    };
    for (const Caso& c : casos) {
        v->txtColumnaSencilla->setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(ErrorDe(*v), QString::fromUtf8(c.error)) << c.texto;
    }
    EXPECT_EQ(v->txtColumnaSencilla->text(), u"01,02,03,04,05,06"_s);
    for (int vez = 0; vez < 50; ++vez) {
        v->cmdGenerarAlAzar->click();
        ASSERT_EQ(ErrorDe(*v), u"NO HAY NINGUN FICHERO CARGADO PARA ESCRUTAR"_s) << v->txtColumnaSencilla->text().toStdString();
    }
    v->optTipo[0]->click();
    EXPECT_EQ(ErrorDe(*v), u"ERROR: No hay Fichero de SORTEOS cargado para escrutar"_s);
}

TEST_F(VentanaMulti, TheFileList)
{
    auto v = Abrir();
    ServicioDialogos::FijarSiguienteFichero(u"/datos/uno.txt"_s);
    v->cmdADD->click();
    EXPECT_TRUE(ServicioDialogos::UltimaPeticion().multiple);
    EXPECT_EQ(Dialogo().DialogoMultiple, FALSO);
    ServicioDialogos::FijarSiguientesFicheros({u"/datos/a.txt"_s, u"/datos/b.txt"_s, u"/datos/uno.txt"_s});
    v->cmdADD->click();
    ASSERT_EQ(v->lstFicheros->count(), 4);
    EXPECT_EQ(QDir::fromNativeSeparators(v->lstFicheros->item(1)->text()), u"/datos/a.txt"_s);
    EXPECT_EQ(QDir::fromNativeSeparators(v->lstFicheros->item(3)->text()), u"/datos/uno.txt"_s);

    QStringList muchos;
    for (int i = 0; i < 1001; ++i) muchos << u"/datos/f%1.txt"_s.arg(i);
    ServicioDialogos::FijarSiguientesFicheros(muchos);
    v->cmdADD->click();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"SOLO SE PERMITEN CARGAR 1000 FICHEROS PARA ESCRUTAR"_s);
    EXPECT_EQ(v->lstFicheros->count(), 4);
    muchos.removeLast();
    ServicioDialogos::FijarSiguientesFicheros(muchos);
    v->cmdADD->click();
    EXPECT_EQ(v->lstFicheros->count(), 1004);

    ServicioMensajes::Limpiar();
    v->lstFicheros->clearSelection();
    v->lstFicheros->setCurrentItem(nullptr);
    v->cmdDEL->click();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"DEBE SELECCIONAR UN FICHERO DE LA LISTA PARA ELIMINARLO"_s);
    v->lstFicheros->setCurrentRow(1);
    v->cmdDEL->click();
    EXPECT_EQ(QDir::fromNativeSeparators(v->lstFicheros->item(1)->text()), u"/datos/b.txt"_s);

    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    v->cmdDELALL->click();
    EXPECT_EQ(v->lstFicheros->count(), 1003);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    v->cmdDELALL->click();
    EXPECT_EQ(v->lstFicheros->count(), 0);
    ServicioMensajes::Limpiar();
    v->cmdDELALL->click(); // an empty list asks nothing
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
}

TEST_F(VentanaMulti, FiveFilesAgainstTwoThousandDrawsMatchAnIndependentCount)
{
    GeneradorAleatorio g(2026);
    std::vector<std::set<int>> sorteos;
    const QString rutaSorteos = Fichero("sorteos.txt", Filas(g, 2000, sorteos));
    std::vector<std::vector<std::set<int>>> ficheros(5);
    QStringList rutas;
    for (int f = 0; f < 5; ++f) rutas << Fichero(u"apuestas%1.txt"_s.arg(f), Filas(g, 100 + 37 * f, ficheros[static_cast<std::size_t>(f)]));

    auto v = Abrir();
    v->hilos = 3;
    ServicioDialogos::FijarSiguienteFichero(rutaSorteos);
    v->cmdDesdeFicheroSORTEOS->click();
    EXPECT_EQ(v->txtApuCargadasSORTEOS->text(), u"2.000"_s);
    EXPECT_EQ(v->txtFicheroASCIISORTEOS->text(), u"sorteos.txt"_s);
    EXPECT_EQ(v->txtFicheroASCIISORTEOS->toolTip(), rutaSorteos);
    ServicioDialogos::FijarSiguientesFicheros(rutas);
    v->cmdADD->click();
    v->chkTipoListadoPremios->setChecked(true);
    v->cmdEscrutar->click();

    ASSERT_EQ(v->Resultados().size(), 5u);
    for (std::size_t f = 0; f < 5; ++f) {
        std::array<int64_t, 7> esperado{};
        for (const auto& a : ficheros[f])
            for (const auto& s : sorteos) {
                int h = 0;
                for (int x : a) h += static_cast<int>(s.count(x));
                ++esperado[static_cast<std::size_t>(h)];
            }
        EXPECT_EQ(v->Resultados()[f].porAciertos, esperado) << f;
        EXPECT_EQ(v->Resultados()[f].apuestas, static_cast<int64_t>(ficheros[f].size()));
    }
    const QString informe = v->txtInforme->toPlainText();
    EXPECT_TRUE(informe.startsWith(u"RESUMEN DE PREMIOS\n"_s));
    EXPECT_EQ(informe.section(u'\n', 3, 3),
              u"Fichero                           Apuestas        De 6        De 5        De 4        De 3"_s);
    EXPECT_TRUE(informe.contains(u"apuestas0.txt"_s));
    EXPECT_TRUE(informe.contains(u"TOTAL"_s));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(frmMultiEscrutinio::NombreFicheroDetalle())));
    EXPECT_EQ(v->lblEstado->text(), u"-"_s);
    EXPECT_EQ(v->txtImportando->text(), u"0"_s);
    EXPECT_TRUE(v->cmdEscrutar->isEnabled());

    v->imgVerInformeResumenPremios->click();
    EXPECT_EQ(ServicioEscritorio::UltimaPeticion().toLocalFile(), carpeta.filePath(frmMultiEscrutinio::NombreFicheroResumen()));
    EsperarAvisoSinEditor([&] { v->imgVerInformeResumenPremios->click(); },
                          carpeta.filePath(frmMultiEscrutinio::NombreFicheroResumen()));

    // Against one combination: the same count as a one-draw file.
    v->optTipo[1]->click();
    v->txtColumnaSencilla->setText(u"1,2,3,4,5,6"_s);
    v->cmdEscrutar->click();
    int64_t seis = 0;
    for (const auto& a : ficheros[0]) seis += a == std::set<int>{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(v->Resultados()[0].porAciertos[6], seis);
    int64_t pares = 0;
    for (int64_t c : v->Resultados()[0].porAciertos) pares += c;
    EXPECT_EQ(pares, static_cast<int64_t>(ficheros[0].size()));
}

// A disk that takes all but the last bytes of the detailed report: the
// summary says so with the file's name instead of "Informe detallado:", and
// the old report stays.
TEST_F(VentanaMulti, ADetailedReportCutAtItsLastBytesIsAnErrorInTheSummary)
{
    GeneradorAleatorio g(11);
    std::vector<std::set<int>> filas;
    const QString rutaSorteos = Fichero("sorteos.txt", Filas(g, 200, filas));
    const QString apuestas = Fichero("apuestas.txt", Filas(g, 50, filas));
    auto v = Abrir();
    ServicioDialogos::FijarSiguienteFichero(rutaSorteos);
    v->cmdDesdeFicheroSORTEOS->click();
    ServicioDialogos::FijarSiguientesFicheros({apuestas});
    v->cmdADD->click();
    v->chkTipoListadoPremios->setChecked(true);
    const auto r = pruebas::ComprobarGuardadoCortado(frmMultiEscrutinio::NombreFicheroDetalle(), u"ERROR: "_s, [&](const QString& c) {
        // The report's place is the program's folder.
        FijarCarpetaPrograma(c);
        v->cmdEscrutar->click();
        FijarCarpetaPrograma(carpeta.path());
        return v->txtInforme->toPlainText();
    });
    EXPECT_TRUE(r.textoBien.contains(u"Informe detallado: "_s + r.rutaBien)) << r.textoBien.toStdString();
    EXPECT_FALSE(r.textoMal.contains(u"Informe detallado:"_s)) << r.textoMal.toStdString();
}

TEST_F(VentanaMulti, StopLeavesTheWindowUsable)
{
    GeneradorAleatorio g(7);
    std::vector<std::set<int>> sorteos, apuestas;
    const QString rutaSorteos = Fichero("sorteos.txt", Filas(g, 3000, sorteos));
    QStringList rutas;
    for (int f = 0; f < 3; ++f) rutas << Fichero(u"a%1.txt"_s.arg(f), Filas(g, 20000, apuestas));
    auto v = Abrir();
    v->hilos = 1;
    ServicioDialogos::FijarSiguienteFichero(rutaSorteos);
    v->cmdDesdeFicheroSORTEOS->click();
    ServicioDialogos::FijarSiguientesFicheros(rutas);
    v->cmdADD->click();
    // The stop button is pressed while the run yields to the event loop.
    QTimer pulsar;
    QObject::connect(&pulsar, &QTimer::timeout, [&] {
        if (v->picVentanaEspera->isVisible()) v->cmdStop->click();
    });
    pulsar.start(1);
    v->cmdEscrutar->click();
    pulsar.stop();
    EXPECT_EQ(v->EscrutinioDetenido, VERDADERO);
    EXPECT_LT(v->Resultados().size() + (v->Resultados().empty() ? 0 : 0), 4u);
    EXPECT_TRUE(v->txtInforme->toPlainText().contains(u"ESCRUTINIO DETENIDO"_s));
    EXPECT_FALSE(v->picVentanaEspera->isVisible());
    EXPECT_TRUE(v->cmdEscrutar->isEnabled());
    EXPECT_TRUE(v->cmdVolver->isEnabled());
    EXPECT_TRUE(v->lstFicheros->isEnabled());
    // And it runs again to the end.
    v->cmdEscrutar->click();
    EXPECT_EQ(v->Resultados().size(), 3u);
    EXPECT_FALSE(v->txtInforme->toPlainText().contains(u"ESCRUTINIO DETENIDO"_s));
}

// In English the run's status, the summary and its column headings read in
// English; the headings keep their columns.
TEST_F(VentanaMulti, StatusAndSummaryInTheWindowsLanguage)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(u"English.lng"_s)));
    GeneradorAleatorio g(9);
    std::vector<std::set<int>> filas;
    const QString rutaSorteos = Fichero("sorteos.txt", Filas(g, 3000, filas));
    // Enough work that the run repaints several times while it scrutinises,
    // on a fast machine too: the stop ends it soon after.
    const QString ruta = Fichero("a.txt", Filas(g, 300000, filas));
    frmMultiEscrutinio v(estado, u"English"_s, u"08: Primitiva con Reintegro"_s);
    v.show();
    v.hilos = 1;
    ServicioDialogos::FijarSiguienteFichero(rutaSorteos);
    v.cmdDesdeFicheroSORTEOS->click();
    ServicioDialogos::FijarSiguientesFicheros({ruta});
    v.cmdADD->click();
    // The status as the run shows it; stopped once it scrutinises.
    QStringList estados;
    QTimer mirar;
    QObject::connect(&mirar, &QTimer::timeout, [&] {
        const QString t = v.lblEstado->text();
        if (estados.isEmpty() || estados.back() != t) estados << t;
        if (t.startsWith(u"Scrutinising"_s)) v.cmdStop->click();
    });
    mirar.start(1);
    v.cmdEscrutar->click();
    mirar.stop();
    EXPECT_TRUE(estados.contains(u"Scrutinising 1/1: a.txt"_s)) << estados.join(u" | "_s).toStdString();
    for (const QString& e : estados) EXPECT_TRUE(e == u"-"_s || e.endsWith(u"1/1: a.txt"_s)) << e.toStdString();
    EXPECT_FALSE(estados.join(u' ').contains(u"ando"_s)) << estados.join(u" | "_s).toStdString();

    const QStringList l = v.txtInforme->toPlainText().split(u'\n');
    ASSERT_GE(l.size(), 6);
    EXPECT_EQ(l[0], u"PRIZE SUMMARY"_s);
    EXPECT_EQ(l[1], u"Draws: 3.000 (sorteos.txt)"_s);
    EXPECT_EQ(l[3], u"File                                  Bets     Match 6     Match 5     Match 4     Match 3"_s);
    EXPECT_TRUE(l[4].startsWith(u"a.txt "_s));
    EXPECT_TRUE(l[4].endsWith(u"(stopped)"_s)) << l[4].toStdString();
    EXPECT_TRUE(l.contains(u"SCRUTINY STOPPED: the totals are partial"_s));

    v.optTipo[1]->click();
    v.txtColumnaSencilla->setText(u"1,2,3,4,5,6"_s);
    v.cmdEscrutar->click();
    EXPECT_EQ(v.txtInforme->toPlainText().section(u'\n', 1, 1), u"Bet: 1,2,3,4,5,6"_s);
}

TEST_F(VentanaMulti, ABadFileIsNotedAndTheOthersStillCount)
{
    GeneradorAleatorio g(8);
    std::vector<std::set<int>> filas;
    const QString rutaSorteos = Fichero("sorteos.txt", Filas(g, 10, filas));
    const QString buena = Fichero("buena.txt", Filas(g, 10, filas));
    const QString mala = Fichero("mala.txt", "01 02 03 04 05 77\r\n");
    auto v = Abrir();
    ServicioDialogos::FijarSiguienteFichero(rutaSorteos);
    v->cmdDesdeFicheroSORTEOS->click();
    ServicioDialogos::FijarSiguientesFicheros({mala, buena});
    v->cmdADD->click();
    v->cmdEscrutar->click();
    ASSERT_EQ(v->Resultados().size(), 2u);
    EXPECT_FALSE(v->Resultados()[0].error.isEmpty());
    EXPECT_EQ(v->Resultados()[1].apuestas, 10);
}

TEST_F(VentanaMulti, ARefusedDrawsFileLeavesNoNameBehind)
{
    GeneradorAleatorio g(9);
    std::vector<std::set<int>> filas;
    const QString rutaSorteos = Fichero("sorteos.txt", Filas(g, 10, filas));
    const QString historico = Fichero("historico.txt", "01,02,03,04,05,06 2020 1 J\r\n");
    auto v = Abrir();
    ServicioDialogos::FijarSiguienteFichero(rutaSorteos);
    v->cmdDesdeFicheroSORTEOS->click();
    ASSERT_EQ(v->txtApuCargadasSORTEOS->text(), u"10"_s);

    // The refused file empties the draws: its name is not left in the box as
    // if it had been loaded.
    ServicioMensajes::Limpiar();
    ServicioDialogos::FijarSiguienteFichero(historico);
    v->cmdDesdeFicheroSORTEOS->click();
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(u"ERROR AL IMPORTAR EL FICHERO"_s));
    EXPECT_EQ(v->txtApuCargadasSORTEOS->text(), u"0"_s);
    EXPECT_TRUE(v->txtFicheroASCIISORTEOS->text().isEmpty());
    EXPECT_TRUE(v->txtFicheroASCIISORTEOS->toolTip().isEmpty());
    EXPECT_EQ(ErrorDe(*v), u"ERROR: No hay Fichero de SORTEOS cargado para escrutar"_s);
}

TEST_F(VentanaMulti, OnlyVolverLeavesAndItAsks)
{
    auto v = Abrir();
    v->close();
    EXPECT_TRUE(v->isVisible());
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    v->cmdVolver->click();
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"Se perderán todos los cálculos, ¿ SEGURO QUE DESEAS VOLVER ? "_s);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    v->cmdVolver->click();
    EXPECT_FALSE(v->isVisible());
}

// A draws file of ten thousand draws against 110.000 bets: 1.100.000.000
// bet-draw pairs, a thousand million of them with 3 hits. Every count of the
// summary stands apart from its neighbours and under its heading, and each
// line shows whole in the summary box.
TEST_F(VentanaMulti, TheSummaryKeepsLargeCountsApartUnderTheirHeadings)
{
    // Every draw holds 1, 2, 3 and 4 and two numbers of 10..49; every bet
    // holds 1, 2 and 3 and three numbers of 5..9, or 1..4 and two of 5..9:
    // each pair has 3 or 4 hits, so the counts are known whatever the seed
    // chose.
    constexpr int64_t sorteos = 10'000, conTres = 100'000, conCuatro = 10'000;
    GeneradorAleatorio g(53);
    const QString rutaSorteos = Fichero("sorteos.txt", FilasCon(g, sorteos, {1, 2, 3, 4}, 2, 10, 49));
    const QString rutaApuestas =
        Fichero("apuestas.txt", FilasCon(g, conTres, {1, 2, 3}, 3, 5, 9) + FilasCon(g, conCuatro, {1, 2, 3, 4}, 2, 5, 9));
    auto v = Abrir();
    v->hilos = 2;
    ServicioDialogos::FijarSiguienteFichero(rutaSorteos);
    v->cmdDesdeFicheroSORTEOS->click();
    ASSERT_EQ(v->txtApuCargadasSORTEOS->text(), u"10.000"_s);
    ServicioDialogos::FijarSiguientesFicheros({rutaApuestas});
    v->cmdADD->click();
    v->cmdEscrutar->click();
    ASSERT_EQ(v->Resultados().size(), 1u);
    ASSERT_EQ(v->Resultados()[0].porAciertos[3], conTres * sorteos);

    const QStringList l = v->txtInforme->toPlainText().split(u'\n');
    ASSERT_GE(l.size(), 7);
    const QString& cabecera = l[3];
    EXPECT_TRUE(cabecera.startsWith(u"Fichero "_s)) << cabecera.toStdString();
    // Where each heading ends: its column's figures end there too.
    std::vector<qsizetype> finales;
    qsizetype desde = 0;
    for (const QString& titulo : {u"Apuestas"_s, u"De 6"_s, u"De 5"_s, u"De 4"_s, u"De 3"_s}) {
        const qsizetype i = cabecera.indexOf(titulo, desde);
        ASSERT_GT(i, 0) << titulo.toStdString();
        EXPECT_EQ(cabecera[i - 1], u' ') << cabecera.toStdString();
        finales.push_back(desde = i + titulo.size());
    }
    struct Caso {
        qsizetype linea;
        const char* nombre;
        std::vector<const char*> cifras;
    };
    const std::vector<const char*> cifras{"110.000", "0", "0", "100.000.000", "1.000.000.000"};
    for (const Caso& c : {Caso{4, "apuestas.txt", cifras}, Caso{6, "TOTAL", cifras}}) {
        const QString& fila = l[c.linea];
        SCOPED_TRACE(fila.toStdString());
        EXPECT_TRUE(fila.startsWith(QString::fromLatin1(c.nombre) + u' '));
        EXPECT_EQ(fila.size(), finales.back());
        for (std::size_t k = 0; k < finales.size(); ++k) {
            // The figure that ends under the heading's end, with a blank before it.
            const QString cifra = QString::fromLatin1(c.cifras[k]);
            const qsizetype inicio = finales[k] - cifra.size();
            EXPECT_EQ(fila.mid(inicio, cifra.size()), cifra) << k;
            EXPECT_EQ(fila.mid(inicio - 1, 1), u" "_s) << k;
        }
    }
    EXPECT_EQ(l[5], QString(l[6].size(), u'-'));
    // The widest line shows whole: the box need not scroll sideways.
    EXPECT_EQ(v->txtInforme->horizontalScrollBar()->maximum(), 0);
}

// Whatever the player ticks, chooses or types, and in either language, the
// window keeps its size, no control moves and every box and label shows
// its text whole: the combination box with its forty characters, the
// counts with the nine-digit lines of the largest file the importer reads.
TEST_F(VentanaMulti, NoControlMovesWhateverThePlayerSetsInEitherLanguage)
{
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    QSize tamanoEspanol;
    std::map<QString, QRect> lugaresEspanol;
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        frmMultiEscrutinio v(estado, QString::fromLatin1(idioma), u"08: Primitiva con Reintegro"_s);
        v.show();
        QCoreApplication::processEvents();
        const VigiaQuieto quieto(&v, v.picVentanaEspera);
        EXPECT_EQ(Cortados(&v), "");
        const auto comprobar = [&](const char* paso) {
            SCOPED_TRACE(paso);
            QCoreApplication::processEvents();
            quieto.ComprobarFuera();
            EXPECT_EQ(Cortados(&v), "");
        };
        QTest::mouseClick(v.chkTipoListadoPremios, Qt::LeftButton);
        ASSERT_TRUE(v.chkTipoListadoPremios->isChecked());
        comprobar("detailed report ticked");
        QTest::mouseClick(v.chkTipoListadoPremios, Qt::LeftButton);
        comprobar("detailed report unticked");
        v.optTipo[1]->click();
        v.txtColumnaSencilla->setFocus();
        QTest::keyClicks(v.txtColumnaSencilla, QString(40, CifraMasAncha(v.txtColumnaSencilla->fontMetrics())));
        ASSERT_EQ(v.txtColumnaSencilla->text().size(), 40);
        comprobar("single combination of forty characters");
        v.cmdGenerarAlAzar->click();
        comprobar("random combination");
        v.optTipo[0]->click();
        comprobar("draws file");
        for (QLineEdit* cuenta : {v.txtApuCargadasSORTEOS, v.txtImportando})
            cuenta->setText(CuentaMasAncha(cuenta->fontMetrics(), 999'999'999));
        comprobar("nine-digit counts");

        // The language chosen in the main window moves nothing either.
        if (lugaresEspanol.empty()) {
            tamanoEspanol = v.size();
            lugaresEspanol = Lugares(&v, v.picVentanaEspera, false);
        } else {
            EXPECT_EQ(v.size(), tamanoEspanol);
            EXPECT_EQ(Movidos(lugaresEspanol, Lugares(&v, v.picVentanaEspera, false)), "");
        }
    }
}

// A run shows its panel in the room kept for it from the start: while it
// works no control moves, the window keeps its size, the list and the
// summary keep theirs, and a long file name in the status line widens
// nothing; the status shows its count whole and the name shortened to fit.
TEST_F(VentanaMulti, TheRunPanelTakesRoomKeptForIt)
{
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    GeneradorAleatorio g(5);
    std::vector<std::set<int>> filas;
    const QString rutaSorteos = Fichero("sorteos.txt", Filas(g, 3000, filas));
    const QString largo = QString(120, u'x') + u"_fin.txt"_s;
    const QStringList rutas{Fichero(largo, Filas(g, 20000, filas)), Fichero("b.txt", Filas(g, 20000, filas))};
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        frmMultiEscrutinio v(estado, QString::fromLatin1(idioma), u"08: Primitiva con Reintegro"_s);
        v.show();
        v.hilos = 1;
        ServicioDialogos::FijarSiguienteFichero(rutaSorteos);
        v.cmdDesdeFicheroSORTEOS->click();
        ServicioDialogos::FijarSiguientesFicheros(rutas);
        v.cmdADD->click();
        QCoreApplication::processEvents();
        VigiaQuieto vigia(&v, v.picVentanaEspera);
        QStringList estados;
        QTimer sonda;
        sonda.setInterval(0);
        QObject::connect(&sonda, &QTimer::timeout, &v, [&] {
            if (!vigia.Mirar()) return;
            EXPECT_EQ(Cortados(&v), "");
            if (estados.isEmpty() || estados.back() != v.lblEstado->text()) estados << v.lblEstado->text();
            if (v.lblEstado->text().contains(u" 2/2: "_s) || vigia.Miradas() >= 5000) v.cmdStop->click();
        });
        sonda.start();
        v.cmdEscrutar->click();
        sonda.stop();
        EXPECT_GE(vigia.Miradas(), 3);
        ASSERT_FALSE(estados.isEmpty());
        // The first file's name is shortened in its middle, its end kept.
        const QString primero = estados.front();
        EXPECT_TRUE(primero.contains(u" 1/2: xxx"_s)) << primero.toStdString();
        EXPECT_TRUE(primero.endsWith(u"_fin.txt"_s)) << primero.toStdString();
        EXPECT_LT(primero.size(), largo.size());
        QCoreApplication::processEvents();
        vigia.ComprobarFuera();
    }
}

} // namespace
