/*
 * Tests for the printing window drive it through its named child widgets with QTest clicks and key
 * presses, and check the results: messages shown, pages recorded by the printer service, PDF page
 * counts, files written, and settings read back from disk. Dialog answers and file names are
 * queued through ServicioMensajes, ServicioDialogos and GuardarComo before the click that asks for
 * them, in the order the window asks. The fixture fills `estado` and `entrega`, and every window
 * is built from those two. So each test sets up its bets first and only then constructs the
 * window. Printed marks are judged by the darkness of each box's rectangle, shifted by the
 * calibration margins, on the recorded page images.
 */
#include "printing/frmImprimir.h"
#include "printing/frmImprimirMultiple.h"

#include "printing/AbrirImprimir.h"
#include "ui/main/frmPrincipal.h"

#include "io/CarpetaPrograma.h"
#include "io/ConfigImpresion.h"
#include "lang/Idioma.h"
#include "ui/TraduccionesQt.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioImpresora.h"
#include "ui/ServicioMensajes.h"

#include "ApoyoPruebas.h"
#include "DiscoLento.h"
#include "GuardarComo.h"
#include "SinCarpetaEscribible.h"
#include "LeerQR.h"
#include "PruebaImpresion.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>

using namespace zephalin;

namespace {

// Fixture on top of PruebaImpresion, which supplies `estado`, `carpeta` and `Ruta`. It adds a
// generator of bets and the EntregaImpresion every window under test is built from.
class frmImprimirPrueba : public PruebaImpresion {
protected:
    // n bets of K numbers: bet i is i, i+1, ... wrapped into 1..49.
    void Apuestas(int n, int K = 6, std::vector<uint8_t> extras = {})
    {
        // Number c of bet i is (i + 7c - 8) % 49 + 1. For example, bet 1 is 1, 8, 15, 22, 29, 36
        // and bet 11 is 11, 18, 25, 32, 39, 46. The offsets 0, 7, …, 42 differ mod 49, so numbers
        // within a bet are distinct for K up to 7.
        estado.TipoK = static_cast<int16_t>(K);
        // The table is resized before filling and is indexed from 1 for both the bet and the
        // column, as the loops below and every test read it.
        estado.Apuestas.Redimensionar(static_cast<size_t>(n), K);
        for (int i = 1; i <= n; ++i)
            for (int c = 1; c <= K; ++c) estado.Apuestas(static_cast<size_t>(i), c) = static_cast<uint8_t>((i + c * 7 - 8) % 49 + 1);
        // Callers pass element 0 as an unused slot, so entry i is the extra of bet i. For example,
        // {0, 2} gives bet 1 the extra 2.
        estado.Reintegros = std::move(extras);
        // Origin 0 makes the window print from `estado.Apuestas`. LoQueNoTieneCasillaSeRechaza
        // sets 2 to print `estado.ApuestasSistemaPropio` instead.
        entrega.publicFormOrigen = 0;
        entrega.publicApuestasImprimir = n;
        // The flag is set only when extras were given. With it false and REINTEGRO ticked (the
        // default), printing is refused, as SinReintegrosOReintegrosCortos checks.
        entrega.reintegrosGuardados = !estado.Reintegros.empty();
        // A full path: the window shows only its last component, "Semana 12.xml".
        entrega.nombreBase = QStringLiteral("/home/jugador/bases/Semana 12.xml");
    }

    // Output files go through Ruta, in the same place as every other file the fixture makes.
    QString Pdf(const char* nombre) { return Ruta(nombre); }

    // "&Imprimir" with all tickets, answered Yes, to a PDF.
    void ImprimirTodo(frmImprimir& v, const QString& pdf)
    {
        // The queued Yes answers the "print all tickets" question. When the bets carry more than
        // one extra value a second question follows, and callers queue that answer themselves.
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        pruebas::GuardarComo(pdf);
        // The answers and the PDF name must be queued before this click, since the click runs the
        // whole dialog sequence before it returns.
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
    }

    // Filled by Apuestas and read by every window constructor, so changing it after a window
    // exists does not affect that window.
    EntregaImpresion entrega;
};

} // namespace

// Ticket count is bets divided by bets per ticket, rounded up. For example, 41/8 gives 6 tickets,
// the sixth holding one bet, and 9/2 gives 5. A single ticket holding the only bet is not flagged
// as a one-bet last ticket. The label writes thousands with a dot, as in 2.000.
TEST_F(frmImprimirPrueba, CargaYCuentaDeBoletos)
{
    struct Caso { int n, porBoleto, boletos; bool ultimoUno; const char* texto; };
    const Caso casos[] = {
        {40, 8, 5, false, "5 (40 Apuestas)"}, {41, 8, 6, true, "6 (41 Apuestas)"}, {1, 8, 1, false, "1 (1 Apuestas)"},
        {2000, 8, 250, false, "250 (2.000 Apuestas)"}, {9, 2, 5, true, "5 (9 Apuestas)"},
    };
    for (const Caso& c : casos) {
        Apuestas(c.n);
        frmImprimir v(estado, entrega);
        // Combo index k selects k+1 bets per ticket.
        Hijo<QComboBox>(v, "cboApuestasPorBoleto")->setCurrentIndex(c.porBoleto - 1);
        EXPECT_EQ(v.NumeroBoletos, c.boletos) << c.n;
        EXPECT_EQ(v.UltimoBoletoUnaApuesta, c.ultimoUno) << c.n;
        EXPECT_EQ(Hijo<QLabel>(v, "lblBoletos")->text(), QLatin1String(c.texto));
    }
    // With default settings, REINTEGRO is ticked and the ticket type includes it, even though
    // these three bets carry no extras.
    Apuestas(3);
    frmImprimir v(estado, entrega);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("PANEL DE IMPRESION"));
    EXPECT_EQ(Hijo<QLineEdit>(v, "txtNombreQuinielaBase")->text(), QStringLiteral("Semana 12.xml"));
    EXPECT_EQ(Hijo<QComboBox>(v, "cboTipoBoleto")->currentText(), QStringLiteral("118-Primitiva REINTEGRO"));
    EXPECT_TRUE(Hijo<QCheckBox>(v, "chkREINTEGRO")->isChecked());
    EXPECT_EQ(Hijo<QComboBox>(v, "cboApuestasPorBoleto")->currentText(), QStringLiteral("8"));
    EXPECT_EQ(Hijo<QComboBox>(v, "cboNombreImpresora")->currentText(), EntradaPDF()); // no printer here
    EXPECT_EQ(Hijo<QLineEdit>(v, "txtAnchuraREVERSOBOLETOS")->text(), QStringLiteral("1000"));
    // Surrounding spaces are trimmed and the name after a backslash is taken, even on a system
    // whose separator is a slash.
    EXPECT_EQ(NombreBaseDeRuta(QStringLiteral(" C:\\Bases\\a.xml ")), QStringLiteral("a.xml"));

    // With seven numbers per bet, the bets-per-ticket combo starts at 1 instead of 8.
    Apuestas(3, 7);
    frmImprimir siete(estado, entrega);
    EXPECT_EQ(Hijo<QComboBox>(siete, "cboApuestasPorBoleto")->currentText(), QStringLiteral("1"));
}

TEST_F(frmImprimirPrueba, ImpresorasInstaladas)
{
    // Two fake printers with "Casa" as the default. The list then holds them, in this order, plus
    // the PDF entry, so 3 items.
    ServicioImpresora::FijarImpresorasPrueba({QStringLiteral("Oficina"), QStringLiteral("Casa")}, QStringLiteral("Casa"));
    Apuestas(3);
    frmImprimir v(estado, entrega);
    auto* lista = Hijo<QComboBox>(v, "cboNombreImpresora");
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->currentText(), QStringLiteral("Casa"));
    EXPECT_EQ(lista->toolTip(), QStringLiteral("Casa"));
    // The tooltip follows the selection, and index 0 is the first printer given.
    lista->setCurrentIndex(0);
    EXPECT_EQ(lista->toolTip(), QStringLiteral("Oficina"));
}

TEST_F(frmImprimirPrueba, VeinteApuestasEnPdf)
{
    // 20 bets at 8 per ticket make 3 tickets holding 8, 8 and 4 bets, so 3 pages in both the PDF
    // and the printer's record.
    Apuestas(20);
    frmImprimir v(estado, entrega);
    v.show();
    // Box style; the seven-number test uses the same style with the same 0.7 darkness threshold.
    Hijo<QComboBox>(v, "cboTipoFondoCuadro")->setCurrentIndex(ESTILO_CUADRO);
    // These bets have no extras, so REINTEGRO must be unticked or the print is refused.
    Hijo<QCheckBox>(v, "chkREINTEGRO")->setChecked(false);
    const QString pdf = Pdf("veinte.pdf");
    ImprimirTodo(v, pdf);
    // Only one message besides the save-as question is allowed. The last text is streamed so a
    // failure shows what was said.
    EXPECT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), 1) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(PaginasPdf(pdf), 3);
    const auto& paginas = ServicioImpresora::PaginasImpresas();
    ASSERT_EQ(paginas.size(), 3);

    // Ticket 2, bet 3 of it (bet 11) in block 3, at the margins.
    const QPoint margen(estado.AnchuraReversoBoletos, estado.AlturaReversoBoletos);
    for (int c = 1; c <= 6; ++c) {
        const int x = estado.Apuestas(11, c);
        EXPECT_GT(Oscuridad(paginas[1], ImagenBoleto::RectCasillaImpresa(3, x).translated(margen)), 0.7) << x;
    }
    // Block 3 of ticket 2 holds nothing else; block 5 of the last ticket is empty.
    int marcadas = 0;
    // Exactly the six numbers of bet 11 (11, 18, 25, 32, 39, 46) may be dark in block 3.
    for (int n = 1; n <= 49; ++n)
        if (Oscuridad(paginas[1], ImagenBoleto::RectCasillaImpresa(3, n).translated(margen)) > 0.7) ++marcadas;
    EXPECT_EQ(marcadas, 6);
    // The last ticket holds bets 17 to 20 in blocks 1 to 4, so no box of block 5 may carry ink.
    for (int n = 1; n <= 49; ++n)
        EXPECT_LT(Oscuridad(paginas[2], ImagenBoleto::RectCasillaImpresa(5, n).translated(margen)), 0.1) << n;
}

TEST_F(frmImprimirPrueba, IntervaloYBoletoSuelto)
{
    // 40 bets at the default 8 per ticket make 5 tickets, which bounds the ranges below to 1..5.
    Apuestas(40);
    frmImprimir v(estado, entrega);
    v.show();
    Hijo<QCheckBox>(v, "chkREINTEGRO")->setChecked(false);
    // Range mode disables the summary option and hides the "next" button.
    QTest::mouseClick(Hijo<QRadioButton>(v, "optImBoletos1"), Qt::LeftButton);
    EXPECT_FALSE(Hijo<QCheckBox>(v, "chkResumenBoleto")->isEnabled());
    EXPECT_TRUE(Hijo<QPushButton>(v, "cmdImprimirSiguiente")->isHidden());
    auto* pri = Hijo<QLineEdit>(v, "txtPriBoleto");
    auto* ult = Hijo<QLineEdit>(v, "txtUltBoleto");
    struct Caso { const char* a; const char* b; const char* mensaje; };
    // A reversed range, a zero, a ticket past 5 and an empty field are each refused with a
    // message, and none of them starts a document.
    const Caso malos[] = {
        {"3", "2", "ERROR: EL INTERVALO DE BOLETOS DEBE ESTAR ENTRE 1 y 5"},
        {"0", "1", "ERROR: EL INTERVALO DE BOLETOS DEBE ESTAR ENTRE 1 y 5"},
        {"1", "6", "ERROR: EL INTERVALO DE BOLETOS DEBE ESTAR ENTRE 1 y 5"},
        {"", "2", "ERROR: DEBE COMPLETAR LOS CAMPOS INTERVALO DE BOLETOS"},
    };
    for (const Caso& c : malos) {
        pri->setText(QLatin1String(c.a));
        ult->setText(QLatin1String(c.b));
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QLatin1String(c.mensaje));
    }
    EXPECT_EQ(ServicioImpresora::DocumentosEmpezados(), 0);
    // Range 2..3 prints two pages; the preview label is left on the last ticket printed, which is
    // 3.
    pri->setText(QStringLiteral("2"));
    ult->setText(QStringLiteral("3"));
    pruebas::GuardarComo(Pdf("intervalo.pdf"));
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
    EXPECT_EQ(PaginasPdf(Pdf("intervalo.pdf")), 2);
    EXPECT_EQ(v.Imagen().Buscar(QStringLiteral("lblNumeroBoleto"))->texto, QStringLiteral("Bol.: 3 de 5"));
    // The last ticket printed holds bets 17..24.
    EXPECT_EQ(ServicioImpresora::PaginasImpresas().size(), 2);
    const QPoint margen(estado.AnchuraReversoBoletos, estado.AlturaReversoBoletos);
    // Bet 17 is the first of ticket 3, so its first number falls in block 1. The lower 0.05
    // threshold is used because this window keeps the default box style.
    EXPECT_GT(Oscuridad(ServicioImpresora::PaginasImpresas()[1],
                        ImagenBoleto::RectCasillaImpresa(1, estado.Apuestas(17, 1)).translated(margen)),
              0.05);

    // One ticket, then the next.
    QTest::mouseClick(Hijo<QRadioButton>(v, "optImBoletos2"), Qt::LeftButton);
    // Single-ticket mode prints without the "all tickets" question, so no answer is queued.
    auto* uno = Hijo<QLineEdit>(v, "txtNBoleto");
    uno->setText(QStringLiteral("4"));
    pruebas::GuardarComo(Pdf("sig.pdf"));
    // "Next" advances the number from 4 to 5 and prints ticket 5, which is one page labelled "5 de
    // 5".
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimirSiguiente"), Qt::LeftButton);
    EXPECT_EQ(uno->text(), QStringLiteral("5"));
    EXPECT_EQ(PaginasPdf(Pdf("sig.pdf")), 1);
    EXPECT_EQ(v.Imagen().Buscar(QStringLiteral("lblNumeroBoleto"))->texto, QStringLiteral("Bol.: 5 de 5"));
    // From the last ticket there is no next one, so this is refused.
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimirSiguiente"), Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: NO HAY SIGUIENTE BOLETO"));
    // 6 is past the 5 tickets, so the range message applies to single mode as well.
    uno->setText(QStringLiteral("6"));
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: EL NUMERO DE BOLETO DEBE ESTAR ENTRE 1 y 5"));
}

TEST_F(frmImprimirPrueba, TodosContestadoNoNoImprime)
{
    Apuestas(5);
    frmImprimir v(estado, entrega);
    // With no answer queued, the question gets the default No, so nothing is printed.
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton); // the default No
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("¿ IMPRIMIR TODOS LOS BOLETOS ?"));
    EXPECT_EQ(ServicioImpresora::DocumentosEmpezados(), 0);
    // A cancelled PDF dialog prints nothing either.
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    Hijo<QCheckBox>(v, "chkREINTEGRO")->setChecked(false);
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
    EXPECT_EQ(ServicioImpresora::DocumentosEmpezados(), 0);
}

TEST_F(frmImprimirPrueba, ReintegrosAgrupadosODivididos)
{
    // Extras 3 and 7, four bets each, alternating.
    std::vector<uint8_t> extras{0};
    // Odd bets get extra 3 and even bets extra 7, so bets 1, 3, 5, 7 form one group and 2, 4, 6, 8
    // the other.
    for (int i = 1; i <= 8; ++i) extras.push_back(i % 2 ? 3 : 7);
    Apuestas(8, 6, extras);
    {
        frmImprimir v(estado, entrega);
        // At 3 bets per ticket each group of 4 needs 2 tickets (3 and 1), so 4 tickets and 4 pages
        // in all. The label then drops the "de N" total.
        Hijo<QComboBox>(v, "cboApuestasPorBoleto")->setCurrentIndex(2); // 3 per ticket: 2 tickets per group
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes); // all tickets
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes); // several extras: go on
        pruebas::GuardarComo(Pdf("grupos.pdf"));
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
        EXPECT_EQ(v.DistintosReintegros, 2);
        EXPECT_EQ(PaginasPdf(Pdf("grupos.pdf")), 4);
        EXPECT_EQ(v.Imagen().Buscar(QStringLiteral("lblNumeroBoleto"))->texto, QStringLiteral("Bol.: 4"));
        // The first page holds bets 1, 3, 5 (extra 3) and the extra box 3.
        const auto& pag = ServicioImpresora::PaginasImpresas();
        ASSERT_EQ(pag.size(), 4);
        const QPoint margen(estado.AnchuraReversoBoletos, estado.AlturaReversoBoletos);
        const auto* r3 = v.Imagen().Buscar(QStringLiteral("lblREINTEGRO(3)"));
        const auto* r7 = v.Imagen().Buscar(QStringLiteral("lblREINTEGRO(7)"));
        // Page 1 is the first ticket of the extra-3 group, so only its extra box 3 is inked. Page
        // 3 starts the extra-7 group.
        EXPECT_GT(Oscuridad(pag[0], r3->rect.translated(margen)), 0.05);
        EXPECT_LT(Oscuridad(pag[0], r7->rect.translated(margen)), 0.01);
        EXPECT_GT(Oscuridad(pag[2], r7->rect.translated(margen)), 0.05);
    }
    {
        // No: one bet file per extra value beside the chosen name.
        QFile viejo(Pdf("Semana_R7.txt"));
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("antiguo");
        viejo.close();
        frmImprimir v(estado, entrega);
        // Clears the first block's records so the document count below refers to this block only.
        ServicioImpresora::Limpiar();
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        // No to the several-extras question splits the bets into one file per extra value, named
        // from the chosen Semana.txt with _R3 and _R7 added.
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
        ServicioDialogos::FijarSiguienteFichero(Pdf("Semana.txt"));
        // Refusing the replace writes neither piece, not even the new R3.
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No); // do not replace
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
        EXPECT_EQ(ServicioImpresora::DocumentosEmpezados(), 0);
        EXPECT_FALSE(QFile::exists(Pdf("Semana_R3.txt")));
        // The one question names the piece it replaces and the one it creates.
        const QString pregunta = QStringLiteral("Algunos de los ficheros ya existen, ¿ desea reemplazarlos y crear los demás ?\n"
                                                "Se reemplazarán:\n")
                                 + Pdf("Semana_R7.txt") + QStringLiteral("\nSe crearán:\n") + Pdf("Semana_R3.txt");
        EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(), pregunta.toStdString());
        // The same sequence answered Yes writes both pieces, four bets each (one line per bet),
        // and prints nothing.
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
        ServicioDialogos::FijarSiguienteFichero(Pdf("Semana.txt"));
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
        EXPECT_EQ(ServicioImpresora::DocumentosEmpezados(), 0);
        QFile r3(Pdf("Semana_R3.txt")), r7(Pdf("Semana_R7.txt"));
        ASSERT_TRUE(r3.open(QIODevice::ReadOnly));
        ASSERT_TRUE(r7.open(QIODevice::ReadOnly));
        EXPECT_EQ(r3.readAll().count('\n'), 4);
        EXPECT_EQ(r7.readAll().count('\n'), 4);
        EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("Se han guardado 2 ficheros")));
    }
}

// The split into one bet file per extra writes every piece before it
// replaces any: a piece that cannot be written (the disk refuses it) leaves
// every old piece as it was and nothing beside them, and the message names
// that file and the reason; a replace refused after another went through
// names the files saved and those not. A folder in a piece's place is
// refused as the name is given, the dialog up, with nothing written.
TEST_F(frmImprimirPrueba, ReintegrosDivididosSeGuardanTodosONinguno)
{
    // Extras alternate 3 and 7 over 8 bets, as in the test above, so the split makes Semana_R3.txt
    // and Semana_R7.txt.
    std::vector<uint8_t> extras{0};
    for (int i = 1; i <= 8; ++i) extras.push_back(i % 2 ? 3 : 7);
    Apuestas(8, 6, extras);
    ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("reparto")));
    const QString r3 = carpeta.filePath(QStringLiteral("reparto/Semana_R3.txt"));
    const QString r7 = carpeta.filePath(QStringLiteral("reparto/Semana_R7.txt"));
    // One-line old contents, so any replacement is told apart by its four lines.
    const std::string viejo3 = "01 02 03 04 05 06 3\r\n", viejo7 = "07 08 09 10 11 12 7\r\n";
    // The message names the refused file with native separators; every case fails on the R7 piece.
    const QString noGuardado = QStringLiteral("ERROR: No se puede escribir el fichero ") + QDir::toNativeSeparators(r7);
    const QString ninguno = QStringLiteral("\nNo se ha guardado ninguno de los 2 ficheros; los que ya existían no se han modificado.");
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        std::function<std::unique_ptr<pruebas::DiscoLento>()> disco;
        bool r3Nuevo;
        QString mensaje;
    };
    // ASSERT inside a void lambda ends only the lambda, not the test.
    const auto escribir = [](const QString& ruta, const std::string& bytes) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    };
    // Builds a factory for a DiscoLento made with the given stage, the count 2 and an errno. Per
    // the case names, Asentar pairs with refusing the second piece's write and Reemplazar with
    // refusing its replace.
    const auto rechazar = [](EsperaDisco espera, int fallo) {
        return [espera, fallo] {
            auto d = std::make_unique<pruebas::DiscoLento>(espera, 2, fallo);
            d->Soltar();
            return d;
        };
    };
    // Only the refused replace leaves R3 new: the first case is refused as the name is given and
    // the second before any replace. Only the disk-refusal case appends the "none saved" sentence.
    const Caso casos[] = {
        {"a folder with the second piece's name", [&] { ASSERT_TRUE(QDir().mkpath(r7)); }, {}, false,
         noGuardado + QStringLiteral(": Ya existe una carpeta con ese nombre")},
        {"the disk refuses the second piece", [&] { escribir(r7, viejo7); }, rechazar(EsperaDisco::Asentar, ENOSPC), false,
         noGuardado + QStringLiteral(": No queda espacio en el dispositivo") + ninguno},
        {"the second replace is refused", [&] { escribir(r7, viejo7); }, rechazar(EsperaDisco::Reemplazar, EIO), true,
         noGuardado + QStringLiteral(": Error de entrada/salida\nFicheros guardados: Semana_R3.txt\n"
                                     "Ficheros no guardados (los que ya existían no se han modificado): Semana_R7.txt")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServicioMensajes::Limpiar();
        // A previous case may have left R7 as a folder or as a file, so both forms are removed
        // before preparing.
        QDir(r7).removeRecursively();
        QFile::remove(r7);
        escribir(r3, viejo3);
        c.preparar();
        // R7's bytes are taken only when it is a file; in the folder case there is nothing to
        // compare.
        const std::string antes7 = QFileInfo(r7).isFile() ? pruebas::LeerBytes(r7.toStdString()) : std::string();
        // The folder listing before the click catches any leftover file beside the pieces
        // afterwards.
        const std::vector<std::string> nombres = pruebas::NombresEnCarpeta(QFileInfo(r3).path().toStdString());
        {
            // The disk hook and the window are destroyed at the end of this scope, before the
            // files are read back.
            const std::unique_ptr<pruebas::DiscoLento> disco = c.disco ? c.disco() : nullptr;
            frmImprimir v(estado, entrega);
            ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes); // all tickets
            ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);  // several extras: split
            ServicioDialogos::FijarSiguienteFichero(carpeta.filePath(QStringLiteral("reparto/Semana.txt")));
            ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes); // replace the pieces there
            QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
        }
        EXPECT_EQ(ServicioImpresora::DocumentosEmpezados(), 0);
        EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(), c.mensaje.toStdString());
        const std::string ahora3 = pruebas::LeerBytes(r3.toStdString());
        if (c.r3Nuevo) {
            EXPECT_EQ(std::count(ahora3.begin(), ahora3.end(), '\n'), 4);
            EXPECT_NE(ahora3, viejo3);
        } else {
            EXPECT_EQ(ahora3, viejo3) << "an earlier piece was replaced";
        }
        // In the folder case R7 is not a file, so its bytes are not compared.
        if (QFileInfo(r7).isFile()) {
            EXPECT_EQ(pruebas::LeerBytes(r7.toStdString()), antes7);
        }
        EXPECT_EQ(pruebas::NombresEnCarpeta(QFileInfo(r3).path().toStdString()), nombres) << "something was left beside";
    }
}

TEST_F(frmImprimirPrueba, SinReintegrosOReintegrosCortos)
{
    Apuestas(6);
    {
        // Apuestas(6) gave no extras, so with REINTEGRO ticked by default the print is refused.
        frmImprimir v(estado, entrega); // chkGuardarREINTEGROS unticked
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(),
                  QStringLiteral("ERROR: Ha elegido imprimir boletos con REINTEGRO y la combinación actual no tiene "
                                 "REINTEGROS generados."));
    }
    // Extras for three of the six bets only.
    estado.Reintegros = {0, 1, 1, 1};
    entrega.reintegrosGuardados = true;
    frmImprimir v(estado, entrega);
    EXPECT_EQ(v.ReintegrosTabla.size(), 7u);
    EXPECT_EQ(v.ReintegrosTabla[6], -1);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR: Ha elegido imprimir boletos con REINTEGRO")));
    EXPECT_EQ(ServicioImpresora::DocumentosEmpezados(), 0);
}

TEST_F(frmImprimirPrueba, LoQueNoTieneCasillaSeRechaza)
{
    // An own system with a number above 49, and an extra of 12.
    estado.TipoK = 6;
    // The own-system table holds two bets, the second with 55, a number no box on the ticket has.
    estado.ApuestasSistemaPropio.Redimensionar(2, 6);
    const uint8_t filas[2][6] = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 55}};
    for (size_t i = 1; i <= 2; ++i)
        for (int c = 1; c <= 6; ++c) estado.ApuestasSistemaPropio(i, c) = filas[i - 1][c - 1];
    // Origin 2 prints this table; two bets are announced to match it.
    entrega.publicFormOrigen = 2;
    entrega.publicApuestasImprimir = 2;
    {
        frmImprimir v(estado, entrega);
        Hijo<QCheckBox>(v, "chkREINTEGRO")->setChecked(false);
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
        // The message names the bet and the offending number, and no document is started.
        EXPECT_EQ(ServicioMensajes::UltimoTexto(),
                  QStringLiteral("ERROR: La apuesta 2 tiene el número 55, fuera del intervalo 1-49 de las casillas del boleto."));
        EXPECT_EQ(ServicioImpresora::DocumentosEmpezados(), 0);
    }
    // Once the number is valid, extras of 12 fall outside the 0-9 extra boxes. Bet 1 is the one
    // reported, being checked first.
    estado.ApuestasSistemaPropio(2, 6) = 12;
    estado.Reintegros = {0, 12, 12};
    entrega.reintegrosGuardados = true;
    frmImprimir v(estado, entrega);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: El reintegro 12 de la apuesta 1 no tiene casilla en el boleto (0-9)."));
    EXPECT_EQ(ServicioImpresora::DocumentosEmpezados(), 0);
}

TEST_F(frmImprimirPrueba, SieteNumerosNuncaMarcanElReintegroComoNumero)
{
    // Bet 1 with seven numbers is 1, 8, 15, 22, 29, 36, 43, and its extra is 2. A single extra
    // value means ImprimirTodo's one Yes answers every question.
    Apuestas(1, 7, {0, 2});
    frmImprimir v(estado, entrega);
    Hijo<QComboBox>(v, "cboTipoFondoCuadro")->setCurrentIndex(ESTILO_CUADRO);
    ImprimirTodo(v, Pdf("siete.pdf"));
    ASSERT_EQ(ServicioImpresora::PaginasImpresas().size(), 1);
    const QImage& pag = ServicioImpresora::PaginasImpresas()[0];
    const QPoint margen(estado.AnchuraReversoBoletos, estado.AlturaReversoBoletos);
    int marcadas = 0;
    for (int n = 1; n <= 49; ++n)
        if (Oscuridad(pag, ImagenBoleto::RectCasillaImpresa(1, n).translated(margen)) > 0.7) ++marcadas;
    // Seven number boxes are dark. Box 2, the extra's value, stays light because the extra is
    // marked only in its own box.
    EXPECT_EQ(marcadas, 7);
    EXPECT_LT(Oscuridad(pag, ImagenBoleto::RectCasillaImpresa(1, 2).translated(margen)), 0.7); // 2 is the extra only
    EXPECT_GT(Oscuridad(pag, v.Imagen().Reintegro(2).rect.translated(margen)), 0.7);
}

TEST_F(frmImprimirPrueba, BonolotoDeUnaApuestaPorBoleto)
{
    Apuestas(5);
    frmImprimir v(estado, entrega);
    // This ticket type unticks REINTEGRO and disables JOKER.
    Hijo<QComboBox>(v, "cboTipoBoleto")->setCurrentIndex(BOLETO_342);
    EXPECT_FALSE(Hijo<QCheckBox>(v, "chkREINTEGRO")->isChecked());
    EXPECT_FALSE(Hijo<QCheckBox>(v, "chkJOKER")->isEnabled());
    Hijo<QComboBox>(v, "cboApuestasPorBoleto")->setCurrentIndex(0);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
    // One bet per ticket is refused for this game.
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              QStringLiteral("ERROR: HA ELEGIDO IMPRIMIR BOLETOS DE 1 APUESTA Y EN EL JUEGO DE BONOLOTO NO ES POSIBLE, "
                             "CAMBIE LA CONFIGURACION"));
    // 5 bets at 4 per ticket leaves one bet on the last ticket, and that configuration is refused
    // too, without starting a document.
    Hijo<QComboBox>(v, "cboApuestasPorBoleto")->setCurrentIndex(3); // 4 per ticket: the last holds one
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR: LA CONFIGURACION ACTUAL")));
    EXPECT_EQ(ServicioImpresora::DocumentosEmpezados(), 0);
    // With the ticket header unticked the same configuration prints its two tickets.
    Hijo<QCheckBox>(v, "chkCabeceraBoleto")->setChecked(false);
    ImprimirTodo(v, Pdf("bono.pdf"));
    EXPECT_EQ(PaginasPdf(Pdf("bono.pdf")), 2);
}

TEST_F(frmImprimirPrueba, CalibracionGuardadaAlVolver)
{
    Apuestas(3);
    {
        frmImprimir v(estado, entrega);
        v.show();
        auto* izq = Hijo<QLineEdit>(v, "txtAnchuraREVERSOBOLETOS");
        auto* sup = Hijo<QLineEdit>(v, "txtAlturaREVERSOBOLETOS");
        izq->clear();
        // Letters typed are dropped while the minus sign and digits stay, so "-1a20" becomes
        // "-120".
        QTest::keyClicks(izq, QStringLiteral("-1a20"));
        EXPECT_EQ(izq->text(), QStringLiteral("-120"));
        sup->setText(QStringLiteral("750"));
        Hijo<QComboBox>(v, "cboOrientacion")->setCurrentIndex(1);
        // Neither Esc nor the title bar leaves.
        QTest::keyClick(&v, Qt::Key_Escape);
        EXPECT_TRUE(v.isVisible());
        v.close();
        EXPECT_TRUE(v.isVisible());
        // "Volver" stores the margins and orientation, which LeerConfigImpresion then reads back
        // into a fresh state.
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdVolver"), Qt::LeftButton);
        EXPECT_FALSE(v.isVisible());
    }
    EstadoTrabajo leido;
    LeerConfigImpresion(leido);
    EXPECT_EQ(leido.AnchuraReversoBoletos, -120);
    EXPECT_EQ(leido.AlturaReversoBoletos, 750);
    EXPECT_EQ(leido.OrientacionImpresion, 1);
    // A window built from the read state shows the stored values.
    frmImprimir otra(leido, entrega);
    EXPECT_EQ(Hijo<QLineEdit>(otra, "txtAnchuraREVERSOBOLETOS")->text(), QStringLiteral("-120"));
    EXPECT_EQ(Hijo<QComboBox>(otra, "cboOrientacion")->currentIndex(), 1);
}

TEST_F(frmImprimirPrueba, MargenesNoNumericos)
{
    Apuestas(3);
    frmImprimir v(estado, entrega);
    auto* izq = Hijo<QLineEdit>(v, "txtAnchuraREVERSOBOLETOS");
    auto* sup = Hijo<QLineEdit>(v, "txtAlturaREVERSOBOLETOS");
    izq->setText(QStringLiteral("abc"));
    sup->setText(QStringLiteral("  "));
    // A non-numeric left margin is reset to 900 and a blank top margin to 1000; a negative number
    // is kept.
    v.ValidarMargenes();
    EXPECT_EQ(izq->text(), QStringLiteral("900"));
    EXPECT_EQ(sup->text(), QStringLiteral("1000"));
    izq->setText(QStringLiteral("-120"));
    v.ValidarMargenes();
    EXPECT_EQ(izq->text(), QStringLiteral("-120"));
}

TEST_F(frmImprimirPrueba, PruebaDeColocacion)
{
    Apuestas(3);
    frmImprimir v(estado, entrega);
    v.show();
    EXPECT_TRUE(Hijo<QWidget>(v, "picREVBoleto")->isHidden());
    // The placement test shows the ticket preview and ends with a "terminado" message with no
    // icon, without starting a document.
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdPrueba"), Qt::LeftButton);
    EXPECT_FALSE(Hijo<QWidget>(v, "picREVBoleto")->isHidden());
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("terminado"));
    EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::NoIcon);
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(v.Imagen().Linea(i).visible);
    // The box checked sits at 33 × 15 = 495 from the top of the preview.
    EXPECT_EQ(v.Imagen().Numero(148).rect.top(), 33 * 15);
    EXPECT_EQ(ServicioImpresora::DocumentosEmpezados(), 0);
}

TEST_F(frmImprimirPrueba, TipoDePapel)
{
    Apuestas(3);
    frmImprimir v(estado, entrega);
    auto* papel = Hijo<QComboBox>(v, "cboTipoPapel");
    // Paper 1 disables the barcode option, keeps REINTEGRO ticked, hides the margin panel and
    // shows the QR viewer button.
    papel->setCurrentIndex(1);
    EXPECT_FALSE(Hijo<QCheckBox>(v, "chkCodigoBarras")->isEnabled());
    EXPECT_TRUE(Hijo<QCheckBox>(v, "chkREINTEGRO")->isChecked());
    EXPECT_TRUE(Hijo<QWidget>(v, "picMargenes")->isHidden());
    EXPECT_FALSE(Hijo<QWidget>(v, "picBotonVisorQR")->isHidden());
    // Paper 2 disables REINTEGRO and unticks JOKER.
    papel->setCurrentIndex(2);
    EXPECT_FALSE(Hijo<QCheckBox>(v, "chkREINTEGRO")->isEnabled());
    EXPECT_FALSE(Hijo<QCheckBox>(v, "chkJOKER")->isChecked());
    // Back on paper 0 the barcode option is ticked again and the QR viewer button hidden.
    papel->setCurrentIndex(0);
    EXPECT_TRUE(Hijo<QCheckBox>(v, "chkCodigoBarras")->isChecked());
    EXPECT_TRUE(Hijo<QWidget>(v, "picBotonVisorQR")->isHidden());
}

TEST_F(frmImprimirPrueba, ResumenEnElUltimoBoleto)
{
    // 9 bets at 8 per ticket make two tickets, and the summary adds a third page.
    Apuestas(9);
    frmImprimir v(estado, entrega);
    Hijo<QCheckBox>(v, "chkREINTEGRO")->setChecked(false);
    Hijo<QCheckBox>(v, "chkResumenBoleto")->setChecked(true);
    ImprimirTodo(v, Pdf("resumen.pdf"));
    EXPECT_EQ(PaginasPdf(Pdf("resumen.pdf")), 3); // two tickets and the summary
}

TEST_F(frmImprimirPrueba, LoQueLeeDeLaVentanaPrincipal)
{
    frmPrincipal principal(estado);
    // "1.620" is read with the dot as a thousands separator, giving 1620.
    principal.txtApuestasReducidas->setText(QStringLiteral("1.620"));
    principal.txtFicheroBASE->setText(QStringLiteral(" /home/jugador/Mi base.xml "));
    principal.chkGuardarREINTEGROS->setChecked(true);
    EntregaImpresion e = EntregaDesdePrincipal(principal);
    EXPECT_EQ(e.publicFormOrigen, 0);
    EXPECT_EQ(e.publicApuestasImprimir, 1620);
    EXPECT_TRUE(e.reintegrosGuardados);
    EXPECT_EQ(NombreBaseDeRuta(e.nombreBase), QStringLiteral("Mi base.xml"));
    // Only the wired opener enables the menu entry and the image.
    EXPECT_FALSE(principal.imgImprimir->isEnabled());
    // The menu entry and image are enabled only after ConectarImpresion wires the opener.
    ConectarImpresion(principal, estado);
    EXPECT_TRUE(principal.imgImprimir->isEnabled());
    EXPECT_TRUE(principal.menuImpresionMultiple->isEnabled());
    ASSERT_TRUE(principal.cmdImprimirInformeApuestas->isEnabled());
    // With zero bets announced, the bet report refuses to open.
    principal.txtApuestasReducidas->setText(QStringLiteral("0"));
    AbrirInformeApuestas(principal, estado);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: No hay apuestas generadas"));
}

TEST_F(frmImprimirPrueba, TreceBoletosEnCodigosQR)
{
    // Slot 0 plus 13 bets, all with extra 4.
    std::vector<uint8_t> extras(14, 4);
    Apuestas(13, 6, extras);
    frmImprimir v(estado, entrega);
    Hijo<QComboBox>(v, "cboTipoPapel")->setCurrentIndex(1);
    // QR paper at one bet per ticket gives 13 tickets, printed 6 codes to a page: 6, 6 and 1, so 3
    // pages.
    Hijo<QComboBox>(v, "cboApuestasPorBoleto")->setCurrentIndex(0); // one bet per ticket
    EXPECT_EQ(v.NumeroBoletos, 13);
    ImprimirTodo(v, Pdf("qr.pdf"));
    EXPECT_EQ(PaginasPdf(Pdf("qr.pdf")), 3);
    const auto& paginas = ServicioImpresora::PaginasImpresas();
    ASSERT_EQ(paginas.size(), 3);
    OpcionesTextoQR o;
    o.imprimirReintegros = true;
    o.numeroBoletos = 13;
    QStringList esperados;
    for (int t = 1; t <= 13; ++t) esperados << ComponerTextoQR(v.TablaApuestas, v.ReintegrosTabla, t, 1, o);
    // The expected text for ticket 1 carries its six numbers as two-digit pairs, then the extra 4.
    EXPECT_EQ(esperados[0], QStringLiteral("A=0;P=1;S=0:1;W=0;.1=") +
                                QString::asprintf("%02d%02d%02d%02d%02d%02d", estado.Apuestas(1, 1), estado.Apuestas(1, 2),
                                                  estado.Apuestas(1, 3), estado.Apuestas(1, 4), estado.Apuestas(1, 5),
                                                  estado.Apuestas(1, 6)) +
                                QStringLiteral(";R=4;J=NO;T=00000-0;"));
    QStringList leidos;
    for (int p = 0; p < 3; ++p) {
        QStringList pagina = LeerCodigosQR(paginas[p]);
        EXPECT_EQ(pagina.size(), p < 2 ? 6 : 1) << p;
        leidos += pagina;
    }
    // Both lists are sorted, so the order codes are read off a page does not matter.
    leidos.sort();
    esperados.sort();
    EXPECT_EQ(leidos, esperados);
}

TEST_F(frmImprimirPrueba, CodigosQRAgrupadosPorReintegro)
{
    // Extras alternate 2 and 6 over 8 bets, four of each; the two Yes answers choose all tickets
    // and grouped printing.
    std::vector<uint8_t> extras{0, 2, 6, 2, 6, 2, 6, 2, 6};
    Apuestas(8, 6, extras);
    frmImprimir v(estado, entrega);
    Hijo<QComboBox>(v, "cboTipoPapel")->setCurrentIndex(1);
    Hijo<QComboBox>(v, "cboApuestasPorBoleto")->setCurrentIndex(0);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    pruebas::GuardarComo(Pdf("grupos_qr.pdf"));
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
    EXPECT_EQ(PaginasPdf(Pdf("grupos_qr.pdf")), 2);
    const auto& paginas = ServicioImpresora::PaginasImpresas();
    ASSERT_EQ(paginas.size(), 2);
    const QStringList primera = LeerCodigosQR(paginas[0]);
    const QStringList segunda = LeerCodigosQR(paginas[1]);
    // Groups run one after the other and fill pages across the boundary. Page 1 holds the four
    // extra-2 codes and the first two extra-6 codes; page 2 holds the last two.
    EXPECT_EQ(primera.size(), 6);
    ASSERT_EQ(segunda.size(), 2);
    EXPECT_EQ(primera.filter(QStringLiteral(";R=2;")).size(), 4);
    for (const QString& s : segunda) EXPECT_TRUE(s.contains(QStringLiteral(";R=6;"))) << s.toStdString();
}

TEST_F(frmImprimirPrueba, BonolotoEnQRYVisor)
{
    Apuestas(17);
    frmImprimir v(estado, entrega);
    v.show();
    Hijo<QComboBox>(v, "cboTipoPapel")->setCurrentIndex(2);
    // 17 bets at 8 per ticket leave one bet on a third ticket, which this paper refuses to print.
    EXPECT_TRUE(v.UltimoBoletoUnaApuesta); // 17 bets, 8 per ticket
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdImprimir"), Qt::LeftButton);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR: LA CONFIGURACION ACTUAL")));

    // The viewer disables printing while it is open and counts 3 tickets.
    QTest::mouseClick(Hijo<QPushButton>(v, "cmdVisorQR"), Qt::LeftButton);
    EXPECT_FALSE(Hijo<QWidget>(v, "picVisorContenedor")->isHidden());
    EXPECT_FALSE(Hijo<QPushButton>(v, "cmdImprimir")->isEnabled());
    auto* titulo = Hijo<QLabel>(v, "lblNumeroBoletoVisorQR");
    EXPECT_EQ(titulo->text(), QStringLiteral("Boleto 1 de 3"));
    QTest::mouseClick(Hijo<QToolButton>(v, "boletoSIG"), Qt::LeftButton);
    EXPECT_EQ(titulo->text(), QStringLiteral("Boleto 2 de 3"));
    // Ticket 2 gives its last bet to the last ticket: bets 9..15.
    const QStringList segundo = LeerCodigosQR(Hijo<QLabel>(v, "picVisorQR")->pixmap().toImage());
    ASSERT_EQ(segundo.size(), 1);
    EXPECT_TRUE(segundo[0].contains(QStringLiteral(".7=")));
    EXPECT_FALSE(segundo[0].contains(QStringLiteral(".8=")));
    EXPECT_FALSE(segundo[0].contains(QStringLiteral(";R=")));
    // Moving past the last or before the first ticket stays where it is.
    QTest::mouseClick(Hijo<QToolButton>(v, "cmdULTIMOBoleto"), Qt::LeftButton);
    QTest::mouseClick(Hijo<QToolButton>(v, "boletoSIG"), Qt::LeftButton);
    EXPECT_EQ(titulo->text(), QStringLiteral("Boleto 3 de 3"));
    QTest::mouseClick(Hijo<QToolButton>(v, "cmdPRIMERBoleto"), Qt::LeftButton);
    QTest::mouseClick(Hijo<QToolButton>(v, "boletoANT"), Qt::LeftButton);
    EXPECT_EQ(v.BoletoVisor, 1);
    // Closing the viewer re-enables printing and leaves the one-bet-last-ticket flag as it was.
    QTest::mouseClick(Hijo<QToolButton>(v, "cmdCerrarpicContenedor"), Qt::LeftButton);
    EXPECT_TRUE(Hijo<QWidget>(v, "picVisorContenedor")->isHidden());
    EXPECT_TRUE(Hijo<QPushButton>(v, "cmdImprimir")->isEnabled());
    EXPECT_TRUE(v.UltimoBoletoUnaApuesta); // no run cleared the setting
}

// Opening the QR viewer widens the window; closing it gives the window back
// its size and every control its width, not stretched over the room the
// viewer took.
TEST_F(frmImprimirPrueba, ElVisorQRCerradoDevuelveLaVentanaASuTamano)
{
    Apuestas(17);
    frmImprimir v(estado, entrega);
    v.show();
    Hijo<QComboBox>(v, "cboTipoPapel")->setCurrentIndex(1);
    // Pending layout events are processed before sizes are measured, and again after each open and
    // close.
    QApplication::processEvents();
    const QSize antes = v.size();
    std::vector<std::pair<QWidget*, int>> anchos;
    for (const char* nombre : {"cboNombreImpresora", "cboTipoPapel", "txtNombreQuinielaBase", "cmdVisorQR", "cmdImprimir"}) {
        QWidget* w = Hijo<QWidget>(v, nombre);
        anchos.emplace_back(w, w->width());
    }
    // Two rounds, so growth left over from one round would show in the second.
    for (int vez = 0; vez < 2; ++vez) {
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdVisorQR"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_GT(v.width(), antes.width());
        QTest::mouseClick(Hijo<QToolButton>(v, "cmdCerrarpicContenedor"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(v.size(), antes) << vez;
        for (const auto& [w, ancho] : anchos) EXPECT_EQ(w->width(), ancho) << w->objectName().toStdString();
    }
}

// A config_imp.txt the player may not write, in a folder he may: "Volver"
// says so in one sentence, naming the file once with the system's reason,
// in Spanish whatever the language chosen, as the rest of the window; the
// margins on disk stay as they were.
TEST_F(frmImprimirPrueba, CalibracionQueNoSePuedeGuardarSeDiceEnEspanolEnTodoIdioma)
{
    // The language files are copied beside the fixture's files so both languages can be chosen.
    for (const char* idioma : {"Spanish", "English"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/") + QString::fromLatin1(idioma) + QStringLiteral(".lng"),
                                Ruta(idioma) + QStringLiteral(".lng")));
    const QFileDevice::Permissions todos = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The folder is opened to everyone so only the read-only file stands in the way.
    ASSERT_TRUE(QFile::setPermissions(carpeta.path(), todos));
    const QByteArray viejo(" 500 \r\n 600 \r\n 0 \r\n");
    const QString config = Fichero("config_imp.txt", viejo);
    // The config file is left read-only for all users; it must keep these exact bytes.
    ASSERT_TRUE(QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    Apuestas(3);
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        FijarIdiomaActual(QString::fromLatin1(idioma));
        InstalarTraduccionesQt(QString::fromLatin1(idioma));
        frmImprimir v(estado, entrega);
        v.show();
        Hijo<QLineEdit>(v, "txtAlturaREVERSOBOLETOS")->setText(QStringLiteral("750"));
        ServicioMensajes::Limpiar();
        {
            // The click runs as an ordinary user, for whom the permission bits apply. The test is
            // skipped where no such user is available.
            pruebas::SinPrivilegios jugador;
            if (!jugador.Activo()) GTEST_SKIP() << "no ordinary user to act as";
            QTest::mouseClick(Hijo<QPushButton>(v, "cmdVolver"), Qt::LeftButton);
        }
        // Exactly one message, in Spanish in both languages, naming the file with native
        // separators and the system's reason.
        ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
        EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(),
                  QStringLiteral("ERROR: No se ha podido guardar la configuración de impresión (%1: Permiso denegado)")
                      .arg(QDir::toNativeSeparators(config))
                      .toStdString());
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), viejo);
    }
    // Resets the language for the tests that follow.
    FijarIdiomaActual(QString());
    InstalarTraduccionesQt(QStringLiteral("Spanish"));
}

// A player who may write neither the program's folder (an install for all
// users) nor his home folder: "Volver" of either printing window names both
// places tried, each with its own reason (the data folder could not be made),
// in Spanish whatever the language chosen, and writes nothing anywhere.
TEST_F(frmImprimirPrueba, CalibracionSinCarpetaEscribibleNombraLosDosSitiosConSuRazon)
{
    for (const char* idioma : {"Spanish", "English"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHALIN_DATOS "/") + QString::fromLatin1(idioma) + QStringLiteral(".lng"),
                                Ruta(idioma) + QStringLiteral(".lng")));
    // Neither the fixture folder nor the home folder can be written for the rest of the test;
    // `Datos()` is the data folder the window would try to create.
    pruebas::SinCarpetaEscribible nada(carpeta.path());
    ASSERT_TRUE(nada.Valida());
    Apuestas(3);
    // The message names the config file and the data folder, each followed by its own reason.
    const QString mensaje = QStringLiteral("ERROR: No se ha podido guardar la configuración de impresión (%1: Permiso "
                                           "denegado; no se puede crear la carpeta %2: Permiso denegado)");
    // Both printing windows are checked against the same message.
    const std::function<std::unique_ptr<QWidget>()> ventanas[] = {
        [&] { return std::make_unique<frmImprimir>(estado, entrega); },
        [&] { return std::make_unique<frmImprimirMultiple>(estado); },
    };
    for (const char* idioma : {"Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        FijarIdiomaActual(QString::fromLatin1(idioma));
        InstalarTraduccionesQt(QString::fromLatin1(idioma));
        for (const auto& abrir : ventanas) {
            const std::unique_ptr<QWidget> v = abrir();
            SCOPED_TRACE(v->metaObject()->className());
            v->show();
            Hijo<QLineEdit>(*v, "txtAlturaREVERSOBOLETOS")->setText(QStringLiteral("750"));
            ServicioMensajes::Limpiar();
            {
                pruebas::SinPrivilegios jugador;
                if (!jugador.Activo()) GTEST_SKIP() << "no ordinary user to act as";
                QTest::mouseClick(Hijo<QPushButton>(*v, "cmdVolver"), Qt::LeftButton);
            }
            ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
            EXPECT_EQ(ServicioMensajes::UltimoTexto().toStdString(),
                      mensaje.arg(QDir::toNativeSeparators(Ruta("config_imp.txt")), QDir::toNativeSeparators(nada.Datos()))
                          .toStdString());
        }
    }
    // Nothing is written: no config file in the folder and nothing in the home folder.
    EXPECT_FALSE(QFileInfo::exists(Ruta("config_imp.txt")));
    EXPECT_TRUE(nada.CasaVacia());
    FijarIdiomaActual(QString());
    InstalarTraduccionesQt(QStringLiteral("Spanish"));
}
