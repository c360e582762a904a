/*
 * Tests for the message, file-dialog and desktop services and for the path helpers they use. The
 * services are fed answers queued beforehand (FijarSiguienteRespuesta, FijarSiguienteFichero,
 * FijarSiguienteIndiceFiltro) and record each call (Mensajes, UltimaPeticion, Peticiones), so no
 * window has to be answered by hand. Their registries and the record returned by Dialogo() are
 * shared, static state, so each test clears them first with Limpiar or the fixture. Answers must
 * be queued before the call that reads them. One call can read several queued answers in turn, as
 * the save tests show.
 */
#include "ui/AbrirEnEditor.h"
#include "ui/DialogosFicheros.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"
#include "ui/TraduccionesQt.h"

#include <QAbstractButton>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

// Lets gtest print QString values in failure messages as quoted text rather than as raw bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(ServicioMensajes, RespuestaFijadaYRegistro)
{
    // The registry outlives each test, so it is emptied first; the count of 4 at the end depends
    // on starting from zero.
    ServicioMensajes::Limpiar();
    // The queued answer is read by the next Mostrar only; the later calls in this test find the
    // queue empty and fall back to the default.
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    const auto r = ServicioMensajes::Mostrar(nullptr, QStringLiteral("¿ DESEA SALIR ?"), QMessageBox::Question,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    EXPECT_EQ(r, QMessageBox::No);
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    const auto& m = ServicioMensajes::Mensajes().first();
    EXPECT_EQ(m.texto, QStringLiteral("¿ DESEA SALIR ?"));
    EXPECT_EQ(m.icono, QMessageBox::Question);
    EXPECT_EQ(m.botones, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(m.defecto, QMessageBox::No);

    // With nothing queued the default button answers; without a default the first button.
    EXPECT_EQ(ServicioMensajes::Mostrar(nullptr, QStringLiteral("a"), QMessageBox::Question,
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No), QMessageBox::No);
    // No default button is given here, so the first of the buttons, Yes, answers.
    EXPECT_EQ(ServicioMensajes::Mostrar(nullptr, QStringLiteral("b"), QMessageBox::Question,
                                        QMessageBox::Yes | QMessageBox::No), QMessageBox::Yes);
    // Only the text is given, so the box has just Ok, and Ok answers.
    EXPECT_EQ(ServicioMensajes::Mostrar(nullptr, QStringLiteral("c")), QMessageBox::Ok);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("c"));
    // Four: one for each Mostrar call made since Limpiar, the queued answer and the fallbacks
    // alike.
    EXPECT_EQ(ServicioMensajes::Mensajes().size(), 4);
}

TEST(ServicioMensajes, CajaComoSeMuestra)
{
    // CrearCaja builds the box without answering it, so the test owns it through unique_ptr and
    // inspects it.
    std::unique_ptr<QMessageBox> caja(ServicioMensajes::CrearCaja(
        nullptr, QStringLiteral("<b>no es HTML</b>"), QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No,
        QMessageBox::No));
    EXPECT_EQ(caja->windowTitle(), QStringLiteral("ZEPHALIN"));
    EXPECT_EQ(caja->icon(), QMessageBox::Critical);
    // Plain text, so the markup in the message is shown literally instead of being rendered as
    // bold.
    EXPECT_EQ(caja->textFormat(), Qt::PlainText);
    EXPECT_EQ(static_cast<QAbstractButton*>(caja->defaultButton()), caja->button(QMessageBox::No));
}

// The standard buttons speak the language chosen: Qt's own translation of it.
TEST(ServicioMensajes, BotonesEnElIdiomaElegido)
{
    const struct {
        const char* idioma;
        const char* si;
        const char* cancelar;
    } casos[] = {{"Spanish", "&Sí", "Cancelar"}, {"English", "&Yes", "Cancel"}, {"Spanish", "&Sí", "Cancelar"}};
    for (const auto& c : casos) {
        // The box is built after the install, so its standard buttons take the language just
        // installed.
        ASSERT_TRUE(InstalarTraduccionesQt(QString::fromLatin1(c.idioma))) << c.idioma;
        std::unique_ptr<QMessageBox> caja(ServicioMensajes::CrearCaja(nullptr, QStringLiteral("x"), QMessageBox::Question,
                                                                      QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton));
        EXPECT_EQ(caja->button(QMessageBox::Yes)->text(), QString::fromUtf8(c.si)) << c.idioma;
        EXPECT_EQ(caja->button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancelar)) << c.idioma;
    }
}

class ServicioDialogosPrueba : public ::testing::Test {
protected:
    // Clears the dialog registry and resets the shared record before each test, so a filter index,
    // file or title left by an earlier test cannot change the result.
    void SetUp() override
    {
        ServicioDialogos::Limpiar();
        // Dialogo() hands back a reference to the one shared record; assigning a fresh
        // RegistroDialogo empties every field.
        Dialogo() = RegistroDialogo{};
    }
};

TEST_F(ServicioDialogosPrueba, FiltrosQt)
{
    // Each description|pattern pair becomes one Qt filter, and the trailing bar adds no empty
    // entry. A pattern is followed by its other-case form (*.XML gives *.XML *.xml), and *.*
    // becomes *.
    EXPECT_EQ(FiltrosQt(QStringLiteral("Fichero BASE (*.XML)|*.XML|Todos los archivos (*.*)|*.*|")),
              (QStringList{QStringLiteral("Fichero BASE (*.XML *.xml)"), QStringLiteral("Todos los archivos (*)")}));
    // Patterns split on ';' each get their other-case form in turn: *.TXT;*.asc gives *.TXT *.txt
    // *.asc *.ASC.
    EXPECT_EQ(FiltrosQt(QStringLiteral("Apuestas|*.TXT;*.asc|")),
              (QStringList{QStringLiteral("Apuestas (*.TXT *.txt *.asc *.ASC)")}));
    EXPECT_TRUE(FiltrosQt(QString()).isEmpty());
}

TEST_F(ServicioDialogosPrueba, AbrirRecuerdaFiltroYCancelarConservaDatos)
{
    RegistroDialogo& d = Dialogo();
    d.DialogoFiltro = QStringLiteral("Fichero BASE (*.XML)|*.XML|Todos los archivos (*.*)|*.*|");
    d.DialogoTitulo = QStringLiteral("Abrir");
    ServicioDialogos::FijarSiguienteFichero(QStringLiteral("/tmp/x/base.XML"));
    // The record counts filters from 1 and the request to Qt from 0. Choosing index 2 here means
    // the second filter, which the next dialog opens on as filtroInicial 1.
    ServicioDialogos::FijarSiguienteIndiceFiltro(2);
    EXPECT_EQ(MostrarDialogoAbrir(), QStringLiteral("/tmp/x/base.XML"));
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().filtroInicial, 0); // index 0: the first filter shown
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().filtros.size(), 2);
    EXPECT_EQ(d.DialogoFichero, QStringLiteral("/tmp/x/base.XML"));
    // The file title is the chosen name without its folder.
    EXPECT_EQ(d.DialogoTituloFichero, QStringLiteral("base.XML"));
    EXPECT_EQ(d.DialogoIndiceFiltro, 2);

    // The next dialog opens on the filter chosen last; a cancel returns
    // nothing and keeps the file title and the filter.
    ServicioDialogos::FijarSiguienteFichero(QString());
    EXPECT_EQ(MostrarDialogoAbrir(), QString());
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().filtroInicial, 1);
    EXPECT_EQ(d.DialogoFichero, QString());
    EXPECT_EQ(d.DialogoTituloFichero, QStringLiteral("base.XML"));
    EXPECT_EQ(d.DialogoIndiceFiltro, 2);
    // A cancel leaves DialogoResultado at 0 while keeping the title and filter from before.
    EXPECT_EQ(d.DialogoResultado, 0);

    // No answer queued: a cancel, never a blocking dialog.
    EXPECT_EQ(MostrarDialogoAbrir(), QString());
}

TEST_F(ServicioDialogosPrueba, AbrirApuestasEmpiezaSiempreIgual)
{
    // Whatever the dialog before left in the record, a bet file is asked for
    // the same way; only the multiple choice is left to the caller.
    RegistroDialogo& d = Dialogo();
    // Leftovers from an earlier dialog, set on purpose, so the test can show ElegirFicheroApuestas
    // replaces them.
    d.DialogoIndiceFiltro = 3;
    d.DialogoFichero = QStringLiteral("/tmp/antes.xml");
    d.DialogoMultiple = -1;
    ServicioDialogos::FijarSiguienteFichero(QStringLiteral("/d/s/sistema.TXT"));
    EXPECT_EQ(zephalin::ElegirFicheroApuestas(nullptr, QStringLiteral("Abrir Sistema"), QStringLiteral("Spanish")),
              QStringLiteral("/d/s/sistema.TXT"));
    const ServicioDialogos::Peticion& p = ServicioDialogos::UltimaPeticion();
    EXPECT_FALSE(p.guardar);
    EXPECT_EQ(p.titulo, QStringLiteral("Abrir Sistema"));
    EXPECT_EQ(p.filtros, FiltrosQt(QStringLiteral("Ficheros de Apuestas (*.TXT)|*.TXT|Ficheros de Apuestas (*.ASC)|*.ASC|"
                                                  "Todos los archivos (*.*)|*.*|")));
    EXPECT_EQ(p.filtroInicial, 0);
    // Multiple selection is on because the caller set DialogoMultiple to -1 above; this is the one
    // field the call keeps.
    EXPECT_TRUE(p.multiple);

    // PrepararAbrirApuestas returns the shared record itself, set to the first filter, no file and
    // the given title.
    EXPECT_EQ(&zephalin::PrepararAbrirApuestas(nullptr, QStringLiteral("Abrir Fichero"), QStringLiteral("Spanish")), &d);
    EXPECT_EQ(d.DialogoIndiceFiltro, 1);
    EXPECT_EQ(d.DialogoFichero, QString());
    EXPECT_EQ(d.DialogoTitulo, QStringLiteral("Abrir Fichero"));
    ServicioDialogos::FijarSiguienteFichero(QString());
    EXPECT_EQ(zephalin::ElegirFicheroApuestas(nullptr, QStringLiteral("Abrir Fichero"), QStringLiteral("Spanish")),
              QString()); // a cancel
}

TEST_F(ServicioDialogosPrueba, AbrirVarios)
{
    RegistroDialogo& d = Dialogo();
    d.DialogoMultiple = -1;
    d.DialogoTituloFichero = QStringLiteral("antes");
    ServicioDialogos::FijarSiguientesFicheros(
        {QStringLiteral("/d/s/a.txt"), QStringLiteral("/d/s/b.txt"), QStringLiteral("/d/s/c.txt")});
    // Several files from one folder come back as the folder followed by the bare names, all joined
    // by ';'.
    EXPECT_EQ(MostrarDialogoAbrir(), QStringLiteral("/d/s;a.txt;b.txt;c.txt"));
    EXPECT_TRUE(ServicioDialogos::UltimaPeticion().multiple);
    ServicioDialogos::FijarSiguientesFicheros({QStringLiteral("/d/s/a.txt")});
    // A single file picked with multiple selection on comes back as its plain full path.
    EXPECT_EQ(MostrarDialogoAbrir(), QStringLiteral("/d/s/a.txt"));
    // The title is left as it was after both the three-file and the one-file pick with multiple
    // selection on.
    EXPECT_EQ(d.DialogoTituloFichero, QStringLiteral("antes"));
}

TEST_F(ServicioDialogosPrueba, GuardarPropone)
{
    RegistroDialogo& d = Dialogo();
    d.DialogoFiltro = QStringLiteral("Fichero BASE (*.XML)|*.XML|");
    d.DialogoFichero = QStringLiteral("Sin guardar.xml");
    // The typed name has no extension; the save adds ".xml". The queued Yes answers the one
    // question asked before the name is given back.
    ServicioDialogos::FijarSiguienteFichero(QStringLiteral("/home/j/mia"));
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    EXPECT_EQ(MostrarDialogoGuardar(QStringLiteral(".xml"), QStringLiteral("Spanish")), QStringLiteral("/home/j/mia.xml"));
    EXPECT_TRUE(ServicioDialogos::UltimaPeticion().guardar);
    // The record's current file is offered as the starting name.
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().ficheroInicial, QStringLiteral("Sin guardar.xml"));
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().extensiones, QStringList{QStringLiteral(".xml")});
    EXPECT_EQ(d.DialogoFichero, QStringLiteral("/home/j/mia.xml"));
    EXPECT_EQ(d.DialogoTituloFichero, QStringLiteral("mia.xml"));
    // Index 1, counted from 1: the only filter there is.
    EXPECT_EQ(d.DialogoIndiceFiltro, 1);
}

// The save settles the name it writes and asks once, naming every file it
// writes with its extension: before creating them when none is there,
// before replacing them when all are, else naming those it replaces and
// those it creates, each kind under its heading. Anything but Yes leaves the dialog up;
// with no other name given there, it is a cancel that leaves the files as
// they were and the record as after a cancel.
TEST_F(ServicioDialogosPrueba, GuardarAsientaElNombreYPreguntaUnaVezAntesDeCrearOReemplazar)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const auto ruta = [&carpeta](const char* nombre) { return carpeta.filePath(QString::fromLatin1(nombre)); };
    for (const char* n : {"apuestas.txt", "apuestas.asc", "lote_R1.txt", "lote_R4.txt", "parte_R1.txt", "todas_R1.txt", "todas_R2.txt",
                          "todas_R4.txt"}) {
        QFile f(ruta(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content does not matter; only whether each file exists decides which question is
        // asked.
        f.write("01 02 03 04 05 06\r\n");
    }
    // Extensions in filter order and no piece function. The filter chosen decides the extension
    // settled: 1 gives .txt, 2 gives .asc, replacing a typed one, so apuestas.xml settles as
    // apuestas.txt.
    const ReglaGuardado porFiltro{{QStringLiteral(".txt"), QStringLiteral(".asc")}, {}};
    // The function maps the settled name to the files actually written: chop ".txt" and add _R1,
    // _R2, _R4. For lote.txt, R1 and R4 exist and R2 does not, so R1 and R4 are listed to replace,
    // then the heading, then R2.
    const ReglaGuardado enPiezas{{QStringLiteral(".txt")}, [](const QString& r) {
                                     const QString raiz = r.chopped(4);
                                     return QStringList{raiz + QStringLiteral("_R1.txt"), raiz + QStringLiteral("_R2.txt"),
                                                        raiz + QStringLiteral("_R4.txt")};
                                 }};
    // The texts are in English because the save below is called with "English".
    const QString reemplazarUno = QStringLiteral("The file already exists. Do you want to replace it?");
    const QString reemplazarVarios = QStringLiteral("Files with those names already exist. Do you want to replace them?");
    const QString crearUno = QStringLiteral("The file does not exist. Do you want to create it?");
    const QString crearVarios = QStringLiteral("The files do not exist. Do you want to create them?");
    // Some there, some not: the question's first lines, then those it
    // replaces, the heading of those it creates, and those.
    const QString reemplazarYCrear =
        QStringLiteral("Some of the files already exist. Do you want to replace them and create the others?\nTo be replaced:");
    const QString aCrear = QStringLiteral("To be created:");
    // filtro is the filter index queued, counted from 1; asentado is the name the save settles on;
    // pregunta is the first line of the one question asked.
    const struct Caso {
        const char* como;
        const char* tecleado;
        int filtro;
        const ReglaGuardado* regla;
        const char* asentado;
        QString pregunta;
        QStringList nombrados; // the files named in the question
    } casos[] = {
        {"a name without its extension over a file", "apuestas", 1, &porFiltro, "apuestas.txt", reemplazarUno, {ruta("apuestas.txt")}},
        {"the name typed whole", "apuestas.txt", 1, &porFiltro, "apuestas.txt", reemplazarUno, {ruta("apuestas.txt")}},
        {"another extension typed", "apuestas.xml", 1, &porFiltro, "apuestas.txt", reemplazarUno, {ruta("apuestas.txt")}},
        {"the second filter's extension", "apuestas", 2, &porFiltro, "apuestas.asc", reemplazarUno, {ruta("apuestas.asc")}},
        {"a new name", "nuevas", 1, &porFiltro, "nuevas.txt", crearUno, {ruta("nuevas.txt")}},
        {"a new name typed with another extension", "nuevas.xml", 2, &porFiltro, "nuevas.asc", crearUno, {ruta("nuevas.asc")}},
        {"pieces named after the name, two there", "lote", 1, &enPiezas, "lote.txt", reemplazarYCrear,
         {ruta("lote_R1.txt"), ruta("lote_R4.txt"), aCrear, ruta("lote_R2.txt")}},
        {"pieces named after the name, one there", "parte", 1, &enPiezas, "parte.txt", reemplazarYCrear,
         {ruta("parte_R1.txt"), aCrear, ruta("parte_R2.txt"), ruta("parte_R4.txt")}},
        {"pieces all there", "todas", 1, &enPiezas, "todas.txt", reemplazarVarios,
         {ruta("todas_R1.txt"), ruta("todas_R2.txt"), ruta("todas_R4.txt")}},
        {"new pieces", "otro", 1, &enPiezas, "otro.txt", crearVarios, {ruta("otro_R1.txt"), ruta("otro_R2.txt"), ruta("otro_R4.txt")}},
    };
    for (const Caso& c : casos) {
        // NoButton stands for the question box being closed without a button; only Yes goes on to
        // save.
        for (const auto respuesta : {QMessageBox::No, QMessageBox::NoButton, QMessageBox::Yes}) {
            SCOPED_TRACE(std::string(c.como) + (respuesta == QMessageBox::Yes ? ", Yes" : respuesta == QMessageBox::No ? ", No" : ", closed"));
            ServicioMensajes::Limpiar();
            // Title and index are then set to known values, so a refused save can be seen leaving
            // them untouched.
            RegistroDialogo& d = PrepararDialogo(nullptr, QStringLiteral("a (*.TXT)|*.TXT|b (*.ASC)|*.ASC|"), QStringLiteral("Guardar"));
            d.DialogoTituloFichero = QStringLiteral("antes");
            d.DialogoIndiceFiltro = 1;
            // One save reads all three queues: the chosen filter and the typed name, then the
            // answer to its question.
            ServicioMensajes::FijarSiguienteRespuesta(respuesta);
            ServicioDialogos::FijarSiguienteIndiceFiltro(c.filtro);
            ServicioDialogos::FijarSiguienteFichero(ruta(c.tecleado));
            // With no second name queued, any answer but Yes ends the dialog as a cancel and
            // returns an empty name.
            const QString dado = MostrarDialogoGuardar(*c.regla, QStringLiteral("English"));
            const bool sigue = respuesta == QMessageBox::Yes;
            EXPECT_EQ(dado, sigue ? ruta(c.asentado) : QString());
            // The record's file always matches what was returned, empty after a cancel.
            EXPECT_EQ(d.DialogoFichero, dado);
            EXPECT_EQ(d.DialogoTituloFichero, sigue ? QString::fromLatin1(c.asentado) : QStringLiteral("antes"));
            EXPECT_EQ(d.DialogoIndiceFiltro, sigue ? c.filtro : 1);
            QStringList preguntas;
            for (const auto& m : ServicioMensajes::Mensajes()) preguntas << m.texto;
            // One question per save, even when several files are named; joined with '|' so a
            // failure shows them all.
            ASSERT_EQ(preguntas.size(), 1) << preguntas.join(QLatin1Char('|')).toStdString();
            // The heading line, a newline, then every name or heading on its own line. For
            // "todas", the replace-several heading followed by the three paths.
            EXPECT_EQ(preguntas[0], c.pregunta + QLatin1Char('\n') + c.nombrados.join(QLatin1Char('\n')));
            // No is the default, so pressing Enter does not replace or create anything.
            EXPECT_EQ(ServicioMensajes::Mensajes()[0].defecto, QMessageBox::No);
            // One dialog per save: a refusal keeps the same dialog instead of opening another.
            EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 1);
            // Resets the dialog count and queues before the next answer; messages are cleared at
            // the top of the loop.
            ServicioDialogos::Limpiar();
        }
    }
}

// A name whose file would be a folder (the name settled, or a piece named
// after it) is refused with a message that says so and the dialog stays up,
// the folder never offered for replacing nor given back to be written; a
// folder named whole is entered, as Qt's dialog does, with nothing asked.
TEST_F(ServicioDialogosPrueba, UnNombreQueDaEnUnaCarpetaNoSeOfreceParaReemplazar)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const auto ruta = [&carpeta](const char* nombre) { return carpeta.filePath(QString::fromLatin1(nombre)); };
    // Folders given the names a save would write: cosa.txt for a settled name, lote_R2.txt for a
    // piece.
    ASSERT_TRUE(QDir().mkpath(ruta("cosa.txt")) && QDir().mkpath(ruta("lote_R2.txt")));
    // Two pieces only: lote settles to lote.txt, giving lote_R1.txt and lote_R2.txt, the second
    // being a folder.
    const ReglaGuardado enPiezas{{QStringLiteral(".txt")}, [](const QString& r) {
                                     const QString raiz = r.chopped(4);
                                     return QStringList{raiz + QStringLiteral("_R1.txt"), raiz + QStringLiteral("_R2.txt")};
                                 }};
    // %1 is filled with the path of the folder in the way.
    const QString rechazo = QStringLiteral("ERROR: Cannot write the file %1: A folder of that name already exists");
    // The question about the name given next.
    const QString crear = QStringLiteral("The file does not exist. Do you want to create it?\n") + ruta("otra.txt");
    const QString crearPiezas =
        QStringLiteral("The files do not exist. Do you want to create them?\n") + ruta("otra_R1.txt") + u'\n' + ruta("otra_R2.txt");
    const struct Caso {
        const char* como;
        const char* tecleado;
        const ReglaGuardado regla;
        // Without a second name the last entry is never shown, since the dialog ends before that
        // name is asked about.
        QStringList dichos; // every message, in order, the last one about the name given next
    } casos[] = {
        {"a name settled on a folder", "cosa", {{QStringLiteral(".txt")}, {}}, {rechazo.arg(ruta("cosa.txt")), crear}},
        {"a folder named whole", "cosa.txt", {{QStringLiteral(".txt")}, {}}, {crear}},
        {"a piece in a folder's place", "lote", enPiezas, {rechazo.arg(ruta("lote_R2.txt")), crearPiezas}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        // With otroNombre false the refusal is followed by a cancel and the call returns empty.
        // With true, "otra" settles as otra.txt and is asked about.
        for (const bool otroNombre : {false, true}) {
            ServicioMensajes::Limpiar();
            ServicioDialogos::Limpiar();
            PrepararDialogo(nullptr, QStringLiteral("a (*.TXT)|*.TXT|"), QStringLiteral("Guardar"));
            ServicioDialogos::FijarSiguienteFichero(ruta(c.tecleado));
            ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
            // Then, still in the one dialog, another name and Yes; or a cancel.
            if (otroNombre) ServicioDialogos::FijarSiguienteFichero(ruta("otra"));
            // A second Yes is queued for the question about the name given after the refusal.
            ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
            const QString dado = MostrarDialogoGuardar(c.regla, QStringLiteral("English"));
            EXPECT_EQ(dado, otroNombre ? ruta("otra.txt") : QString());
            QStringList dichos;
            for (const auto& m : ServicioMensajes::Mensajes()) dichos << m.texto;
            // mid drops the last message when no second name was given. For the folder named whole
            // that leaves nothing: the folder is entered and nothing is asked.
            EXPECT_EQ(dichos, otroNombre ? c.dichos : c.dichos.mid(0, c.dichos.size() - 1));
            EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 1);
            // The folder is never replaced, whichever answers were given.
            EXPECT_TRUE(QFileInfo(ruta("cosa.txt")).isDir());
        }
    }
}

// A No leaves the player in the dialog: the next name given there is asked
// about in its turn and saved on Yes, the one dialog all along.
TEST_F(ServicioDialogosPrueba, UnNoDejaElDialogoParaOtroNombre)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    ServicioMensajes::Limpiar();
    PrepararDialogo(nullptr, QStringLiteral("a (*.TXT)|*.TXT|"), QStringLiteral("Guardar"));
    // The queues alternate name and answer: "primera" gets No, which keeps the dialog up, and
    // "segunda" gets Yes.
    ServicioDialogos::FijarSiguienteFichero(carpeta.filePath(QStringLiteral("primera")));
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    ServicioDialogos::FijarSiguienteFichero(carpeta.filePath(QStringLiteral("segunda")));
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    // ".txt" is added to the second name, which is the one given back; the questions are in
    // Spanish.
    EXPECT_EQ(MostrarDialogoGuardar(QStringLiteral(".txt"), QStringLiteral("Spanish")), carpeta.filePath(QStringLiteral("segunda.txt")));
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 1);
    QStringList preguntas;
    for (const auto& m : ServicioMensajes::Mensajes()) preguntas << m.texto;
    // Both names were asked about, each with ".txt" already added, in the order given.
    EXPECT_EQ(preguntas, (QStringList{QStringLiteral("El fichero no existe, ¿ desea crearlo ?\n") + carpeta.filePath(QStringLiteral("primera.txt")),
                                      QStringLiteral("El fichero no existe, ¿ desea crearlo ?\n") + carpeta.filePath(QStringLiteral("segunda.txt"))}));
}

TEST(Dialogos, ForzarExtensionYRecortarEnNulo)
{
    // An extension is replaced whatever its case, or added when the name has none. A dot among the
    // last six characters of the name starts an extension, and only the last dot counts.
    struct Caso { const char* ruta; const char* ext; const char* esperado; } casos[] = {
        {"/h/base", ".xml", "/h/base.xml"},
        {"/h/base.XML", ".xml", "/h/base.xml"},
        {"/h/base.txt", ".xml", "/h/base.xml"},
        {"/h/informe.finales", ".txt", "/h/informe.finales.txt"}, // dot outside the last six characters
        {"/h/informe.final", ".txt", "/h/informe.txt"},
        {"/h/a.b.c", ".xml", "/h/a.b.xml"},
        {"/h/car.peta/x", ".xml", "/h/car.peta/x.xml"},       // a folder's dot is not an extension
        {"b.x", ".txt", "b.txt"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ForzarExtension(QString::fromUtf8(c.ruta), QString::fromUtf8(c.ext)), QString::fromUtf8(c.esperado))
            << c.ruta;
    // The text is cut at the first null character: a leading null leaves nothing, and text after a
    // null is dropped.
    EXPECT_EQ(RecortarEnNulo(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(RecortarEnNulo(QString(QChar(u'\0')) + QStringLiteral("abc")), QString());
    EXPECT_EQ(RecortarEnNulo(QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("c")), QStringLiteral("ab"));
}

TEST(ServicioEscritorio, SoloFicherosYDireccionesWeb)
{
    // Emptied first so the final count covers only this test's requests.
    ServicioEscritorio::Limpiar();
    QTemporaryDir dir;
    // Spaces and ';' in the name: the request is still recorded as one file URL of the whole path.
    const QString ruta = dir.filePath(QStringLiteral("ayuda ZEPHALIN; rm -rf.pdf"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(ServicioEscritorio::AbrirDocumento(ruta));
    EXPECT_EQ(ServicioEscritorio::UltimaPeticion(), QUrl::fromLocalFile(ruta));
    // A file that does not exist is refused.
    EXPECT_FALSE(ServicioEscritorio::AbrirDocumento(dir.filePath(QStringLiteral("no-existe.pdf"))));
    EXPECT_TRUE(ServicioEscritorio::AbrirUrl(QUrl(QStringLiteral("https://example.org/zephalin"))));
    // A file: URL is refused by AbrirUrl; only the web address is accepted.
    EXPECT_FALSE(ServicioEscritorio::AbrirUrl(QUrl(QStringLiteral("file:///etc/passwd"))));
    // Two: only the accepted document and web address are recorded.
    EXPECT_EQ(ServicioEscritorio::Peticiones().size(), 2);
}

// The notice is titled AVISO and carries the information icon, not the
// critical one: nothing failed, the file is there.
TEST(AbrirEnEditor, SinAplicacionAvisaConElIconoDeInformacion)
{
    ServicioMensajes::ModoPrueba(true);
    ServicioMensajes::Limpiar();
    ServicioEscritorio::ModoPrueba(true);
    // The desktop service now acts as if no application could open the file.
    ServicioEscritorio::SimularSinAplicacion(true);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("ZEPHALIN_APUESTAS.txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // False when the file cannot be opened; the notice is shown instead.
    EXPECT_FALSE(AbrirEnEditorOAvisar(nullptr, ruta, QStringLiteral("Spanish")));
    // Turned off before the assertions, since a failed ASSERT returns early and would leave the
    // simulation on for later tests.
    ServicioEscritorio::SimularSinAplicacion(false);
    ASSERT_FALSE(ServicioMensajes::Mensajes().isEmpty());
    // The last message is the notice this call showed.
    const ServicioMensajes::Mensaje& m = ServicioMensajes::Mensajes().back();
    EXPECT_TRUE(m.texto.startsWith(QStringLiteral("AVISO: No hay ninguna aplicación"))) << m.texto.toStdString();
    EXPECT_EQ(m.icono, QMessageBox::Information);
    ServicioMensajes::Limpiar();
}
