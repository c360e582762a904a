// Qt's own file dialog, driven as the player drives it: keys typed one at a
// time into the name box, rows clicked, Return, Cancel, Escape.
#include "io/FicheroPorcentajes.h"
#include "ui/DialogosFicheros.h"
#include "ui/ServicioDialogos.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QSplitter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

#include "DialogoDeQt.h"
#include "EsperaConTope.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace zephalin;
using namespace zephalin::pruebas;

namespace {

constexpr int ESPERA_MS = ESPERA_DIALOGO_MS;

class DialogoDeQtPrueba : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServicioDialogos::Limpiar();
        ServicioMensajes::Limpiar();
        Dialogo() = RegistroDialogo{};
    }
};

// Teclear, then waits for Qt's completion list: true once the list is up.
bool TeclearConLista(QFileDialog& q, const QString& texto)
{
    return Teclear(q, texto) && QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, ESPERA_MS);
}

// What the player types for `ruta`, waiting for the completion list when
// the file is there to be completed.
bool TeclearRuta(QFileDialog& q, const QString& texto, const QString& ruta)
{
    return QFileInfo::exists(ruta) ? TeclearConLista(q, texto) : Teclear(q, texto);
}

// The dialog's file view (a list or the detailed one, as the dialog shows).
QAbstractItemView* Vista(QFileDialog& q)
{
    for (auto* v : q.findChildren<QAbstractItemView*>())
        if (v->isVisible() && (v->objectName() == QLatin1String("listView") || v->objectName() == QLatin1String("treeView")))
            return v;
    return nullptr;
}

// Where `ruta` shows in the dialog's file view, in the dialog's own
// coordinates, once the view shows it; an empty point when it never did.
QPoint SitioEnVista(QFileDialog& q, const QString& ruta)
{
    QAbstractItemView* vista = Vista(q);
    auto* modelo = q.findChild<QFileSystemModel*>();
    if (!vista || !modelo || vista->model() != modelo) return {};
    // Scrolled into sight first, as the player scrolls to a row off the view.
    QRect sitio;
    const bool visto = QTest::qWaitFor([&] {
        vista->scrollTo(modelo->index(ruta));
        sitio = vista->visualRect(modelo->index(ruta)) & vista->viewport()->rect();
        return !sitio.isEmpty();
    }, ESPERA_MS);
    return visto ? vista->viewport()->mapTo(&q, sitio.center()) : QPoint();
}

// A double click on `ruta` in the dialog's file view, through the dialog's
// window, as the player's two presses arrive.
bool DobleClic(QFileDialog& q, const QString& ruta)
{
    const QPoint sitio = SitioEnVista(q, ruta);
    if (sitio.isNull()) return false;
    QTest::mouseDClick(q.windowHandle(), Qt::LeftButton, {}, sitio);
    return true;
}

// One click on the row of `ruta`, which selects it and names it in the name
// box, as the player picks a file before pressing Return.
bool ElegirFila(QFileDialog& q, const QString& ruta)
{
    if (!ListoParaTeclear(q)) return false;
    const QPoint sitio = SitioEnVista(q, ruta);
    if (sitio.isNull()) return false;
    QTest::mouseClick(q.windowHandle(), Qt::LeftButton, {}, sitio);
    return QTest::qWaitFor([&] { return CajaNombre(q)->text() == QFileInfo(ruta).fileName(); }, ESPERA_MS);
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

// Answers Yes to every question box of Qt's own that shows while it lives,
// counting them.
class RespuestasDeQt {
public:
    RespuestasDeQt()
    {
        vigia_.setInterval(10);
        QObject::connect(&vigia_, &QTimer::timeout, [this] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja || !caja->isVisible() || !caja->button(QMessageBox::Yes)) return;
            ++preguntas_;
            caja->button(QMessageBox::Yes)->click();
        });
        vigia_.start();
    }
    int Preguntas() const { return preguntas_; }

private:
    QTimer vigia_;
    int preguntas_ = 0;
};

// The record of a dialog that offers every file, opened in `carpeta`.
RegistroDialogo& TodosLosFicherosEn(const QString& carpeta)
{
    RegistroDialogo& d = Dialogo();
    d.DialogoFiltro = QStringLiteral("Todos los archivos (*.*)|*.*|");
    d.DialogoDirectorio = carpeta;
    return d;
}

// A save dialog or an open one, shown through the service.
void MostrarDialogo(bool guardar)
{
    if (guardar)
        MostrarDialogoGuardar(QStringLiteral(".txt"), QStringLiteral("Spanish"));
    else
        MostrarDialogoAbrir();
}

bool Escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenido) == contenido.size();
}

QByteArray Leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

namespace {

// What the program's settings file `fichero` holds under `clave` of what the
// dialogs remember, read from a copy: a QSettings of this process on the file
// itself would share it with the service's writer, and wait for it.
QVariant Recordado(const QString& fichero, const char* clave)
{
    const QTemporaryDir copia;
    const QString ruta = copia.filePath(QStringLiteral("copia.conf"));
    if (!copia.isValid() || !QFile::copy(fichero, ruta)) return {};
    return QSettings(ruta, QSettings::NativeFormat).value(QStringLiteral("DialogosFicheros/") + QLatin1String(clave));
}

// The folder the program's settings file `fichero` says the next dialog opens in.
QString CarpetaRecordada(const QString& fichero)
{
    return Recordado(fichero, "carpeta").toString();
}

} // namespace

// Each call has a dialog of its own, gone as the call ends. What the dialogs
// remember is written to the program's settings soon after each closes,
// while the program runs on, and never by the window's thread: with the
// settings file held by another writer (its lock taken, as another program
// holds it while it syncs on a busy disk), the dialog still closes, and the
// next opens at once, in the folder of the file chosen, while the write is
// still held. Once the lock goes the folder is written with no call from the
// program; the program's end waits for what is still to write. Qt's own
// settings file is never written.
TEST_F(DialogoDeQtPrueba, LoQueRecuerdaSeEscribeTrasCadaDialogoSinQueLaVentanaEspereAlDisco)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString a = QDir(carpeta.path()).absolutePath() + QStringLiteral("/a");
    const QString b = QDir(carpeta.path()).absolutePath() + QStringLiteral("/b");
    ASSERT_TRUE(QDir().mkpath(a) && QDir().mkpath(b));
    ASSERT_TRUE(Escribir(a + QStringLiteral("/uno.txt"), "1") && Escribir(b + QStringLiteral("/dos.txt"), "2"));
    const ConDialogoDeQt dialogoDeQt;
    RegistroDialogo& d = Dialogo();
    d.DialogoFiltro = QStringLiteral("Todos los archivos (*.*)|*.*|");

    const auto elegir = [&d](const QString& fichero) {
        QPointer<QFileDialog> visto;
        AlMostrarse([&visto, fichero](QFileDialog& q) {
            visto = &q;
            q.selectFile(fichero);
            // Qt leaves the name box as it is while the box holds the
            // keyboard, which it may or may not by now: the name is put
            // there as the player would have typed it.
            CajaNombre(q)->setText(fichero);
            static_cast<QDialog&>(q).accept(); // as the Open button does
        });
        const QString elegido = MostrarDialogoAbrir();
        EXPECT_TRUE(visto.isNull()) << "the dialog outlived its call";
        return elegido;
    };

    // The settings folder as an earlier run left it; another program holds the file.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(dialogoDeQt.Ajustes()).absolutePath()));
    QLockFile otro(dialogoDeQt.Ajustes() + QStringLiteral(".lock"));
    ASSERT_TRUE(otro.lock());
    EXPECT_EQ(elegir(a + QStringLiteral("/uno.txt")), a + QStringLiteral("/uno.txt"));
    EXPECT_FALSE(QFileInfo::exists(dialogoDeQt.Ajustes())) << "the dialog's close waited for the disk";

    struct {
        bool mostrado = false, escrito = true;
        QString carpeta;
    } siguiente;
    AlMostrarse([&](QFileDialog& q) {
        siguiente.mostrado = true;
        siguiente.escrito = QFileInfo::exists(dialogoDeQt.Ajustes());
        siguiente.carpeta = q.directory().absolutePath();
        q.reject();
    });
    {
        // A window that waits for the write would wait for as long as it is held.
        Vigia vigia(PruebaEnCurso() + ": the next dialog never showed while the write before it was held: the window waits for "
                        "the disk; the tests end here.",
                    TOPE_ESPERA_PRUEBA);
        MostrarDialogoAbrir();
    }
    EXPECT_TRUE(siguiente.mostrado);
    EXPECT_FALSE(siguiente.escrito) << "the next dialog showed only once the write before it was done";
    EXPECT_EQ(siguiente.carpeta, a);

    otro.unlock();
    EXPECT_TRUE(QTest::qWaitFor([&] { return CarpetaRecordada(dialogoDeQt.Ajustes()) == a; }, ESPERA_MS))
        << "what the dialog remembers was not written while the program ran";

    EXPECT_EQ(elegir(b + QStringLiteral("/dos.txt")), b + QStringLiteral("/dos.txt"));
    ServicioDialogos::Terminar();
    EXPECT_EQ(CarpetaRecordada(dialogoDeQt.Ajustes()), b);
    EXPECT_FALSE(Recordado(dialogoDeQt.Ajustes(), "estado").toByteArray().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dialogoDeQt.AjustesDeQt())) << "Qt's own settings file was written";
}

// A dialog whose caller gives no folder opens, at the program's next start,
// in the folder of the file chosen last, whether the run before ended as
// the program ends or by SIGTERM (a session ending) after the dialog closed.
// Qt 6.4's own dialog opens in the working folder. Qt's own settings file,
// as the user's other Qt programs left it (another folder their dialogs were
// left in), is neither read for that nor changed. Each run is a process of
// its own (ArranqueDialogo), its settings folder a new one.
TEST_F(DialogoDeQtPrueba, LaSiguienteVezAbreDondeSeEligioElUltimoFichero)
{
    QTemporaryDir usuario, programa, carpeta;
    ASSERT_TRUE(usuario.isValid() && programa.isValid() && carpeta.isValid());
    const QString f = QDir(carpeta.path()).absolutePath() + QStringLiteral("/f");
    const QString g = QDir(carpeta.path()).absolutePath() + QStringLiteral("/g");
    const QString h = QDir(carpeta.path()).absolutePath() + QStringLiteral("/h");
    ASSERT_TRUE(QDir().mkpath(f) && QDir().mkpath(g) && QDir().mkpath(h));
    ASSERT_TRUE(Escribir(f + QStringLiteral("/i1.txt"), "1") && Escribir(g + QStringLiteral("/i2.txt"), "2"));
    const QString configuracion = usuario.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(configuracion));
    const QString fichero = configuracion + QStringLiteral("/zephalin/zephalin.conf");
    const QString deQt = configuracion + QStringLiteral("/QtProject.conf");
    const QByteArray otrosProgramas = "[FileDialog]\nhistory=" + QUrl::fromLocalFile(h).toEncoded() + "\nlastVisited="
                                      + QUrl::fromLocalFile(h).toEncoded() + "\nqtVersion=6.4.2\nviewMode=Detail\n";
    ASSERT_TRUE(Escribir(deQt, otrosProgramas));

    const auto arrancar = [&](QProcess& p, const QStringList& argumentos) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("HOME"), usuario.path());
        entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracion);
        p.setProcessEnvironment(entorno);
        p.setWorkingDirectory(programa.path());
        p.start(QStringLiteral(ZEPHALIN_ARRANQUE_DIALOGO), argumentos);
        return p.waitForStarted(ESPERA_MS);
    };
    // The folder the next start's dialog opens in.
    const auto carpetaAlArrancar = [&]() -> QString {
        QProcess p;
        if (!arrancar(p, {QStringLiteral("abrir")}) || !p.waitForFinished(ESPERA_MS)) return QStringLiteral("(no run)");
        const QString salida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return salida.startsWith(QLatin1String("carpeta ")) ? salida.mid(8) : QStringLiteral("(") + salida + QLatin1Char(')');
    };

    {
        QProcess p;
        ASSERT_TRUE(arrancar(p, {QStringLiteral("elegir"), f + QStringLiteral("/i1.txt")}));
        ASSERT_TRUE(p.waitForFinished(ESPERA_MS));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString() << p.readAllStandardError().toStdString();
    }
    EXPECT_EQ(carpetaAlArrancar(), f);

    {
        QProcess p;
        ASSERT_TRUE(arrancar(p, {QStringLiteral("elegir"), g + QStringLiteral("/i2.txt"), QStringLiteral("esperar")}));
        QString salida;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            p.waitForReadyRead(10);
            salida += QString::fromUtf8(p.readAllStandardOutput());
            return salida.contains(QLatin1Char('\n')) || p.state() == QProcess::NotRunning;
        }, ESPERA_MS));
        ASSERT_EQ(salida.trimmed(), QStringLiteral("elegido ") + g + QStringLiteral("/i2.txt"));
        // The run goes on: what its dialog remembers is written meanwhile.
        EXPECT_TRUE(QTest::qWaitFor([&] { return CarpetaRecordada(fichero) == g; }, ESPERA_MS))
            << "nothing was written while the run went on";
        p.terminate(); // SIGTERM
        ASSERT_TRUE(p.waitForFinished(ESPERA_MS));
    }
    EXPECT_EQ(carpetaAlArrancar(), g);
    EXPECT_EQ(Leer(deQt), otrosProgramas) << "Qt's own settings file was changed";
}

#ifdef Q_OS_LINUX
// Qt's own settings file, the user's and the system's, is neither read nor
// written over a run that shows dialogs: cancelled, with a file chosen, a
// save, and one whose owner window goes while it is up, which its window
// destroys rather than the service. The kernel tells every open of either
// file, by any process, read-only ones included.
TEST_F(DialogoDeQtPrueba, NingunaVentanaAbreElFicheroDeAjustesDeQt)
{
    QTemporaryDir usuario, programa, carpeta;
    ASSERT_TRUE(usuario.isValid() && programa.isValid() && carpeta.isValid());
    const QString configuracion = usuario.filePath(QStringLiteral("config"));
    const QString sistema = usuario.filePath(QStringLiteral("xdg"));
    ASSERT_TRUE(QDir().mkpath(configuracion) && QDir().mkpath(sistema));
    const QString fichero = QDir(carpeta.path()).absolutePath() + QStringLiteral("/i1.txt");
    ASSERT_TRUE(Escribir(fichero, "1"));
    const QByteArray otrosProgramas = "[FileDialog]\nhistory=" + QUrl::fromLocalFile(usuario.path()).toEncoded()
                                      + "\nqtVersion=6.4.2\nsidebarWidth=400\nviewMode=Detail\n";
    for (const QString& c : {configuracion, sistema})
        ASSERT_TRUE(Escribir(c + QStringLiteral("/QtProject.conf"), otrosProgramas));

    const int avisos = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(avisos, 0);
    const auto cerrar = qScopeGuard([avisos] { ::close(avisos); });
    constexpr uint32_t TODO = IN_OPEN | IN_ACCESS | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    for (const QString& c : {configuracion, sistema})
        ASSERT_GE(inotify_add_watch(avisos, QFile::encodeName(c).constData(), TODO), 0);

    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("HOME"), usuario.path());
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracion);
    entorno.insert(QStringLiteral("XDG_CONFIG_DIRS"), sistema);
    p.setProcessEnvironment(entorno);
    p.setWorkingDirectory(programa.path());
    p.start(QStringLiteral(ZEPHALIN_ARRANQUE_DIALOGO), {QStringLiteral("varios"), fichero});
    ASSERT_TRUE(p.waitForStarted(ESPERA_MS));
    ASSERT_TRUE(p.waitForFinished(ESPERA_MS));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("hecho"));

    // Every event the kernel kept of a file whose name begins "QtProject".
    std::string tocados;
    alignas(inotify_event) char eventos[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(avisos, eventos, sizeof eventos);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(eventos + i);
            if (e->len > 0 && std::string_view(e->name).starts_with("QtProject"))
                tocados += std::string(e->name) + " (mask " + std::to_string(e->mask) + "); ";
            i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    EXPECT_EQ(tocados, "") << "Qt's own settings file was opened";
    for (const QString& c : {configuracion, sistema}) EXPECT_EQ(Leer(c + QStringLiteral("/QtProject.conf")), otrosProgramas);
    // What the dialogs remember went to the program's own file.
    EXPECT_EQ(CarpetaRecordada(configuracion + QStringLiteral("/zephalin/zephalin.conf")), QDir(carpeta.path()).absolutePath());
}
#endif

// However the player leaves Qt's dialog, it leaves no window of its own on
// screen (its completion list is a window of its own), the next click
// reaches the window under it, and the next dialog starts new: an empty name
// box, no list, nothing completed, in the folder of the file chosen last (a
// path typed whole, a file reached through the folders) or where the last
// one was left.
TEST_F(DialogoDeQtPrueba, ElDialogoDeQtNoDejaNadaAlCerrarseYVuelveComoNuevo)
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
        // Nothing of what was typed before; a new dialog completes from its folder.
        EXPECT_FALSE(visto.completado.contains(QStringLiteral("apu"))) << visto.completado.toStdString();
        EXPECT_FALSE(visto.eleccion);
        EXPECT_EQ(OtrasVentanasVisibles({&ventana}), "");
    }
}

// The file the player names is the one opened or saved, on the first use of
// the dialog as on the tenth, however it was named: a full path typed a key
// at a time (the list selecting the folders it passes on the way), a bare
// name typed into the folder the dialog opened in, or a row clicked; each
// then Return. Every open reads the file named and every save writes it.
TEST_F(DialogoDeQtPrueba, CadaUsoAbreOGuardaElFicheroNombrado)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString inicio = QDir(carpeta.path()).absolutePath();
    const QString sub = inicio + QStringLiteral("/sub");
    ASSERT_TRUE(QDir(inicio).mkdir(QStringLiteral("sub")));
    // Two files whose names begin alike, so the typed name passes the other.
    const QString porcentajes = sub + QStringLiteral("/porcentajes.txt");
    const QString otro = sub + QStringLiteral("/porcentajes2.txt");
    ValoresPorcentajes uno{}, dos{};
    uno[1] = QStringLiteral("11");
    dos[2] = QStringLiteral("22");
    ASSERT_TRUE(Escribir(porcentajes, LineaPorcentajes(uno)));
    ASSERT_TRUE(Escribir(otro, LineaPorcentajes(dos)));

    QWidget ventana;
    ventana.resize(640, 480);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    const ConDialogoDeQt dialogoDeQt;
    // A 0 is no value.
    const AceptarPorcentaje aceptar = [](int, const QString& campo) -> std::optional<QString> {
        return campo == QLatin1String("0") ? QString() : campo;
    };

    struct Forma {
        const char* como;
        // Names `ruta` in the dialog and presses Return; false when the
        // dialog could not be driven so.
        std::function<bool(QFileDialog&, const QString& ruta)> nombrar;
        bool desdeInicio; // the dialog opened on the parent folder, where the path passes "sub"
    };
    const Forma formas[] = {
        {"a full path typed a key at a time",
         [](QFileDialog& q, const QString& ruta) { return TeclearRuta(q, ruta, ruta) && (Enter(q), true); }, true},
        {"a full path typed into the folder it names",
         [](QFileDialog& q, const QString& ruta) { return TeclearRuta(q, ruta, ruta) && (Enter(q), true); }, false},
        {"a bare name typed a key at a time",
         [](QFileDialog& q, const QString& ruta) {
             return TeclearRuta(q, QFileInfo(ruta).fileName(), ruta) && (Enter(q), true);
         },
         false},
        {"a row clicked", [](QFileDialog& q, const QString& ruta) { return ElegirFila(q, ruta) && (Enter(q), true); }, false},
    };

    std::string fallos;
    for (int uso = 1; uso <= 10; ++uso) {
        for (const Forma& f : formas) {
            const std::string donde = "use " + std::to_string(uso) + ", " + f.como;
            // The dialog opened elsewhere by a folder given, else where the
            // file chosen last lies.
            const auto abrirEn = [&] {
                Dialogo().DialogoDirectorio = f.desdeInicio ? inicio : QString();
            };
            const auto responder = [&f, &fallos, &donde](const QString& ruta) {
                AlMostrarse([&f, &fallos, &donde, ruta](QFileDialog& q) {
                    if (!f.nombrar(q, ruta)) {
                        fallos += donde + ": the dialog could not be driven\n";
                        q.reject();
                        return;
                    }
                    // Return that opened nothing leaves the dialog up.
                    if (!QTest::qWaitFor([&q] { return !q.isVisible(); }, ESPERA_MS)) {
                        fallos += donde + ": Return left the dialog open, its name box holding \""
                                  + CajaNombre(q)->text().toStdString() + "\"\n";
                        q.reject();
                    }
                });
            };

            // Open: the file named (the row of the other file for a click).
            const QString abrir = f.desdeInicio || uso % 2 ? porcentajes : otro;
            abrirEn();
            responder(abrir);
            ValoresPorcentajes leidos{};
            const bool abierto = AbrirFicheroPorcentajes(&ventana, aceptar, QStringLiteral("ERROR"), QStringLiteral("Spanish"),
                                                         [&leidos](int n, const QString& v) { leidos[static_cast<std::size_t>(n)] = v; });
            if (!abierto || leidos != (abrir == porcentajes ? uno : dos))
                fallos += donde + ": open did not read " + abrir.toStdString() + "\n";

            // Save: a new name, typed, or the row of a file that is there;
            // the one question the save asks (create it, or replace it)
            // answered Yes.
            const bool fila = std::string(f.como) == "a row clicked";
            const QString guardar = fila ? otro : sub + QStringLiteral("/g%1_%2.txt").arg(uso).arg(&f - formas);
            ValoresPorcentajes valores{};
            valores[static_cast<std::size_t>(uso)] = QString::number(uso);
            ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
            abrirEn();
            responder(guardar);
            const RespuestasDeQt deQt;
            const bool guardado = GuardarFicheroPorcentajes(&ventana, valores, QStringLiteral("Spanish"));
            if (!guardado || Leer(guardar) != LineaPorcentajes(valores))
                fallos += donde + ": save did not write " + guardar.toStdString() + "\n";
            const auto preguntas = deQt.Preguntas() + std::count_if(ServicioMensajes::Mensajes().begin(), ServicioMensajes::Mensajes().end(),
                                                                    [](const auto& m) { return m.icono == QMessageBox::Question; });
            if (preguntas != 1)
                fallos += donde + ": the save asked " + std::to_string(preguntas) + " times\n";
            if (fila) {
                ASSERT_TRUE(Escribir(otro, LineaPorcentajes(dos)));
            }
            ServicioMensajes::Limpiar();
            if (OtrasVentanasVisibles({&ventana}) != "") fallos += donde + ": left " + OtrasVentanasVisibles({&ventana}) + "\n";
        }
    }
    EXPECT_EQ(fallos, "");
}

// Qt's texts in a dialog (its buttons, labels and side bar) are those of the
// language chosen when it opens, whatever language an earlier dialog spoke.
TEST_F(DialogoDeQtPrueba, LosTextosDeQtSiguenAlIdiomaElegido)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const ConDialogoDeQt dialogoDeQt;
    TodosLosFicherosEn(carpeta.path());

    // What the dialog shows: every label and button text, then the side bar's entries.
    const auto textos = [](QFileDialog& q) {
        QStringList t;
        for (auto* l : q.findChildren<QLabel*>())
            if (l->isVisible()) t << QStringLiteral("label ") + l->text();
        for (auto* b : q.findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().isEmpty()) t << QStringLiteral("button ") + b->text();
        if (auto* lateral = q.findChild<QAbstractItemView*>(QStringLiteral("sidebar")))
            for (int f = 0; f < lateral->model()->rowCount(); ++f)
                t << QStringLiteral("side bar ") + lateral->model()->index(f, 0).data().toString();
        t.sort();
        return t;
    };
    for (const char* idioma : {"Spanish", "English", "Spanish", "English"}) {
        SCOPED_TRACE(idioma);
        ASSERT_TRUE(InstalarTraduccionesQt(QString::fromLatin1(idioma)));
        // A dialog Qt makes afresh in this language shows what every dialog must.
        QFileDialog nuevo(nullptr, QString(), carpeta.path());
        nuevo.setOption(QFileDialog::DontUseNativeDialog);
        nuevo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&nuevo));
        const QStringList esperados = textos(nuevo);
        nuevo.hide();
        for (bool guardar : {false, true}) {
            QStringList vistos;
            AlMostrarse([&](QFileDialog& q) {
                vistos = textos(q);
                q.reject();
            });
            MostrarDialogo(guardar);
            // The buttons of a save dialog read "Save", of an open one "Open".
            const auto sinAceptar = [](QStringList t) {
                t.removeIf([](const QString& s) { return s.startsWith(QLatin1String("button &")); });
                return t;
            };
            EXPECT_EQ(sinAceptar(vistos), sinAceptar(esperados)) << (guardar ? "save" : "open");
        }
        EXPECT_EQ(esperados.contains(QStringLiteral("side bar Computer")), std::string(idioma) == "English");
    }
}


// The side bar shows each of its names whole, in either language, however
// narrow the player left it: here as a run in Spanish left it ("Equipo"
// fits 48 px, "Computer" does not), with a folder of a long name added to
// it, and the program started again.
TEST_F(DialogoDeQtPrueba, ElLateralMuestraSusNombresEnteros)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString larga = carpeta.filePath(QStringLiteral("apuestas de la peña del bar de la esquina"));
    ASSERT_TRUE(QDir().mkpath(larga));
    const ConDialogoDeQt dialogoDeQt;
    RegistroDialogo& d = Dialogo();
    d.DialogoFiltro = QStringLiteral("Todos los archivos (*.*)|*.*|");

    for (const char* idioma : {"English", "Spanish"}) {
        SCOPED_TRACE(idioma);
        ASSERT_TRUE(InstalarTraduccionesQt(QStringLiteral("Spanish")));
        d.DialogoDirectorio = carpeta.path();
        AlMostrarse([&](QFileDialog& q) {
            q.setSidebarUrls({QUrl(QStringLiteral("file:")), QUrl::fromLocalFile(larga)});
            if (auto* separador = q.findChild<QSplitter*>(QStringLiteral("splitter")); separador && separador->count() == 2) {
                const int todo = separador->sizes().constFirst() + separador->sizes().constLast();
                separador->setSizes({48, todo - 48});
            } else {
                ADD_FAILURE() << "no splitter between the side bar and the files";
            }
            q.reject();
        });
        MostrarDialogoAbrir();
        ServicioDialogos::Terminar(); // as the program ends; the next dialog reads what it wrote

        ASSERT_TRUE(InstalarTraduccionesQt(QString::fromLatin1(idioma)));
        d.DialogoDirectorio = carpeta.path();
        QStringList nombres, cortados;
        AlMostrarse([&](QFileDialog& q) {
            auto* lateral = q.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
            if (!lateral) {
                ADD_FAILURE() << "no side bar";
            } else {
                for (int f = 0; f < lateral->model()->rowCount(); ++f) {
                    const QModelIndex i = lateral->model()->index(f, 0);
                    nombres << i.data().toString();
                    if (lateral->sizeHintForIndex(i).width() > lateral->viewport()->width())
                        cortados << i.data().toString() + QStringLiteral(" (needs ") + QString::number(lateral->sizeHintForIndex(i).width())
                                        + QStringLiteral(" px, has ") + QString::number(lateral->viewport()->width()) + QLatin1Char(')');
                }
            }
            q.reject();
        });
        MostrarDialogoAbrir();
        EXPECT_EQ(cortados.join(QStringLiteral(", ")), QString());
        EXPECT_TRUE(nombres.contains(QFileInfo(larga).fileName())) << nombres.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(nombres.contains(QStringLiteral("Computer")), std::string(idioma) == "English") << nombres.join(QStringLiteral(", ")).toStdString();
    }
    ASSERT_TRUE(InstalarTraduccionesQt(QStringLiteral("Spanish")));
}

// Return in the name box takes the file the box names, whatever the view
// and the completion list do meanwhile. Qt's dialog takes the rows selected
// in its view before the box, and the box keeps them in step with what is
// typed only while it holds the keyboard: as the full path is typed, the
// folder it passes is selected and let go again. On X the completion list,
// filled late by Qt's file model (a folder of big files and subfolders),
// takes the keyboard as it shows and gives it back as it goes, and the
// dialog's window can be left without it for a moment while the keys still
// reach the box: the folder stayed selected, and Return entered it and
// emptied the box, opening nothing and saying nothing. Here the window loses
// the keyboard once the typed path has reached the folder, gets it back
// before Return, and the list shows again, late, as Return comes.
TEST_F(DialogoDeQtPrueba, EnterEnLaCajaTomaLoQueDiceAunqueLaListaLlegueTarde)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString f = QDir(carpeta.path()).absolutePath() + QStringLiteral("/f");
    for (const char* sub : {"d1", "d2", "otra"}) ASSERT_TRUE(QDir().mkpath(f + QLatin1Char('/') + QLatin1String(sub)));
    for (const char* n : {"a10M.txt", "a1k.txt", "a20M.txt"}) ASSERT_TRUE(Escribir(f + QLatin1Char('/') + QLatin1String(n), "01 02 03 04 05 06\r\n"));
    const ConDialogoDeQt dialogoDeQt;

    const struct {
        const char* como;
        bool guardar;
        QString nombre;
    } casos[] = {{"open", false, f + QStringLiteral("/a1k.txt")}, {"save", true, f + QStringLiteral("/a1z.txt")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        RegistroDialogo& d = Dialogo();
        d.DialogoFiltro = QStringLiteral("Ficheros de Apuestas (*.TXT)|*.TXT|Todos los archivos (*.*)|*.*|");
        d.DialogoDirectorio = f; // the dialog already in that folder
        d.DialogoFichero.clear();
        ServicioMensajes::Limpiar();
        if (c.guardar) ServicioMensajes::FijarSiguienteRespuesta(QMessageBox::Yes);
        QString quedo;
        AlMostrarse([&](QFileDialog& q) {
            if (!ListoParaTeclear(q)) {
                ADD_FAILURE() << "the dialog never took the keyboard";
                q.reject();
                return;
            }
            QCompleter* completador = CajaNombre(q)->completer();
            // A window of the dialog's own, which takes the keyboard from it.
            QWidget otra(&q, Qt::Tool);
            otra.resize(80, 40);
            for (qsizetype i = 0; i < c.nombre.size(); ++i) {
                if (i == f.size()) {
                    // The list goes and the dialog's window is left without the keyboard.
                    completador->popup()->hide();
                    otra.show();
                    otra.activateWindow();
                    if (!QTest::qWaitFor([&otra] { return QApplication::activeWindow() == &otra; }, ESPERA_MS))
                        ADD_FAILURE() << "the dialog's window never lost the keyboard";
                }
                QTest::keyClick(q.windowHandle(), c.nombre[i].toLatin1());
                QCoreApplication::processEvents();
            }
            otra.hide();
            q.activateWindow();
            if (!QTest::qWaitFor([&q] { return CajaNombre(q)->hasFocus(); }, ESPERA_MS)) ADD_FAILURE() << "the keyboard never came back";
            // The list, late, as Return comes: the folder's names.
            completador->setCompletionPrefix(f + QStringLiteral("/a"));
            completador->complete();
            Enter(q);
            if (!QTest::qWaitFor([&q] { return !q.isVisible(); }, ESPERA_MS)) {
                quedo = CajaNombre(q)->text();
                q.reject();
            }
        });
        const QString elegido = c.guardar ? MostrarDialogoGuardar(QStringLiteral(".txt"), QStringLiteral("Spanish")) : MostrarDialogoAbrir();
        EXPECT_EQ(elegido, c.nombre) << "Return left the dialog open, its name box holding \"" << quedo.toStdString() << "\"";
    }
}

// The children of Qt's dialog that the service reaches by the names Qt's form
// gives them (the name box for Return, the file list whose selection Return
// clears, the side bar and its splitter for the side bar's width) are there,
// in the open and the save dialogs: a Qt that renames one would switch off,
// in silence, what the service does with it. A child gone is told by name.
TEST_F(DialogoDeQtPrueba, LasPiezasDeQtQueElServicioTocaEstan)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const ConDialogoDeQt dialogoDeQt;
    TodosLosFicherosEn(carpeta.path());
    for (const bool guardar : {false, true}) {
        SCOPED_TRACE(guardar ? "save" : "open");
        QStringList faltan{QStringLiteral("(not shown)")}, sinSeparador;
        AlMostrarse([&](QFileDialog& q) {
            faltan = ServicioDialogos::PiezasDeQtQueFaltan(q);
            if (auto* separador = q.findChild<QSplitter*>(QStringLiteral("splitter"))) {
                separador->setObjectName(QStringLiteral("otro"));
                sinSeparador = ServicioDialogos::PiezasDeQtQueFaltan(q);
                separador->setObjectName(QStringLiteral("splitter"));
            }
            q.reject();
        });
        MostrarDialogo(guardar);
        EXPECT_EQ(faltan.join(QStringLiteral(", ")), QString());
        EXPECT_EQ(sinSeparador.join(QStringLiteral(", ")), QStringLiteral("splitter"));
    }
}
