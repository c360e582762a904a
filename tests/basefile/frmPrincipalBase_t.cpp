// Opening and saving the base from the main window, through its real
// controls, with file dialogs and message boxes answered by the services.
#include "ui/main/frmPrincipal.h"

#include "filters/frmFiltros.h"
#include "filters/groups/frmFiltroGRUPOSApuestas.h"
#include "io/CarpetaPrograma.h"
#include "lang/Idioma.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioMensajes.h"
#include "ui/main/CeldaNumero.h"

#include "GuardadoCortado.h"
#include "GuardarComo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zephalin;

// Lets googletest print QString values in failures as quoted UTF-8 text instead of raw bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// An unreadable or missing file yields an empty array, so comparing two missing files would pass.
QByteArray Contenido(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Without its date and time line, which changes from save to save.
QByteArray SinFecha(const QByteArray& texto)
{
    // Splitting on '\n' and joining with '\n' keeps any '\r' inside each line, so only the date
    // line is removed and the rest compares byte for byte.
    QList<QByteArray> lineas = texto.split('\n');
    lineas.removeIf([](const QByteArray& l) { return l.startsWith("<DatosGeneracionFicheroXML"); });
    return lineas.join('\n');
}

class VentanaBase : public ::testing::Test {
protected:
    // The message and dialog services are put in test mode before the window is built, then
    // cleared, so whatever construction showed never counts in a test.
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        FijarCarpetaPrograma(carpeta.path());
        ServicioMensajes::ModoPrueba(true);
        ServicioDialogos::ModoPrueba(true);
        estado = std::make_unique<EstadoTrabajo>();
        ventana = std::make_unique<frmPrincipal>(*estado);
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
    }
    void TearDown() override
    {
        // The window is destroyed first, while the temporary program folder is still set; only
        // then is the folder unset.
        ventana.reset();
        ServicioMensajes::Limpiar();
        ServicioDialogos::Limpiar();
        FijarCarpetaPrograma(QString());
    }

    void Pulsar(const QString& nombre)
    {
        // On a missing widget the ASSERT only leaves Pulsar, but the failure names the widget.
        auto* w = ventana->findChild<QWidget*>(nombre);
        ASSERT_NE(w, nullptr) << nombre.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    QString Ruta(const char* nombre) const { return carpeta.filePath(S(nombre)); }
    void Guardar(const QString& ruta)
    {
        // The path is handed to the save step before the menu action runs, so the save-as dialog
        // is answered with it.
        pruebas::GuardarComo(ruta);
        ventana->findChild<QAction*>(S("menuGuardarBaseXML"))->trigger();
    }
    void Abrir(const QString& ruta)
    {
        // An empty path stands for a cancelled open dialog.
        ServicioDialogos::FijarSiguienteFichero(ruta);
        ventana->findChild<QAction*>(S("menuAbrirBaseXML"))->trigger();
    }

    QTemporaryDir carpeta;
    std::unique_ptr<EstadoTrabajo> estado;
    std::unique_ptr<frmPrincipal> ventana;
};

TEST_F(VentanaBase, GuardarYAbrirDevuelvenLaMismaPreparacion)
{
    for (int n : {3, 17, 45}) Pulsar(QStringLiteral("lblNumero%1").arg(n - 1));
    Pulsar(S("lblEstrella4"));
    ventana->SeleccionarEntrada(ventana->cboT, 2);
    ventana->chkGuardarAutomaticamente->setChecked(true);
    estado->CombinacionGanadora = {0, 1, 2, 3, 4, 5, 6};
    estado->Complementario = 7;
    estado->Filtros.FiltroActivo[FILTRO_SUMAS] = 1;
    estado->Filtros.SumaMinima[1] = 100;
    estado->Filtros.SumaMaxima[1] = 180;
    estado->Filtros.GruposAciertos[5][2] = 1;
    estado->Filtros.GruposNumeros[5][17] = 1;
    estado->Reduccion.Porcentaje = 90;
    EXPECT_EQ(estado->CombinacionGuardada, FALSO);

    // The name has no extension and the file appears as lunes.xml; before any save the dialog
    // suggests "Sin guardar.xml".
    Guardar(Ruta("lunes"));
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().ficheroInicial, S("Sin guardar.xml"));
    ASSERT_TRUE(QFile::exists(Ruta("lunes.xml")));
    EXPECT_EQ(ventana->txtFicheroBASE->text(), S("lunes.xml"));
    EXPECT_EQ(ventana->txtFicheroBASE->toolTip(), Ruta("lunes.xml"));
    EXPECT_EQ(estado->CombinacionGuardada, VERDADERO);
    // A heap copy of the filter settings as saved, to compare after reopening.
    const auto ajustes = std::make_unique<AjustesFiltros>(estado->Filtros);

    // A new base clears the numbers and the filters, and cboK is moved to 5, so the 6 seen after
    // opening cannot be left over.
    ventana->findChild<QAction*>(S("menuNuevaBaseXML"))->trigger();
    EXPECT_FALSE(ventana->NumeroSeleccionado(17));
    EXPECT_EQ(estado->Filtros.FiltroActivo[FILTRO_SUMAS], 0);
    ventana->SeleccionarEntradaTexto(ventana->cboK, S("5"));

    Abrir(Ruta("lunes.xml"));
    EXPECT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    for (int n = 1; n <= 90; ++n) EXPECT_EQ(ventana->NumeroSeleccionado(n), n == 3 || n == 17 || n == 45) << n;
    EXPECT_TRUE(ventana->EstrellaSeleccionada(4));
    EXPECT_EQ(ventana->cboK->currentText(), S("6"));
    EXPECT_EQ(ventana->cboT->currentIndex(), 2);
    // TipoReduccion 2 comes back matching the cboT index 2 chosen before saving.
    EXPECT_EQ(estado->Reduccion.TipoReduccion, 2);
    EXPECT_EQ(estado->Reduccion.Porcentaje, 90);
    EXPECT_TRUE(ventana->chkGuardarAutomaticamente->isChecked());
    EXPECT_EQ(estado->CombinacionGanadora, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(estado->Complementario, 7);
    EXPECT_TRUE(estado->Filtros.SumaMinima == ajustes->SumaMinima);
    EXPECT_TRUE(estado->Filtros.GruposNumeros == ajustes->GruposNumeros);
    EXPECT_TRUE(estado->Filtros.FiltroActivo == ajustes->FiltroActivo);
    EXPECT_EQ(ventana->lblNumeroFiltrosActivados->text(), S("(1)"));
    EXPECT_EQ(ventana->lblTipoCombinacion->text(), S("3"));
    EXPECT_EQ(estado->CombinacionGuardada, VERDADERO);

    Guardar(Ruta("otra.xml"));
    // Saving the reopened base again gives the same file as the first save, apart from its date
    // line.
    EXPECT_EQ(SinFecha(Contenido(Ruta("otra.xml"))), SinFecha(Contenido(Ruta("lunes.xml"))));
}

TEST_F(VentanaBase, UnFicheroQueNoEsXMLNoTocaLaPreparacion)
{
    // lblNumero9 is number 10, checked below.
    Pulsar(S("lblNumero9"));
    estado->Filtros.FiltroActivo[2] = 1;
    estado->Reduccion.Porcentaje = 70;
    const QString nombre = ventana->txtFicheroBASE->text();
    QFile f(Ruta("malo.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es XML");
    f.close();

    // The base has unsaved changes, so a Yes is queued for the question asked before opening;
    // hence two messages, the question and then the critical error.
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes); // unsaved: go on
    Abrir(Ruta("malo.xml"));
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 2);
    EXPECT_EQ(ServicioMensajes::Mensajes()[1].icono, QMessageBox::Critical);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(
        S("ERRORES detectados al abrir la BASE:\n\nFICHERO : ERROR AL ABRIR EL FICHERO\n")))
        << ServicioMensajes::UltimoTexto().toStdString();
    EXPECT_TRUE(ventana->NumeroSeleccionado(10));
    EXPECT_EQ(estado->Filtros.FiltroActivo[2], 1);
    EXPECT_EQ(estado->Reduccion.Porcentaje, 70);
    EXPECT_EQ(ventana->txtFicheroBASE->text(), nombre);
    EXPECT_EQ(estado->CombinacionGuardada, FALSO);
}

// A well-formed XML file that is not a base (the game catalogue, say) is
// refused before anything changes: the filters, the guarantee, the base's
// name and the counters of the last computation all stay.
TEST_F(VentanaBase, UnXMLQueNoEsUnaBaseSeRechazaSinTocarNada)
{
    // Fourteen numbers give C(14,6) = 3003 bets, and the sum filter of 21 to 40 removes some, so
    // the conditioned count differs from 3003.
    for (int n = 1; n <= 14; ++n) Pulsar(QStringLiteral("lblNumero%1").arg(n - 1));
    estado->Filtros.FiltroActivo[FILTRO_SUMAS] = 1;
    estado->Filtros.SumaMinima[1] = 21;
    estado->Filtros.SumaMaxima[1] = 40;
    Pulsar(S("imgCalcular"));
    Guardar(Ruta("lunes"));
    // cboT is changed after the save, so whether the base counts as unsaved is read from
    // CombinacionGuardada rather than assumed.
    ventana->SeleccionarEntrada(ventana->cboT, 2);
    ASSERT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    ASSERT_EQ(ventana->txtApuestasIniciales->text(), S("3.003"));
    ASSERT_NE(ventana->txtApuestasCondicionadas->text(), S("3.003"));
    const auto filtros = std::make_unique<AjustesFiltros>(estado->Filtros);
    const auto eliminadas = estado->EliminadasPorFiltro;
    const QStringList cajas{ventana->txtApuestasIniciales->text(), ventana->txtApuestasCondicionadas->text(),
                            ventana->txtApuestasReducidas->text(), ventana->lblNumeroFiltrosActivados->text(),
                            ventana->lblTipoReduccion->text(), ventana->txtFicheroBASE->text(),
                            ventana->txtFicheroBASE->toolTip(), ventana->cboTipoJuego->currentText()};
    ASSERT_TRUE(QFile::copy(S(ZEPHALIN_DATOS "/ZEPHALIN_TIPOJUEGO.xml"), Ruta("ZEPHALIN_TIPOJUEGO.xml")));

    // A Yes is queued only when the question will be asked, and the expected message count is 2 or
    // 1 to match.
    const int16_t guardada = estado->CombinacionGuardada;
    if (guardada == FALSO) ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes); // unsaved: go on
    Abrir(Ruta("ZEPHALIN_TIPOJUEGO.xml"));
    const auto dichos = pruebas::MensajesSinPreguntaDeGuardado();
    EXPECT_EQ(dichos.size(), guardada == FALSO ? 2 : 1);
    EXPECT_EQ(dichos.value(dichos.size() - 1).icono, QMessageBox::Critical);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(),
              S("ERROR: El fichero no es un fichero BASE\n") + Ruta("ZEPHALIN_TIPOJUEGO.xml"));
    EXPECT_TRUE(estado->Filtros.FiltroActivo == filtros->FiltroActivo);
    EXPECT_TRUE(estado->Filtros.SumaMinima == filtros->SumaMinima);
    EXPECT_TRUE(estado->Filtros.SumaMaxima == filtros->SumaMaxima);
    EXPECT_EQ(estado->EliminadasPorFiltro, eliminadas);
    EXPECT_EQ(estado->Reduccion.TipoReduccion, 2);
    EXPECT_EQ(ventana->cboT->currentIndex(), 2);
    EXPECT_EQ((QStringList{ventana->txtApuestasIniciales->text(), ventana->txtApuestasCondicionadas->text(),
                           ventana->txtApuestasReducidas->text(), ventana->lblNumeroFiltrosActivados->text(),
                           ventana->lblTipoReduccion->text(), ventana->txtFicheroBASE->text(),
                           ventana->txtFicheroBASE->toolTip(), ventana->cboTipoJuego->currentText()}),
              cajas);
    for (int n = 1; n <= 90; ++n) EXPECT_EQ(ventana->NumeroSeleccionado(n), n <= 14) << n;
    EXPECT_EQ(estado->CombinacionGuardada, guardada);
}

// In English the line of a file that cannot be read gives its reason in
// English; its label names the base's part as every other label of the log
// does, the same in every language.
TEST_F(VentanaBase, UnFicheroIlegibleSeAnotaEnElIdiomaElegido)
{
    // The language is switched to English through the combo, after English.lng is copied into the
    // program folder so it can load.
    ASSERT_TRUE(QFile::copy(S(ZEPHALIN_DATOS "/English.lng"), Ruta("English.lng")));
    ASSERT_TRUE(ventana->SeleccionarEntradaTexto(ventana->cboIdioma, S("English")));
    QFile f(Ruta("malo.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es XML");
    f.close();
    ServicioMensajes::Limpiar();
    Abrir(Ruta("malo.xml"));
    // Exactly one message is expected: the error, with no question before it.
    ASSERT_EQ(ServicioMensajes::Mensajes().size(), 1);
    const QString texto = ServicioMensajes::UltimoTexto();
    EXPECT_TRUE(texto.startsWith(S("ERRORS found while opening the BASE:\n\nFICHERO : ERROR OPENING THE FILE\n"))) << texto.toStdString();
    // The Spanish reason must not leak into the English text.
    EXPECT_FALSE(texto.contains(S("ERROR AL ABRIR"))) << texto.toStdString();
}

TEST_F(VentanaBase, NoYCancelarNoCambianNada)
{
    Pulsar(S("lblNumero0"));
    estado->Filtros.FiltroActivo[3] = 1;
    // Answering No to the unsaved-changes question stops before any file dialog opens; the
    // question's default button is No.
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    Abrir(Ruta("x.xml"));
    EXPECT_EQ(ServicioDialogos::DialogosMostrados(), 0);
    EXPECT_EQ(ServicioMensajes::Mensajes().size(), 1);
    EXPECT_EQ(ServicioMensajes::Mensajes()[0].defecto, QMessageBox::No);

    ServicioDialogos::Limpiar();
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    // Yes to the question and then a cancelled dialog leaves the filters, the numbers and the
    // unsaved name untouched.
    Abrir(QString()); // cancelled dialog
    EXPECT_EQ(estado->Filtros.FiltroActivo[3], 1);
    EXPECT_TRUE(ventana->NumeroSeleccionado(1));
    EXPECT_EQ(ventana->txtFicheroBASE->text(), S("Sin guardar.xml"));

    // A cancelled save writes nothing and leaves the base unsaved.
    Guardar(QString());
    EXPECT_EQ(estado->CombinacionGuardada, FALSO);
    EXPECT_TRUE(QDir(carpeta.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(VentanaBase, UnGuardadoFallidoAvisaYNoMarcaNada)
{
    Pulsar(S("lblNumero0"));
    // A folder named carpeta.xml: saving as "carpeta" gets ".xml" added and lands on it.
    QDir(carpeta.path()).mkdir(S("carpeta.xml"));
    // A name that settles on a folder is refused as it is given, in the
    // dialog; a folder that is not there fails the save.
    const struct {
        QString ruta;
        QString dicho;
    } casos[] = {
        {Ruta("carpeta"), S("ERROR: ") + TraducirMensaje(S("No se puede escribir el fichero "), S("FPRINCIPAL1247"), ventana->Idioma())
                              + QDir::toNativeSeparators(Ruta("carpeta.xml")) + S(": ")
                              + TraducirMensaje(S("Ya existe una carpeta con ese nombre"), S("FPRINCIPAL1312"), ventana->Idioma())},
        {Ruta("no_hay/base.xml"), S("ERROR AL GUARDAR EL FICHERO")},
    };
    for (const auto& c : casos) {
        ServicioMensajes::Limpiar();
        Guardar(c.ruta);
        EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(c.dicho)) << c.ruta.toStdString() << ": " << ServicioMensajes::UltimoTexto().toStdString();
        EXPECT_EQ(ventana->txtFicheroBASE->text(), S("Sin guardar.xml"));
        EXPECT_EQ(estado->CombinacionGuardada, FALSO);
    }
    // The failed save must not remove or replace the folder.
    EXPECT_TRUE(QFileInfo(Ruta("carpeta.xml")).isDir());
}

// A disk that takes all but the last bytes of the base: the player is told,
// with the file's name; his old file stays, and the window still shows the
// base as unsaved, under the name it was last saved with.
TEST_F(VentanaBase, UnDiscoQueRehusaLosUltimosBytesAvisaConElNombreYConservaElFicheroViejo)
{
    Pulsar(S("lblNumero4"));
    // The helper gets a folder c, runs the save there and checks the message returned against
    // "ERROR AL GUARDAR EL FICHERO"; g.rutaBien is the path of its good save.
    const auto g = pruebas::ComprobarGuardadoCortado(S("base.xml"), S("ERROR AL GUARDAR EL FICHERO"), [this](const QString& c) {
        // A number taken and given back: the same base, unsaved.
        Pulsar(S("lblNumero0"));
        Pulsar(S("lblNumero0"));
        EXPECT_EQ(estado->CombinacionGuardada, FALSO);
        ServicioMensajes::Limpiar();
        Guardar(c + S("/base.xml"));
        return ServicioMensajes::UltimoTexto();
    });
    EXPECT_EQ(ventana->txtFicheroBASE->text(), S("base.xml"));
    EXPECT_EQ(ventana->txtFicheroBASE->toolTip(), g.rutaBien);
    EXPECT_EQ(estado->CombinacionGuardada, FALSO);
}

TEST_F(VentanaBase, LaReglaDeLaExtensionPreguntaAntesDeReemplazar)
{
    QFile f(Ruta("b.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antiguo");
    f.close();
    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::No);
    // "b.txt" is saved as b.xml, which already exists, so a question is asked; No keeps the old
    // content and shows only that one message.
    Guardar(Ruta("b.txt"));
    EXPECT_EQ(Contenido(Ruta("b.xml")), QByteArray("antiguo"));
    EXPECT_EQ(ServicioMensajes::Mensajes().size(), 1);

    ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
    Guardar(Ruta("b.txt"));
    // With Yes the old file is replaced by the base, which starts with "<XML>".
    EXPECT_TRUE(Contenido(Ruta("b.xml")).startsWith("<XML>"));
    EXPECT_EQ(ventana->txtFicheroBASE->text(), S("b.xml"));
}

TEST_F(VentanaBase, UnaBaseImportadaAvisaYConservaSuFichero)
{
    // The ASCII file name has an apostrophe, an ampersand and an accent, all characters that XML
    // text must escape, and it must come back unchanged on opening.
    ventana->txtFicheroASCII->setText(S("l'unes & más.txt"));
    ventana->txtFicheroASCII->setToolTip(Ruta("l'unes & más.txt"));
    Guardar(Ruta("importada.xml"));
    ASSERT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    ventana->txtFicheroASCII->clear();
    ventana->txtFicheroASCII->setToolTip(QString());

    Abrir(Ruta("importada.xml"));
    ASSERT_EQ(pruebas::MensajesSinPreguntaDeGuardado().size(), 1);
    // Opening a base imported from ASCII gives one warning naming the source file, and the ASCII
    // name and path are restored.
    EXPECT_EQ(pruebas::MensajesSinPreguntaDeGuardado()[0].icono, QMessageBox::Warning);
    EXPECT_TRUE(ServicioMensajes::UltimoTexto().startsWith(
        S("AVISO : La Base fue importada desde el fichero en ASCII: ") + Ruta("l'unes & más.txt") + S("\n")));
    EXPECT_EQ(ventana->BaseDesdeASCII, VERDADERO);
    EXPECT_EQ(ventana->txtFicheroASCII->toolTip(), Ruta("l'unes & más.txt"));
    EXPECT_EQ(ventana->txtFicheroASCII->text(), S("l'unes & más.txt"));
}

// A bet group saved with "Guardar XML" has a Filtros section like a base, but
// opened as a base it would reset the filters and the guarantee and leave the
// group without its bets. It is refused before anything changes, with a
// message in the player's language that says where it opens.
TEST_F(VentanaBase, UnFicheroDeGrupoDeApuestasSeRechazaSinTocarNada)
{
    struct Caso {
        const char* idioma;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"Spanish", "ERROR: El fichero es un fichero de GRUPO DE APUESTAS, no una BASE: ábralo con 'Abrir XML' en la "
                    "ventana GRUPOS DE APUESTAS de los Filtros\n"},
        {"English", "ERROR: The file is a BET GROUP file, not a BASE: open it with 'Open XML' in the BET GROUPS window "
                    "of the Filters\n"},
    };
    ASSERT_TRUE(QFile::copy(S(ZEPHALIN_DATOS "/English.lng"), Ruta("English.lng")));
    // Twelve numbers and four filters, saved and reopened, give a saved base lunes.xml showing
    // "(4)" active filters.
    for (int n = 1; n <= 12; ++n) Pulsar(QStringLiteral("lblNumero%1").arg(n - 1));
    for (int f : {FILTRO_ALTOSBAJOS, FILTRO_DECENAS, FILTRO_PARESIMPARES, FILTRO_SUMAS}) estado->Filtros.FiltroActivo[f] = 1;
    estado->Filtros.SumaMinima[1] = 21;
    estado->Filtros.SumaMaxima[1] = 50;
    ventana->SeleccionarEntrada(ventana->cboT, 2);
    Guardar(Ruta("lunes.xml"));
    Abrir(Ruta("lunes.xml"));
    ASSERT_TRUE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty()) << ServicioMensajes::UltimoTexto().toStdString();
    ASSERT_EQ(ventana->lblNumeroFiltrosActivados->text(), S("(4)"));
    ASSERT_EQ(ventana->cboT->currentIndex(), 2);

    // The group file as the bet-groups window writes it: Filtros, the group
    // of two bets, "Guardar XML".
    const QString bets = Ruta("referencia.txt");
    {
        QFile f(bets);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two bets in CRLF lines, loaded into the groups window as its two entries.
        f.write("010203040506\r\n030405060708\r\n");
    }
    {
        frmFiltros lista(*estado, ventana->Idioma(), ventana.get());
        frmFiltroGRUPOSApuestas grupos(lista);
        ServicioDialogos::FijarSiguienteFichero(bets);
        QTest::mouseClick(grupos.findChild<QWidget*>(S("cmdCargarColumnas")), Qt::LeftButton);
        ASSERT_EQ(grupos.findChild<QListWidget*>(S("lstColumnas"))->count(), 2);
        pruebas::GuardarComo(Ruta("grupo.xml"));
        QTest::mouseClick(grupos.findChild<QWidget*>(S("cmdGuardarColumnasXML")), Qt::LeftButton);
        ASSERT_TRUE(QFile::exists(Ruta("grupo.xml")));
        // tryLeave must let the groups window go, so the scope ends with the group saved in
        // estado.
        ASSERT_TRUE(grupos.tryLeave());
    }
    // Building the group file must not have shown any error.
    for (const auto& m : ServicioMensajes::Mensajes()) ASSERT_NE(m.icono, QMessageBox::Critical) << m.texto.toStdString();
    ASSERT_EQ(estado->Filtros.NumApuestasGrupo[1], 2);
    // The group file holds the second bet as written, so it is a genuine group file.
    ASSERT_TRUE(Contenido(Ruta("grupo.xml")).contains("<apuesta n='2' valor='030405060708'"));

    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.idioma);
        ASSERT_TRUE(ventana->SeleccionarEntradaTexto(ventana->cboIdioma, S(caso.idioma)));
        // The settings, the reduction, the saved flag and the visible texts are captured before
        // each attempt, to check that the refused open changes none of them.
        const auto filtros = std::make_unique<AjustesFiltros>(estado->Filtros);
        const OpcionesReduccion reduccion = estado->Reduccion;
        const int16_t guardada = estado->CombinacionGuardada;
        const QStringList cajas{ventana->lblNumeroFiltrosActivados->text(), ventana->lblTipoReduccion->text(),
                                ventana->txtFicheroBASE->text(), ventana->txtFicheroBASE->toolTip(),
                                ventana->txtApuestasIniciales->text()};
        ServicioMensajes::Limpiar();
        // Yes is queued only if the base is unsaved, since only then is the question asked first.
        if (guardada == FALSO) ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes); // unsaved: go on
        Abrir(Ruta("grupo.xml"));

        ASSERT_FALSE(pruebas::MensajesSinPreguntaDeGuardado().isEmpty());
        EXPECT_EQ(ServicioMensajes::Mensajes().back().icono, QMessageBox::Critical);
        // The message text is the language's sentence followed by the file's path.
        EXPECT_EQ(ServicioMensajes::UltimoTexto(), S(caso.mensaje) + Ruta("grupo.xml"));
        EXPECT_TRUE(estado->Filtros.FiltroActivo == filtros->FiltroActivo);
        EXPECT_TRUE(estado->Filtros.SumaMinima == filtros->SumaMinima);
        EXPECT_TRUE(estado->Filtros.SumaMaxima == filtros->SumaMaxima);
        EXPECT_TRUE(estado->Filtros.NumApuestasGrupo == filtros->NumApuestasGrupo);
        EXPECT_TRUE(estado->Filtros.FicheroGrupoApuestas == filtros->FicheroGrupoApuestas);
        EXPECT_EQ(estado->Filtros.ApuestasGrupo(1, 2, 6), 8);
        EXPECT_EQ(estado->Reduccion.TipoReduccion, reduccion.TipoReduccion);
        EXPECT_EQ(ventana->cboT->currentIndex(), 2);
        EXPECT_EQ((QStringList{ventana->lblNumeroFiltrosActivados->text(), ventana->lblTipoReduccion->text(),
                               ventana->txtFicheroBASE->text(), ventana->txtFicheroBASE->toolTip(),
                               ventana->txtApuestasIniciales->text()}),
                  cajas);
        EXPECT_EQ(ventana->txtFicheroBASE->text(), S("lunes.xml"));
        EXPECT_EQ(estado->CombinacionGuardada, guardada);
        for (int n = 1; n <= 90; ++n) EXPECT_EQ(ventana->NumeroSeleccionado(n), n <= 12) << n;
    }
}

} // namespace
