// The guarantees over the current system through its real controls: what it
// shows when it opens, the worked one-bet example, cells that show their
// whole numbers however wide, in the window's own type (in the room the
// window has first, then scrolled sideways), column headings that read as
// words over their cells, the cells of a hits-of-M table in the room of the
// columns it leaves empty, row captions that show whole for every K, every
// state holding still in both languages, the rows and headings of K = 2 and
// K = 12, the hits-of-M list, each reference against the plain count, a
// stop, the checks before the operations, the report, the save and the raise
// of a percentage through the options window, the mini-guarantees, and the
// ways out.
#include "evaluation/frmGarantiasTOTAL.h"

#include "GarantiasLiteral.h"
#include "PruebaVentanaQuieta.h"

#include "core/AgruparDigitos.h"
#include "core/Combinatoria.h"
#include "core/Comprobador.h"
#include "core/GeneradorAleatorio.h"
#include "evaluation/AbrirGarantias.h"
#include "evaluation/frmGarantiasSobreSISTEMA.h"
#include "evaluation/frmOpcionesGuardarGarantias.h"
#include "ui/main/frmPrincipal.h"
#include "io/ImportarFicheroApuestas.h"

#include "GuardadoCortado.h"
#include "GuardarComo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

using namespace zephalin;

namespace {

class VentanaGarantias : public PruebaVentanaQuieta {
protected:
    void SetUp() override
    {
        PruebaVentanaQuieta::SetUp();
        estado.TipoK = 6;
        estado.NumerosSeleccionables = 49;
    }

    void Seleccionar(const std::vector<uint8_t>& numeros)
    {
        estado.NumerosBase = {0};
        estado.NumerosBase.insert(estado.NumerosBase.end(), numeros.begin(), numeros.end());
        estado.TotalNumerosBase = static_cast<int16_t>(numeros.size());
    }
    void SeleccionarPrimeros(int n)
    {
        std::vector<uint8_t> v;
        for (int i = 1; i <= n; ++i) v.push_back(static_cast<uint8_t>(i));
        Seleccionar(v);
    }

    static MatrizApuestas Matriz(const std::vector<std::vector<uint8_t>>& filas)
    {
        MatrizApuestas m(filas.size(), static_cast<int>(filas.empty() ? 6 : filas[0].size()));
        for (std::size_t i = 0; i < filas.size(); ++i)
            for (std::size_t j = 0; j < filas[i].size(); ++j) m(i + 1, static_cast<int>(j) + 1) = filas[i][j];
        return m;
    }

    static MatrizApuestas Azar(int cuantas, int K, int tope, uint32_t semilla)
    {
        GeneradorAleatorio g(semilla);
        std::vector<std::vector<uint8_t>> filas;
        for (int b = 0; b < cuantas; ++b) {
            std::vector<uint8_t> v;
            while (static_cast<int>(v.size()) < K) {
                const auto x = static_cast<uint8_t>(g.Entre1Y(tope));
                if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
            }
            std::sort(v.begin(), v.end());
            filas.push_back(v);
        }
        return Matriz(filas);
    }

    std::unique_ptr<frmGarantiasTOTAL> Abrir(frmGarantiasTOTAL::DatosPrincipal datos = {})
    {
        auto v = std::make_unique<frmGarantiasTOTAL>(estado, QStringLiteral("Spanish"), datos);
        v->show();
        return v;
    }

    static void Pulsar(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Every row with one combination and every existing cell reading
    // "minimo-maximo", shown as a finished computation shows its table.
    static void LlenarCeldas(ResultadoGarantias& t, int64_t minimo, int64_t maximo)
    {
        TablaGarantias tabla;
        for (std::size_t r = 0; r < FILAS_GARANTIAS; ++r) {
            tabla.ApuestasFila[r] = 1;
            for (std::size_t c = 0; c <= r; ++c) {
                tabla.MinimoCelda[r][c] = minimo;
                tabla.MaximoCelda[r][c] = maximo;
            }
        }
        t.Cargar(tabla);
        t.MostrarResultadosGarantias(FILAS_GARANTIAS);
    }
    // The label's text, drawn with the font it has, fits inside it.
    static void ExpectCabeEntera(const QLabel* l)
    {
        const QFontMetrics m = l->fontMetrics();
        EXPECT_LE(m.horizontalAdvance(l->text()), l->contentsRect().width()) << l->objectName().toStdString() << " "
                                                                              << l->text().toStdString();
        EXPECT_LE(m.height(), l->contentsRect().height()) << l->objectName().toStdString();
    }
    // Rows M..0 with one combination each and cells as wide as a system of
    // millions of bets makes them (501942-501942 in the column of 1 hit):
    // the table the hits-of-M list computes, the rows above M empty.
    static void LlenarFilasHasta(ResultadoGarantias& t, int M)
    {
        TablaGarantias tabla;
        for (std::size_t r = 0; r <= static_cast<std::size_t>(M); ++r) {
            tabla.ApuestasFila[r] = 1;
            for (std::size_t c = 0; c <= r; ++c)
                tabla.MinimoCelda[r][c] = tabla.MaximoCelda[r][c] = c % 2 == 1 ? 501942 : 2760681;
        }
        t.Cargar(tabla);
        t.MostrarResultadosGarantias(M + 1);
    }
    // The words drawn in the headings' row, read off the window's picture
    // right of the captions: runs of ink apart by more than two characters
    // of the headings' type, each as its first and last inked column.
    static std::vector<std::pair<int, int>> PalabrasEncabezado(frmGarantiasTOTAL& v)
    {
        const QImage imagen = v.grab().toImage();
        const int separacion = 2 * QFontMetrics(v.lblDe->font()).horizontalAdvance(QLatin1Char('0'));
        std::vector<std::pair<int, int>> palabras;
        for (int x = v.Resultados->lblPor[0]->geometry().right() + 1; x < imagen.width(); ++x) {
            bool tinta = false;
            for (int y = v.lblDe->y(); y <= v.lblDe->geometry().bottom() && !tinta; ++y) tinta = qGray(imagen.pixel(x, y)) < 128;
            if (!tinta) continue;
            if (palabras.empty() || x - palabras.back().second > separacion)
                palabras.emplace_back(x, x);
            else
                palabras.back().second = x;
        }
        return palabras;
    }
    // The columns shown of the rows up to `filaSuperior` each have their
    // heading drawn as one word centred over the cell, no wider than the
    // type draws it; no other heading is drawn.
    static void ExpectEncabezadosSobreSusCeldas(frmGarantiasTOTAL& v, int filaSuperior)
    {
        const ResultadoGarantias& t = *v.Resultados;
        const QStringList grupos = v.lblDe->text().split(QStringLiteral("   "), Qt::SkipEmptyParts);
        std::vector<int> columnas;
        for (int c = filaSuperior; c >= 0; --c)
            if (t.CeldaExiste(filaSuperior, c) && !t.lblde[filaSuperior][c]->isHidden()) columnas.push_back(c);
        const auto palabras = PalabrasEncabezado(v);
        ASSERT_EQ(palabras.size(), columnas.size()) << v.lblDe->text().toStdString();
        const QFontMetrics m(v.lblDe->font());
        for (std::size_t i = 0; i < columnas.size(); ++i) {
            const int c = columnas[i];
            const QString grupo = grupos.value(6 - c).trimmed();
            const QRect celda = t.lblde[filaSuperior][c]->geometry();
            const auto [primera, ultima] = palabras[i];
            SCOPED_TRACE(grupo.toStdString());
            EXPECT_LE(ultima - primera + 1, m.horizontalAdvance(grupo));
            EXPECT_GE(primera, celda.left());
            EXPECT_LE(ultima, celda.right());
            EXPECT_LE(std::abs((primera + ultima + 1) - (celda.left() + celda.right() + 1)), 2 * 2);
        }
    }
    // The cells' sideways scroll bar (none on a window without one).
    static QScrollBar* Barra(const QWidget& v) { return v.findChild<QScrollBar*>(QStringLiteral("HScrollGarantias")); }
    // Runs `mirar` at every place the cells' scroll bar can take (once when
    // the table does not scroll), and scrolls back to the first.
    template <class Mirar>
    static void EnCadaDesplazamiento(const QWidget& v, Mirar mirar)
    {
        QScrollBar* barra = Barra(v);
        const int ultimo = barra != nullptr && barra->isVisible() ? barra->maximum() : 0;
        for (int i = 0; i <= ultimo; ++i) {
            SCOPED_TRACE("scrolled to " + std::to_string(i));
            if (barra != nullptr) barra->setValue(i);
            mirar();
        }
        if (barra != nullptr) barra->setValue(0);
    }
    // The places of the window's controls but the table's cells, their
    // headings and their scroll bar, which follow what the table holds.
    static std::map<QString, QRect> FueraDeLasCeldas(const frmGarantiasTOTAL& v)
    {
        std::map<QString, QRect> r;
        for (const auto& [nombre, lugar] : Lugares(&v, v.picVentanaGarantias, false))
            if (!nombre.startsWith(QStringLiteral("lblde")) && nombre != QStringLiteral("lblDe") &&
                nombre != QStringLiteral("HScrollGarantias") && !nombre.startsWith(QStringLiteral("qt_")))
                r[nombre] = lugar;
        return r;
    }
    // The table of a full system, every combination of K of n numbers,
    // against the M-subsets of them (M = K: every combination): each
    // reference scores M, in the row of M hits, and its cell of g hits
    // counts the bets that hold g of its numbers, C(M, g) C(n - M, K - g).
    static TablaGarantias TablaSistemaCompleto(int n, int K, int M)
    {
        TablaGarantias t;
        const auto r = static_cast<std::size_t>(M - K + 6);
        t.ApuestasFila[r] = t.Referencias = Combinaciones(n, M);
        for (std::size_t c = 0; c <= r; ++c) {
            const int g = K - 6 + static_cast<int>(c);
            if (g >= 0) t.MinimoCelda[r][c] = t.MaximoCelda[r][c] = Combinaciones(M, g) * Combinaciones(n - M, K - g);
        }
        return t;
    }

    static void Elegir(QComboBox* c, int indice)
    {
        c->setCurrentIndex(indice);
        emit c->activated(indice);
    }

    // Answers the next modal options window with `responder`.
    static void AlAbrirOpciones(std::function<void(frmOpcionesGuardarGarantias&)> responder)
    {
        QTimer::singleShot(0, [responder] {
            auto* o = dynamic_cast<frmOpcionesGuardarGarantias*>(QApplication::activeModalWidget());
            ASSERT_NE(o, nullptr);
            responder(*o);
        });
    }

    static std::vector<uint8_t> Numeros(const MatrizApuestas& m, std::size_t fila)
    {
        std::vector<uint8_t> v;
        for (int j = 1; j <= m.Columnas(); ++j) v.push_back(m(fila, j));
        return v;
    }
};

TEST_F(VentanaGarantias, OpensWithTheCountsOfEachReferenceAndTheListOnSixHits)
{
    SeleccionarPrimeros(49);
    estado.Apuestas = Azar(1234, 6, 49, 1);
    auto v = Abrir({.baseImportada = false, .apuestasCondicionadas = 1620});
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Cálculo de Garantías y de Porcentajes"));
    EXPECT_EQ(v->lbltitulo[0]->text(), QString::fromUtf8("Garantías sobre el SISTEMA TOTAL (13.983.816 Apuestas)"));
    EXPECT_EQ(v->lbltitulo[1]->text(), QString::fromUtf8("Garantías sobre el SISTEMA IMPORTADO"));
    EXPECT_FALSE(v->optTipoGarantias[1]->isEnabled());
    EXPECT_EQ(v->lbltitulo[2]->text(), QString::fromUtf8("Garantías sobre el SISTEMA CONDICIONADO (1.620 Apuestas)"));
    EXPECT_TRUE(v->optTipoGarantias[0]->isChecked());
    EXPECT_EQ(v->lblTituloApuestas->text(), QStringLiteral(" 1.234"));
    EXPECT_TRUE(v->cboTipoGarantias->isVisible());
    EXPECT_EQ(v->cboTipoGarantias->count(), 7);
    EXPECT_EQ(v->cboTipoGarantias->itemText(0), QStringLiteral("Todas"));
    EXPECT_EQ(v->cboTipoGarantias->currentText(), QStringLiteral("si 6 Aciertos"));
    EXPECT_EQ(v->lblDe->text(), QStringLiteral(" de 06   de 05   de 04   de 03   de 02   de 01   de 00   "));
    EXPECT_EQ(v->TotalCombinaciones, 13983816);
    EXPECT_FALSE(v->picVentanaGarantias->isVisible());
    EXPECT_FALSE(v->picVisorMiniGarantias->isVisible());
    EXPECT_TRUE(v->Resultados->lblApu[6]->text().isEmpty());
    for (const char* nombre : {"lblApu0", "lblPor6", "lblde6_5", "lblde0_0", "lblde3_6", "txtResumen", "cmdSTOP",
                               "lblProgressBar", "picFondoProgressBar", "cmdCerrarpicMiniGarantias", "txtMiniGarantias"})
        EXPECT_NE(v->findChild<QWidget*>(QString::fromLatin1(nombre)), nullptr) << nombre;

    // With an imported base the second reference is offered with its count.
    estado.NumApuestasImportadas = 500;
    auto w = Abrir({.baseImportada = true, .apuestasCondicionadas = 0});
    EXPECT_TRUE(w->optTipoGarantias[1]->isEnabled());
    EXPECT_EQ(w->lbltitulo[1]->text(), QString::fromUtf8("Garantías sobre el SISTEMA IMPORTADO (500 Apuestas)"));
}

TEST_F(VentanaGarantias, InEnglishTheCountsAndTheHitsListLeaveNoSpanish)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    SeleccionarPrimeros(10);
    estado.Apuestas = Azar(3, 6, 10, 1);
    estado.NumApuestasImportadas = 1620;
    frmGarantiasTOTAL v(estado, QStringLiteral("English"), {.baseImportada = true, .apuestasCondicionadas = 210});
    EXPECT_EQ(v.lbltitulo[0]->text(), QStringLiteral("Guarantees over the TOTAL SYSTEM (210 Bets)"));
    EXPECT_EQ(v.lbltitulo[1]->text(), QStringLiteral("Guarantees over the IMPORTED SYSTEM (1.620 Bets)"));
    EXPECT_EQ(v.lbltitulo[2]->text(), QStringLiteral("Guarantees over the CONDITIONED SYSTEM (210 Bets)"));
    ASSERT_EQ(v.cboTipoGarantias->count(), 7);
    EXPECT_EQ(v.cboTipoGarantias->itemText(0), QStringLiteral("All"));
    EXPECT_EQ(v.cboTipoGarantias->itemText(1), QStringLiteral("if 1 hits"));
    EXPECT_EQ(v.cboTipoGarantias->currentText(), QStringLiteral("if 6 hits"));
}

// The worked one-bet example in English: the headings, the row captions, the
// summary, the mini-guarantees and the rows offered by the options window
// read "if" and "of" where Spanish reads "si" and "de".
TEST_F(VentanaGarantias, InEnglishTheTableAndItsSummaryReadIfAndOf)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    Seleccionar({3, 6, 9, 12, 15, 18});
    estado.Apuestas = Matriz({{3, 6, 9, 12, 15, 18}});
    frmGarantiasTOTAL v(estado, QStringLiteral("English"), {});
    v.show();
    EXPECT_EQ(v.lblDe->text(), QStringLiteral(" of 06   of 05   of 04   of 03   of 02   of 01   of 00   "));
    Pulsar(v.cmdCalcularGarantias);
    QString esperado = QStringLiteral("100,000% 6 if 6  1-1 of 6, 0-0 of 5, 0-0 of 4, 0-0 of 3, 0-0 of 2, 0-0 of 1, 0-0 of 0\n");
    for (int h = 5; h >= 0; --h) esperado += QStringLiteral("100,000% %1 if 6\n").arg(h);
    EXPECT_EQ(v.txtResumen->toPlainText(), esperado);
    EXPECT_EQ(v.Resultados->lblPor[6]->text(), QStringLiteral("100,000% 6 if 6"));

    QStringList filas;
    AlAbrirOpciones([&filas](frmOpcionesGuardarGarantias& o) {
        for (int i = 0; i < o.cboTipoGarantia->count(); ++i) filas << o.cboTipoGarantia->itemText(i);
        o.close();
    });
    Pulsar(v.cmdAumentarPorcentaje);
    ASSERT_EQ(filas.size(), 7);
    EXPECT_EQ(filas[0], QStringLiteral("6 if 6 - 1 bets"));
    EXPECT_EQ(filas[6], QStringLiteral("0 if 6 - 0 bets"));

    Pulsar(v.cmdMiniGarantias);
    const QString mini = v.txtMiniGarantias->toPlainText();
    EXPECT_TRUE(mini.contains(QStringLiteral("6 if 6   100,000%  *"))) << mini.toStdString();
    EXPECT_FALSE(mini.contains(QStringLiteral(" si "))) << mini.toStdString();
}

TEST_F(VentanaGarantias, OneBetAgainstItsOwnNumbersGivesTheWorkedSummary)
{
    Seleccionar({3, 6, 9, 12, 15, 18});
    estado.Apuestas = Matriz({{3, 6, 9, 12, 15, 18}});
    auto v = Abrir();
    Pulsar(v->cmdCalcularGarantias);
    QString esperado = QStringLiteral("100,000% 6 si 6  1-1 de 6, 0-0 de 5, 0-0 de 4, 0-0 de 3, 0-0 de 2, 0-0 de 1, 0-0 de 0\n");
    for (int h = 5; h >= 0; --h) esperado += QStringLiteral("100,000% %1 si 6\n").arg(h);
    EXPECT_EQ(v->txtResumen->toPlainText(), esperado);
    EXPECT_EQ(v->Resultados->lblApu[6]->text(), QStringLiteral("1"));
    EXPECT_EQ(v->Resultados->lblApu[5]->text(), QStringLiteral("0"));
    EXPECT_EQ(v->Resultados->lblde[6][6]->text(), QStringLiteral("1-1"));
    EXPECT_EQ(v->Resultados->lblde[6][6]->toolTip(), QStringLiteral("1-1"));
    EXPECT_TRUE(v->Resultados->lblde[5][5]->text().isEmpty()); // a row of 0 keeps its empty cells
    EXPECT_FALSE(v->picVentanaGarantias->isVisible());
    EXPECT_TRUE(v->cmdVolver->isEnabled());
}

// The bets column ends flush right and the percentages column starts flush
// left beside it: two blanks at least between them, in the headings and in
// the rows, so "Apuestas" and "Porcentajes" never read as one word.
TEST_F(VentanaGarantias, BetsAndPercentagesColumnsKeepApart)
{
    Seleccionar({3, 6, 9, 12, 15, 18});
    estado.Apuestas = Matriz({{3, 6, 9, 12, 15, 18}});
    auto v = Abrir();
    Pulsar(v->cmdCalcularGarantias);
    const auto finTexto = [](const QLabel* l) { return l->x() + l->contentsRect().right() + 1 - std::max(l->indent(), 0); };
    const auto inicioTexto = [](const QLabel* l) { return l->x() + l->contentsRect().left() + std::max(l->indent(), 0); };
    const std::pair<const QLabel*, const QLabel*> pares[] = {
        {v->lblApuestas, v->lblPorcentajes}, {v->Resultados->lblApu[6], v->Resultados->lblPor[6]}};
    for (const auto& [apuestas, porcentajes] : pares) {
        ASSERT_TRUE(apuestas->alignment() & Qt::AlignRight);
        ASSERT_TRUE(porcentajes->alignment() & Qt::AlignLeft);
        EXPECT_GE(inicioTexto(porcentajes) - finTexto(apuestas), porcentajes->fontMetrics().horizontalAdvance(QStringLiteral("  ")))
            << apuestas->text().toStdString() << " | " << porcentajes->text().toStdString();
    }
}

// A cell shows its whole "minimum-maximum", never a middle part of it that
// reads as other numbers: 15015-15015 cut to its 975 twips read 5015-1501.
// Measured with the font the label really has, in both languages.
TEST_F(VentanaGarantias, EveryCellShowsItsWholeNumberForTwentyNumbers)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    SeleccionarPrimeros(20);
    GenerarCombinaciones(estado.Apuestas, 20, 6);
    ASSERT_EQ(estado.Apuestas.Filas(), 38760u);
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        frmGarantiasTOTAL v(estado, QString::fromLatin1(idioma), {});
        v.show();
        Pulsar(v.cmdCalcularGarantias);
        EXPECT_EQ(v.Resultados->lblde[6][2]->text(), QStringLiteral("15015-15015"));
        EXPECT_EQ(v.Resultados->lblde[6][1]->text(), QStringLiteral("12012-12012"));
        EXPECT_EQ(v.Resultados->lblde[6][2]->toolTip(), QStringLiteral("15015-15015"));
        for (int r = 6; r >= 0; --r)
            for (int c = r; c >= 0; --c) ExpectCabeEntera(v.Resultados->lblde[r][c]);
    }
}

// The largest table the window can show: every cell as wide as a count of a
// system can be (Calcular makes at most 2,147,483,647 bets), in the window
// over the current system with K = 6 and K = 12 and in the window over
// another system, which keeps the same cells. A smaller table afterwards
// gets the window's own type size back.
TEST_F(VentanaGarantias, TheWidestCellsOfTheLargestTableStillShowWhole)
{
    const auto llenar = [](ResultadoGarantias& t, int64_t valor) { LlenarCeldas(t, valor, valor); };
    const auto comprobar = [&llenar](ResultadoGarantias& t, const QFont& propia) {
        llenar(t, INT32_MAX);
        EXPECT_EQ(t.lblde[6][0]->text(), QStringLiteral("2147483647-2147483647"));
        for (int r = 6; r >= 0; --r)
            for (int c = r; c >= 0; --c)
                if (t.CeldaExiste(r, c)) ExpectCabeEntera(t.lblde[r][c]);
        llenar(t, 7);
        EXPECT_EQ(t.lblde[6][0]->font(), propia);
    };
    SeleccionarPrimeros(14);
    estado.Apuestas = Azar(3, 6, 14, 1);
    for (int K : {6, 12}) {
        SCOPED_TRACE(K);
        estado.TipoK = static_cast<int16_t>(K);
        auto v = Abrir();
        comprobar(*v->Resultados, v->font());
    }
    estado.TipoK = 6;
    frmGarantiasSobreSISTEMA otro(estado, QStringLiteral("Spanish"), {.apuestasCondicionadas = 3, .numeroMayorSeleccionado = 14});
    otro.show();
    comprobar(*otro.Resultados, otro.font());
}

// A row caption is read whole or it reads as another guarantee: "9 si 12"
// cut to "9 si 1". Every caption of every K, in both languages and in both
// windows, against the font the label really has and after its indent; in
// the window over the current system the captions also stay clear of the
// cells and every existing cell inside the window.
TEST_F(VentanaGarantias, EveryRowCaptionShowsWholeForEveryKInBothLanguagesAndWindows)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    const auto entera = [](const QLabel* l) {
        EXPECT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();
        EXPECT_LE(std::max(l->indent(), 0) + l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
            << l->objectName().toStdString() << " '" << l->text().toStdString() << "'";
        EXPECT_EQ(l->font(), l->window()->font()) << l->objectName().toStdString();
    };
    for (const char* idioma : {"Spanish", "English"}) {
        for (int K = 2; K <= 12; ++K) {
            SCOPED_TRACE(std::string(idioma) + " K=" + std::to_string(K));
            estado.TipoK = static_cast<int16_t>(K);
            SeleccionarPrimeros(K + 1);
            estado.Apuestas = Azar(3, K, K + 1, static_cast<uint32_t>(K));
            frmGarantiasTOTAL v(estado, QString::fromLatin1(idioma), {});
            v.show();
            Pulsar(v.cmdCalcularGarantias);
            entera(v.lblPorcentajes);
            const ResultadoGarantias& t = *v.Resultados;
            for (int r = 6; r >= 0 && t.FilaExiste(r); --r) {
                entera(t.lblPor[r]);
                EXPECT_LT(t.lblPor[r]->geometry().right(), t.lblde[r][6]->x());
                for (int c = r; c >= 0 && t.CeldaExiste(r, c); --c)
                    EXPECT_LE(t.lblde[r][c]->geometry().right(), v.width()) << r << "_" << c;
            }

            // The window over another system: the widest count its captions
            // can start with, nine digits.
            frmGarantiasSobreSISTEMA otro(estado, QString::fromLatin1(idioma), {.apuestasCondicionadas = 3, .numeroMayorSeleccionado = 13});
            otro.show();
            TablaGarantias tabla;
            tabla.ApuestasFila[6] = 123456789;
            otro.Resultados->Cargar(tabla);
            otro.Resultados->MostrarResultadosGarantias(123456789);
            for (int r = 6; r >= 0 && otro.Resultados->FilaExiste(r); --r) entera(otro.Resultados->lblPor[r]);
        }
    }
}

// Cells wider than their 975 twips first take the room the window has (the
// columns a small K does not use, the gaps between columns), and only then
// scroll sideways, never in a smaller type: with K = 3 or 4 a cell of eleven
// characters fits the window as it is; with K = 12 the columns that do not
// fit are scrolled to, each whole inside the window when shown. The headings
// of the columns stand over their cells.
TEST_F(VentanaGarantias, WideCellsTakeTheWindowsRoomBeforeTheyScroll)
{
    for (int K : {3, 4, 12}) {
        SCOPED_TRACE(K);
        estado.TipoK = static_cast<int16_t>(K);
        SeleccionarPrimeros(K + 1);
        estado.Apuestas = Azar(3, K, K + 1, 2);
        auto v = Abrir();
        const QScrollBar* barra = Barra(*v);
        ASSERT_NE(barra, nullptr);
        ResultadoGarantias& t = *v->Resultados;
        LlenarCeldas(t, 12345, 67890);
        const int columnas = std::min(K + 1, FILAS_GARANTIAS);
        if (K <= 4) {
            EXPECT_EQ(t.lblde[6][6]->font(), v->font());
            EXPECT_GT(t.lblde[6][6]->width(), 975 / 15);
            EXPECT_FALSE(barra->isVisible());
        }
        const QFontMetrics de(v->lblDe->font());
        std::set<int> vistas;
        EnCadaDesplazamiento(*v, [&] {
            for (int c = 6; c > 6 - columnas; --c) {
                const QLabel* celda = t.lblde[6][c];
                EXPECT_EQ(celda->font(), v->font()) << c;
                ExpectCabeEntera(celda);
                if (celda->isHidden()) continue;
                vistas.insert(c);
                EXPECT_LT(t.lblPor[6]->geometry().right(), celda->x());
                EXPECT_LE(celda->geometry().right(), v->width());
                if (c < 6 && !t.lblde[6][c + 1]->isHidden()) {
                    EXPECT_LT(t.lblde[6][c + 1]->geometry().right(), celda->x());
                }
                // "de 12" of this column stands over its cell, inside the heading.
                const QRect grupo = v->lblDe->CajaEncabezado(6 - c);
                EXPECT_EQ(grupo.width(), de.horizontalAdvance(v->lblDe->text().mid(1 + 8 * (6 - c), 5))) << c;
                EXPECT_GE(grupo.left(), celda->x()) << c;
                EXPECT_LT(grupo.right(), celda->geometry().right()) << c;
                EXPECT_TRUE(v->lblDe->geometry().contains(grupo)) << c;
            }
        });
        EXPECT_EQ(static_cast<int>(vistas.size()), columnas);
        // A table that fits the columns as first laid out takes them back.
        LlenarCeldas(t, 7, 7);
        EXPECT_EQ(t.lblde[6][6]->width(), 975 / 15);
        EXPECT_EQ(t.lblde[6][6]->font(), v->font());
        EXPECT_FALSE(barra->isVisible());
        for (int c = 6; c > 6 - columnas; --c) EXPECT_FALSE(t.lblde[6][c]->isHidden()) << c;
    }
}

// A table of the hits-of-M list fills only the columns of its rows ("1 si 1":
// the columns of 1 and 0 hits): its wide cells take the room of the columns
// it leaves empty, in the window's own type, each whole, inside the window
// and clear of the captions and of each other, and give it back to the
// whole table; in both languages.
TEST_F(VentanaGarantias, AHitsOfMTableWidensItsCellsIntoTheColumnsItLeavesEmpty)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    SeleccionarPrimeros(10);
    estado.Apuestas = Azar(5, 6, 10, 3);
    for (const char* idioma : {"Spanish", "English"}) {
        for (int M : {1, 2, 3}) {
            SCOPED_TRACE(std::string(idioma) + " si " + std::to_string(M));
            frmGarantiasTOTAL v(estado, QString::fromLatin1(idioma), {});
            v.show();
            Elegir(v.cboTipoGarantias, M);
            ASSERT_TRUE(v.Resultados->lblPor[M + 1]->isHidden());
            ResultadoGarantias& t = *v.Resultados;
            LlenarFilasHasta(t, M);
            EXPECT_EQ(t.lblde[1][1]->text(), QStringLiteral("501942-501942"));
            EXPECT_EQ(t.lblde[1][0]->text(), QStringLiteral("2760681-2760681"));
            for (int r = M; r >= 0; --r) {
                for (int c = r; c >= 0; --c) {
                    const QLabel* celda = t.lblde[r][c];
                    SCOPED_TRACE(celda->objectName().toStdString());
                    EXPECT_EQ(celda->font(), v.font()) << celda->font().toString().toStdString();
                    ExpectCabeEntera(celda);
                    EXPECT_LT(t.lblPor[r]->geometry().right(), celda->x());
                    EXPECT_LE(celda->geometry().right(), v.width());
                    if (c < r) {
                        EXPECT_LT(t.lblde[r][c + 1]->geometry().right(), celda->x());
                    }
                }
            }
            ExpectEncabezadosSobreSusCeldas(v, M);

            // "Todas" shows every column again, in its first place.
            Elegir(v.cboTipoGarantias, 0);
            EXPECT_EQ(t.lblde[6][6]->width(), 975 / 15);
            EXPECT_EQ(t.lblde[0][0]->font(), v.font());
            ExpectEncabezadosSobreSusCeldas(v, 6);
        }
    }

    // The same through the computation itself: every combination of 20
    // numbers against each of the 20 numbers.
    SeleccionarPrimeros(20);
    GenerarCombinaciones(estado.Apuestas, 20, 6);
    auto v = Abrir();
    Elegir(v->cboTipoGarantias, 1);
    const ResultadoGarantias& t = *v->Resultados;
    EXPECT_EQ(t.lblde[1][1]->text(), QStringLiteral("11628-11628"));
    EXPECT_EQ(t.lblde[1][0]->text(), QStringLiteral("27132-27132"));
    for (const QLabel* celda : {t.lblde[1][1], t.lblde[1][0]}) {
        EXPECT_EQ(celda->font(), v->font()) << celda->objectName().toStdString();
        ExpectCabeEntera(celda);
    }
    ExpectEncabezadosSobreSusCeldas(*v, 1);
}

// A cell is never drawn in a smaller type than the rest of the window. The
// tables of full systems a player builds every day: every combination of 30
// numbers of Primitiva (guarantee "6 (n)", 593.775 bets) against "si 6" and
// "Todas", of 39 numbers of a free game of K 6 against "si 5" and "si 4", of
// 24 numbers of K 12 (2.704.156 bets); and the largest cells a table can
// hold (K 12, every cell 2147483647-2147483647); and a real run over every
// combination of 20 numbers. Every cell is drawn in the window's own type
// and reads whole; the columns that do not fit beside the captions are
// reached with the scroll bar under the rows, each with its heading over
// it, whole inside the window; nothing else in the window moves, and the
// scroll bar stands in the room kept for it. In both languages.
TEST_F(VentanaGarantias, CellsKeepTheWindowsTypeAndScrollSidewaysWithTheirHeadings)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    // M: the entry of the hits-of-M list (0 "Todas"); table: 0 the full
    // system's, 1 every cell the largest, 2 the real run's.
    struct Caso { const char* nombre; int n; int K; int M; int tabla; };
    const Caso casos[] = {
        {"Primitiva, 30 numbers, si 6", 30, 6, 6, 0}, {"Primitiva, 30 numbers, Todas", 30, 6, 0, 0},
        {"K 6, 39 numbers, si 5", 39, 6, 5, 0},       {"K 6, 39 numbers, si 4", 39, 6, 4, 0},
        {"K 12, 24 numbers", 24, 12, 12, 0},          {"K 12, the largest cells", 24, 12, 12, 1},
        {"every combination of 20 numbers", 20, 6, 6, 2},
    };
    for (const char* idioma : {"Spanish", "English"}) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(idioma) + ", " + caso.nombre);
            estado.TipoK = static_cast<int16_t>(caso.K);
            SeleccionarPrimeros(caso.n);
            if (caso.tabla == 2)
                GenerarCombinaciones(estado.Apuestas, caso.n, caso.K);
            else
                estado.Apuestas = Azar(3, caso.K, caso.n, 6);
            frmGarantiasTOTAL v(estado, QString::fromLatin1(idioma), {});
            v.show();
            const QSize tam = v.size();
            const auto antes = FueraDeLasCeldas(v);
            if (caso.K == 6 && caso.M != 6) Elegir(v.cboTipoGarantias, caso.M);
            ResultadoGarantias& t = *v.Resultados;
            if (caso.tabla == 0) {
                const TablaGarantias tabla = TablaSistemaCompleto(caso.n, caso.K, caso.M == 0 ? caso.K : caso.M);
                t.Cargar(tabla);
                t.MostrarResultadosGarantias(tabla.Referencias);
            } else if (caso.tabla == 1) {
                LlenarCeldas(t, INT32_MAX, INT32_MAX);
            } else {
                Pulsar(v.cmdCalcularGarantias);
                ASSERT_EQ(t.lblde[6][2]->text(), QStringLiteral("15015-15015"));
            }
            int superior = FILAS_GARANTIAS - 1;
            while (superior > 0 && !t.FilaVisible(superior)) --superior;

            // The type of every cell the table fills, against the window's
            // and the captions' beside it.
            const int tipo = QFontInfo(v.font()).pixelSize();
            EXPECT_EQ(QFontInfo(t.lblPor[superior]->font()).pixelSize(), tipo);
            std::set<int> llenas;
            for (int r = superior; r >= 0; --r)
                for (int c = r; c >= 0; --c) {
                    const QLabel* celda = t.lblde[r][c];
                    if (celda->text().isEmpty()) continue;
                    llenas.insert(c);
                    EXPECT_EQ(QFontInfo(celda->font()).pixelSize(), tipo)
                        << celda->objectName().toStdString() << " " << celda->text().toStdString();
                    EXPECT_EQ(celda->font(), v.font()) << celda->objectName().toStdString();
                    ExpectCabeEntera(celda);
                }
            ASSERT_FALSE(llenas.empty());

            // Every filled column is shown at some place of the scroll bar,
            // whole inside the window and clear of the captions and of its
            // neighbours, under its heading.
            const QScrollBar* barra = Barra(v);
            ASSERT_NE(barra, nullptr);
            std::set<int> vistas;
            EnCadaDesplazamiento(v, [&] {
                for (int r = superior; r >= 0; --r)
                    for (int c = r; c >= 0; --c) {
                        const QLabel* celda = t.lblde[r][c];
                        if (celda->isHidden() || celda->text().isEmpty()) continue;
                        SCOPED_TRACE(celda->objectName().toStdString());
                        vistas.insert(c);
                        EXPECT_LT(t.lblPor[r]->geometry().right(), celda->x());
                        EXPECT_LE(celda->geometry().right(), barra->geometry().right());
                        if (c < r && !t.lblde[r][c + 1]->isHidden()) {
                            EXPECT_LT(t.lblde[r][c + 1]->geometry().right(), celda->x());
                        }
                    }
                ExpectEncabezadosSobreSusCeldas(v, superior);
                EXPECT_EQ(Cortados(&v), "");
                const auto ahora = FueraDeLasCeldas(v);
                EXPECT_EQ(MovidosVisiblesEnAmbos(antes, ahora), "");
                EXPECT_EQ(v.size(), tam);
            });
            EXPECT_EQ(vistas, llenas);
            EXPECT_EQ(barra->isVisible(), barra->maximum() > 0);
            EXPECT_GT(barra->y(), t.lblPor[0]->geometry().bottom());
            EXPECT_LT(barra->geometry().bottom(), v.txtResumen->y());
            EXPECT_GE(barra->x(), t.lblPor[0]->geometry().right());
            EXPECT_LE(barra->geometry().right(), v.width());
        }
    }
}

// Every state a player can put the window in, in both languages: each
// reference, each entry of the hits-of-M list, Calcular, the progress panel
// and the mini-guarantees shown. The window keeps its size, every control
// it shows in both states keeps its place and size, and every text reads
// whole; the controls stand where they stand in the other language. Then
// the counts at their largest, in a window over 90 numbers of K 12 (every
// combination, 273.897.571.557.780, the top row counting all but six of
// them), 999.999.999 imported bets, 2.147.483.647 conditioned and current
// bets, and every cell the largest: all read whole, and nothing but the
// cells and their headings moves when they appear.
TEST_F(VentanaGarantias, EveryStateHoldsStillInBothLanguages)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    for (int K : {6, 12, 3}) {
        Aspecto enEspanol;
        for (const char* idioma : {"Spanish", "English"}) {
            SCOPED_TRACE(std::string(idioma) + " K=" + std::to_string(K));
            estado.TipoK = static_cast<int16_t>(K);
            SeleccionarPrimeros(K + 4);
            estado.Apuestas = Azar(6, K, K + 4, 3);
            estado.ApuestasImportadas = Azar(20, K, K + 4, 4);
            estado.NumApuestasImportadas = 20;
            GenerarCombinaciones(estado.ApuestasCondicionadas, K + 4, K);
            frmGarantiasTOTAL v(estado, QString::fromLatin1(idioma),
                                {.baseImportada = true, .apuestasCondicionadas = static_cast<int64_t>(estado.ApuestasCondicionadas.Filas())});
            v.show();
            const Aspecto inicio = Mirar(v, v.picVentanaGarantias);
            EXPECT_EQ(Cortados(&v), "");
            ExpectIgualEnCadaIdioma(enEspanol, inicio);
            const auto mirar = [&](const std::string& paso) {
                SCOPED_TRACE(paso);
                ExpectQuieta(v, v.picVentanaGarantias, inicio);
            };
            Pulsar(v.cmdCalcularGarantias);
            mirar("Calcular");
            for (int i : {1, 2, 0}) {
                Pulsar(v.optTipoGarantias[static_cast<std::size_t>(i)]);
                mirar("reference " + std::to_string(i));
                Pulsar(v.cmdCalcularGarantias);
                mirar("reference " + std::to_string(i) + ", Calcular");
            }
            if (K == 6)
                for (int i = 0; i < v.cboTipoGarantias->count(); ++i) {
                    Elegir(v.cboTipoGarantias, i);
                    mirar("hits-of-M entry " + std::to_string(i));
                }
            v.DeshabilitarControles();
            mirar("progress panel");
            v.HabilitarControles();
            Pulsar(v.cmdMiniGarantias);
            mirar("mini-guarantees");
            Pulsar(v.cmdCerrarpicMiniGarantias);
            mirar("mini-guarantees closed");
        }
    }

    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(std::string(idioma) + ", the largest counts");
        estado.TipoK = 12;
        SeleccionarPrimeros(90);
        estado.Apuestas = Azar(3, 12, 90, 1);
        estado.NumApuestasImportadas = 999'999'999;
        frmGarantiasTOTAL v(estado, QString::fromLatin1(idioma), {.baseImportada = true, .apuestasCondicionadas = INT32_MAX});
        v.show();
        const QSize tam = v.size();
        const auto antes = FueraDeLasCeldas(v);
        ASSERT_EQ(v.TotalCombinaciones, 273'897'571'557'780);
        v.lblTituloApuestas->setText(QStringLiteral(" ") + AgruparDigitos(INT32_MAX));
        TablaGarantias tabla;
        for (std::size_t r = 0; r < FILAS_GARANTIAS; ++r) {
            tabla.ApuestasFila[r] = r == 6 ? v.TotalCombinaciones - 6 : 1;
            for (std::size_t c = 0; c <= r; ++c) tabla.MinimoCelda[r][c] = tabla.MaximoCelda[r][c] = INT32_MAX;
        }
        v.Resultados->Cargar(tabla);
        v.Resultados->MostrarResultadosGarantias(v.TotalCombinaciones);
        EXPECT_EQ(v.Resultados->lblApu[6]->text(), QStringLiteral("273897571557774"));
        EnCadaDesplazamiento(v, [&] {
            EXPECT_EQ(Cortados(&v), "");
            EXPECT_EQ(Movidos(antes, FueraDeLasCeldas(v)), "");
            EXPECT_EQ(v.size(), tam);
        });
    }
}

// Every column heading reads as a word over its cell, its letters as close
// as the type draws them and centred over the cell, whatever the cells'
// width: read off the window's own picture, for the columns of a small K
// widened into the room it leaves, for the whole table as first laid out,
// for a table that scrolls at every place of its scroll bar, and for a
// hits-of-M table; in both languages.
TEST_F(VentanaGarantias, ColumnHeadingsReadAsWordsCentredOverTheirCells)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    struct Caso { int K; int M; int64_t valor; };
    const Caso casos[] = {{3, 0, 117480}, {4, 0, 2760681}, {6, 0, 7}, {12, 0, 7}, {6, 2, 2760681}};
    for (const char* idioma : {"Spanish", "English"}) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(idioma) + " K=" + std::to_string(caso.K) + " M=" + std::to_string(caso.M));
            estado.TipoK = static_cast<int16_t>(caso.K);
            SeleccionarPrimeros(caso.K + 1);
            estado.Apuestas = Azar(3, caso.K, caso.K + 1, 4);
            frmGarantiasTOTAL v(estado, QString::fromLatin1(idioma), {});
            v.show();
            if (caso.M > 0) Elegir(v.cboTipoGarantias, caso.M);
            const QString encabezado = v.lblDe->text();
            LlenarCeldas(*v.Resultados, caso.valor, caso.valor);
            EXPECT_EQ(v.lblDe->text(), encabezado);
            EXPECT_EQ(v.lblDe->font().letterSpacing(), 0.0);
            EXPECT_EQ(v.lblDe->font().wordSpacing(), 0.0);
            EnCadaDesplazamiento(v, [&] { ExpectEncabezadosSobreSusCeldas(v, caso.M > 0 ? caso.M : 6); });
        }
    }
}

TEST_F(VentanaGarantias, KTwoAndKTwelveShowTheirRowsAndHeadings)
{
    struct Caso { int K; const char* de; std::vector<const char*> condiciones; };
    const std::vector<Caso> casos = {
        {2, " de 02   de 01   de 00   ", {"2 si 2", "1 si 2", "0 si 2"}},
        {12, " de 12   de 11   de 10   de 09   de 08   de 07   de 06   ",
         {"12 si 12", "11 si 12", "10 si 12", "9 si 12", "8 si 12", "7 si 12", "6 si 12"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.K);
        estado.TipoK = static_cast<int16_t>(c.K);
        SeleccionarPrimeros(c.K + 2);
        estado.Apuestas = Azar(3, c.K, c.K + 2, 5);
        auto v = Abrir();
        EXPECT_EQ(v->lblDe->text(), QString::fromLatin1(c.de));
        EXPECT_FALSE(v->cboTipoGarantias->isVisible());
        Pulsar(v->cmdCalcularGarantias);
        const auto lineas = v->txtResumen->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lineas.size(), static_cast<qsizetype>(c.condiciones.size()));
        for (std::size_t i = 0; i < c.condiciones.size(); ++i) {
            const int r = 6 - static_cast<int>(i);
            EXPECT_TRUE(v->Resultados->lblPor[r]->text().endsWith(QString::fromLatin1(c.condiciones[i])));
            EXPECT_TRUE(lineas[static_cast<qsizetype>(i)].startsWith(v->Resultados->lblPor[r]->text()));
        }
        for (int r = 6 - static_cast<int>(c.condiciones.size()); r >= 0; --r) {
            EXPECT_TRUE(v->Resultados->lblPor[r]->text().isEmpty());
            EXPECT_TRUE(v->Resultados->lblApu[r]->text().isEmpty());
        }
        // Cells of columns whose hit count is below 0 are never written.
        if (c.K == 2) {
            EXPECT_TRUE(v->Resultados->lblde[6][3]->text().isEmpty());
            EXPECT_FALSE(v->Resultados->lblde[6][4]->text().isEmpty());
        }
        const TablaGarantias literal = literal::GarantiasLiteral(
            estado.Apuestas, c.K, literal::SubconjuntosLiteral(std::vector<uint8_t>(estado.NumerosBase.begin() + 1, estado.NumerosBase.end()), c.K));
        for (int r = 6; r >= 7 - static_cast<int>(c.condiciones.size()); --r)
            EXPECT_EQ(v->Resultados->lblApu[r]->text(), QString::number(literal.ApuestasFila[static_cast<std::size_t>(r)]));
    }
}

TEST_F(VentanaGarantias, AFourIfSixSystemOfTwelveNumbersShowsAllCombinationsAtFourIfSix)
{
    SeleccionarPrimeros(12);
    MatrizApuestas todas;
    GenerarCombinaciones(todas, 12, 6);
    std::vector<std::vector<uint8_t>> elegidas;
    for (std::size_t i = 1; i <= todas.Filas(); ++i) {
        const auto c = Numeros(todas, i);
        if (!elegidas.empty() && ContarObjetivosSinCubrir(Matriz(elegidas), Matriz({c}), 4) == 0) continue;
        elegidas.push_back(c);
    }
    estado.Apuestas = Matriz(elegidas);
    ASSERT_EQ(ContarObjetivosSinCubrir(estado.Apuestas, todas, 4), 0); // the independent check
    auto v = Abrir();
    Pulsar(v->cmdCalcularGarantias);
    EXPECT_TRUE(v->Resultados->lblPor[4]->text().startsWith(QStringLiteral("100,000% 4 si 6")));
    EXPECT_FALSE(v->Resultados->lblPor[5]->text().startsWith(QStringLiteral("100,000%")));
    EXPECT_EQ(v->Resultados->lblApu[3]->text(), QStringLiteral("0"));
}

TEST_F(VentanaGarantias, TheHitsOfMListHidesRowsAndRecomputesOverTheMSubsets)
{
    SeleccionarPrimeros(14);
    estado.Apuestas = Azar(20, 6, 14, 9);
    estado.ApuestasImportadas = Azar(30, 6, 14, 10);
    estado.NumApuestasImportadas = 30;
    auto v = Abrir({.baseImportada = true, .apuestasCondicionadas = 0});
    Elegir(v->cboTipoGarantias, 3);
    for (int r : {6, 5, 4}) EXPECT_TRUE(v->Resultados->lblPor[r]->isHidden()) << r;
    for (int r : {3, 2, 1, 0}) EXPECT_FALSE(v->Resultados->lblPor[r]->isHidden()) << r;
    EXPECT_TRUE(v->Resultados->lblde[6][0]->isHidden());
    EXPECT_TRUE(v->Resultados->lblPor[3]->text().endsWith(QStringLiteral("3 si 3")));
    const auto literal = literal::GarantiasLiteral(estado.Apuestas, 6, literal::SubconjuntosLiteral(
                                                                           std::vector<uint8_t>(estado.NumerosBase.begin() + 1, estado.NumerosBase.end()), 3));
    EXPECT_EQ(literal.Referencias, Combinaciones(14, 3));
    for (int r = 3; r >= 0; --r)
        EXPECT_EQ(v->Resultados->lblApu[r]->text(), QString::number(literal.ApuestasFila[static_cast<std::size_t>(r)]));
    // Hidden rows have no summary line.
    EXPECT_EQ(v->txtResumen->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 4);

    // "Todas" is the whole table, its captions "h si 6".
    Elegir(v->cboTipoGarantias, 0);
    EXPECT_FALSE(v->Resultados->lblPor[6]->isHidden());
    EXPECT_TRUE(v->Resultados->lblPor[6]->text().endsWith(QStringLiteral("6 si 6")));

    // Another reference hides the list, puts it back on six hits, shows every
    // row and leaves an empty table without computing.
    Elegir(v->cboTipoGarantias, 2);
    Pulsar(v->optTipoGarantias[1]);
    EXPECT_FALSE(v->cboTipoGarantias->isVisible());
    EXPECT_EQ(v->cboTipoGarantias->currentIndex(), 6);
    for (int r = 0; r < 7; ++r) EXPECT_FALSE(v->Resultados->lblPor[r]->isHidden());
    EXPECT_TRUE(v->Resultados->lblApu[6]->text().isEmpty());
    EXPECT_TRUE(v->txtResumen->toPlainText().isEmpty());
    EXPECT_FALSE(v->cmdMiniGarantias->isEnabled());
}

TEST_F(VentanaGarantias, ImportedAndConditionedReferencesMatchThePlainCount)
{
    SeleccionarPrimeros(12);
    estado.Apuestas = Azar(15, 6, 12, 21);
    estado.ApuestasImportadas = Azar(200, 6, 20, 22);
    estado.NumApuestasImportadas = 200;
    MatrizApuestas posiciones;
    GenerarCombinaciones(posiciones, 12, 6);
    estado.ApuestasCondicionadas = posiciones;
    auto v = Abrir({.baseImportada = true, .apuestasCondicionadas = 924});

    std::vector<std::vector<uint8_t>> importadas;
    for (std::size_t i = 1; i <= 200; ++i) importadas.push_back(Numeros(estado.ApuestasImportadas, i));
    Pulsar(v->optTipoGarantias[1]);
    Pulsar(v->cmdCalcularGarantias);
    auto literal = literal::GarantiasLiteral(estado.Apuestas, 6, importadas);
    for (int r = 6; r >= 0; --r)
        EXPECT_EQ(v->Resultados->lblApu[r]->text(), QString::number(literal.ApuestasFila[static_cast<std::size_t>(r)]));

    Pulsar(v->optTipoGarantias[2]);
    Pulsar(v->cmdCalcularGarantias);
    literal = literal::GarantiasLiteral(estado.Apuestas, 6, literal::SubconjuntosLiteral(
                                                                std::vector<uint8_t>(estado.NumerosBase.begin() + 1, estado.NumerosBase.end()), 6));
    for (int r = 6; r >= 0; --r)
        EXPECT_EQ(v->Resultados->lblApu[r]->text(), QString::number(literal.ApuestasFila[static_cast<std::size_t>(r)]));
}

TEST_F(VentanaGarantias, StopShowsNothingAndSaysSoAndTheCloseIsRefusedMeanwhile)
{
    SeleccionarPrimeros(49);
    estado.Apuestas = Azar(3000, 6, 49, 4);
    auto v = Abrir();
    bool visibleDurante = false;
    bool abiertaTrasCerrar = false;
    bool hecho = false;
    // Closed and stopped as soon as the run's panel shows.
    QTimer sonda;
    sonda.setInterval(0);
    QObject::connect(&sonda, &QTimer::timeout, [&] {
        if (hecho || !v->picVentanaGarantias->isVisible()) return;
        hecho = true;
        visibleDurante = !v->cmdVolver->isEnabled();
        v->close();
        abiertaTrasCerrar = v->isVisible();
        Pulsar(v->cmdSTOP);
    });
    sonda.start();
    Pulsar(v->cmdCalcularGarantias);
    sonda.stop();
    EXPECT_TRUE(visibleDurante);
    EXPECT_TRUE(abiertaTrasCerrar);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QString::fromUtf8("CÁLCULO DETENIDO: NO SE MUESTRA NINGÚN RESULTADO"));
    EXPECT_TRUE(v->Resultados->lblApu[6]->text().isEmpty());
    EXPECT_TRUE(v->txtResumen->toPlainText().isEmpty());
    EXPECT_TRUE(v->cmdCalcularGarantias->isEnabled());
    EXPECT_FALSE(v->picVentanaGarantias->isVisible());
}

// A system of 3,838,380 bets (every combination of 40 numbers) against the
// 924 combinations of 12 of them: the window answers while the system's bets
// are prepared, saying so on the panel, and then counts the combinations done
// under the bar; the panel's caption is its own again afterwards.
TEST_F(VentanaGarantias, ALargeSystemShowsItsPreparationAndTheCombinationsDone)
{
    SeleccionarPrimeros(12);
    GenerarCombinaciones(estado.Apuestas, 40, 6);
    auto v = Abrir();
    const QString calculando = v->lbltituloProgress->text();
    auto* cuenta = v->findChild<QLabel*>(QStringLiteral("lblCombinacionesProgress"));
    QStringList vistos;
    QTimer mirar;
    QObject::connect(&mirar, &QTimer::timeout, [&] {
        if (!v->picVentanaGarantias->isVisible()) return;
        QString visto = v->lbltituloProgress->text();
        if (cuenta != nullptr && !cuenta->text().isEmpty()) visto += QStringLiteral(" | ") + cuenta->text();
        if (vistos.isEmpty() || vistos.back() != visto) vistos.push_back(visto);
    });
    mirar.start(0);
    Pulsar(v->cmdCalcularGarantias);
    mirar.stop();
    EXPECT_EQ(v->Resultados->lblApu[6]->text(), QStringLiteral("924"));
    EXPECT_EQ(v->lbltituloProgress->text(), calculando);
    EXPECT_TRUE(vistos.contains(QStringLiteral("Preparando las apuestas del sistema ...")))
        << vistos.join(QLatin1Char('\n')).toStdString();
    const auto contando = std::find_if(vistos.begin(), vistos.end(), [&](const QString& t) {
        return t.startsWith(calculando + QStringLiteral(" | ")) && t.endsWith(QStringLiteral(" / 924"));
    });
    EXPECT_NE(contando, vistos.end()) << vistos.join(QLatin1Char('\n')).toStdString();
}

// The count under the bar fits beside the stop image for the largest
// systems a player can ask for, in a smaller font when it must.
TEST_F(VentanaGarantias, TheCountUnderTheBarFitsBesideTheStopImage)
{
    SeleccionarPrimeros(10);
    estado.Apuestas = Azar(5, 6, 10, 2);
    auto v = Abrir();
    auto* cuenta = v->findChild<QLabel*>(QStringLiteral("lblCombinacionesProgress"));
    ASSERT_NE(cuenta, nullptr);
    EXPECT_LT(cuenta->geometry().right(), v->cmdSTOP->geometry().left());
    for (const int64_t total : {int64_t{924}, int64_t{13'983'816}, int64_t{131'115'985}, int64_t{273'897'571'557'780}}) {
        v->Progreso.MostrarCombinaciones(total, total);
        EXPECT_LE(cuenta->fontMetrics().horizontalAdvance(cuenta->text()), cuenta->width()) << total;
        v->Progreso.MostrarCombinaciones(1, total);
        EXPECT_EQ(cuenta->text(), QStringLiteral("1 / ") + AgruparDigitos(total));
    }
}

TEST_F(VentanaGarantias, OperationsBeforeAComputationAnswerThatThereAreNoResults)
{
    SeleccionarPrimeros(10);
    estado.Apuestas = Azar(5, 6, 10, 2);
    auto v = Abrir();
    for (QWidget* w : std::initializer_list<QWidget*>{v->cmdAumentarPorcentaje, v->cmdVerInformeTabulado, v->cmdGuardar}) {
        ServicioMensajes::Limpiar();
        Pulsar(w);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: NO SE HAN CALCULADO LAS GARANTIAS NI LOS PORCENTAJES"))
            << w->objectName().toStdString();
    }
    EXPECT_EQ(ServicioEscritorio::Peticiones().size(), 0);
}

TEST_F(VentanaGarantias, TheTabulatedReportIsWrittenBesideTheProgramAndOpened)
{
    Seleccionar({3, 6, 9, 12, 15, 18});
    estado.Apuestas = Matriz({{3, 6, 9, 12, 15, 18}});
    auto v = Abrir();
    Pulsar(v->cmdCalcularGarantias);
    Pulsar(v->cmdVerInformeTabulado);
    const QString ruta = carpeta.filePath(frmGarantiasTOTAL::NombreInforme());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("100,000% 6 si 6")));
    EXPECT_TRUE(texto.contains(QStringLiteral("de 06")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1-1")));
    EXPECT_EQ(ServicioEscritorio::UltimaPeticion().toLocalFile(), ruta);
    EsperarAvisoSinEditor([&] { Pulsar(v->cmdVerInformeTabulado); }, ruta);
}

// The tabulated report's headings read in the window's language, each over
// its column: the counts end under "Bets", the conditions start under
// "Percentages", each cell ends under its "of" heading.
TEST_F(VentanaGarantias, TheTabulatedReportsHeadingsFollowTheLanguageOverTheirColumns)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/English.lng"), carpeta.filePath(QStringLiteral("English.lng"))));
    Seleccionar({3, 6, 9, 12, 15, 18, 21});
    estado.Apuestas = Matriz({{3, 6, 9, 12, 15, 18}});
    auto v = std::make_unique<frmGarantiasTOTAL>(estado, QStringLiteral("English"), frmGarantiasTOTAL::DatosPrincipal{});
    v->show();
    Pulsar(v->cmdCalcularGarantias);
    Pulsar(v->cmdVerInformeTabulado);
    QFile f(carpeta.filePath(frmGarantiasTOTAL::NombreInforme()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList l = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(l.size(), 6);
    const QString& cabecera = l[4];
    const QString& fila = l[5]; // 6 if 6: one of the seven combinations
    EXPECT_EQ(cabecera.simplified(),
              QStringLiteral("Bets Percentages of 06 of 05 of 04 of 03 of 02 of 01 of 00"));
    EXPECT_TRUE(fila.contains(QStringLiteral("% 6 if 6"))) << fila.toStdString();
    EXPECT_EQ(cabecera.indexOf(QStringLiteral("Bets")) + 4, fila.indexOf(QStringLiteral("1 ")) + 1);
    EXPECT_EQ(cabecera.indexOf(QStringLiteral("Percentages")), fila.indexOf(QStringLiteral("014,286%")));
    EXPECT_EQ(cabecera.indexOf(QStringLiteral("of 06")) + 5, fila.indexOf(QStringLiteral("1-1")) + 3);
    EXPECT_EQ(cabecera.indexOf(QStringLiteral("of 00")) + 5, fila.size());
}

TEST_F(VentanaGarantias, SavingARowWritesItsCombinationsAndTheyImportBack)
{
    SeleccionarPrimeros(10);
    estado.Apuestas = Azar(4, 6, 10, 31);
    auto v = Abrir();
    Pulsar(v->cmdCalcularGarantias);
    std::vector<std::vector<uint8_t>> esperadas;
    for (const auto& c : literal::SubconjuntosLiteral(std::vector<uint8_t>(estado.NumerosBase.begin() + 1, estado.NumerosBase.end()), 6))
        if (literal::FilaLiteral(estado.Apuestas, 6, c) == 4) esperadas.push_back(c);
    ASSERT_FALSE(esperadas.empty());

    const QString ruta = carpeta.filePath(QStringLiteral("fila.txt"));
    pruebas::GuardarComo(ruta);
    AlAbrirOpciones([](frmOpcionesGuardarGarantias& o) {
        EXPECT_FALSE(o.txtNumeroApuestas->isVisible());
        o.cboFormatoNumero->setCurrentIndex(2);
        o.cboTipoGarantia->setCurrentIndex(2); // 4 si 6
        Pulsar(o.cmdContinuar);
    });
    Pulsar(v->cmdGuardar);
    EXPECT_EQ(estado.FormatoNumero, 2);
    EXPECT_EQ(estado.TipoGarantiaGuardar, 14);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith(QByteArray::number(esperadas[0][0]).rightJustified(2, '0').append(',')));
    MatrizApuestas leidas;
    std::vector<int32_t> contador;
    const auto r = ImportarFicheroApuestas(ruta, leidas, contador, nullptr, 6, 90, true, 0);
    ASSERT_TRUE(r.Correcto());
    ASSERT_EQ(r.apuestas, static_cast<int32_t>(esperadas.size()));
    for (std::size_t i = 0; i < esperadas.size(); ++i) EXPECT_EQ(Numeros(leidas, i + 1), esperadas[i]);
}

// A disk that takes all but the last bytes of a row's bets: the player is
// told, with the file's name, never "APUESTAS GUARDADAS" over a cut file,
// and his old file stays.
TEST_F(VentanaGarantias, SavingARowCutAtItsLastBytesSaysSoAndKeepsTheOldFile)
{
    SeleccionarPrimeros(10);
    estado.Apuestas = Azar(4, 6, 10, 31);
    auto v = Abrir();
    Pulsar(v->cmdCalcularGarantias);
    const auto guardar = [&](const QString& c) {
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(c + QStringLiteral("/fila.txt"));
        AlAbrirOpciones([](frmOpcionesGuardarGarantias& o) {
            o.cboTipoGarantia->setCurrentIndex(2); // 4 si 6
            Pulsar(o.cmdContinuar);
        });
        Pulsar(v->cmdGuardar);
        return ServicioMensajes::UltimoTexto();
    };
    const auto g = pruebas::ComprobarGuardadoCortado(QStringLiteral("fila.txt"), QStringLiteral("ERROR AL GUARDAR EL FICHERO"), guardar);
    EXPECT_TRUE(g.textoBien.startsWith(QStringLiteral("APUESTAS GUARDADAS: "))) << g.textoBien.toStdString();
    EXPECT_FALSE(g.textoMal.contains(QStringLiteral("APUESTAS GUARDADAS"))) << g.textoMal.toStdString();
}

TEST_F(VentanaGarantias, WithTheListOnFewerHitsThanKNeitherSaveNorRaiseTakesTheMNumberReferences)
{
    // "si 3 Aciertos" counts 3-number subsets: they are not bets of K = 6, so
    // writing them would give a file the importer refuses, and adding them
    // would put short rows among the system's bets.
    SeleccionarPrimeros(10);
    estado.Apuestas = Azar(4, 6, 10, 31);
    auto v = Abrir();
    Elegir(v->cboTipoGarantias, 3);
    ASSERT_FALSE(v->Resultados->lblApu[3]->text().isEmpty());
    struct Caso {
        QWidget* boton;
        const char* mensaje;
    };
    const Caso casos[] = {
        {v->cmdGuardar, "ERROR: SOLO SE PUEDEN GUARDAR APUESTAS CON LA LISTA EN \"Todas\" O EN LA DE K ACIERTOS"},
        {v->cmdAumentarPorcentaje, "ERROR: SOLO SE PUEDEN AÑADIR APUESTAS CON LA LISTA EN \"Todas\" O EN LA DE K ACIERTOS"},
    };
    const QString ruta = carpeta.filePath(QStringLiteral("tres.txt"));
    for (const Caso& c : casos) {
        ServicioMensajes::Limpiar();
        // Were the options window to open, it would take "3 si 3" and go on.
        bool opciones = false;
        QTimer::singleShot(0, [&opciones] {
            auto* o = dynamic_cast<frmOpcionesGuardarGarantias*>(QApplication::activeModalWidget());
            if (o == nullptr) return;
            opciones = true;
            o->cboTipoGarantia->setCurrentIndex(0);
            o->txtNumeroApuestas->setText(QStringLiteral("1"));
            Pulsar(o->cmdContinuar);
            if (o->isVisible()) o->close();
        });
        ServicioDialogos::FijarSiguienteFichero(ruta);
        Pulsar(c.boton);
        QApplication::processEvents();
        EXPECT_FALSE(opciones) << c.boton->objectName().toStdString();
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QString::fromUtf8(c.mensaje));
    }
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_EQ(estado.Apuestas.Filas(), 4u);
    EXPECT_EQ(estado.Apuestas.Columnas(), 6);
}

TEST_F(VentanaGarantias, RaisingAPercentageAddsBetsOfTheRowAndRecomputes)
{
    SeleccionarPrimeros(10);
    estado.Apuestas = Azar(4, 6, 10, 31);
    auto v = Abrir();
    Pulsar(v->cmdCalcularGarantias);
    const qint64 tresAntes = v->Resultados->lblApu[3]->text().toLongLong();
    ASSERT_GE(tresAntes, 3);
    const QString seisAntes = v->Resultados->lblApu[6]->text();
    AlAbrirOpciones([](frmOpcionesGuardarGarantias& o) {
        EXPECT_TRUE(o.txtNumeroApuestas->isVisible());
        o.cboTipoGarantia->setCurrentIndex(3); // 3 si 6
        o.txtNumeroApuestas->setText(QStringLiteral("3"));
        Pulsar(o.cmdContinuar);
    });
    Pulsar(v->cmdAumentarPorcentaje);
    EXPECT_EQ(estado.Apuestas.Filas(), 7u);
    EXPECT_EQ(v->ApuestasAnadidas, 3);
    EXPECT_EQ(v->lblTituloApuestas->text(), QStringLiteral(" 7"));
    EXPECT_EQ(v->Resultados->lblApu[6]->text().toLongLong(), seisAntes.toLongLong() + 3);
    // The new bets are distinct combinations of the selected numbers.
    for (std::size_t f = 5; f <= 7; ++f)
        for (int j = 1; j <= 6; ++j) EXPECT_LE(estado.Apuestas(f, j), 10);
}

// An imported reference may hold one bet several times: a raise takes each
// combination once, passing its turn to the next one not yet taken, and when
// the row has fewer different combinations than asked for, it adds those and
// says how many.
TEST_F(VentanaGarantias, RaisingOverAReferenceThatRepeatsABetAddsItOnce)
{
    SeleccionarPrimeros(10);
    const std::vector<uint8_t> A{1, 2, 7, 8, 9, 10}, B{3, 4, 7, 8, 9, 10};
    struct Caso {
        int pedidas;
        const char* aviso;
    };
    for (const Caso& c : {Caso{2, ""},
                          Caso{4, "AVISO: SOLO SE HAN AÑADIDO 2 APUESTAS: LA OPCION ELEGIDA NO TIENE MAS COMBINACIONES "
                                  "DISTINTAS QUE AÑADIR"}}) {
        SCOPED_TRACE(c.pedidas);
        ServicioMensajes::Limpiar();
        estado.Apuestas = Matriz({{1, 2, 3, 4, 5, 6}});
        estado.ApuestasImportadas = Matriz({A, B, A, A}); // every one hits 2 of the bet
        estado.NumApuestasImportadas = 4;
        auto v = Abrir({.baseImportada = true});
        Pulsar(v->optTipoGarantias[1]);
        Pulsar(v->cmdCalcularGarantias);
        ASSERT_EQ(v->Resultados->lblApu[2]->text(), QStringLiteral("4"));
        AlAbrirOpciones([&c](frmOpcionesGuardarGarantias& o) {
            o.cboTipoGarantia->setCurrentIndex(4); // 2 si 6
            o.txtNumeroApuestas->setText(QString::number(c.pedidas));
            Pulsar(o.cmdContinuar);
        });
        Pulsar(v->cmdAumentarPorcentaje);
        ASSERT_EQ(estado.Apuestas.Filas(), 3u);
        EXPECT_EQ(Numeros(estado.Apuestas, 2), A);
        EXPECT_EQ(Numeros(estado.Apuestas, 3), B);
        EXPECT_EQ(v->ApuestasAnadidas, 2);
        EXPECT_EQ(v->Resultados->lblApu[6]->text(), QStringLiteral("4")); // the reference's four rows
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QString::fromUtf8(c.aviso));
    }
}

TEST_F(VentanaGarantias, MiniGuaranteesShowEveryTIfMAndLockTheWindowUntilClosed)
{
    Seleccionar({3, 6, 9, 12, 15, 18});
    estado.Apuestas = Matriz({{3, 6, 9, 12, 15, 18}});
    auto v = Abrir();
    Pulsar(v->cmdMiniGarantias);
    EXPECT_TRUE(v->picVisorMiniGarantias->isVisible());
    EXPECT_FALSE(v->cmdCalcularGarantias->isEnabled());
    const QString texto = v->txtMiniGarantias->toPlainText();
    EXPECT_TRUE(texto.contains(QStringLiteral("6 si 6   100,000%  *"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1 si 1   100,000%  *")));
    Pulsar(v->cmdCerrarpicMiniGarantias);
    EXPECT_FALSE(v->picVisorMiniGarantias->isVisible());
    EXPECT_TRUE(v->cmdCalcularGarantias->isEnabled());
}

TEST_F(VentanaGarantias, OnlyVolverLeavesTheWindow)
{
    SeleccionarPrimeros(6);
    estado.Apuestas = Azar(1, 6, 6, 1);
    estado.ApuestasGeneradas = Azar(3, 6, 6, 2);
    auto v = Abrir();
    v->close();
    EXPECT_TRUE(v->isVisible());
    QTest::keyClick(v.get(), Qt::Key_Escape);
    EXPECT_TRUE(v->isVisible());
    Pulsar(v->cmdVolver);
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(estado.ApuestasGeneradas.Vacia());
}

TEST_F(VentanaGarantias, TheBetLineFormatterWritesTwoDigitsWithTheChosenSeparator)
{
    SeleccionarPrimeros(12);
    estado.Apuestas = Azar(1, 6, 12, 1);
    GenerarCombinaciones(estado.ApuestasGeneradas, 12, 6);
    auto v = Abrir();
    estado.FormatoNumero = 0;
    EXPECT_EQ(v->FormatearApuestaSistema(1, 1, QString(), 6), QStringLiteral("010203040506"));
    estado.FormatoNumero = 2;
    EXPECT_EQ(v->FormatearApuestaSistema(1, 1, QStringLiteral(","), 6), QStringLiteral("01,02,03,04,05,06"));
    estado.FormatoNumero = 4;
    EXPECT_EQ(v->FormatearApuestaSistema(1, 1, QStringLiteral(" "), 6), QStringLiteral("01 02 03 04 05 06"));
    EXPECT_EQ(v->FormatearApuestaSistema(9, 1, QStringLiteral(" "), 6), QString());
}

TEST_F(VentanaGarantias, TheMainWindowOpensItOnlyWithBetsAndShowsTheBetsItAdded)
{
    auto principalEstado = std::make_unique<EstadoTrabajo>();
    frmPrincipal principal(*principalEstado);
    ConectarGarantias(principal, *principalEstado);
    auto* menu = principal.findChild<QAction*>(QStringLiteral("menuGarantiasYPremiosSistemaACTUAL"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(principal.imgGarantias->isEnabled());
    ServicioMensajes::Limpiar();
    principal.txtApuestasReducidas->setText(QStringLiteral("0"));
    Pulsar(principal.imgGarantias);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: No hay apuestas generadas"));

    EstadoTrabajo& e = *principalEstado;
    e.TipoK = 6;
    e.NumerosBase = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    e.TotalNumerosBase = 10;
    e.Apuestas = Azar(4, 6, 10, 31);
    principal.txtApuestasReducidas->setText(QStringLiteral("4"));
    bool abierta = false;
    QTimer::singleShot(0, [&] {
        auto* g = dynamic_cast<frmGarantiasTOTAL*>(QApplication::activeModalWidget());
        ASSERT_NE(g, nullptr);
        abierta = true;
        Pulsar(g->cmdCalcularGarantias);
        AlAbrirOpciones([](frmOpcionesGuardarGarantias& o) {
            o.cboTipoGarantia->setCurrentIndex(3);
            o.txtNumeroApuestas->setText(QStringLiteral("2"));
            Pulsar(o.cmdContinuar);
        });
        Pulsar(g->cmdAumentarPorcentaje);
        Pulsar(g->cmdVolver);
    });
    menu->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_EQ(principal.txtApuestasReducidas->text(), QStringLiteral("6"));
}

// The combinations of the top row score K against a bet: they are the
// system's own bets. Raising on that row is refused in the options window,
// which stays open with the system untouched; a lower row then adds every
// one of its combinations, each once and none already held, and the main
// window counts them.
TEST_F(VentanaGarantias, RaisingRefusesTheTopRowAndAddsOnlyBetsTheSystemLacks)
{
    auto principalEstado = std::make_unique<EstadoTrabajo>();
    frmPrincipal principal(*principalEstado);
    ConectarGarantias(principal, *principalEstado);
    EstadoTrabajo& e = *principalEstado;
    e.TipoK = 6;
    e.NumerosBase = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    e.TotalNumerosBase = 10;
    e.Apuestas = Matriz({{1, 2, 3, 4, 5, 6}, {5, 6, 7, 8, 9, 10}, {1, 2, 3, 8, 9, 10}, {2, 4, 6, 7, 8, 9}});
    const MatrizApuestas sistema = e.Apuestas;
    principal.txtApuestasReducidas->setText(QStringLiteral("4"));
    // Bets as strings of their numbers: a set of byte vectors trips a false
    // warning of the compiler's memcmp check.
    const auto clave = [](const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); };
    std::set<std::string> cuatroSiSeis;
    for (const auto& c : literal::SubconjuntosLiteral({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 6))
        if (literal::FilaLiteral(sistema, 6, c) == 4) cuatroSiSeis.insert(clave(c));
    ASSERT_GE(cuatroSiSeis.size(), 2u);

    bool abierta = false;
    QTimer::singleShot(0, [&] {
        auto* g = dynamic_cast<frmGarantiasTOTAL*>(QApplication::activeModalWidget());
        ASSERT_NE(g, nullptr);
        abierta = true;
        Pulsar(g->cmdCalcularGarantias);
        ASSERT_EQ(g->Resultados->lblApu[6]->text(), QStringLiteral("4"));
        ASSERT_EQ(g->Resultados->lblApu[4]->text(), QString::number(cuatroSiSeis.size()));
        ServicioMensajes::Limpiar();
        AlAbrirOpciones([&](frmOpcionesGuardarGarantias& o) {
            ASSERT_EQ(o.cboTipoGarantia->itemText(0), QStringLiteral("6 si 6 - 4 apu."));
            o.cboTipoGarantia->setCurrentIndex(0);
            o.txtNumeroApuestas->setText(QStringLiteral("4"));
            Pulsar(o.cmdContinuar);
            EXPECT_EQ(ServicioMensajes::UltimoTexto(),
                      QStringLiteral("ERROR: LAS APUESTAS DE ESA OPCION DE GARANTIAS YA ESTAN EN EL SISTEMA: ELIJA UNA "
                                     "OPCION DE MENOS ACIERTOS"));
            EXPECT_EQ(ServicioMensajes::Mensajes().size(), 1);
            EXPECT_TRUE(o.isVisible());
            EXPECT_FALSE(o.Aceptada());
            EXPECT_EQ(e.Apuestas.Filas(), 4u);
            o.cboTipoGarantia->setCurrentIndex(2); // 4 si 6
            o.txtNumeroApuestas->setText(QString::number(cuatroSiSeis.size()));
            Pulsar(o.cmdContinuar);
        });
        Pulsar(g->cmdAumentarPorcentaje);
        EXPECT_EQ(ServicioMensajes::Mensajes().size(), 1);
        EXPECT_EQ(g->lblTituloApuestas->text(), QStringLiteral(" ") + QString::number(4 + cuatroSiSeis.size()));
        Pulsar(g->cmdVolver);
    });
    QAction* menu = principal.findChild<QAction*>(QStringLiteral("menuGarantiasYPremiosSistemaACTUAL"));
    ASSERT_NE(menu, nullptr);
    menu->trigger();
    ASSERT_TRUE(abierta);
    ASSERT_EQ(e.Apuestas.Filas(), 4 + cuatroSiSeis.size());
    for (std::size_t f = 1; f <= 4; ++f) EXPECT_EQ(Numeros(e.Apuestas, f), Numeros(sistema, f));
    std::set<std::string> anadidas;
    for (std::size_t f = 5; f <= e.Apuestas.Filas(); ++f) anadidas.insert(clave(Numeros(e.Apuestas, f)));
    EXPECT_EQ(anadidas, cuatroSiSeis); // as many distinct bets as were added, none held before
    EXPECT_EQ(principal.txtApuestasReducidas->text(), QString::number(4 + cuatroSiSeis.size()));
}

TEST(AlinearTexto, PadsRefusesAndReplaces)
{
    struct Caso { const char* texto; int ancho; const char* lado; const char* esperado; };
    for (const Caso& c : {Caso{"7", 3, "d", "  7"}, Caso{"7", 3, "I", "7  "}, Caso{"12345", 3, "D", "   "},
                          Caso{"", 4, "I", "    "}, Caso{"7", 3, "X", ""}, Caso{"abc", 3, "D", "abc"}})
        EXPECT_EQ(AlinearTexto(QString::fromLatin1(c.texto), c.ancho, QString::fromLatin1(c.lado)),
                  QString::fromLatin1(c.esperado)) << c.texto << " " << c.ancho << " " << c.lado;
}

} // namespace
