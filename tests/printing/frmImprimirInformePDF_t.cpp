/*
 * Drives the bet-report print window over generated bets. It checks ticket and page counts, the
 * text of each ticket panel, PDF printing by page choice, header editing, the logo and the
 * translated lists. The fixture fills the shared work state with n bets of K numbers and opens the
 * window on it, passing a callback that the window asks whether to print extras. Messages, file
 * dialogs and printers come from the test services, which are set before each click.
 */
#include "printing/frmImprimirInformePDF.h"

#include "GuardarComo.h"
#include "PruebaImpresion.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace zephalin;

namespace {

class frmInformePrueba : public PruebaImpresion {
protected:
    // Bets and extras are indexed from 1, so Reintegros gets n+1 slots with slot 0 unused. Each
    // number is (i + 6c) % 49 + 1, always 1..49, and bet i's extra is i % 10.
    void Apuestas(int n, int K = 6)
    {
        estado.TipoK = static_cast<int16_t>(K);
        estado.Apuestas.Redimensionar(static_cast<size_t>(n), K);
        estado.Reintegros.assign(static_cast<size_t>(n) + 1, 0);
        for (int i = 1; i <= n; ++i) {
            for (int c = 1; c <= K; ++c) estado.Apuestas(static_cast<size_t>(i), c) = static_cast<uint8_t>((i + 6 * c) % 49 + 1);
            estado.Reintegros[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 10);
        }
    }
    std::unique_ptr<frmImprimirInformePDF> Abrir(int n, uint8_t origen = 0)
    {
        // The lambda captures this, so changing extras after opening changes the next page
        // composed.
        return std::make_unique<frmImprimirInformePDF>(estado, QStringLiteral("Spanish"), [this] { return extras; }, origen, n);
    }
    bool extras = true;
};

} // namespace

TEST_F(frmInformePrueba, PaginasYPaneles)
{
    struct Caso { int n; int64_t boletos, paginas; int visibles; };
    // Eight bets fill a ticket and twenty tickets fill a page. For example, 161 bets need
    // ceil(161/8) = 21 tickets, so 2 pages, while visible panels stop at 20.
    const Caso casos[] = {{20, 3, 1, 3}, {160, 20, 1, 20}, {161, 21, 2, 20}, {200, 25, 2, 20}};
    for (const Caso& c : casos) {
        Apuestas(c.n);
        auto v = Abrir(c.n);
        EXPECT_EQ(v->BoletosInforme, c.boletos) << c.n;
        EXPECT_EQ(v->PaginasInforme, c.paginas) << c.n;
        int visibles = 0;
        for (QLabel* l : v->lblBoleto) visibles += l->isHidden() ? 0 : 1;
        EXPECT_EQ(visibles, c.visibles) << c.n;
    }
    Apuestas(20);
    auto v = Abrir(20);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Imprimir informe de apuestas"));
    EXPECT_EQ(v->lblCabecera->text(), QStringLiteral("JUEGO DE LA PRIMITIVA\r\nTotal Boletos  : 3\r\nTotal Apuestas : 20\r\n"));
    EXPECT_EQ(v->lblNumeroPagina->text(), QStringLiteral("Página 1/1"));
    const QStringList tercero = v->lblBoleto[2]->text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(tercero[0], QStringLiteral("Bol.: 3/3"));
    EXPECT_TRUE(tercero[4].startsWith(QStringLiteral("4.")));
    EXPECT_TRUE(tercero[5].isEmpty());
    const auto fila = [this](int k) {
        QStringList n;
        for (int c = 1; c <= estado.Apuestas.Columnas(); ++c)
            n << QString::number(estado.Apuestas(static_cast<size_t>(k), c)).rightJustified(2, QLatin1Char('0'));
        return n.join(QLatin1Char(' '));
    };
    // Panel 1 starts with bet 9, as two-digit numbers followed by its extra, 9 % 10 = 9.
    EXPECT_EQ(v->lblBoleto[1]->text().split(QStringLiteral("\r\n"))[1], QStringLiteral("1.") + fila(9) + QStringLiteral("+9"));
    extras = false; // read each time a page is composed
    v->MostrarPagina(1);
    EXPECT_EQ(v->lblBoleto[1]->text().split(QStringLiteral("\r\n"))[1], QStringLiteral("1.") + fila(9));

    // Page 2 of 161 bets, then page 1 again: all twenty panels come back.
    Apuestas(161);
    auto w = Abrir(161);
    // Page 2 shows ticket 21 in the first panel and hides the rest. Going back to page 1 must
    // unhide all of them.
    w->MostrarPagina(2);
    EXPECT_FALSE(w->lblBoleto[0]->isHidden());
    EXPECT_TRUE(w->lblBoleto[1]->isHidden());
    EXPECT_TRUE(w->lblBoleto[0]->text().startsWith(QStringLiteral("Bol.: 21/21\r\n1.")));
    w->MostrarPagina(1);
    EXPECT_FALSE(w->lblBoleto[19]->isHidden());
}

TEST_F(frmInformePrueba, SinApuestasYOtroOrigen)
{
    Apuestas(0);
    auto v = Abrir(0);
    EXPECT_EQ(v->lblNumeroPagina->text(), QStringLiteral("Página 1/0"));
    // With no bets the page count reads 0, and the first panel still shows its title and eight
    // empty bet lines.
    EXPECT_EQ(v->lblBoleto[0]->text(), QStringLiteral("Bol.: 1/0\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
    Apuestas(3);
    // With origen 1 the bet lines keep their numbers 1. to 3. but carry no values.
    auto w = Abrir(3, 1);
    EXPECT_TRUE(w->lblBoleto[0]->text().startsWith(QStringLiteral("Bol.: 1/1\r\n1.\r\n2.\r\n3.\r\n\r\n")));
}

TEST_F(frmInformePrueba, ApuestasDeMasDeSeisEnteras)
{
    Apuestas(2, 8);
    extras = false;
    auto v = Abrir(2);
    const QString linea = v->lblBoleto[0]->text().split(QStringLiteral("\r\n"))[1];
    // Eight numbers joined by single spaces give seven spaces, so a K above 6 prints whole.
    EXPECT_EQ(linea.count(QLatin1Char(' ')), 7); // eight numbers
}

TEST_F(frmInformePrueba, ImprimirDoscientasApuestas)
{
    Apuestas(200);
    auto v = Abrir(200);
    pruebas::GuardarComo(Ruta("informe.pdf"));
    QTest::mouseClick(v->cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(PaginasPdf(Ruta("informe.pdf")), 2);
    EXPECT_EQ(ServicioImpresora::PaginasImpresas().size(), 2);
    // Printing walks every page, then shows page 1 again.
    EXPECT_EQ(v->lblNumeroPagina->text(), QStringLiteral("Página 1/2")); // the page shown comes back
    // One page only, and a range outside the report.
    v->cboNumeroPaginas->setCurrentIndex(1);
    EXPECT_FALSE(v->txtNPaginaINI->isHidden());
    EXPECT_TRUE(v->txtNPaginaFIN->isHidden());
    v->txtNPaginaINI->setText(QStringLiteral("2"));
    pruebas::GuardarComo(Ruta("una.pdf"));
    QTest::mouseClick(v->cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(PaginasPdf(Ruta("una.pdf")), 1);
    // Index 2 takes a range. Page 3 is past the last of 2 pages, so printing stops with the error.
    v->cboNumeroPaginas->setCurrentIndex(2);
    v->txtNPaginaINI->setText(QStringLiteral("1"));
    v->txtNPaginaFIN->setText(QStringLiteral("3"));
    QTest::mouseClick(v->cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: LAS PAGINAS A IMPRIMIR DEBEN ESTAR ENTRE 1 y 2"));
}

TEST_F(frmInformePrueba, EditarCabeceraYPie)
{
    Apuestas(5);
    auto v = Abrir(5);
    v->show();
    QTest::mouseClick(v->lblCabecera, Qt::LeftButton);
    EXPECT_FALSE(v->txtEdicion->isHidden());
    EXPECT_EQ(v->txtEdicion->toolTip(), QStringLiteral("lblCabecera"));
    v->txtEdicion->setPlainText(QStringLiteral("Peña del barrio"));
    // Clicking another label commits the editor's text to the label it covered. Then the editor
    // moves onto the clicked label, whose name goes in the tooltip.
    QTest::mouseClick(v->lblPie, Qt::LeftButton); // the header keeps the edit, the editor moves
    EXPECT_EQ(v->lblCabecera->text(), QStringLiteral("Peña del barrio"));
    EXPECT_EQ(v->txtEdicion->toolTip(), QStringLiteral("lblPie"));
    EXPECT_EQ(v->txtEdicion->geometry(), v->lblPie->geometry());
}

TEST_F(frmInformePrueba, Logo)
{
    Apuestas(5);
    auto v = Abrir(5);
    QImage rojo(40, 20, QImage::Format_RGB32);
    rojo.fill(Qt::red);
    const QString ruta = Ruta("logo.bmp");
    ASSERT_TRUE(rojo.save(ruta));
    ServicioDialogos::FijarSiguienteFichero(ruta);
    QTest::mouseClick(v->cmdAbrirImagen, Qt::LeftButton);
    EXPECT_EQ(v->txtImagen->text(), ruta);
    EXPECT_EQ(v->Logo().size(), QSize(40, 20));
    // A missing file is reported and the old logo is kept, though the box shows the new path.
    ServicioDialogos::FijarSiguienteFichero(Ruta("no\\existe.bmp"));
    QTest::mouseClick(v->cmdAbrirImagen, Qt::LeftButton);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("ERROR: NO SE HA ENCONTRADO LA IMAGEN EN LA RUTA ESPECIFICADA"));
    EXPECT_EQ(v->Logo().size(), QSize(40, 20));
    EXPECT_EQ(v->txtImagen->text(), Ruta("no\\existe.bmp"));
    // cmdIniImagen clears both the logo and its path.
    QTest::mouseClick(v->cmdIniImagen, Qt::LeftButton);
    EXPECT_TRUE(v->Logo().isNull());
    EXPECT_TRUE(v->txtImagen->text().isEmpty());
}

// In English the page choices and the PDF entry read in English, and that
// entry still prints to a PDF file; a printer's own name is kept.
TEST_F(frmInformePrueba, ListasEnElIdiomaElegido)
{
    Fichero("English.lng", "[ERRORES]\r\nFPRINCIPAL1003=All\r\nFPRINCIPAL1004=One\r\nFPRINCIPAL1005=Several\r\n"
                           "FPRINCIPAL1006=Save as PDF...\r\n");
    // One test printer plus the PDF entry makes two items, with the PDF entry selected. 16 bets
    // make 2 tickets, so the PDF has one page.
    ServicioImpresora::FijarImpresorasPrueba({QStringLiteral("Oficina")}, QString());
    Apuestas(16);
    frmImprimirInformePDF v(estado, QStringLiteral("English"), [] { return false; }, 0, 16);
    ASSERT_EQ(v.cboNumeroPaginas->count(), 3);
    EXPECT_EQ(v.cboNumeroPaginas->itemText(0), QStringLiteral("All"));
    EXPECT_EQ(v.cboNumeroPaginas->itemText(1), QStringLiteral("One"));
    EXPECT_EQ(v.cboNumeroPaginas->itemText(2), QStringLiteral("Several"));
    ASSERT_EQ(v.cboNombreImpresora->count(), 2);
    EXPECT_EQ(v.cboNombreImpresora->itemText(0), QStringLiteral("Oficina"));
    EXPECT_EQ(v.cboNombreImpresora->currentText(), QStringLiteral("Save as PDF..."));
    pruebas::GuardarComo(Ruta("informe.pdf"));
    QTest::mouseClick(v.cmdImprimir, Qt::LeftButton);
    EXPECT_EQ(PaginasPdf(Ruta("informe.pdf")), 1);
}
