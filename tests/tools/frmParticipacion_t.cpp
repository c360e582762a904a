/*
 * Exercises the participation card window, frmParticipacion, through its real controls and named
 * children. Each test edits the fields of the fixture's syndicate window, penas, and then opens a
 * card over it with Abrir, so the card reads those fields as it is built. A fondo index of 1
 * selects the ticket card instead of the text card. Tests read labels by object name, measure
 * places in twips, drive in-place editing and check what cmdVolver writes back into the syndicate.
 * Printing, saving and messages go through ServicioImpresora, ServicioDialogos and
 * ServicioMensajes; the tests inspect the calls these record and clear them wherever they count
 * them.
 */
#include "tools/frmParticipacion.h"

#include "tools/BoletoParticipacion.h"
#include "../printing/PruebaImpresion.h"
#include "VentanaPenasPrueba.h"

#include "GuardadoCortado.h"
#include "GuardarComo.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zephalin;

namespace {

class frmParticipacionPrueba : public PruebaImpresion {
protected:
    // Builds a card over the syndicate window with the numbers to mark and shows it. The numbers
    // default to none, so the ticket shows no marks. The returned pointer owns the window, which
    // is destroyed when it leaves scope.
    std::unique_ptr<frmParticipacion> Abrir(std::vector<int> numeros = {})
    {
        auto v = std::make_unique<frmParticipacion>(penas.ventana, std::move(numeros));
        // Shown so that isVisible checks and simulated clicks act on a visible window.
        v->show();
        return v;
    }
    static QString Texto(frmParticipacion& v, const char* nombre)
    {
        // A label that does not exist reads as an empty string, so a wrong name fails the
        // comparison instead of dereferencing null.
        auto* l = Hijo<QLabel>(v, nombre);
        return l != nullptr ? l->text() : QString();
    }
    // Twips of a control of the card, from the card's corner.
    static QRect EnTwips(const QWidget* w)
    {
        // geometry() is in the parent's pixels; each side is multiplied by UNIDAD_BOLETO_TWIPS so
        // it compares with places given in twips.
        const QRect r = w->geometry();
        return {r.x() * UNIDAD_BOLETO_TWIPS, r.y() * UNIDAD_BOLETO_TWIPS, r.width() * UNIDAD_BOLETO_TWIPS,
                r.height() * UNIDAD_BOLETO_TWIPS};
    }
    // The syndicate window the card reads its data from and writes its texts back into. Tests set
    // its fields before calling Abrir, because each card takes them as it opens.
    VentanaPenas penas;
};

} // namespace

TEST_F(frmParticipacionPrueba, ComponeLaTarjetaDeTextoConLosDatosDeLaPena)
{
    auto v = Abrir();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Previsualizar/Imprimir Participaciones"));
    // With the default background index the text card shows and the ticket card stays hidden.
    EXPECT_FALSE(Hijo<QWidget>(*v, "picParticipacion")->isHidden());
    EXPECT_TRUE(Hijo<QWidget>(*v, "picBoleto")->isHidden());
    EXPECT_EQ(Texto(*v, "lblNombrePeña"), QStringLiteral("Nombre Peña :   Peña del Bar  "));
    EXPECT_EQ(Texto(*v, "lblNombreParticipante"), QStringLiteral("ANA"));
    // Twelve participations at 3 euros each give the total of 36, shown with two decimals and a
    // leading zero as 036,00.
    EXPECT_EQ(Texto(*v, "lblInformacionGeneral"),
              QStringLiteral("Total Jugado Peña : 036,00 euros\nTotal Participaciones Peña : 12\nCombinación : 8 Números"));
    EXPECT_EQ(Texto(*v, "lblNumeroParticipacion"), QStringLiteral("1/12"));
    // Played 2,5 plus commission 0,5 gives the price of 3; amounts keep the decimal comma and drop
    // trailing zeros.
    EXPECT_EQ(Texto(*v, "lblJugadoParticipacion"), QStringLiteral("2,5 euros"));
    EXPECT_EQ(Texto(*v, "lblComisionParticipacion"), QStringLiteral("0,5 euros"));
    EXPECT_EQ(Texto(*v, "lblPrecioParticipacion"), QStringLiteral("3 euros"));
    EXPECT_EQ(Texto(*v, "lblQuinielaBase"), QStringLiteral("Números\n 1  -- "));
    EXPECT_EQ(Texto(*v, "lblOtrosDatos"), QStringLiteral("Sorteo del sábado"));
    EXPECT_EQ(Texto(*v, "lblPie"), QStringLiteral("Caducan a los 3 meses"));
    EXPECT_EQ(Texto(*v, "lblNombrePeñaBOLETO"), QStringLiteral("  Peña del Bar  "));
    EXPECT_EQ(Texto(*v, "lblNombreParticipanteBOLETO"), QStringLiteral("Nombre: ANA"));
    EXPECT_EQ(Texto(*v, "lblNumeroParticipacionBOLETO"), QStringLiteral("Participación: 1/12"));
    EXPECT_EQ(Texto(*v, "lblOtrosDatosBOLETO"), QStringLiteral("Sorteo del sábado"));
    // The fixed captions and the card's places.
    EXPECT_EQ(Texto(*v, "Label8"), QStringLiteral("Combinación  Base"));
    EXPECT_EQ(Texto(*v, "Label2"), QStringLiteral("Nº Participación"));
    EXPECT_EQ(EnTwips(Hijo<QLabel>(*v, "lblPie")), QRect(120, 5880, 10095, 735));
    EXPECT_EQ(EnTwips(Hijo<QLabel>(*v, "lblNumeroParticipacion")), QRect(7080, 1800, 3135, 375));
    // Plain text format keeps the syndicate's other data from being read as rich text markup.
    EXPECT_EQ(Hijo<QLabel>(*v, "lblOtrosDatos")->textFormat(), Qt::PlainText);
}

TEST_F(frmParticipacionPrueba, NumeroDeParticipacionesImportesYParticipantes)
{
    // Each row sets the syndicate's count, played amount and names, then states what the card
    // shows and what is left in the count box.
    struct Caso {
        const char* participaciones;
        const char* jugado;
        const char* nombres; // joined by ","
        const char* numero;      // after "1/"
        const char* enCaja;      // txtNParticipaciones after the load
        const char* jugadoVisto; // lblJugadoParticipacion
        const char* nombre;
    };
    // Reading the rows: "0005" shows as 5 on the card while the box keeps the typed zeros. A blank
    // count reads as 0 and is written back as "0". An empty amount becomes "0" in the box and "0
    // euros" on the card.
    const Caso casos[] = {
        {"12", "2,50", "ANA,LUIS", "12", "12", "2,5 euros", "ANA"},
        {"0", "00,50", "", "0", "0", "0,5 euros", ""},
        {"0005", "1,125", "EVA", "5", "0005", "1,125 euros", "EVA"},
        {"   ", "", "", "0", "0", "0 euros", ""},
        // A Spanish setting reads "." as no part of a number: never 25.
        {"3", "2.5", "", "3", "3", "2.5 euros", ""},
        // Beyond 32 bits the count is shown as typed; printing refuses it.
        {"99999999999", "1", "", "99999999999", "99999999999", "1 euros", ""},
    };
    for (const Caso& c : casos) {
        // Every field is set again for each case, so nothing carries over from the previous row's
        // card.
        penas.participaciones->setText(QString::fromUtf8(c.participaciones));
        penas.jugado->setText(QString::fromUtf8(c.jugado));
        penas.lista->clear();
        // SkipEmptyParts turns an empty name string into an empty list rather than a list holding
        // one empty name.
        penas.lista->addItems(QString::fromUtf8(c.nombres).split(QLatin1Char(','), Qt::SkipEmptyParts));
        auto v = Abrir();
        EXPECT_EQ(Texto(*v, "lblNumeroParticipacion"), QStringLiteral("1/") + QString::fromUtf8(c.numero)) << c.participaciones;
        EXPECT_EQ(Texto(*v, "lblNumeroParticipacionBOLETO"),
                  QStringLiteral("Participación: 1/") + QString::fromUtf8(c.numero));
        EXPECT_EQ(penas.participaciones->text(), QString::fromUtf8(c.enCaja));
        // The played box keeps its text unless it was empty, in which case the card writes "0"
        // into it; "00,50" stays as typed while the label shows 0,5.
        EXPECT_EQ(penas.jugado->text(), QString::fromUtf8(*c.jugado == 0 ? "0" : c.jugado));
        EXPECT_EQ(Texto(*v, "lblJugadoParticipacion"), QString::fromUtf8(c.jugadoVisto)) << c.jugado;
        EXPECT_EQ(Texto(*v, "lblNombreParticipante"), QString::fromUtf8(c.nombre));
        // With no participant the ticket's name label is left empty, not "Nombre: " alone.
        EXPECT_EQ(Texto(*v, "lblNombreParticipanteBOLETO"),
                  *c.nombre == 0 ? QString() : QStringLiteral("Nombre: ") + QString::fromUtf8(c.nombre));
    }

    // A printed participation k carries its own number and the k-th name.
    penas.participaciones->setText(QStringLiteral("4"));
    // The played amount keeps the last case's value of 1; only the count and the names are reset
    // here.
    penas.lista->clear();
    penas.lista->addItems({QStringLiteral("ANA"), QStringLiteral("LUIS"), QStringLiteral("EVA")});
    auto v = Abrir();
    // Participation k takes the k-th name of the list, counting from 1: 3 shows 3/4 and the third
    // name, EVA.
    v->MostrarParticipacion(3);
    EXPECT_EQ(Texto(*v, "lblNumeroParticipacion"), QStringLiteral("3/4"));
    EXPECT_EQ(Texto(*v, "lblNombreParticipante"), QStringLiteral("EVA"));
    EXPECT_EQ(Texto(*v, "lblNombreParticipanteBOLETO"), QStringLiteral("Nombre: EVA"));
    // 4 is within the count of 4 but past the three names, so the name label is emptied.
    v->MostrarParticipacion(4);
    EXPECT_EQ(Texto(*v, "lblNumeroParticipacionBOLETO"), QStringLiteral("Participación: 4/4"));
    EXPECT_EQ(Texto(*v, "lblNombreParticipante"), QString());
}

TEST_F(frmParticipacionPrueba, LasMarcasDelBoletoCaenEnSusCasillas)
{
    // Index 1 of the background selects the ticket card.
    penas.fondo->setCurrentIndex(1);
    // Of 7, 10, 49, 50 and 57 only three marks appear below, so the two numbers above 49 mark
    // nothing.
    auto v = Abrir({7, 10, 49, 50, 57});
    EXPECT_TRUE(Hijo<QWidget>(*v, "picParticipacion")->isHidden());
    EXPECT_FALSE(Hijo<QWidget>(*v, "picBoleto")->isHidden());
    std::vector<QPoint> marcas;
    // All 49 mark labels, lblNUMERO0 to lblNUMERO48, exist with the same text and size; only the
    // shown ones are collected as marks.
    for (int i = 0; i < 49; ++i) {
        auto* x = Hijo<QLabel>(*v, QByteArray("lblNUMERO" + QByteArray::number(i)).constData());
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->text(), QStringLiteral("X"));
        EXPECT_EQ(EnTwips(x).size(), QSize(165, 225));
        if (!x->isHidden()) marcas.push_back(EnTwips(x).topLeft());
    }
    EXPECT_EQ(marcas.size(), 3u);
    // Each expected place must occur exactly once, so the three marks are distinct and each sits
    // in a known box.
    EXPECT_EQ(std::count(marcas.begin(), marcas.end(), QPoint(390, 3825)), 1);
    EXPECT_EQ(std::count(marcas.begin(), marcas.end(), QPoint(630, 1590)), 1);
    EXPECT_EQ(std::count(marcas.begin(), marcas.end(), QPoint(1365, 4455)), 1);

    // Every mark covers the box of its number on the ticket behind it: the
    // ticket drawn alone is light there, and no other box's place overlaps.
    QImage boleto(ANCHO_BOLETO_PARTICIPACION / 15, ALTO_BOLETO_PARTICIPACION / 15, QImage::Format_RGB32);
    QPainter p(&boleto);
    p.scale(1.0 / 15, 1.0 / 15);
    DibujarBoletoParticipacion(p);
    p.end();
    for (int n = 1; n <= 49; ++n) {
        const QRect r(PosicionMarcaParticipacion(n), TAMANO_MARCA_PARTICIPACION);
        EXPECT_LT(Oscuridad(boleto, r), 0.05) << n;
        // Checking only m above n visits each pair of boxes once, 1176 pairs for 49 boxes.
        for (int m = n + 1; m <= 49; ++m)
            EXPECT_FALSE(r.intersects(QRect(PosicionMarcaParticipacion(m), TAMANO_MARCA_PARTICIPACION))) << n << " " << m;
        // The box's own number, printed in pale ink, sits under the mark.
        int tinta = 0;
        // The mark's rectangle is turned into pixels. A pixel greyer than 235 counts as ink, and
        // more than three such pixels show a printed number under the mark.
        for (int y = r.top() / 15; y <= r.bottom() / 15; ++y)
            for (int x = r.left() / 15; x <= r.right() / 15; ++x) tinta += qGray(boleto.pixel(x, y)) < 235 ? 1 : 0;
        EXPECT_GT(tinta, 3) << n;
    }
}

TEST_F(frmParticipacionPrueba, EditarEnSuSitioYVolverDevuelveLosTextos)
{
    auto v = Abrir();
    auto* edicion = Hijo<QPlainTextEdit>(*v, "txtEdicion");
    auto* pie = Hijo<QLabel>(*v, "lblPie");
    auto* base = Hijo<QLabel>(*v, "lblQuinielaBase");
    EXPECT_TRUE(edicion->isHidden());

    // A click on a label opens the shared edit box exactly over that label, holding the label's
    // text.
    QTest::mouseClick(pie, Qt::LeftButton);
    EXPECT_FALSE(edicion->isHidden());
    EXPECT_EQ(edicion->geometry(), pie->geometry());
    EXPECT_EQ(edicion->toPlainText(), QStringLiteral("Caducan a los 3 meses"));
    // Selecting all first makes the typed text replace the footer.
    edicion->selectAll();
    QTest::keyClicks(edicion, QStringLiteral("Pie nuevo"));
    // A click on another label ends the footer's edit and opens the base text.
    QTest::mouseClick(base, Qt::LeftButton);
    // Leaving one label's edit writes the box's text into that label only.
    EXPECT_EQ(pie->text(), QStringLiteral("Pie nuevo"));
    EXPECT_EQ(edicion->geometry(), base->geometry());
    EXPECT_EQ(edicion->toPlainText(), QStringLiteral("Números\n 1  -- "));
    edicion->moveCursor(QTextCursor::End);
    // Return in the edit box adds a line instead of ending the edit.
    QTest::keyClick(edicion, Qt::Key_Return);
    QTest::keyClicks(edicion, QStringLiteral(" 2"));
    // Until cmdVolver the edits live on the card's labels; the syndicate still holds its old
    // footer.
    EXPECT_EQ(penas.pie->toPlainText(), QStringLiteral("Caducan a los 3 meses")) << "nothing written before the return";

    // Volver first ends the open edit, so the base label gains " 2". It then copies footer, base
    // and other data into the syndicate and accepts the dialog.
    QTest::mouseClick(Hijo<QPushButton>(*v, "cmdVolver"), Qt::LeftButton);
    EXPECT_EQ(base->text(), QStringLiteral("Números\n 1  -- \n 2"));
    EXPECT_TRUE(edicion->isHidden());
    EXPECT_EQ(penas.pie->toPlainText(), QStringLiteral("Pie nuevo"));
    EXPECT_EQ(penas.base->toPlainText(), QStringLiteral("Números\n 1  -- \n 2"));
    EXPECT_EQ(penas.otros->toPlainText(), QStringLiteral("Sorteo del sábado"));
    EXPECT_EQ(v->result(), QDialog::Accepted);

    // Esc in the edit box keeps the edit and leaves the window open; the
    // price label edits too, but goes back nowhere.
    auto w = Abrir();
    auto* precio = Hijo<QLabel>(*w, "lblPrecioParticipacion");
    QTest::mouseClick(precio, Qt::LeftButton);
    auto* caja = Hijo<QPlainTextEdit>(*w, "txtEdicion");
    caja->selectAll();
    QTest::keyClicks(caja, QStringLiteral("3,00 euros"));
    // Escape closes only the edit box: the typed price stays on the label and the window remains
    // open.
    QTest::keyClick(caja, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(caja->isHidden());
    EXPECT_EQ(precio->text(), QStringLiteral("3,00 euros"));
    QTest::mouseClick(Hijo<QPushButton>(*w, "cmdVolver"), Qt::LeftButton);
    // The price label is never written back, so the syndicate's price stays at 3.
    EXPECT_EQ(penas.precio->text(), QStringLiteral("3"));
}

TEST_F(frmParticipacionPrueba, ElCierreNoDevuelveNadaYVolverSinCambiosNoTocaLaPena)
{
    {
        auto v = Abrir();
        QTest::mouseClick(Hijo<QLabel>(*v, "lblOtrosDatos"), Qt::LeftButton);
        Hijo<QPlainTextEdit>(*v, "txtEdicion")->moveCursor(QTextCursor::End);
        QTest::keyClicks(Hijo<QPlainTextEdit>(*v, "txtEdicion"), QStringLiteral(" y domingo"));
        QTest::mouseClick(Hijo<QLabel>(*v, "lblPie"), Qt::LeftButton);
        EXPECT_EQ(Texto(*v, "lblOtrosDatos"), QStringLiteral("Sorteo del sábado y domingo"));
        // Closing without Volver leaves the syndicate's texts as they were before the edits.
        v->close();
        EXPECT_FALSE(v->isVisible());
        EXPECT_EQ(penas.otros->toPlainText(), QStringLiteral("Sorteo del sábado"));
        EXPECT_EQ(penas.pie->toPlainText(), QStringLiteral("Caducan a los 3 meses"));
    }
    // The ticket-style card hides the base and the footer; returning keeps
    // them as they were, and an untouched text does not count as typed.
    penas.fondo->setCurrentIndex(1);
    // The spies count textChanged on the syndicate's base and footer, so counts of zero show that
    // Volver wrote neither box.
    QSignalSpy base(penas.base, &QPlainTextEdit::textChanged), pie(penas.pie, &QPlainTextEdit::textChanged);
    auto v = Abrir();
    QTest::mouseClick(Hijo<QPushButton>(*v, "cmdVolver"), Qt::LeftButton);
    EXPECT_EQ(penas.base->toPlainText(), QStringLiteral("Números\n 1  -- "));
    EXPECT_EQ(penas.pie->toPlainText(), QStringLiteral("Caducan a los 3 meses"));
    EXPECT_EQ(base.count(), 0);
    EXPECT_EQ(pie.count(), 0);
}

TEST_F(frmParticipacionPrueba, DesplazamientoImpresorasYEleccionDeParticipaciones)
{
    // Two printers, with the second as the default; the combo must list them in order and
    // preselect the default.
    ServicioImpresora::FijarImpresorasPrueba({QStringLiteral("Oficina"), QStringLiteral("Casa")}, QStringLiteral("Casa"));
    auto v = Abrir();
    auto* barra = Hijo<QScrollBar>(*v, "VScroll1");
    auto* tarjeta = Hijo<QWidget>(*v, "picParticipacion");
    EXPECT_FALSE(barra->isHidden());
    EXPECT_EQ(barra->minimum(), 0);
    // The scroll range is the card's height of 448 pixels less the visible inside of the
    // container. An inside of 300 would give a maximum of 148 and a page step of 300.
    const int interior = Hijo<QFrame>(*v, "picContenedor")->contentsRect().height();
    EXPECT_EQ(barra->maximum(), 448 - interior);
    EXPECT_EQ(barra->pageStep(), interior);
    barra->setValue(barra->maximum());
    // Scrolling moves the card up by the bar's value.
    EXPECT_EQ(tarjeta->y(), -barra->maximum());
    // 448 pixels of card times 15 give 6720 twips.
    EXPECT_EQ(tarjeta->height() * 15, 6720);

    auto* impresoras = Hijo<QComboBox>(*v, "cboNombreImpresora");
    EXPECT_EQ(impresoras->itemText(0), QStringLiteral("Oficina"));
    EXPECT_EQ(impresoras->currentText(), QStringLiteral("Casa"));
    // The tooltip follows the chosen printer.
    EXPECT_EQ(impresoras->toolTip(), QStringLiteral("Casa"));
    impresoras->setCurrentIndex(0);
    EXPECT_EQ(impresoras->toolTip(), QStringLiteral("Oficina"));

    auto* cuantas = Hijo<QComboBox>(*v, "cboNumeroParticipaciones");
    auto* ini = Hijo<QLineEdit>(*v, "txtNParticipacionINI");
    auto* fin = Hijo<QLineEdit>(*v, "txtNParticipacionFIN");
    auto* linea = Hijo<QWidget>(*v, "lineSeparacion");
    struct Caso { int indice; bool ini, fin; };
    // Index 0 hides both boxes, 1 shows only the start box, and 2 shows both with the separating
    // line. The last case goes back to 0 to check that they hide again.
    for (const Caso c : {Caso{0, false, false}, Caso{1, true, false}, Caso{2, true, true}, Caso{0, false, false}}) {
        cuantas->setCurrentIndex(c.indice);
        EXPECT_EQ(!ini->isHidden(), c.ini) << c.indice;
        EXPECT_EQ(!fin->isHidden(), c.fin) << c.indice;
        EXPECT_EQ(!linea->isHidden(), c.fin) << c.indice;
    }
    EXPECT_EQ(ini->text(), QStringLiteral("1"));
    EXPECT_EQ(ini->maxLength(), 4);
    // The end box starts at "1"; the letter is refused and the digit appended, which gives "12".
    QTest::keyClicks(fin, QStringLiteral("a2"));
    EXPECT_EQ(fin->text(), QStringLiteral("12"));
}

TEST_F(frmParticipacionPrueba, ImprimirRehusaUnaCuentaOUnIntervaloNoValidos)
{
    struct Caso {
        const char* participaciones;
        int eleccion;
        const char *ini, *fin;
        const char* mensaje;
    };
    // The rows are a count of 0, a count above 32 bits, a single participation outside 1 to 5 or
    // left empty, and an interval that runs backwards or past the count.
    const Caso casos[] = {
        {"0", 0, "1", "1", "ERROR: EL NUMERO DE PARTICIPACIONES DEFINIDAS EN LA PEÑA ES 0, CAMBIE EL NUMERO PARA PODER IMPRIMIR"},
        {"99999999999", 0, "1", "1", "ERROR: EL NUMERO DE PARTICIPACIONES DEFINIDAS EN LA PEÑA NO ES VALIDO (COMO MAXIMO "
                                     "2147483647), CAMBIE EL NUMERO PARA PODER IMPRIMIR"},
        {"5", 1, "6", "1", "ERROR: EL NUMERO DE PARTICIPACION DEBE ESTAR ENTRE 1 y 5"},
        {"5", 1, "0", "1", "ERROR: EL NUMERO DE PARTICIPACION DEBE ESTAR ENTRE 1 y 5"},
        {"5", 1, "", "1", "ERROR: EL NUMERO DE PARTICIPACION DEBE ESTAR ENTRE 1 y 5"},
        {"5", 2, "4", "2", "ERROR: EL INTERVALO DE PARTICIPACIONES DEBE IR DE MENOR A MAYOR ENTRE 1 y 5"},
        {"5", 2, "2", "6", "ERROR: EL INTERVALO DE PARTICIPACIONES DEBE IR DE MENOR A MAYOR ENTRE 1 y 5"},
    };
    for (const Caso& c : casos) {
        // Messages are cleared so that each case must produce exactly one.
        ServicioMensajes::Limpiar();
        penas.participaciones->setText(QString::fromUtf8(c.participaciones));
        auto v = Abrir();
        Hijo<QComboBox>(*v, "cboNumeroParticipaciones")->setCurrentIndex(c.eleccion);
        Hijo<QLineEdit>(*v, "txtNParticipacionINI")->setText(QString::fromUtf8(c.ini));
        Hijo<QLineEdit>(*v, "txtNParticipacionFIN")->setText(QString::fromUtf8(c.fin));
        // A save path is queued so a refusal cannot be put down to an unanswered file dialog. With
        // no document started, the checks must run before printing begins.
        ServicioDialogos::FijarSiguienteFichero(Ruta("no.pdf"));
        QTest::mouseClick(Hijo<QPushButton>(*v, "cmdImprimir"), Qt::LeftButton);
        ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1) << c.participaciones << " " << c.ini;
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(ServicioMensajes::Mensajes()[0].icono, QMessageBox::Critical);
        EXPECT_EQ(ServicioImpresora::DocumentosEmpezados(), 0);
        // The unused queued file is dropped so it cannot answer the next case's dialog.
        ServicioDialogos::Limpiar();
    }
}

TEST_F(frmParticipacionPrueba, ImprimeAPdfLasParticipacionesElegidasConSusMarcas)
{
    penas.participaciones->setText(QStringLiteral("5"));
    penas.fondo->setCurrentIndex(1);
    auto v = Abrir({7, 10, 49});
    // Index 2 with an interval of 2 to 4 prints three participations.
    Hijo<QComboBox>(*v, "cboNumeroParticipaciones")->setCurrentIndex(2);
    Hijo<QLineEdit>(*v, "txtNParticipacionINI")->setText(QStringLiteral("2"));
    Hijo<QLineEdit>(*v, "txtNParticipacionFIN")->setText(QStringLiteral("4"));
    // The chosen name has no extension; the printed document gets ".pdf" added.
    pruebas::GuardarComo(Ruta("tarjetas"));
    QTest::mouseClick(Hijo<QPushButton>(*v, "cmdImprimir"), Qt::LeftButton);
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(ServicioImpresora::UltimoDocumento(), Ruta("tarjetas.pdf"));
    const QList<QImage>& paginas = ServicioImpresora::PaginasImpresas();
    ASSERT_GE(paginas.size(), 2); // two cards fit a page, three need two pages
    EXPECT_LE(paginas.size(), 3);
    // The pages the printer service recorded must match the pages of the written file.
    EXPECT_EQ(PaginasPdf(Ruta("tarjetas.pdf")), paginas.size());
    // The marks of 7, 10 and 49 on the first card of the page, nothing on 8 or 11.
    for (const QPoint marca : {QPoint(390, 3825), QPoint(630, 1590), QPoint(1365, 4455)})
        EXPECT_GT(Oscuridad(paginas[0], QRect(marca, QSize(165, 225))), 0.08) << marca.x() << "," << marca.y();
    for (const QPoint vacia : {QPoint(390, 4170), QPoint(630, 1920)})
        EXPECT_LT(Oscuridad(paginas[0], QRect(vacia, QSize(165, 225))), 0.02) << vacia.x() << "," << vacia.y();
    // The card on the screen is participation 1 again.
    EXPECT_EQ(Texto(*v, "lblNumeroParticipacionBOLETO"), QStringLiteral("Participación: 1/5"));
    EXPECT_EQ(Texto(*v, "lblNombreParticipanteBOLETO"), QStringLiteral("Nombre: ANA"));

    // "Todas" with the text card: one card per participation.
    const int porPagina = static_cast<int>((3 + paginas.size() - 1) / paginas.size());
    // A fresh window with the text card; its choice starts at all participations.
    penas.fondo->setCurrentIndex(0);
    auto w = Abrir();
    pruebas::GuardarComo(Ruta("todas.pdf"));
    QTest::mouseClick(Hijo<QPushButton>(*w, "cmdImprimir"), Qt::LeftButton);
    EXPECT_EQ(PaginasPdf(Ruta("todas.pdf")), (5 + porPagina - 1) / porPagina);
    // The name bar of the text card is dark text on grey.
    EXPECT_GT(Oscuridad(ServicioImpresora::PaginasImpresas()[0], QRect(120, 120, 6495, 285)), 0.02);

    // A cancelled save dialog prints nothing and says nothing.
    ServicioMensajes::Limpiar();
    // No file is queued for the save dialog this time, which acts as a cancel: nothing is printed
    // and no message appears.
    QTest::mouseClick(Hijo<QPushButton>(*w, "cmdImprimir"), Qt::LeftButton);
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
}

TEST_F(frmParticipacionPrueba, GenerarImagenGuardaLaTarjetaComoBmp)
{
    penas.fondo->setCurrentIndex(1);
    auto v = Abrir({7});
    // Saved without an extension; ".bmp" is added by the save, as the path in the message shows.
    pruebas::GuardarComo(Ruta("tarjeta"));
    QTest::mouseClick(Hijo<QPushButton>(*v, "cmdGuardarImagen"), Qt::LeftButton);
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().titulo, QStringLiteral("Generar Imagen"));
    EXPECT_TRUE(ServicioDialogos::UltimaPeticion().guardar);
    const QString ruta = Ruta("tarjeta.bmp");
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("IMAGEN GUARDADA EN ") + ruta);
    QImage imagen;
    ASSERT_TRUE(imagen.load(ruta, "BMP"));
    // The bitmap is the card at 688 by 448 pixels, darker at the mark of 7 than at an empty box.
    EXPECT_EQ(imagen.size(), QSize(688, 448));
    EXPECT_GT(Oscuridad(imagen, QRect(390, 3825, 165, 225)), 0.08);
    EXPECT_LT(Oscuridad(imagen, QRect(390, 4170, 165, 225)), 0.02);

    // The dialog adds no extension of its own (nor leaves one to the next
    // dialog): the rule does, and asks before it replaces the picture.
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().extension.toStdString(), "");
    ServicioMensajes::Limpiar();
    // The replace question gets No. Exactly one message must appear, a question that names the
    // existing file.
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    ServicioDialogos::FijarSiguienteFichero(Ruta("tarjeta"));
    QTest::mouseClick(Hijo<QPushButton>(*v, "cmdGuardarImagen"), Qt::LeftButton);
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_EQ(ServicioMensajes::Mensajes()[0].icono, QMessageBox::Question);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().endsWith(ruta));

    // A folder that cannot be written: the error, no file.
    ServicioMensajes::Limpiar();
    // The folder does not exist, so saving fails with the error and creates no file.
    pruebas::GuardarComo(Ruta("no/existe/tarjeta.bmp"));
    QTest::mouseClick(Hijo<QPushButton>(*v, "cmdGuardarImagen"), Qt::LeftButton);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(QStringLiteral("ERROR: NO SE HA PODIDO GUARDAR LA IMAGEN")));
    EXPECT_FALSE(QFileInfo::exists(Ruta("no/existe/tarjeta.bmp")));
}

// A disk that takes all but the last bytes of the picture: the player is
// told, with the file's name, never "IMAGEN GUARDADA", and his old file stays.
TEST_F(frmParticipacionPrueba, UnaImagenCortadaEnSusUltimosBytesAvisaYConservaLaVieja)
{
    auto v = Abrir({7});
    // Saves into the folder the checker hands over and returns the last message, for the checker
    // to judge.
    const auto guardar = [&](const QString& c) {
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(c + QStringLiteral("/tarjeta.bmp"));
        QTest::mouseClick(Hijo<QPushButton>(*v, "cmdGuardarImagen"), Qt::LeftButton);
        return ServicioMensajes::UltimoTexto();
    };
    const auto g = pruebas::ComprobarGuardadoCortado(QStringLiteral("tarjeta.bmp"),
                                                     QStringLiteral("ERROR: NO SE HA PODIDO GUARDAR LA IMAGEN EN "), guardar);
    // The whole save must report the path the checker wrote to; the cut save must never claim
    // success.
    EXPECT_EQ(g.textoBien, QStringLiteral("IMAGEN GUARDADA EN ") + g.rutaBien);
    EXPECT_FALSE(g.textoMal.contains(QStringLiteral("IMAGEN GUARDADA"))) << g.textoMal.toStdString();
}

TEST_F(frmParticipacionPrueba, LaImagenDeLaPenaApareceEnAmbasTarjetas)
{
    // A 40 by 30 blue picture on the syndicate's image label. Both cards must carry it at that
    // size, scaled to fit their labels.
    QPixmap foto(40, 30);
    foto.fill(Qt::blue);
    penas.imagen->setPixmap(foto);
    auto v = Abrir();
    for (const char* nombre : {"imgPeña", "imgPeñaBOLETO"}) {
        auto* l = Hijo<QLabel>(*v, nombre);
        EXPECT_EQ(l->pixmap().size(), QSize(40, 30)) << nombre;
        EXPECT_TRUE(l->hasScaledContents());
    }
    EXPECT_EQ(EnTwips(Hijo<QLabel>(*v, "imgPeñaBOLETO")), QRect(8160, 15, 2055, 1515));
}

TEST_F(frmParticipacionPrueba, ElAbridorDeLaPenaMuestraLaTarjetaSobreSuVentana)
{
    penas.fondo->setCurrentIndex(1);
    frmParticipacion* abierta = nullptr;
    int marcas = 0;
    // AbrirParticipacion blocks in the card's modal loop, so this timer runs inside it. It finds
    // the card as the active modal widget, counts the shown marks and presses Volver to end the
    // loop.
    QTimer::singleShot(0, [&] {
        abierta = qobject_cast<frmParticipacion*>(QApplication::activeModalWidget());
        if (abierta == nullptr) return;
        for (int i = 0; i < 49; ++i)
            marcas += Hijo<QLabel>(*abierta, QByteArray("lblNUMERO" + QByteArray::number(i)).constData())->isHidden() ? 0 : 1;
        QTest::mouseClick(Hijo<QPushButton>(*abierta, "cmdVolver"), Qt::LeftButton);
    });
    // 60 is above 49, so only 3 and 33 leave marks.
    AbrirParticipacion(penas.ventana, {3, 33, 60});
    // A null here means no modal card was open when the timer ran.
    ASSERT_NE(abierta, nullptr);
    EXPECT_EQ(marcas, 2);
}

TEST_F(frmParticipacionPrueba, DetenerUnaImpresionLargaGuardaLoImpresoYLoDice)
{
    // 400 participations keep the print running long enough for the timer to act while it runs.
    penas.participaciones->setText(QStringLiteral("400"));
    auto v = Abrir();
    auto* detener = Hijo<QPushButton>(*v, "cmdDetener");
    auto* volver = Hijo<QPushButton>(*v, "cmdVolver");
    EXPECT_TRUE(detener->isHidden());
    bool bloqueada = false, visible = false;
    // Runs when the print first lets the window repaint.
    QTimer::singleShot(0, [&] {
        // During printing Detener is shown, Volver is disabled and a click on the footer opens no
        // edit box.
        visible = !detener->isHidden();
        bloqueada = !volver->isEnabled();
        QTest::mouseClick(Hijo<QLabel>(*v, "lblPie"), Qt::LeftButton);
        bloqueada = bloqueada && Hijo<QWidget>(*v, "txtEdicion")->isHidden();
        v->close(); // refused while printing
        // Stopping here leaves one participation printed; the message names 1 to 1 and the file
        // keeps that single page.
        QTest::mouseClick(detener, Qt::LeftButton);
    });
    pruebas::GuardarComo(Ruta("parcial.pdf"));
    QTest::mouseClick(Hijo<QPushButton>(*v, "cmdImprimir"), Qt::LeftButton);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(bloqueada);
    EXPECT_TRUE(v->isVisible());
    ASSERT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), 1);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("IMPRESION DETENIDA: SE HAN IMPRESO LAS PARTICIPACIONES 1 A 1"));
    EXPECT_EQ(PaginasPdf(Ruta("parcial.pdf")), 1);
    // The buttons go back to their idle state once printing stops.
    EXPECT_TRUE(detener->isHidden());
    EXPECT_TRUE(volver->isEnabled());
}
