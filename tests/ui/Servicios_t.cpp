#include "ui/AbrirEnEditor.h"
#include "ui/ServicioDialogos.h"
#include "ui/ServicioEscritorio.h"
#include "ui/ServicioMensajes.h"
#include "ui/TraduccionesQt.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(ServicioMensajes, RespuestaFijadaYRegistro)
{
    ServicioMensajes::Limpiar();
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
    EXPECT_EQ(ServicioMensajes::Mostrar(nullptr, QStringLiteral("b"), QMessageBox::Question,
                                        QMessageBox::Yes | QMessageBox::No), QMessageBox::Yes);
    EXPECT_EQ(ServicioMensajes::Mostrar(nullptr, QStringLiteral("c")), QMessageBox::Ok);
    EXPECT_EQ(ServicioMensajes::UltimoTexto(), QStringLiteral("c"));
    EXPECT_EQ(ServicioMensajes::Mensajes().size(), 4);
}

TEST(ServicioMensajes, CajaComoSeMuestra)
{
    std::unique_ptr<QMessageBox> caja(ServicioMensajes::CrearCaja(
        nullptr, QStringLiteral("<b>no es HTML</b>"), QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No,
        QMessageBox::No));
    EXPECT_EQ(caja->windowTitle(), QStringLiteral("ZEPHALIN"));
    EXPECT_EQ(caja->icon(), QMessageBox::Critical);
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
        ASSERT_TRUE(InstalarTraduccionesQt(QString::fromLatin1(c.idioma))) << c.idioma;
        std::unique_ptr<QMessageBox> caja(ServicioMensajes::CrearCaja(nullptr, QStringLiteral("x"), QMessageBox::Question,
                                                                      QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton));
        EXPECT_EQ(caja->button(QMessageBox::Yes)->text(), QString::fromUtf8(c.si)) << c.idioma;
        EXPECT_EQ(caja->button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.cancelar)) << c.idioma;
    }
}

class ServicioDialogosPrueba : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServicioDialogos::Limpiar();
        Dialogo() = RegistroDialogo{};
    }
};

TEST_F(ServicioDialogosPrueba, FiltrosQt)
{
    EXPECT_EQ(FiltrosQt(QStringLiteral("Fichero BASE (*.XML)|*.XML|Todos los archivos (*.*)|*.*|")),
              (QStringList{QStringLiteral("Fichero BASE (*.XML *.xml)"), QStringLiteral("Todos los archivos (*)")}));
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
    ServicioDialogos::FijarSiguienteIndiceFiltro(2);
    EXPECT_EQ(MostrarDialogoAbrir(), QStringLiteral("/tmp/x/base.XML"));
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().filtroInicial, 0); // index 0: the first filter shown
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().filtros.size(), 2);
    EXPECT_EQ(d.DialogoFichero, QStringLiteral("/tmp/x/base.XML"));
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
    EXPECT_EQ(d.DialogoResultado, 0);

    // No answer queued: a cancel, never a blocking dialog.
    EXPECT_EQ(MostrarDialogoAbrir(), QString());
}

TEST_F(ServicioDialogosPrueba, AbrirApuestasEmpiezaSiempreIgual)
{
    // Whatever the dialog before left in the record, a bet file is asked for
    // the same way; only the multiple choice is left to the caller.
    RegistroDialogo& d = Dialogo();
    d.DialogoIndiceFiltro = 3;
    d.DialogoFichero = QStringLiteral("/tmp/antes.xml");
    d.DialogoMultiple = -1;
    ServicioDialogos::FijarSiguienteFichero(QStringLiteral("/d/s/sistema.TXT"));
    EXPECT_EQ(ElegirFicheroApuestas(nullptr, QStringLiteral("Abrir Sistema")), QStringLiteral("/d/s/sistema.TXT"));
    const ServicioDialogos::Peticion& p = ServicioDialogos::UltimaPeticion();
    EXPECT_FALSE(p.guardar);
    EXPECT_EQ(p.titulo, QStringLiteral("Abrir Sistema"));
    EXPECT_EQ(p.filtros, FiltrosQt(QStringLiteral("Ficheros de Apuestas (*.TXT)|*.TXT|Ficheros de Apuestas (*.ASC)|*.ASC|"
                                                  "Todos los archivos (*.*)|*.*|")));
    EXPECT_EQ(p.filtroInicial, 0);
    EXPECT_TRUE(p.multiple);

    EXPECT_EQ(&PrepararAbrirApuestas(nullptr, QStringLiteral("Abrir Fichero")), &d);
    EXPECT_EQ(d.DialogoIndiceFiltro, 1);
    EXPECT_EQ(d.DialogoFichero, QString());
    EXPECT_EQ(d.DialogoTitulo, QStringLiteral("Abrir Fichero"));
    ServicioDialogos::FijarSiguienteFichero(QString());
    EXPECT_EQ(ElegirFicheroApuestas(nullptr, QStringLiteral("Abrir Fichero")), QString()); // a cancel
}

TEST_F(ServicioDialogosPrueba, AbrirVarios)
{
    RegistroDialogo& d = Dialogo();
    d.DialogoMultiple = -1;
    d.DialogoTituloFichero = QStringLiteral("antes");
    ServicioDialogos::FijarSiguientesFicheros(
        {QStringLiteral("/d/s/a.txt"), QStringLiteral("/d/s/b.txt"), QStringLiteral("/d/s/c.txt")});
    EXPECT_EQ(MostrarDialogoAbrir(), QStringLiteral("/d/s;a.txt;b.txt;c.txt"));
    EXPECT_TRUE(ServicioDialogos::UltimaPeticion().multiple);
    ServicioDialogos::FijarSiguientesFicheros({QStringLiteral("/d/s/a.txt")});
    EXPECT_EQ(MostrarDialogoAbrir(), QStringLiteral("/d/s/a.txt"));
    EXPECT_EQ(d.DialogoTituloFichero, QStringLiteral("antes"));
}

TEST_F(ServicioDialogosPrueba, GuardarPropone)
{
    RegistroDialogo& d = Dialogo();
    d.DialogoFiltro = QStringLiteral("Fichero BASE (*.XML)|*.XML|");
    d.DialogoFichero = QStringLiteral("Sin guardar.xml");
    ServicioDialogos::FijarSiguienteFichero(QStringLiteral("/home/j/mia"));
    EXPECT_EQ(MostrarDialogoGuardar(), QStringLiteral("/home/j/mia"));
    EXPECT_TRUE(ServicioDialogos::UltimaPeticion().guardar);
    EXPECT_EQ(ServicioDialogos::UltimaPeticion().ficheroInicial, QStringLiteral("Sin guardar.xml"));
    EXPECT_EQ(d.DialogoTituloFichero, QStringLiteral("mia"));
    EXPECT_EQ(d.DialogoIndiceFiltro, 1);
}

namespace {

// Qt's file dialog answered as the player would, once it shows.
void AlMostrarse(const std::function<void(QFileDialog&)>& responder)
{
    auto* vigia = new QTimer;
    vigia->setInterval(10);
    QObject::connect(vigia, &QTimer::timeout, [vigia, responder] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo || !dialogo->isVisible()) return;
        vigia->stop();
        vigia->deleteLater();
        responder(*dialogo);
    });
    vigia->start();
}

} // namespace

// Qt's file dialog writes what it remembers to its settings file as it is
// destroyed, and that file waits for the disk on the window's thread: the
// dialog of the service writes nothing as it closes, opens again where it
// was left, and writes what it remembers once, when the program ends.
TEST_F(ServicioDialogosPrueba, ElDialogoDeQtEscribeLoQueRecuerdaSoloAlTerminarElPrograma)
{
    QTemporaryDir ajustes, carpeta;
    ASSERT_TRUE(ajustes.isValid() && carpeta.isValid());
    const QString configuracion = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    const QString fichero = ajustes.filePath(QStringLiteral("QtProject.conf"));
    ServicioDialogos::UsarDialogoDeQt(true);

    RegistroDialogo& d = Dialogo();
    d.DialogoFiltro = QStringLiteral("Todos los archivos (*.*)|*.*|");
    d.DialogoTitulo = QStringLiteral("Guardar");
    d.DialogoDirectorio = carpeta.path();
    d.DialogoFichero = QStringLiteral("nuevo.txt");
    // Its own accept() checks the name as the Save button does.
    AlMostrarse([](QFileDialog& q) { static_cast<QDialog&>(q).accept(); });
    EXPECT_EQ(MostrarDialogoGuardar(), carpeta.filePath(QStringLiteral("nuevo.txt")));
    EXPECT_FALSE(QFile::exists(fichero)) << "the dialog wrote its settings as it closed";

    d.DialogoDirectorio.clear();
    QString abierta, nombre;
    AlMostrarse([&](QFileDialog& q) {
        abierta = q.directory().absolutePath();
        nombre = q.selectedFiles().join(QLatin1Char(';'));
        q.reject();
    });
    EXPECT_EQ(MostrarDialogoAbrir(), QString());
    EXPECT_EQ(abierta, QDir(carpeta.path()).absolutePath());
    EXPECT_FALSE(nombre.endsWith(QStringLiteral("nuevo.txt"))) << "the last name chosen is offered again: " << nombre.toStdString();
    EXPECT_FALSE(QFile::exists(fichero)) << "the dialog wrote its settings as it closed";

    ServicioDialogos::Terminar();
    ServicioDialogos::UsarDialogoDeQt(false);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracion);
    ASSERT_TRUE(QFile::exists(fichero)) << "what the dialog remembers was never written";
    const QSettings leidos(fichero, QSettings::IniFormat);
    EXPECT_EQ(QUrl(leidos.value(QStringLiteral("FileDialog/lastVisited")).toString()).toLocalFile(), carpeta.path());
}

namespace {

// Qt's own dialog for the length of a test, with what it remembers written
// to a folder of the test's own when the one dialog of the run goes.
class ConDialogoDeQt {
public:
    ConDialogoDeQt()
        : configuracion_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes_.path());
        ServicioDialogos::UsarDialogoDeQt(true);
    }
    ~ConDialogoDeQt()
    {
        ServicioDialogos::Terminar();
        ServicioDialogos::UsarDialogoDeQt(false);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracion_);
    }
    ConDialogoDeQt(const ConDialogoDeQt&) = delete;
    ConDialogoDeQt& operator=(const ConDialogoDeQt&) = delete;

private:
    QTemporaryDir ajustes_;
    QString configuracion_;
};

// Long enough for a loaded machine; what is judged is the state reached.
constexpr int ESPERA_MS = 30000;

QLineEdit* CajaNombre(QFileDialog& q)
{
    return q.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types `texto` into the name box as the player does (the dialog active,
// the box with the keyboard) and waits for Qt's completion list: true once
// the list is up.
bool TeclearConLista(QFileDialog& q, const QString& texto)
{
    q.activateWindow();
    if (!QTest::qWaitFor([&q] { return QApplication::activeWindow() == &q; }, ESPERA_MS)) return false;
    CajaNombre(q)->setFocus();
    QTest::keyClicks(CajaNombre(q), texto);
    return QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, ESPERA_MS);
}

// A double click on `ruta` in the dialog's file view (a list or the
// detailed one, as the dialog shows), once the view shows it.
bool DobleClic(QFileDialog& q, const QString& ruta)
{
    QAbstractItemView* vista = nullptr;
    for (auto* v : q.findChildren<QAbstractItemView*>())
        if (v->isVisible() && (v->objectName() == QLatin1String("listView") || v->objectName() == QLatin1String("treeView")))
            vista = v;
    auto* modelo = q.findChild<QFileSystemModel*>();
    if (!vista || !modelo || vista->model() != modelo) return false;
    QRect sitio;
    const bool visto = QTest::qWaitFor([&] {
        sitio = vista->visualRect(modelo->index(ruta));
        return !sitio.isEmpty();
    }, ESPERA_MS);
    if (!visto) return false;
    // Through the dialog's window, as the player's two presses arrive.
    QTest::mouseDClick(q.windowHandle(), Qt::LeftButton, {}, vista->viewport()->mapTo(&q, sitio.center()));
    return true;
}

// The top-level windows on screen other than `propias`, by class.
std::string OtrasVentanasVisibles(std::initializer_list<const QWidget*> propias)
{
    std::string visibles;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && std::find(propias.begin(), propias.end(), w) == propias.end())
            visibles += std::string(visibles.empty() ? "" : " ") + w->metaObject()->className();
    return visibles;
}

} // namespace

// However the player leaves Qt's dialog, it leaves no window of its own on
// screen (its completion list is a window the completer owns, not a child
// of the dialog), the next click reaches the window under it, and the next
// dialog starts as a new one would: an empty name box, no list, nothing
// completed, in the folder of the file chosen last (a path typed whole, a
// file reached through the folders) or where the last one was left.
TEST_F(ServicioDialogosPrueba, ElDialogoDeQtNoDejaNadaAlCerrarseYVuelveComoNuevo)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("sub")));
    const QString inicio = QDir(carpeta.path()).absolutePath();
    const QString sub = inicio + QStringLiteral("/sub");
    const QString fichero = sub + QStringLiteral("/apuestas.txt");
    for (const QString& n : {fichero, QString(sub + QStringLiteral("/apuestas2.txt"))}) {
        QFile f(n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("01 02 03 04 05 06\n");
    }
    const QString tecleoParcial = sub + QStringLiteral("/apu");

    QWidget ventana;
    ventana.resize(640, 480);
    auto* boton = new QPushButton(QStringLiteral("Calcular"), &ventana);
    boton->setGeometry(240, 200, 160, 40);
    int pulsaciones = 0;
    QObject::connect(boton, &QPushButton::clicked, [&pulsaciones] { ++pulsaciones; });
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    const ConDialogoDeQt dialogoDeQt;

    const auto enter = [](QFileDialog& q) { QTest::keyClick(q.windowHandle(), Qt::Key_Return); };
    const struct Salida {
        const char* como;
        std::function<bool(QFileDialog&)> salir; // false: the dialog could not be driven so
        bool elige;
    } salidas[] = {
        {"Return with the completion list up",
         [&](QFileDialog& q) { return TeclearConLista(q, fichero) && (enter(q), true); }, true},
        {"double clicks through the folders",
         [&](QFileDialog& q) { return DobleClic(q, sub) && DobleClic(q, fichero); }, true},
        {"Cancel with the completion list up",
         [&](QFileDialog& q) {
             // The button itself, so the list is still up as the dialog goes.
             if (!TeclearConLista(q, tecleoParcial)) return false;
             QTest::mouseClick(q.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
             return true;
         },
         false},
        {"Escape with the completion list up (the first closes the list)",
         [&](QFileDialog& q) {
             if (!TeclearConLista(q, tecleoParcial)) return false;
             for (int i = 0; i < 3 && q.isVisible(); ++i) QTest::keyClick(q.windowHandle(), Qt::Key_Escape);
             return true;
         },
         false},
        {"its window closed with the completion list up",
         [&](QFileDialog& q) { return TeclearConLista(q, tecleoParcial) && q.close(); }, false},
    };

    RegistroDialogo& d = Dialogo();
    d.DialogoHwnd = &ventana;
    d.DialogoFiltro = QStringLiteral("Ficheros de Apuestas (*.TXT)|*.TXT|Todos los archivos (*.*)|*.*|");
    for (const Salida& s : salidas) {
        SCOPED_TRACE(s.como);
        d.DialogoDirectorio = inicio;
        AlMostrarse([&s](QFileDialog& q) {
            if (!s.salir(q)) {
                ADD_FAILURE() << "the dialog could not be driven";
                q.reject();
            }
        });
        EXPECT_EQ(MostrarDialogoAbrir(), s.elige ? fichero : QString());
        EXPECT_EQ(OtrasVentanasVisibles({&ventana}), "");
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        const int antes = pulsaciones;
        QTest::mouseClick(ventana.windowHandle(), Qt::LeftButton, {}, boton->geometry().center());
        EXPECT_EQ(pulsaciones, antes + 1) << "the click after the dialog did not reach the window";

        // Opened again by a caller that gives no folder; a path typed into
        // it is taken whole.
        d.DialogoDirectorio.clear();
        struct {
            QString carpeta, nombre, completado;
            std::string ventanas = "?";
            bool lista = true, eleccion = true;
        } visto;
        AlMostrarse([&](QFileDialog& q) {
            visto.carpeta = q.directory().absolutePath();
            visto.nombre = CajaNombre(q)->text();
            visto.ventanas = OtrasVentanasVisibles({&ventana, &q});
            const QCompleter* completador = CajaNombre(q)->completer();
            visto.lista = completador && completador->popup()->isVisible();
            visto.completado = completador ? completador->completionPrefix() : QStringLiteral("?");
            visto.eleccion = false;
            for (const char* vista : {"listView", "treeView"})
                visto.eleccion = visto.eleccion || q.findChild<QAbstractItemView*>(QLatin1String(vista))->selectionModel()->hasSelection();
            if (!TeclearConLista(q, fichero)) {
                ADD_FAILURE() << "the reopened dialog could not be driven";
                q.reject();
                return;
            }
            enter(q);
        });
        EXPECT_EQ(MostrarDialogoAbrir(), fichero);
        EXPECT_EQ(visto.carpeta, s.elige ? sub : inicio);
        EXPECT_EQ(visto.nombre, QString());
        EXPECT_EQ(visto.ventanas, "");
        EXPECT_FALSE(visto.lista);
        EXPECT_EQ(visto.completado, QString());
        EXPECT_FALSE(visto.eleccion);
        EXPECT_EQ(OtrasVentanasVisibles({&ventana}), "");
    }
}

TEST(Dialogos, ForzarExtensionYRecortarEnNulo)
{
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
    EXPECT_EQ(RecortarEnNulo(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(RecortarEnNulo(QString(QChar(u'\0')) + QStringLiteral("abc")), QString());
    EXPECT_EQ(RecortarEnNulo(QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("c")), QStringLiteral("ab"));
}

TEST(ServicioEscritorio, SoloFicherosYDireccionesWeb)
{
    ServicioEscritorio::Limpiar();
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("ayuda ZEPHALIN; rm -rf.pdf"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(ServicioEscritorio::AbrirDocumento(ruta));
    EXPECT_EQ(ServicioEscritorio::UltimaPeticion(), QUrl::fromLocalFile(ruta));
    EXPECT_FALSE(ServicioEscritorio::AbrirDocumento(dir.filePath(QStringLiteral("no-existe.pdf"))));
    EXPECT_TRUE(ServicioEscritorio::AbrirUrl(QUrl(QStringLiteral("https://example.org/zephalin"))));
    EXPECT_FALSE(ServicioEscritorio::AbrirUrl(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_EQ(ServicioEscritorio::Peticiones().size(), 2);
}

// The notice is titled AVISO and carries the information icon, not the
// critical one: nothing failed, the file is there.
TEST(AbrirEnEditor, SinAplicacionAvisaConElIconoDeInformacion)
{
    ServicioMensajes::ModoPrueba(true);
    ServicioMensajes::Limpiar();
    ServicioEscritorio::ModoPrueba(true);
    ServicioEscritorio::SimularSinAplicacion(true);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("ZEPHALIN_APUESTAS.txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(AbrirEnEditorOAvisar(nullptr, ruta, QStringLiteral("Spanish")));
    ServicioEscritorio::SimularSinAplicacion(false);
    ASSERT_FALSE(ServicioMensajes::Mensajes().isEmpty());
    const ServicioMensajes::Mensaje& m = ServicioMensajes::Mensajes().back();
    EXPECT_TRUE(m.texto.startsWith(QStringLiteral("AVISO: No hay ninguna aplicación"))) << m.texto.toStdString();
    EXPECT_EQ(m.icono, QMessageBox::Information);
    ServicioMensajes::Limpiar();
}
