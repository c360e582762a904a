// The syndicate window through its real controls: the set-up from the main
// window's combination, the totals in the player's locale, the participants,
// the unsaved-changes question, the picture, the save and load of the
// syndicate file (a refused file changes nothing), the preview handing the
// syndicate's own numbers to the card, and the opener of the main window.
#include "tools/frmPenas.h"

#include "tools/AbrirPenas.h"
#include "ui/main/frmPrincipal.h"

#include "../reduction/PruebaVentanaReductor.h"
#include "GuardadoCortado.h"
#include "GuardarComo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace zephalin;
using namespace Qt::Literals::StringLiterals;

namespace {

// Drives the syndicate window, frmPenas, from a fake main-window record, principal. Windows copy
// that record when built, so a test may change it between openings.
class Penas : public PruebaVentanaReductor {
protected:
    void SetUp() override
    {
        PruebaVentanaReductor::SetUp();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // An 8-number combination reduced to 28 bets out of 49 numbers; a new window shows "8
        // Números" and 28 bets.
        principal.TipoCombinacion = u"8"_s;
        principal.ApuestasReducidas = 28;
        principal.NumerosSeleccionables = 49;
        principal.Numeros = {2, 9, 14, 22, 31, 38, 40, 47};
    }

    // The opener is what the preview calls, with the window and the syndicate's numbers; it is
    // empty by default.
    std::unique_ptr<frmPenas> Ventana(AbridorParticipacion abrir = {})
    {
        auto v = std::make_unique<frmPenas>(principal, std::move(abrir));
        v->show();
        return v;
    }
    template <class W>
    static W* C(QWidget* v, const QString& nombre)
    {
        // findChild searches all descendants by name and type. A missing child adds a test failure
        // naming it and yields null.
        auto* w = v->findChild<W*>(nombre);
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        return w;
    }
    static QLineEdit* Caja(QWidget* v, const QString& nombre) { return C<QLineEdit>(v, nombre); }
    static QPlainTextEdit* Texto(QWidget* v, const QString& nombre) { return C<QPlainTextEdit>(v, nombre); }
    // Any clickable button works here: push buttons, tool buttons and check boxes alike.
    static void Pulsar(QWidget* v, const QString& nombre) { QTest::mouseClick(C<QAbstractButton>(v, nombre), Qt::LeftButton); }
    // The player types into a box and leaves it.
    static void Escribir(QWidget* v, const QString& nombre, const QString& texto)
    {
        QLineEdit* c = Caja(v, nombre);
        // Select all and Backspace empty the box, so the typed text replaces what was there.
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Backspace);
        QTest::keyClicks(c, texto);
        // Ends with a focus-out, as when a player leaves the box. The window reacts to that event
        // alone, as the unchanged-amount case below shows.
        Salir(c);
    }
    static void Salir(QWidget* c)
    {
        // The focus event is sent straight to the box, so no other widget needs to take the focus.
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(c, &fuera);
    }
    // Fills a syndicate of `n` participants the way a player does.
    static void Rellenar(QWidget* v, int n)
    {
        // Typed letters beyond ASCII go in as an input method puts them.
        Caja(v, u"txtNombrePeña"_s)->insert(u"Peña del Bar & Cía"_s);
        // With 2,5 played and 0,5 commission each participation costs 3, so n of them total 3n: 36
        // for twelve.
        Escribir(v, u"txtNParticipaciones"_s, QString::number(n));
        Escribir(v, u"txtJugadoParticipacion"_s, u"2,5"_s);
        Escribir(v, u"txtComision"_s, u"0,5"_s);
        for (int i = 1; i <= n; ++i) {
            // Names go in with spaces around them, which the add trims.
            QTest::keyClicks(Caja(v, u"txtNombreParticipante"_s), u"  Socio "_s + QString::number(i) + u"  "_s);
            Pulsar(v, u"cmdADD"_s);
        }
        QTest::keyClicks(Texto(v, u"txtOtrosDatos"_s), u"Jueves"_s);
        // Return in the other data starts a second line, so the saved text holds a line break.
        QTest::keyClick(Texto(v, u"txtOtrosDatos"_s), Qt::Key_Return);
        QTest::keyClicks(Texto(v, u"txtOtrosDatos"_s), u"Bar 'El Pilar'"_s);
        QTest::keyClicks(Texto(v, u"txtPie"_s), u"Suerte"_s);
    }
    // Every value a file keeps, as the window shows it.
    static QStringList Estado(QWidget* v)
    {
        // The order is fixed so two windows' states compare as whole lists: ten boxes, three
        // texts, the participants, then the background index.
        QStringList s;
        for (const char* n : {"txtNombrePeña", "txtImagen", "txtCombinacion", "txtApuestas", "txtPrecio", "txtNParticipaciones",
                              "txtJugadoParticipacion", "txtComision", "txtPrecioParticipacion", "txtTOTALJugado"})
            s << Caja(v, QString::fromUtf8(n))->text();
        for (const char* n : {"txtQuinielaBase", "txtOtrosDatos", "txtPie"}) s << Texto(v, QString::fromUtf8(n))->toPlainText();
        auto* lista = C<QListWidget>(v, u"lstParticipantes"_s);
        for (int i = 0; i < lista->count(); ++i) s << lista->item(i)->text();
        s << QString::number(C<QComboBox>(v, u"cboFondoParticipacion"_s)->currentIndex());
        return s;
    }
    QString Guardar(frmPenas& v, const QString& nombre)
    {
        // Returns the path handed to the dialog. It may differ from the file written, as the
        // ".txt" name saved as ".xml" shows below.
        const QString ruta = carpeta.filePath(nombre);
        pruebas::GuardarComo(ruta);
        Pulsar(&v, u"cmdGuardarXML"_s);
        return ruta;
    }
    void Cargar(frmPenas& v, const QString& ruta)
    {
        // Queues the path for the open dialog before pressing load.
        ServicioDialogos::FijarSiguienteFichero(ruta);
        Pulsar(&v, u"cmdCargarXML"_s);
    }
    QString Imagen(const char* nombre)
    {
        // A 40 by 30 red bitmap written into the test folder, used as the syndicate's picture.
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString ruta = carpeta.filePath(QString::fromLatin1(nombre));
        EXPECT_TRUE(img.save(ruta, "BMP"));
        return ruta;
    }

    // The main window's data the syndicate window starts from; SetUp fills it for every test.
    DatosPrincipalPena principal;
};

} // namespace

TEST_F(Penas, OpensWithTheMainWindowsCombinationAndNothingToSave)
{
    auto v = Ventana();
    EXPECT_EQ(v->windowTitle(), u"Gestión de participaciones de Peñas"_s);
    EXPECT_EQ(Caja(v.get(), u"txtCombinacion"_s)->text(), u"8 Números"_s);
    EXPECT_EQ(Caja(v.get(), u"txtApuestas"_s)->text(), u"28"_s);
    EXPECT_EQ(Caja(v.get(), u"txtPrecio"_s)->text(), u"28"_s);
    for (const char* n : {"txtNParticipaciones", "txtJugadoParticipacion", "txtComision", "txtPrecioParticipacion"})
        EXPECT_EQ(Caja(v.get(), QString::fromLatin1(n))->text(), u"0"_s) << n;
    EXPECT_EQ(Caja(v.get(), u"txtTOTALJugado"_s)->text(), u"28"_s) << "the first total is the combination's price";
    // A fresh window counts as saved, so Volver asks nothing.
    EXPECT_TRUE(v->PenaGuardada());
    EXPECT_EQ(v->NumerosPena(), principal.Numeros);
    // The names and kinds the participation card finds the syndicate by.
    for (const char* n : {"txtNombrePeña", "txtNParticipaciones", "txtTOTALJugado", "txtCombinacion", "txtJugadoParticipacion",
                          "txtComision", "txtPrecioParticipacion"})
        EXPECT_NE(v->findChild<QLineEdit*>(QString::fromUtf8(n)), nullptr) << n;
    for (const char* n : {"txtQuinielaBase", "txtOtrosDatos", "txtPie"})
        EXPECT_NE(v->findChild<QPlainTextEdit*>(QString::fromUtf8(n)), nullptr) << n;
    EXPECT_NE(v->findChild<QListWidget*>(u"lstParticipantes"_s), nullptr);
    EXPECT_NE(v->findChild<QComboBox*>(u"cboFondoParticipacion"_s), nullptr);
    EXPECT_NE(v->findChild<QLabel*>(u"imgImagen"_s), nullptr);
    // Volver leaves at once.
    Pulsar(v.get(), u"cmdVolver"_s);
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
}

TEST_F(Penas, TotalsFollowTheAmountsInTheSpanishFormat)
{
    auto v = Ventana();
    Escribir(v.get(), u"txtJugadoParticipacion"_s, u"2,5"_s);
    Escribir(v.get(), u"txtComision"_s, u"0,5"_s);
    // Price and total need a participation count; with none the total is 0.
    EXPECT_EQ(Caja(v.get(), u"txtTOTALJugado"_s)->text(), u"0"_s) << "no participations yet";
    Escribir(v.get(), u"txtNParticipaciones"_s, u"10"_s);
    EXPECT_EQ(Caja(v.get(), u"txtPrecioParticipacion"_s)->text(), u"3"_s);
    // 2,5 + 0,5 = 3 per participation; times 10 that gives 30.
    EXPECT_EQ(Caja(v.get(), u"txtTOTALJugado"_s)->text(), u"30"_s);
    Escribir(v.get(), u"txtComision"_s, u"0,3"_s);
    // 2,5 + 0,3 = 2,8; times 10 that gives 28.
    EXPECT_EQ(Caja(v.get(), u"txtPrecioParticipacion"_s)->text(), u"2,8"_s);
    EXPECT_EQ(Caja(v.get(), u"txtTOTALJugado"_s)->text(), u"28"_s);
    // An emptied box left becomes "0".
    Escribir(v.get(), u"txtComision"_s, QString());
    EXPECT_EQ(Caja(v.get(), u"txtComision"_s)->text(), u"0"_s);
    // An emptied commission becomes 0, leaving 2,5 times 10, which is 25.
    EXPECT_EQ(Caja(v.get(), u"txtTOTALJugado"_s)->text(), u"25"_s);
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
}

TEST_F(Penas, ADotAmountOrHugeParticipationsAreRefusedNotMisread)
{
    auto v = Ventana();
    Escribir(v.get(), u"txtNParticipaciones"_s, u"10"_s);
    // In the Spanish locale "2.5" is not a decimal. The window refuses it with an error that
    // quotes it, keeps it in the box for mending and blanks price and total instead of reading it
    // another way.
    Escribir(v.get(), u"txtJugadoParticipacion"_s, u"2.5"_s);
    EXPECT_EQ(Caja(v.get(), u"txtJugadoParticipacion"_s)->text(), u"2.5"_s) << "kept for the player to mend";
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().contains(u"\"2.5\""_s)) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Critical);
    EXPECT_TRUE(Caja(v.get(), u"txtPrecioParticipacion"_s)->text().isEmpty());
    EXPECT_TRUE(Caja(v.get(), u"txtTOTALJugado"_s)->text().isEmpty()) << "never 250";

    // Nor is it saved into a file that would not load back.
    ServicioMensajes::Limpiar();
    // The save is refused too: an error, no file, and the syndicate stays unsaved.
    const QString ruta = Guardar(*v, u"punto.xml"_s);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(u"ERROR AL GUARDAR EL FICHERO EN XML ("_s));
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_FALSE(v->PenaGuardada());

    Escribir(v.get(), u"txtJugadoParticipacion"_s, u"2,5"_s);
    ServicioMensajes::Limpiar();
    // The count exceeds the 32-bit maximum, and the message gives that limit in Spanish grouping.
    // The price still shows 2,5 because the commission is 0, and the total is blank.
    Escribir(v.get(), u"txtNParticipaciones"_s, u"99999999999"_s);
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().contains(u"2.147.483.647"_s)) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(Caja(v.get(), u"txtPrecioParticipacion"_s)->text(), u"2,5"_s);
    EXPECT_TRUE(Caja(v.get(), u"txtTOTALJugado"_s)->text().isEmpty());
    Escribir(v.get(), u"txtNParticipaciones"_s, u"2147483647"_s);
    // The largest count is accepted: 2147483647 times 2,5 is 5368709117,5.
    EXPECT_EQ(Caja(v.get(), u"txtTOTALJugado"_s)->text(), u"5368709117,5"_s);
}

TEST_F(Penas, EveryEditOfThePlayerMakesVolverAsk)
{
    // Each entry names an action for SCOPED_TRACE and performs one player edit on a fresh window.
    const auto editar = std::initializer_list<std::pair<const char*, std::function<void(QWidget*)>>>{
        {"typing the name", [](QWidget* v) { QTest::keyClicks(Caja(v, u"txtNombrePeña"_s), u"X"_s); }},
        {"typing the combination", [](QWidget* v) { QTest::keyClicks(Caja(v, u"txtCombinacion"_s), u"X"_s); }},
        {"typing other data", [](QWidget* v) { QTest::keyClicks(Texto(v, u"txtOtrosDatos"_s), u"X"_s); }},
        {"typing the footer", [](QWidget* v) { QTest::keyClicks(Texto(v, u"txtPie"_s), u"X"_s); }},
        {"typing the base", [](QWidget* v) { QTest::keyClicks(Texto(v, u"txtQuinielaBase"_s), u"X"_s); }},
        {"leaving an amount unchanged", [](QWidget* v) { Salir(Caja(v, u"txtComision"_s)); }},
        {"choosing the background",
         [](QWidget* v) {
             auto* c = C<QComboBox>(v, u"cboFondoParticipacion"_s);
             c->setCurrentIndex(1);
             // setCurrentIndex does not emit activated, so the signal a player's choice sends is
             // emitted by hand.
             emit c->activated(1);
         }},
    };
    for (const auto& [nombre, accion] : editar) {
        SCOPED_TRACE(nombre);
        ServicioMensajes::Limpiar();
        // Messages are cleared and a new window is built for each action, so one action's edit
        // cannot make the next one ask.
        auto v = Ventana();
        accion(v.get());
        EXPECT_FALSE(v->PenaGuardada());
        // The answer is queued before pressing: No keeps the window, then Yes closes it.
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
        Pulsar(v.get(), u"cmdVolver"_s);
        ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
        EXPECT_EQ(ServicioMensajes::UltimoTexto(),
                  u"NO HA GUARDADO LOS DATOS ACTUALES DE LA PEÑA, ¿ DESEA SALIR DE TODAS FORMAS ?"_s);
        EXPECT_EQ(ServicioMensajes::Mensajes().back().defecto, QMessageBox::No);
        EXPECT_TRUE(v->isVisible()) << "No keeps the window";
        ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        Pulsar(v.get(), u"cmdVolver"_s);
        EXPECT_FALSE(v->isVisible());
    }
    // The title bar's close and Esc do not leave.
    auto v = Ventana();
    // Even a fresh, saved window ignores the title-bar close and Escape; here only Volver leaves.
    v->close();
    EXPECT_TRUE(v->isVisible());
    QTest::keyClick(v.get(), Qt::Key_Escape);
    EXPECT_TRUE(v->isVisible());
}

TEST_F(Penas, ParticipantsAreAddedTrimmedRemovedAndCappedAtTenThousand)
{
    auto v = Ventana();
    auto* lista = C<QListWidget>(v.get(), u"lstParticipantes"_s);
    // A name of spaces only is ignored, with no message and no change.
    QTest::keyClicks(Caja(v.get(), u"txtNombreParticipante"_s), u"   "_s);
    Pulsar(v.get(), u"cmdADD"_s);
    EXPECT_EQ(lista->count(), 0);
    EXPECT_TRUE(v->PenaGuardada()) << "a blank name does nothing";
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
    for (const QString& n : {u"  Ana López "_s, u"Luis"_s, u"Ana López"_s}) {
        // insert puts non-ASCII letters in as typed text. The padding is trimmed and a repeated
        // name is kept.
        Caja(v.get(), u"txtNombreParticipante"_s)->insert(n);
        Pulsar(v.get(), u"cmdADD"_s);
    }
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->item(0)->text(), u"Ana López"_s);
    EXPECT_EQ(lista->item(2)->text(), u"Ana López"_s) << "repeats allowed";
    EXPECT_TRUE(Caja(v.get(), u"txtNombreParticipante"_s)->text().isEmpty());
    EXPECT_FALSE(v->PenaGuardada());

    // With no selection, delete reports an error and removes nothing.
    lista->clearSelection();
    Pulsar(v.get(), u"cmdDEL"_s);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"DEBE SELECCIONAR UN PARTICIPANTE DE LA LISTA PARA ELIMINARLO"_s);
    EXPECT_EQ(lista->count(), 3);
    // Row 1 is Luis; removing it leaves the two copies of Ana López.
    lista->setCurrentRow(1);
    Pulsar(v.get(), u"cmdDEL"_s);
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(1)->text(), u"Ana López"_s);

    // Clearing all asks first. No keeps the list, Yes empties it, and an empty list asks nothing.
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    Pulsar(v.get(), u"cmdDELALL"_s);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"¿ ESTA SEGURO QUE QUIERE BORRAR TODA LA LISTA DE PARTICIPANTES ?"_s);
    EXPECT_EQ(lista->count(), 2);
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    Pulsar(v.get(), u"cmdDELALL"_s);
    EXPECT_EQ(lista->count(), 0);
    const auto preguntas = ServicioMensajes::Mensajes().size();
    Pulsar(v.get(), u"cmdDELALL"_s);
    EXPECT_EQ(ServicioMensajes::Mensajes().size(), preguntas) << "an empty list asks nothing";

    // The list is filled straight to MAX_PARTICIPANTES, bypassing cmdADD, so the next add is
    // refused with the cap message.
    for (int i = 0; i < MAX_PARTICIPANTES; ++i) lista->addItem(u"P"_s);
    QTest::keyClicks(Caja(v.get(), u"txtNombreParticipante"_s), u"Uno mas"_s);
    Pulsar(v.get(), u"cmdADD"_s);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"SOLO SE PERMITEN CARGAR 10.000 PARTICIPANTES"_s);
    EXPECT_EQ(lista->count(), MAX_PARTICIPANTES);
}

TEST_F(Penas, BaseTextBackgroundAndClearingButtons)
{
    auto v = Ventana();
    auto* base = Texto(v.get(), u"txtQuinielaBase"_s);
    // Ticking builds a base text from the combination's numbers and marks the syndicate unsaved;
    // only the text's start is checked.
    C<QCheckBox>(v.get(), u"chkQuinielaBase"_s)->click();
    EXPECT_TRUE(base->toPlainText().startsWith(u"Números\n"_s + u" -- "_s.repeated(3) + u" 31  -- \n 2   -- "_s)) << base->toPlainText().toStdString();
    EXPECT_FALSE(v->PenaGuardada());
    C<QCheckBox>(v.get(), u"chkQuinielaBase"_s)->click();
    EXPECT_TRUE(base->toPlainText().isEmpty()) << "unticking erases the base";

    QTest::keyClicks(Texto(v.get(), u"txtPie"_s), u"pie"_s);
    auto* fondo = C<QComboBox>(v.get(), u"cboFondoParticipacion"_s);
    // The ticket background hides the base, the footer, the base label and its check box, but
    // keeps their text; the other data stays visible.
    fondo->setCurrentIndex(1);
    for (const char* n : {"txtQuinielaBase", "txtPie", "lblQuinielaBase", "chkQuinielaBase"})
        EXPECT_TRUE(C<QWidget>(v.get(), QString::fromLatin1(n))->isHidden()) << n;
    EXPECT_FALSE(C<QWidget>(v.get(), u"txtOtrosDatos"_s)->isHidden());
    EXPECT_EQ(Texto(v.get(), u"txtPie"_s)->toPlainText(), u"pie"_s);
    fondo->setCurrentIndex(0);
    EXPECT_FALSE(C<QWidget>(v.get(), u"txtPie"_s)->isHidden());

    // Each clearing button empties its own group. The combination button empties the footer, the
    // general one the combination and price, and the participation one the price and total.
    Pulsar(v.get(), u"cmdINIDatosCombinacion"_s);
    EXPECT_TRUE(Texto(v.get(), u"txtPie"_s)->toPlainText().isEmpty());
    Pulsar(v.get(), u"cmdINIDatosGenerales"_s);
    EXPECT_TRUE(Caja(v.get(), u"txtCombinacion"_s)->text().isEmpty());
    EXPECT_EQ(Caja(v.get(), u"txtPrecio"_s)->text(), u"0"_s);
    Escribir(v.get(), u"txtNParticipaciones"_s, u"3"_s);
    Escribir(v.get(), u"txtJugadoParticipacion"_s, u"1"_s);
    Pulsar(v.get(), u"cmdINIDatosParticipaciones"_s);
    EXPECT_EQ(Caja(v.get(), u"txtTOTALJugado"_s)->text(), u"0"_s);
    EXPECT_EQ(Caja(v.get(), u"txtPrecioParticipacion"_s)->text(), u"0"_s);

    // Ticking the combination box copies the main window's data again.
    C<QCheckBox>(v.get(), u"chkCombinacion"_s)->click();
    EXPECT_EQ(Caja(v.get(), u"txtCombinacion"_s)->text(), u"8 Números"_s);
    EXPECT_EQ(Caja(v.get(), u"txtApuestas"_s)->text(), u"28"_s);
}

TEST_F(Penas, ATwelvePersonSyndicateComesBackWholeFromItsFile)
{
    auto v = Ventana();
    Rellenar(v.get(), 12);
    const QString imagen = Imagen("logo.bmp");
    // The image path is queued for the open-image dialog.
    ServicioDialogos::FijarSiguienteFichero(imagen);
    Pulsar(v.get(), u"cmdAbrirImagen"_s);
    EXPECT_EQ(Caja(v.get(), u"txtImagen"_s)->text(), imagen);
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().titulo, u"Abrir Imagen"_s);
    // Twelve participations at 3 each total 36.
    EXPECT_EQ(Caja(v.get(), u"txtTOTALJugado"_s)->text(), u"36"_s);
    EXPECT_FALSE(v->PenaGuardada());
    const QStringList antes = Estado(v.get());

    // Saved under a ".txt" name. The dialog proposes the syndicate's name with ".xml", the file is
    // written as peña.xml, and the chosen name never appears on disk.
    const QString elegido = Guardar(*v, u"peña.txt"_s);
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().titulo, u"Guardar datos Peña en formato XML"_s);
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().ficheroInicial, u"Peña del Bar & Cía.xml"_s);
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_TRUE(v->PenaGuardada());
    const QString ruta = carpeta.filePath(u"peña.xml"_s);
    EXPECT_FALSE(QFile::exists(elegido));
    ASSERT_TRUE(QFile::exists(ruta));

    // Another opening, with other numbers in the main window.
    principal.Numeros = {1, 2, 3, 4, 5, 6};
    principal.ApuestasReducidas = 1;
    principal.TipoCombinacion = u"6"_s;
    auto otra = Ventana();
    Cargar(*otra, ruta);
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().titulo, u"Cargar datos Peña en formato XML"_s);
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(Estado(otra.get()), antes);
    // The numbers come from the file, not from the main window.
    EXPECT_EQ(otra->NumerosPena(), (std::vector<int>{2, 9, 14, 22, 31, 38, 40, 47})) << "the syndicate's numbers";
    EXPECT_FALSE(C<QLabel>(otra.get(), u"imgImagen"_s)->pixmap().isNull()) << "the picture is loaded";
    EXPECT_TRUE(otra->PenaGuardada());
    Pulsar(otra.get(), u"cmdVolver"_s);
    EXPECT_FALSE(otra->isVisible());
}

TEST_F(Penas, ARefusedFileChangesNothingAndIsNotMarkedSaved)
{
    auto v = Ventana();
    Rellenar(v.get(), 3);
    const QString buena = Guardar(*v, u"buena.xml"_s);
    // A further edit leaves the syndicate unsaved before the bad loads, so none of them may mark
    // it saved.
    QTest::keyClicks(Caja(v.get(), u"txtNombrePeña"_s), u" bis"_s);
    ASSERT_FALSE(v->PenaGuardada());
    const QStringList antes = Estado(v.get());

    QFile f(buena);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Four spoilt copies of the good file: cut in half, not XML, a dot amount, and a participant
    // whose name attribute is renamed. The replacements rely on the attribute text as the save
    // wrote it.
    const std::pair<const char*, QByteArray> danadas[] = {
        {"cut", bytes.left(bytes.size() / 2)},
        {"not XML", QByteArray("no soy un fichero de peñas")},
        {"dot amount", QByteArray(bytes).replace("JugadoPorParticipacion='2,5'", "JugadoPorParticipacion='2.5'")},
        {"participant without name", QByteArray(bytes).replace("nombre='Socio 2'", "x='Socio 2'")},
    };
    for (const auto& [nombre, contenido] : danadas) {
        SCOPED_TRACE(nombre);
        ServicioMensajes::Limpiar();
        // Fichero writes the bytes to a file and returns its path for the load.
        Cargar(*v, Fichero(u"mala.xml"_s, contenido));
        ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
        EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(u"ERROR AL ABRIR EL FICHERO XML ("_s));
        EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Critical);
        // Every refusal leaves all values as they were and the syndicate unsaved.
        EXPECT_EQ(Estado(v.get()), antes);
        EXPECT_FALSE(v->PenaGuardada());
    }
}

// A disk that takes all but the last bytes of the syndicate file: the player
// is told, with the file's name, his old file stays and the syndicate is
// still unsaved.
TEST_F(Penas, AFileCutAtItsLastBytesSaysSoKeepsTheOldFileAndIsNotMarkedSaved)
{
    auto v = Ventana();
    Rellenar(v.get(), 3);
    // The checker passes the folder to save into and judges the message returned; each round
    // starts from an unsaved syndicate, so the save has something to write.
    pruebas::ComprobarGuardadoCortado(u"peña.xml"_s, u"ERROR AL GUARDAR EL FICHERO EN XML"_s, [&](const QString& c) {
        // The same commission typed again: the same file, unsaved.
        Escribir(v.get(), u"txtComision"_s, u"0,5"_s);
        EXPECT_FALSE(v->PenaGuardada());
        ServicioMensajes::Limpiar();
        pruebas::GuardarComo(c + u"/peña.xml"_s);
        Pulsar(v.get(), u"cmdGuardarXML"_s);
        return ServicioMensajes::UltimoTexto();
    });
    // After the cut save the syndicate is still unsaved.
    EXPECT_FALSE(v->PenaGuardada());
}

TEST_F(Penas, APicturePathFromAFileLoadsThePictureOrSaysItIsMissing)
{
    const QString imagen = Imagen("escudo.bmp");
    // Builds a minimal syndicate file holding only a picture path. It escapes & and ' as character
    // references because the attribute sits in single quotes.
    auto con = [](const QString& ruta) {
        QString r = ruta;
        r.replace(u"&"_s, u"&#38;"_s).replace(u"'"_s, u"&#39;"_s);
        return (u"<XML><BASE><Penia><Imagen ruta='"_s + r + u"'/></Penia></BASE></XML>"_s).toUtf8();
    };
    auto v = Ventana();
    Cargar(*v, Fichero(u"con.xml"_s, con(imagen)));
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty());
    // A picture that is found loads with no message, and cmdVerImagen then shows it.
    EXPECT_FALSE(C<QLabel>(v.get(), u"imgImagen"_s)->pixmap().isNull());
    Pulsar(v.get(), u"cmdVerImagen"_s);
    EXPECT_FALSE(C<QWidget>(v.get(), u"picImagen"_s)->isHidden());

    const QString falta = carpeta.filePath(u"no está.bmp"_s);
    // A missing picture only warns: the path stays, the former picture and its view go, and the
    // loaded file still counts as saved.
    Cargar(*v, Fichero(u"sin.xml"_s, con(falta)));
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"AVISO: NO SE HA ENCONTRADO LA IMAGEN EN LA RUTA ESPECIFICADA"_s);
    EXPECT_EQ(Caja(v.get(), u"txtImagen"_s)->text(), falta) << "the path stays to show what is missing";
    EXPECT_TRUE(C<QLabel>(v.get(), u"imgImagen"_s)->pixmap().isNull()) << "the former picture goes";
    EXPECT_TRUE(C<QWidget>(v.get(), u"picImagen"_s)->isHidden());
    EXPECT_TRUE(v->PenaGuardada());

    // Asking to see a missing picture is an error; once the path is cleared, the error says no
    // picture is loaded.
    Pulsar(v.get(), u"cmdVerImagen"_s);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"ERROR: NO SE HA ENCONTRADO LA IMAGEN EN LA RUTA ESPECIFICADA"_s);
    Pulsar(v.get(), u"cmdINIImagen"_s);
    EXPECT_TRUE(Caja(v.get(), u"txtImagen"_s)->text().isEmpty());
    EXPECT_FALSE(v->PenaGuardada()) << "clearing a saved path is a change to save";
    Pulsar(v.get(), u"cmdVerImagen"_s);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"ERROR: NO HAY NINGUNA IMAGEN CARGADA"_s);
}

TEST_F(Penas, AFileWithoutTheSyndicatesNumbersPlaysTheMainWindows)
{
    auto v = Ventana();
    // A file with no NumerosMarcados keeps the main window's numbers, while its combination text
    // is still taken.
    Cargar(*v, Fichero(u"antigua.xml"_s, "<XML><BASE><Penia><Combinacion Numeros='6 N' apuestas='1' precio='1'/>"
                                         "</Penia></BASE></XML>"));
    EXPECT_TRUE(ServicioMensajes::Mensajes().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(v->NumerosPena(), principal.Numeros);
    EXPECT_EQ(Caja(v.get(), u"txtCombinacion"_s)->text(), u"6 N"_s);
}

TEST_F(Penas, PreviewHandsTheCardTheSyndicatesNumbersAndTakesItsTextsBack)
{
    int aperturas = 0;
    std::vector<int> recibidos;
    QString nombreLeido;
    // The fake card counts openings and keeps the numbers it gets. It reads the name from the
    // window it is handed and writes the footer and other data back, as the card does.
    auto v = Ventana([&](QWidget& ventana, std::vector<int> numeros) {
        ++aperturas;
        recibidos = std::move(numeros);
        nombreLeido = ventana.findChild<QLineEdit*>(u"txtNombrePeña"_s)->text();
        ventana.findChild<QPlainTextEdit*>(u"txtPie"_s)->setPlainText(u"Pie escrito en la tarjeta"_s);
        ventana.findChild<QPlainTextEdit*>(u"txtOtrosDatos"_s)->setPlainText(u"Otros"_s);
    });
    // The file marks 5, 7 and 11 and names a picture that does not exist.
    Cargar(*v, Fichero(u"p.xml"_s, "<XML><BASE><Penia><Nombre valor='La Peña'/>"
                                   "<Combinacion Numeros='3 N' apuestas='1' precio='1' NumerosMarcados='5,7,11'/>"
                                   "<Imagen ruta='/no/existe.bmp'/></Penia></BASE></XML>"));
    // The load's own warning is cleared so that the next message must come from the preview.
    ServicioMensajes::Limpiar();
    ASSERT_TRUE(v->PenaGuardada());
    Pulsar(v.get(), u"cmdPrevisualizar"_s);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), u"AVISO: NO SE HA ENCONTRADO LA IMAGEN EN LA RUTA ESPECIFICADA"_s)
        << "the preview still opens";
    EXPECT_EQ(aperturas, 1);
    EXPECT_EQ(recibidos, (std::vector<int>{5, 7, 11}));
    EXPECT_EQ(nombreLeido, u"La Peña"_s);
    EXPECT_EQ(Texto(v.get(), u"txtPie"_s)->toPlainText(), u"Pie escrito en la tarjeta"_s);
    EXPECT_TRUE(v->PenaGuardada()) << "the card's write-back is not the player's edit";
}

TEST_F(Penas, TheMainWindowsMenuOpensItWithItsCombination)
{
    // A main window on the fixture's state, whose menu is wired to a fake card opener that only
    // records that it was called.
    frmPrincipal ventanaPrincipal(estado);
    bool abierta = false;
    ConectarPenas(ventanaPrincipal, [&abierta](QWidget&, std::vector<int>) { abierta = true; });
    ASSERT_TRUE(ventanaPrincipal.menuPenas->isEnabled());
    // Marks 3 and 30, so the syndicate window must open with those numbers.
    ventanaPrincipal.MarcarNumero(3, true);
    ventanaPrincipal.MarcarNumero(30, true);
    ventanaPrincipal.ActualizarApuestasIniciales();
    bool visto = false;
    // trigger blocks in the syndicate window's modal loop, so this runs inside it. It checks the
    // numbers and the combination, opens the preview, which calls the fake opener, and presses
    // Volver, which closes at once because nothing was edited.
    QTimer::singleShot(0, [&] {
        auto* v = dynamic_cast<frmPenas*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        visto = true;
        EXPECT_EQ(v->NumerosPena(), (std::vector<int>{3, 30}));
        EXPECT_EQ(Caja(v, u"txtCombinacion"_s)->text(), ventanaPrincipal.lblTipoCombinacion->text() + u" Números"_s);
        Pulsar(v, u"cmdPrevisualizar"_s);
        Pulsar(v, u"cmdVolver"_s);
    });
    ventanaPrincipal.menuPenas->trigger();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(abierta);
}
