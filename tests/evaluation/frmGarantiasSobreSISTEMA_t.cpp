// The guarantees over another system through its real controls: opening,
// the checks before Calcular, the save and the report, loading a base from a
// bet file (and a damaged one), the table against the plain count, the
// fixed-pitch summary, clearing the base, the numbers panel, the bet-line
// formatter, the ways out, and every state holding still in both
// languages; and the save options window on its own.
#include "evaluation/frmGarantiasSobreSISTEMA.h"

#include "GarantiasLiteral.h"
#include "GuardarComo.h"
#include "PruebaVentanaQuieta.h"

#include "core/AgruparDigitos.h"
#include "core/GeneradorAleatorio.h"
#include "evaluation/AbrirGarantias.h"
#include "evaluation/frmOpcionesGuardarGarantias.h"
#include "io/ImportarFicheroApuestas.h"
#include "io/LectorApuestas.h"
#include "ui/main/frmPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace zephalin;

namespace {

// Draws `cuantas` bets of K different numbers from 1 to `tope`. Each row is sorted ascending. K
// must be at most `tope`, or the inner loop can never gather K different numbers.
std::vector<std::vector<uint8_t>> BetsAzar(int cuantas, int K, int tope, uint32_t semilla)
{
    GeneradorAleatorio g(semilla);
    std::vector<std::vector<uint8_t>> filas;
    for (int b = 0; b < cuantas; ++b) {
        std::vector<uint8_t> v;
        while (static_cast<int>(v.size()) < K) {
            const auto x = static_cast<uint8_t>(g.Entre1Y(tope));
            // A number already in the row is dropped and drawn again, so each row holds K distinct
            // numbers.
            if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
        }
        // Rows are written in ascending order. The first damaged row used later breaks that order
        // on purpose.
        std::sort(v.begin(), v.end());
        filas.push_back(v);
    }
    return filas;
}

// Copies the rows into a MatrizApuestas, whose rows and columns count from 1. The width comes from
// the first row, so all rows must be that wide. An empty list gives 0 rows of 6 columns.
MatrizApuestas Matriz(const std::vector<std::vector<uint8_t>>& filas)
{
    MatrizApuestas m(filas.size(), static_cast<int>(filas.empty() ? 6 : filas[0].size()));
    for (std::size_t i = 0; i < filas.size(); ++i)
        for (std::size_t j = 0; j < filas[i].size(); ++j) m(i + 1, static_cast<int>(j) + 1) = filas[i][j];
    return m;
}

// Writes the rows as bet-file text: each number padded to two digits with '0', a single space
// between numbers, and CR LF after each row. For example, {1, 2, 3, 10, 11, 12} becomes "01 02 03
// 10 11 12\r\n".
QByteArray Texto(const std::vector<std::vector<uint8_t>>& filas)
{
    QByteArray t;
    for (const auto& f : filas) {
        for (std::size_t j = 0; j < f.size(); ++j) {
            if (j > 0) t += ' ';
            // rightJustified pads 7 to "07". It does not truncate, so a longer number would stay
            // whole.
            t += QByteArray::number(f[j]).rightJustified(2, '0');
        }
        t += "\r\n";
    }
    return t;
}

// A real left click through QTest, so the control's click handlers run as they do for a player.
void Pulsar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// The zero-delay timer fires only once the event loop runs. Here that is inside the modal options
// window's own loop, opened by the click that follows. So this must be called before that click,
// and the responder finds the dialog as the active modal widget.
void AlAbrirOpciones(std::function<void(frmOpcionesGuardarGarantias&)> responder)
{
    QTimer::singleShot(0, [responder] {
        auto* o = dynamic_cast<frmOpcionesGuardarGarantias*>(QApplication::activeModalWidget());
        ASSERT_NE(o, nullptr);
        responder(*o);
    });
}

// Fixture for the window over another system. K is 6, with 49 selectable numbers. The current
// system is 40 random bets of numbers 1 to 30, kept both as rows and as the state's Apuestas.
class VentanaOtroSistema : public PruebaVentanaQuieta {
protected:
    void SetUp() override
    {
        PruebaVentanaQuieta::SetUp();
        estado.TipoK = 6;
        estado.NumerosSeleccionables = 49;
        // The system's numbers stop at 30, the same largest number that Abrir passes as the main
        // window's selection.
        sistema = BetsAzar(40, 6, 30, 7);
        estado.Apuestas = Matriz(sistema);
    }

    // Opens the window in Spanish with 1.620 conditioned bets and 30 as the largest selected
    // number. It is shown so that the visibility checks mean something.
    std::unique_ptr<frmGarantiasSobreSISTEMA> Abrir()
    {
        auto v = std::make_unique<frmGarantiasSobreSISTEMA>(
            estado, QStringLiteral("Spanish"), frmGarantiasSobreSISTEMA::DatosPrincipal{.apuestasCondicionadas = 1620, .numeroMayorSeleccionado = 30});
        v->show();
        return v;
    }

    // Sets the file made from the name and content as the next answer of the open-file dialog,
    // then presses the load button. The window reads it as a player's chosen file.
    void Cargar(frmGarantiasSobreSISTEMA& v, const char* nombre, const QByteArray& contenido)
    {
        ServicioDialogos::FijarSiguienteFichero(Fichero(nombre, contenido));
        Pulsar(v.cmdDesdeFichero);
    }

    // The current system's rows. The main-window test reuses them to fill its own state.
    std::vector<std::vector<uint8_t>> sistema;
};

TEST_F(VentanaOtroSistema, OpensWithTheMainWindowsCountsAndNoBase)
{
    auto v = Abrir();
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Cálculo de Garantías y de Porcentajes sobre SISTEMA"));
    EXPECT_EQ(v->lblEtiquetaK->text(), QStringLiteral("K=6"));
    EXPECT_EQ(v->txtApuCondicionadas->text(), QStringLiteral(" 1.620"));
    EXPECT_EQ(v->txtApuReducidas->text(), QStringLiteral(" 40"));
    EXPECT_EQ(v->txtApuCargadasSistemaBASE->text(), QStringLiteral("0"));
    EXPECT_EQ(v->NumeroMayorSeleccionado, 30);
    EXPECT_FALSE(v->picNumerosSistemaBASE->isVisible());
    EXPECT_FALSE(v->Progreso.picVentanaGarantias->isVisible());
    // Each control is looked up by object name, so these names must stay as they are.
    for (const char* nombre : {"lblApu6", "lblPor0", "lblde6_0", "lblNumero89", "cmdCerrar", "lblTitNumerosSistemaBase", "cmdSTOP"})
        EXPECT_NE(v->findChild<QWidget*>(QString::fromLatin1(nombre)), nullptr) << nombre;
    // The table's labels stand outside the visible area.
    EXPECT_GE(v->Resultados->lblApu[6]->x(), v->width());
}

TEST_F(VentanaOtroSistema, WithoutABaseOrResultsEveryCommandSaysWhatIsMissing)
{
    auto v = Abrir();
    // With no base loaded, all three commands give the same message.
    for (QWidget* w : std::initializer_list<QWidget*>{v->cmdCalcularGarantias, v->cmdGuardar, v->cmdVerInformeTabulado}) {
        ServicioMensajes::Limpiar();
        Pulsar(w);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: NO SE HA CARGADO NINGUN SISTEMA BASE"));
    }
    Cargar(*v, "base.txt", Texto(BetsAzar(20, 6, 30, 8)));
    // Calcular is left out here because, with a base loaded, it would compute instead of refusing.
    for (QWidget* w : std::initializer_list<QWidget*>{v->cmdGuardar, v->cmdVerInformeTabulado}) {
        ServicioMensajes::Limpiar();
        Pulsar(w);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: NO SE HAN CALCULADO LAS GARANTIAS NI LOS PORCENTAJES"));
    }
}

TEST_F(VentanaOtroSistema, AFileOfFiveHundredBetsGivesThePlainCountInTheFixedPitchSummary)
{
    auto v = Abrir();
    const auto base = BetsAzar(500, 6, 30, 11);
    Cargar(*v, "base.txt", Texto(base));
    EXPECT_EQ(v->txtApuCargadasSistemaBASE->text(), QStringLiteral("500"));
    EXPECT_EQ(v->txtFicheroASCII->text(), QStringLiteral("base.txt"));
    EXPECT_EQ(v->txtFicheroASCII->toolTip(), carpeta.filePath(QStringLiteral("base.txt")));
    EXPECT_EQ(v->NumeroMayorBase, 30);
    Pulsar(v->cmdCalcularGarantias);
    // The plain count of the base against the system, used as the reference for the table and the
    // summary.
    const TablaGarantias t = literal::GarantiasLiteral(estado.Apuestas, 6, base);
    const auto lineas = v->txtResumen->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One summary line per row, from 6 hits down to 0.
    ASSERT_EQ(lineas.size(), 7);
    for (int r = 6; r >= 0; --r) {
        const QString cuenta = QString::number(t.ApuestasFila[static_cast<std::size_t>(r)]);
        EXPECT_EQ(v->Resultados->lblApu[r]->text(), cuenta);
        const QString& linea = lineas[6 - r];
        // The count is padded on the right to 9 characters before " - ". This makes every line's
        // text after it start in the same column.
        EXPECT_TRUE(linea.startsWith(cuenta.leftJustified(9) + QStringLiteral(" - "))) << linea.toStdString();
        EXPECT_TRUE(linea.contains(QStringLiteral("% %1 si 6").arg(r))) << linea.toStdString();
    }
    // The percentages stand in one column.
    for (const QString& l : lineas) EXPECT_EQ(l.indexOf(QLatin1Char('%')), lineas[0].indexOf(QLatin1Char('%')));
    // Every base bet holds at least 0 numbers of a system bet, so the row of 0 hits always reads
    // 100%.
    EXPECT_TRUE(lineas[6].contains(QStringLiteral("100,000% 0 si 6")));

    // A second Calcular writes the summary afresh.
    Pulsar(v->cmdCalcularGarantias);
    EXPECT_EQ(v->txtResumen->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 7);
}

TEST_F(VentanaOtroSistema, ABaseOfOneThousandTwoHundredBetsShowsItsCountGrouped)
{
    auto v = Abrir();
    Cargar(*v, "grande.txt", Texto(BetsAzar(1234, 6, 49, 12)));
    EXPECT_EQ(v->txtApuCargadasSistemaBASE->text(), QStringLiteral("1.234"));
    EXPECT_EQ(v->ApuestasCargadas(), 1234);
}

TEST_F(VentanaOtroSistema, ADamagedFileGivesTheImportersMessageAndLeavesNoBase)
{
    auto v = Abrir();
    Cargar(*v, "buena.txt", Texto(BetsAzar(30, 6, 30, 13)));
    ASSERT_EQ(v->txtApuCargadasSistemaBASE->text(), QStringLiteral("30"));
    Pulsar(v->cmdCalcularGarantias);
    const QString resumen = v->txtResumen->toPlainText();
    ASSERT_FALSE(resumen.isEmpty());

    // Two damaged files: the first has its numbers out of order, the second holds 91.
    for (const char* malo : {"01 02 03 04 06 05\r\n", "01 02 03 04 05 91\r\n"}) {
        ServicioMensajes::Limpiar();
        Cargar(*v, "mala.txt", QByteArray(malo));
        EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR AL IMPORTAR EL FICHERO, FICHERO NO IMPORTADO")))
            << ServicioMensajes::UltimoTexto().toStdString();
        // A failed import leaves no base behind. The count reads 0, the base is empty, and the
        // earlier summary is cleared.
        EXPECT_EQ(v->txtApuCargadasSistemaBASE->text(), QStringLiteral("0"));
        EXPECT_TRUE(v->ApuestasSistemaBase.Vacia());
        EXPECT_TRUE(v->txtResumen->toPlainText().isEmpty());
        // Calcular stays enabled after the failure. Pressing it then asks for a base instead of
        // using stale data.
        EXPECT_TRUE(v->cmdCalcularGarantias->isEnabled());
        ServicioMensajes::Limpiar();
        Pulsar(v->cmdCalcularGarantias);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: NO SE HA CARGADO NINGUN SISTEMA BASE"));
    }
    // A cancelled dialog changes nothing.
    Cargar(*v, "buena2.txt", Texto(BetsAzar(10, 6, 30, 14)));
    // An empty path is the dialog's answer for a cancel. The count stays at the 10 bets just
    // loaded.
    ServicioDialogos::FijarSiguienteFichero(QString());
    Pulsar(v->cmdDesdeFichero);
    EXPECT_EQ(v->txtApuCargadasSistemaBASE->text(), QStringLiteral("10"));
}

TEST_F(VentanaOtroSistema, ClearingTheBaseKeepsTheResultsShownAndCalcularThenAsksForABase)
{
    auto v = Abrir();
    Cargar(*v, "base.txt", Texto(BetsAzar(30, 6, 30, 15)));
    Pulsar(v->cmdCalcularGarantias);
    const QString resumen = v->txtResumen->toPlainText();
    // The clear button empties the base's count, file name and tooltip, but not the summary shown
    // from the earlier run.
    Pulsar(v->imgINICombinacion);
    EXPECT_EQ(v->txtApuCargadasSistemaBASE->text(), QStringLiteral("0"));
    EXPECT_TRUE(v->txtFicheroASCII->text().isEmpty());
    EXPECT_TRUE(v->txtFicheroASCII->toolTip().isEmpty());
    EXPECT_EQ(v->txtResumen->toPlainText(), resumen);
    Pulsar(v->cmdCalcularGarantias);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: NO SE HA CARGADO NINGUN SISTEMA BASE"));
}

TEST_F(VentanaOtroSistema, SaveWritesTheRowsBetsThatImportBackAndTheReportIsOpened)
{
    auto v = Abrir();
    const auto base = BetsAzar(300, 6, 30, 16);
    Cargar(*v, "base.txt", Texto(base));
    Pulsar(v->cmdCalcularGarantias);
    std::vector<std::vector<uint8_t>> esperadas;
    for (const auto& b : base)
        if (literal::FilaLiteral(estado.Apuestas, 6, b) == 3) esperadas.push_back(b);
    ASSERT_FALSE(esperadas.empty());

    const QString ruta = carpeta.filePath(QStringLiteral("salida"));
    pruebas::GuardarComo(ruta);
    AlAbrirOpciones([](frmOpcionesGuardarGarantias& o) {
        // Seven rows are offered, from 6 hits down to 0. Entry 3 is the row of 3 hits.
        EXPECT_EQ(o.cboTipoGarantia->count(), 7);
        EXPECT_TRUE(o.cboTipoGarantia->itemText(3).startsWith(QStringLiteral("3 si 6 - ")));
        o.cboFormatoNumero->setCurrentIndex(0);
        o.cboTipoGarantia->setCurrentIndex(3);
        Pulsar(o.cmdContinuar);
    });
    Pulsar(v->cmdGuardar);
    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    // The window appends ".txt" to the name given to the save dialog. The file is then read back
    // through the same importer that loads bet files, with K 6.
    const auto r = ImportarFicheroApuestas(ruta + QStringLiteral(".txt"), leidas, contador, nullptr, 6, 90, true, 0);
    ASSERT_TRUE(r.Correcto());
    ASSERT_EQ(r.apuestas, static_cast<int32_t>(esperadas.size()));
    // The saved bets keep the base's order, row by row.
    for (std::size_t i = 0; i < esperadas.size(); ++i)
        for (int j = 1; j <= 6; ++j) EXPECT_EQ(leidas(i + 1, j), esperadas[i][static_cast<std::size_t>(j - 1)]);

    // The report is written in the fixture's folder under the window's own report name.
    Pulsar(v->cmdVerInformeTabulado);
    QFile f(carpeta.filePath(frmGarantiasSobreSISTEMA::NombreInforme()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("% 6 si 6")));
}

TEST_F(VentanaOtroSistema, TheNumbersPanelMarksTheBasesNumbersAndLocksTheWindow)
{
    auto v = Abrir();
    // The two rows share 1 to 5. Only the first holds 6, and only the second holds 90.
    Cargar(*v, "base.txt", Texto({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 90}}));
    Pulsar(v->cmdVisorNumeros);
    EXPECT_TRUE(v->picNumerosSistemaBASE->isVisible());
    EXPECT_FALSE(v->cmdCalcularGarantias->isEnabled());
    // lblNumero counts from 0. So [0] is number 1, held by both bets; [89] is number 90, held by
    // one; and [6] is number 7, held by none and left without a tooltip.
    EXPECT_EQ(v->lblNumero[0]->toolTip(), QStringLiteral("2 apuestas"));
    EXPECT_EQ(v->lblNumero[89]->toolTip(), QStringLiteral("1 apuestas"));
    EXPECT_TRUE(v->lblNumero[6]->toolTip().isEmpty());
    // The base's largest number is taken from the file, here 90, even though the system stops at
    // 30.
    EXPECT_EQ(v->NumeroMayorBase, 90);
    // While the numbers panel is shown, Calcular is disabled. Cerrar hides the panel and enables
    // it again.
    Pulsar(v->cmdCerrar);
    EXPECT_FALSE(v->picNumerosSistemaBASE->isVisible());
    EXPECT_TRUE(v->cmdCalcularGarantias->isEnabled());
}

TEST_F(VentanaOtroSistema, TheBaseLineFormatterAndTheWaysOut)
{
    auto v = Abrir();
    Cargar(*v, "base.txt", Texto({{1, 2, 3, 10, 11, 12}}));
    // The formatter reads FormatoNumero when it is called, so changing the state after opening
    // takes effect at once.
    estado.FormatoNumero = 4;
    const QString l = v->FormatearApuestaBase(1, QStringLiteral(" "), 6);
    // Format 4 pads to two characters with spaces: 6 numbers of 2 plus 5 separators make 17.
    EXPECT_EQ(l, QStringLiteral(" 1  2  3 10 11 12"));
    EXPECT_EQ(l.size(), 17);
    estado.FormatoNumero = 0;
    EXPECT_EQ(v->FormatearApuestaBase(1, QString(), 6), QStringLiteral("010203101112"));
    estado.FormatoNumero = 3;
    EXPECT_EQ(v->FormatearApuestaBase(1, QStringLiteral("-"), 6), QStringLiteral("01-02-03-10-11-12"));

    // The title-bar close is refused; only Volver hides the window, and it also empties the loaded
    // base.
    v->close();
    EXPECT_TRUE(v->isVisible());
    Pulsar(v->cmdVolver);
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(v->ApuestasSistemaBase.Vacia());
}

// Every state of the window in both languages, with its counts at their
// largest (2.147.483.647 conditioned and current bets, the most Calcular
// makes; 999.999.999 bets of a base, the most a bet file holds): a base
// loaded and its results, the progress panel and the numbers panel shown,
// the base cleared. The window keeps its size, every control shown in both
// states keeps its place and size (the table's labels beyond the window's
// edge, which hold the texts, too), every text reads whole, and the
// controls stand where they stand in the other language.
TEST_F(VentanaOtroSistema, EveryStateHoldsStillInBothLanguages)
{
    // The language files are copied in so that the English pass can load its texts.
    CopiarIdiomas(QStringLiteral(ZEPHALIN_DATOS));
    Aspecto enEspanol;
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        frmGarantiasSobreSISTEMA v(estado, QString::fromLatin1(idioma),
                                   {.apuestasCondicionadas = INT32_MAX, .numeroMayorSeleccionado = 30});
        v.show();
        const Aspecto inicio = Mirar(v, v.Progreso.picVentanaGarantias);
        EXPECT_EQ(Cortados(&v), "");
        ExpectIgualEnCadaIdioma(enEspanol, inicio);
        const auto mirar = [&](const char* paso) {
            SCOPED_TRACE(paso);
            ExpectQuieta(v, v.Progreso.picVentanaGarantias, inicio);
        };
        // The current bets' field is given the largest count by hand, to check the widest text
        // fits.
        v.txtApuReducidas->setText(QStringLiteral(" ") + AgruparDigitos(INT32_MAX));
        mirar("the most current bets");
        Cargar(v, "base.txt", Texto(BetsAzar(50, 6, 30, 9)));
        mirar("a base loaded");
        // The real count is kept and put back after the widest base count is tried, so the field
        // again matches the base that Calcular uses.
        const QString cargadas = v.txtApuCargadasSistemaBASE->text();
        v.txtApuCargadasSistemaBASE->setText(AgruparDigitos(MAX_LINEAS_FICHERO_APUESTAS));
        mirar("the largest base");
        v.txtApuCargadasSistemaBASE->setText(cargadas);
        Pulsar(v.cmdCalcularGarantias);
        ASSERT_FALSE(v.txtResumen->toPlainText().isEmpty());
        mirar("Calcular");
        // The progress panel is shown and hidden directly, without a run.
        v.Progreso.Mostrar();
        mirar("progress panel");
        v.Progreso.Ocultar();
        Pulsar(v.cmdVisorNumeros);
        mirar("numbers panel");
        Pulsar(v.cmdCerrar);
        Pulsar(v.imgINICombinacion);
        mirar("base cleared");
    }
}

TEST_F(VentanaOtroSistema, TheMainWindowOpensItOnlyWithBets)
{
    auto principalEstado = std::make_unique<EstadoTrabajo>();
    frmPrincipal principal(*principalEstado);
    ConectarGarantias(principal, *principalEstado);
    auto* menu = principal.findChild<QAction*>(QStringLiteral("menuGarantiasYPremiosOTROSistema"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isEnabled());
    ServicioMensajes::Limpiar();
    // With the main window's count field reading "0", the menu refuses to open the window.
    principal.txtApuestasReducidas->setText(QStringLiteral("0"));
    menu->trigger();
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: No hay apuestas generadas"));

    principalEstado->Apuestas = Matriz(sistema);
    principal.txtApuestasReducidas->setText(QStringLiteral("40"));
    // The largest marked number, 33, reaches the window as its largest selected number.
    principal.MarcarNumero(33, true);
    bool abierta = false;
    // This runs inside the modal window's loop. Pressing Volver there lets trigger return.
    QTimer::singleShot(0, [&] {
        auto* g = dynamic_cast<frmGarantiasSobreSISTEMA*>(QApplication::activeModalWidget());
        ASSERT_NE(g, nullptr);
        abierta = true;
        EXPECT_EQ(g->NumeroMayorSeleccionado, 33);
        Pulsar(g->cmdVolver);
    });
    menu->trigger();
    EXPECT_TRUE(abierta);
}

// ---- The save options on their own ----

class OpcionesGuardar : public PruebaVentanaReductor {
protected:
    // A current-system table of K = 6 with these row counts (row 6 first).
    void Tabla(ResultadoGarantias::Ventana ventana, int K, std::array<int64_t, 7> filas, int M = 0)
    {
        // The table is parented to `padre` and filled by hand, with no computation behind it.
        tabla = std::make_unique<ResultadoGarantias>(&padre, ventana, K, nullptr);
        int64_t total = 0;
        for (int r = 0; r < 7; ++r) {
            // `filas` lists row 6 first, so entry 6 - r goes to the row of r hits. For example,
            // {0, 0, 0, 5, 7, 0, 0} puts 5 in row 3 and 7 in row 2.
            tabla->ApuestasFila[static_cast<std::size_t>(r)] = filas[static_cast<std::size_t>(6 - r)];
            total += filas[static_cast<std::size_t>(6 - r)];
        }
        // A positive M turns the table into a hits-of-M table, which hides the rows above M.
        if (M > 0) {
            tabla->CondicionCaption = M;
            tabla->FiltrarAciertosM(M);
        }
        // A table of all zeros still passes a total of 1.
        tabla->CalcularPorcentajes(std::max<int64_t>(total, 1));
    }
    std::unique_ptr<frmOpcionesGuardarGarantias> Abrir(bool aumentar, const char* form = "frmGarantiasTOTAL")
    {
        // `aumentar` asks for a raise instead of a save, which shows the field for the number of
        // bets.
        auto o = std::make_unique<frmOpcionesGuardarGarantias>(estado, QStringLiteral("Spanish"), *tabla,
                                                              QString::fromLatin1(form), aumentar);
        o->show();
        return o;
    }

    QWidget padre;
    std::unique_ptr<ResultadoGarantias> tabla;
};

TEST_F(OpcionesGuardar, TheHitsOfMListOffersOnlyTheVisibleRowsAndTheFirstIsSixteen)
{
    estado.TipoK = 6;
    // With M = 3 only rows 3 to 0 are offered. Entry 0 is row 3 with its 5 bets, and entry 3 is
    // row 0 with none.
    Tabla(ResultadoGarantias::Ventana::Total, 6, {0, 0, 0, 5, 7, 0, 0}, 3);
    auto o = Abrir(false);
    EXPECT_EQ(o->windowTitle(), QStringLiteral("Opciones"));
    ASSERT_EQ(o->cboTipoGarantia->count(), 4);
    EXPECT_EQ(o->cboTipoGarantia->itemText(0), QStringLiteral("3 si 3 - 5 apu."));
    EXPECT_EQ(o->cboTipoGarantia->itemText(3), QStringLiteral("0 si 3 - 0 apu."));
    EXPECT_EQ(o->cboFormatoNumero->count(), 4);
    EXPECT_FALSE(o->txtNumeroApuestas->isVisible());
    Pulsar(o->cmdContinuar);
    EXPECT_TRUE(o->Aceptada());
    // The stored choice is 16 minus the entry index, so entry 0 gives 16. FilaElegida is the row
    // behind the entry, here 3.
    EXPECT_EQ(estado.TipoGarantiaGuardar, 16);
    EXPECT_EQ(o->FilaElegida, 3);
}

TEST_F(OpcionesGuardar, RaisingChecksTheCountAgainstTheRow)
{
    estado.TipoK = 6;
    // The top row's combinations are the system's own bets: raising on it
    // is refused whatever the count.
    Tabla(ResultadoGarantias::Ventana::Total, 6, {5, 5, 0, 3, 0, 0, 0});
    struct Caso { int entrada; const char* texto; bool cierra; const char* mensaje; };
    const char* enElSistema = "ERROR: LAS APUESTAS DE ESA OPCION DE GARANTIAS YA ESTAN EN EL SISTEMA: ELIJA UNA OPCION DE MENOS ACIERTOS";
    for (const Caso& c : {Caso{1, "6", false, "ERROR: EL NUMERO DE APUESTAS INTRODUCIDO PARA AUMENTAR EL % ES MAYOR QUE LA OPCION DE GARANTIAS ELEGIDA"},
                          Caso{1, "0", false, "ERROR: HA ELEGIDO AUMENTAR 0 APUESTAS"},
                          Caso{1, "", false, "ERROR: HA ELEGIDO AUMENTAR 0 APUESTAS"},
                          Caso{2, "1", false, "ERROR: HA ELEGIDO UNA OPCION DE GARANTIAS CON 0 APUESTAS"},
                          Caso{0, "5", false, enElSistema}, Caso{0, "1", false, enElSistema},
                          Caso{1, "5", true, ""}, Caso{3, "3", true, ""}}) {
        SCOPED_TRACE(c.texto);
        ServicioMensajes::Limpiar();
        auto o = Abrir(true);
        EXPECT_TRUE(o->txtNumeroApuestas->isVisible());
        o->cboTipoGarantia->setCurrentIndex(c.entrada);
        o->txtNumeroApuestas->setText(QString::fromLatin1(c.texto));
        Pulsar(o->cmdContinuar);
        EXPECT_EQ(o->Aceptada(), c.cierra);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QString::fromLatin1(c.mensaje));
        if (QString::fromLatin1(c.texto).isEmpty()) {
            // An empty count is written back into the field as "0" when refused.
            EXPECT_EQ(o->txtNumeroApuestas->text(), QStringLiteral("0"));
        }
        EXPECT_EQ(estado.NumeroApuestasAumentar, QString::fromLatin1(c.texto).toDouble());
        EXPECT_EQ(estado.TipoGarantiaGuardar, 16 - c.entrada);
    }
    // Saving writes the top row's combinations as any other row's.
    ServicioMensajes::Limpiar();
    auto o = Abrir(false);
    o->cboTipoGarantia->setCurrentIndex(0);
    Pulsar(o->cmdContinuar);
    EXPECT_TRUE(o->Aceptada());
    // A save on entry 0 takes the top row, 6, with no message.
    EXPECT_EQ(o->FilaElegida, 6);
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
}

TEST_F(OpcionesGuardar, SavingIgnoresTheBetsToAddAndTheOtherWindowListsEveryRowOfK)
{
    estado.TipoK = 4;
    // With K 4, five rows are offered, captioned 4 down to 0 hits. Row 6 holds 2 bets and row 2
    // holds 1, so entry 4 maps to row 2.
    Tabla(ResultadoGarantias::Ventana::Sistema, 4, {2, 4, 6, 0, 1, 0, 0});
    auto o = Abrir(false, "frmGarantiasSobreSISTEMA");
    ASSERT_EQ(o->cboTipoGarantia->count(), 5);
    EXPECT_EQ(o->cboTipoGarantia->itemText(0), QStringLiteral("4 si 4 - 2 apu."));
    EXPECT_EQ(o->cboTipoGarantia->itemText(4), QStringLiteral("0 si 4 - 1 apu."));
    o->txtNumeroApuestas->setText(QStringLiteral("99"));
    o->cboTipoGarantia->setCurrentIndex(4);
    Pulsar(o->cmdContinuar);
    EXPECT_TRUE(o->Aceptada());
    EXPECT_EQ(o->FilaElegida, 2);
    // For a save the count is not checked, yet it is still stored.
    EXPECT_EQ(estado.NumeroApuestasAumentar, 99);
}

TEST_F(OpcionesGuardar, ATitleBarCloseIsACancelThatKeepsTheEarlierChoices)
{
    estado.TipoK = 6;
    estado.FormatoNumero = 4; // the fifth format of the general options
    estado.TipoGarantiaGuardar = 15;
    estado.NumeroApuestasAumentar = 2;
    Tabla(ResultadoGarantias::Ventana::Total, 6, {0, 0, 0, 5, 0, 0, 0});
    auto o = Abrir(true);
    // The state's format 4 appears as entry 1 of the four formats offered.
    EXPECT_EQ(o->cboFormatoNumero->currentIndex(), 1);
    o->cboFormatoNumero->setCurrentIndex(3);
    o->txtNumeroApuestas->setText(QStringLiteral("0"));
    // The refused press still writes the chosen format into the state. The close then puts back
    // the values held when the window opened, and leaves no row chosen (-1).
    Pulsar(o->cmdContinuar); // refused: the choices are stored meanwhile
    EXPECT_EQ(estado.FormatoNumero, 3);
    o->close();
    EXPECT_FALSE(o->Aceptada());
    EXPECT_EQ(o->FilaElegida, -1);
    EXPECT_EQ(estado.FormatoNumero, 4);
    EXPECT_EQ(estado.TipoGarantiaGuardar, 15);
    EXPECT_EQ(estado.NumeroApuestasAumentar, 2);
}

} // namespace
