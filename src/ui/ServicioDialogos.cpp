#include "ui/ServicioDialogos.h"

#include "lang/Idioma.h"
#include "ui/PreguntaEscribir.h"
#include "ui/ServicioMensajes.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

namespace {

struct Respuesta {
    QStringList ficheros; // empty = cancel
};

// Settles the name the player gave (`elegido`, under the filter `indice1`)
// and asks what a save must ask before it writes; false: the player said
// no, and the dialog stays open. Empty for an open dialog.
using Aceptable = std::function<bool(QWidget* padre, const QString& elegido, int indice1)>;

// What the dialogs remember, in the program's own settings: Qt's state of
// the dialog (QFileDialog::saveState(): the side bar and its width, the view
// and its columns, the folders visited) and the folder a dialog whose caller
// gives none opens in.
struct Recuerdo {
    QByteArray estado;
    QString carpeta;
};

// What the dialogs remember, read from the program's settings at a run's
// first dialog and kept here from then on: the window's thread never opens
// that file again, as every QSettings of one file in one process shares one
// lock with the writer's, which holds it while the disk syncs.
struct Memoria {
    bool leida = false;
    QString fichero;      // the program's settings file; empty: none can be named, nothing is kept
    Recuerdo recuerdo;
};

struct EstadoServicio {
    QList<Respuesta> respuestas;
    int indiceFiltro = 0; // 1-based; 0 = keep the one shown
    bool pruebaForzada = false;
    ServicioDialogos::Peticion ultima;
    int mostrados = 0;
    bool dialogoQtForzado = false;
    // Where the next dialog of a caller that gives no folder opens: the
    // folder of the file chosen last, or where the last dialog was left.
    QString carpeta;
    Memoria memoria;
};

EstadoServicio& Estado()
{
    static EstadoServicio estado;
    return estado;
}

bool SinVentanas()
{
    if (Estado().dialogoQtForzado) return false;
    return Estado().pruebaForzada || QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Where they are kept in the program's settings.
constexpr QLatin1String GRUPO_DIALOGOS("DialogosFicheros");
constexpr QLatin1String CLAVE_ESTADO("estado");
constexpr QLatin1String CLAVE_CARPETA("carpeta");

// Writes what the dialogs remember on a thread of its own, one write at a
// time: the dialog's window never waits for the disk. A write asked while
// another runs waits for it and then writes the newest state only (each
// holds all of it); the program's end waits for what is still to write.
class EscritorRecuerdos {
public:
    EscritorRecuerdos() { hilo_.setMaxThreadCount(1); }
    ~EscritorRecuerdos() { hilo_.waitForDone(); }
    EscritorRecuerdos(const EscritorRecuerdos&) = delete;
    EscritorRecuerdos& operator=(const EscritorRecuerdos&) = delete;

    void Encargar(const QString& fichero, Recuerdo recuerdo)
    {
        const std::lock_guard<std::mutex> bloqueo(mutex_);
        pendiente_ = Encargo{fichero, std::move(recuerdo)};
        if (escribiendo_) return;
        escribiendo_ = true;
        hilo_.start([this] { EscribirPendientes(); });
    }

    void Esperar() { hilo_.waitForDone(); }

private:
    struct Encargo {
        QString fichero;
        Recuerdo recuerdo;
    };

    void EscribirPendientes()
    {
        for (;;) {
            Encargo e;
            {
                const std::lock_guard<std::mutex> bloqueo(mutex_);
                if (!pendiente_) {
                    escribiendo_ = false;
                    return;
                }
                e = std::move(*pendiente_);
                pendiente_.reset();
            }
            if (e.fichero.isEmpty()) continue;
            QSettings ajustes(e.fichero, QSettings::NativeFormat);
            ajustes.beginGroup(GRUPO_DIALOGOS);
            ajustes.setValue(CLAVE_ESTADO, e.recuerdo.estado);
            ajustes.setValue(CLAVE_CARPETA, e.recuerdo.carpeta);
            ajustes.endGroup();
            ajustes.sync();
        }
    }

    std::mutex mutex_;
    std::optional<Encargo> pendiente_;
    bool escribiendo_ = false;
    QThreadPool hilo_;
};

EscritorRecuerdos& Escritor()
{
    static EscritorRecuerdos escritor;
    return escritor;
}

// The program's own file, in the user's settings folder, named whole: Qt's
// default settings path leads nowhere (ApartarAjustesDeQt).
QString FicheroAjustesPrograma()
{
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (carpeta.isEmpty()) return {};
    return carpeta + QStringLiteral("/zephalin/zephalin.conf");
}

Memoria& MemoriaLeida()
{
    Memoria& m = Estado().memoria;
    if (m.leida) return m;
    m.fichero = FicheroAjustesPrograma();
    if (!m.fichero.isEmpty()) {
        QSettings ajustes(m.fichero, QSettings::NativeFormat);
        ajustes.beginGroup(GRUPO_DIALOGOS);
        m.recuerdo.estado = ajustes.value(CLAVE_ESTADO).toByteArray();
        m.recuerdo.carpeta = ajustes.value(CLAVE_CARPETA).toString();
    }
    m.leida = true;
    return m;
}

QStringList Patrones(const QString& patron)
{
    QStringList salida;
    auto anadir = [&salida](const QString& p) {
        if (!p.isEmpty() && !salida.contains(p)) salida.append(p);
    };
    for (QString p : patron.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        anadir(p);
        anadir(p.toLower());
        anadir(p.toUpper());
    }
    return salida;
}

// The children of Qt's dialog that the service reaches, by the names Qt's
// form gives them. None is Qt's public interface: a test checks that each is
// there (ServicioDialogos::PiezasDeQtQueFaltan), so that a Qt that renames
// one cannot switch off in silence what the service does with it.
constexpr QLatin1String PIEZA_CAJA("fileNameEdit");  // the name box
constexpr QLatin1String PIEZA_LISTA("listView");     // the file list, whose selection the detailed view shares
constexpr QLatin1String PIEZA_SEPARADOR("splitter"); // between the side bar and the files
constexpr QLatin1String PIEZA_LATERAL("sidebar");

QLineEdit* CajaNombre(const QFileDialog& dialogo)
{
    return dialogo.findChild<QLineEdit*>(PIEZA_CAJA);
}

QAbstractItemView* ListaFicheros(const QFileDialog& dialogo)
{
    return dialogo.findChild<QAbstractItemView*>(PIEZA_LISTA);
}

QSplitter* Separador(const QFileDialog& dialogo)
{
    return dialogo.findChild<QSplitter*>(PIEZA_SEPARADOR);
}

QAbstractItemView* Lateral(const QFileDialog& dialogo)
{
    return dialogo.findChild<QAbstractItemView*>(PIEZA_LATERAL);
}

// Qt's own dialog, with the one thing it cannot be told: what a save asks
// before it writes, asked as the player confirms a name (Return, the Save
// button, a double click), while the dialog is still up, so that No leaves
// the player in it with the name as typed.
class DialogoFicheros final : public QFileDialog {
public:
    DialogoFicheros(QWidget* padre, QStringList filtros, Aceptable aceptable)
        : QFileDialog(padre)
        , filtros_(std::move(filtros))
        , aceptable_(std::move(aceptable))
    {
    }

    int Filtro1() const
    {
        return static_cast<int>(filtros_.indexOf(selectedNameFilter())) + 1;
    }

protected:
    void accept() override
    {
        // Qt's dialog takes the rows selected in its view before the name
        // box, and the box keeps them in step with what is typed only while
        // it holds the keyboard focus. When the window loses it as the
        // player types (on X, the completion list that fills late takes the
        // keyboard), a folder the typed path passed through stays selected,
        // and Return entered that folder and emptied the box. Return in the
        // box takes what the box holds.
        auto* caja = CajaNombre(*this);
        if (caja && sender() == caja && !caja->text().isEmpty()) {
            if (auto* vista = ListaFicheros(*this); vista && vista->selectionModel())
                vista->selectionModel()->clear();
        }
        if (aceptable_) {
            const QStringList elegidos = selectedFiles();
            // A folder is entered, as Qt does; nothing is asked.
            if (!elegidos.isEmpty() && !QFileInfo(elegidos.first()).isDir() && !aceptable_(this, elegidos.first(), Filtro1())) {
                // Back to the name as typed, the keyboard with it: with no
                // window manager the question takes the keyboard along.
                activateWindow();
                if (caja) caja->setFocus();
                return;
            }
        }
        QFileDialog::accept();
    }

    void showEvent(QShowEvent* evento) override
    {
        QFileDialog::showEvent(evento);
        MostrarNombresLateralesEnteros();
    }

private:
    // The side bar is as wide as it was last left, or as its first name
    // needs, whatever the language now ("Equipo" then, "Computer" now) or
    // the other names: it widens to show each whole.
    void MostrarNombresLateralesEnteros()
    {
        auto* separador = Separador(*this);
        auto* lateral = Lateral(*this);
        if (!separador || !lateral || !lateral->model() || separador->count() < 2) return;
        int nombres = 0;
        for (int f = 0; f < lateral->model()->rowCount(); ++f)
            nombres = std::max(nombres, lateral->sizeHintForIndex(lateral->model()->index(f, 0)).width());
        const int necesario = nombres + lateral->width() - lateral->viewport()->width();
        QList<int> anchos = separador->sizes();
        if (anchos.constFirst() >= necesario) return;
        anchos[1] = std::max(0, anchos[1] - (necesario - anchos[0]));
        anchos[0] = necesario;
        separador->setSizes(anchos);
    }

    QStringList filtros_;
    Aceptable aceptable_;
};

// Qt's own dialog for one call, as Qt's static functions make one: new,
// so nothing of an earlier call (a row its list selected, a completion, the
// texts of the language chosen then) can answer for this one, and gone as
// the call ends, its completion list with it. Non-native, so every platform
// shows the same dialog. What the dialogs remember is the service's, given
// to each before it shows, as are the filter index and the folder.
bool PreguntarAQt(const ServicioDialogos::Peticion& peticion, QWidget* padre, const Aceptable& aceptable,
                  QStringList& ficheros, int& indice1)
{
    EstadoServicio& e = Estado();
    ServicioDialogos::ApartarAjustesDeQt();
    Memoria& memoria = MemoriaLeida();
    QPointer<DialogoFicheros> dialogo = new DialogoFicheros(padre, peticion.filtros, aceptable);
    std::unique_ptr<QFileDialog> propio(dialogo.data());
    dialogo->setOption(QFileDialog::DontUseNativeDialog);
    if (!memoria.recuerdo.estado.isEmpty()) dialogo->restoreState(memoria.recuerdo.estado);
    dialogo->setWindowTitle(peticion.titulo);
    // Without a folder of its own it opens in the folder of the file chosen
    // last, or where the player went before a cancel; at a run's first
    // dialog, where the last run left them.
    QString carpeta = !peticion.directorio.isEmpty() ? peticion.directorio : e.carpeta;
    if (carpeta.isEmpty() && QFileInfo(memoria.recuerdo.carpeta).isDir()) carpeta = memoria.recuerdo.carpeta;
    if (!carpeta.isEmpty()) dialogo->setDirectory(carpeta);
    dialogo->setNameFilters(peticion.filtros);
    if (peticion.filtroInicial < peticion.filtros.size()) dialogo->selectNameFilter(peticion.filtros[peticion.filtroInicial]);
    if (peticion.guardar) {
        dialogo->setAcceptMode(QFileDialog::AcceptSave);
        dialogo->setFileMode(QFileDialog::AnyFile);
        // Qt would ask about the name typed, not the one written: the
        // dialog asks about that one itself (DialogoFicheros::accept).
        dialogo->setOption(QFileDialog::DontConfirmOverwrite);
        if (!peticion.ficheroInicial.isEmpty()) dialogo->selectFile(peticion.ficheroInicial);
        const QString& ext = peticion.extension;
        dialogo->setDefaultSuffix(ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext);
    } else {
        dialogo->setAcceptMode(QFileDialog::AcceptOpen);
        dialogo->setFileMode(peticion.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    const int resultado = dialogo->exec();
    if (!dialogo) {
        // Went with its window.
        propio.release();
        return false;
    }
    e.carpeta = dialogo->directory().absolutePath();
    if (resultado == QDialog::Accepted) ficheros = dialogo->selectedFiles();
    // However the player named it (a full path typed into the name box
    // leaves the dialog in the folder it showed).
    if (!ficheros.isEmpty()) e.carpeta = QFileInfo(ficheros.first()).absolutePath();
    memoria.recuerdo = Recuerdo{dialogo->saveState(), e.carpeta};
    Escritor().Encargar(memoria.fichero, memoria.recuerdo);
    if (ficheros.isEmpty()) return false;
    indice1 = dialogo->Filtro1();
    if (indice1 <= 0) indice1 = peticion.filtroInicial + 1;
    return true;
}

// What the dialog returned, or a queued answer; false after a cancel. A
// queued answer stands for the name the player confirms in the dialog: one
// that `aceptable` turns down leaves the dialog up, for the next answer.
bool Preguntar(const ServicioDialogos::Peticion& peticion, QWidget* padre, const Aceptable& aceptable, QStringList& ficheros,
               int& indice1)
{
    EstadoServicio& e = Estado();
    e.ultima = peticion;
    ++e.mostrados;
    const int pendiente = e.indiceFiltro;
    e.indiceFiltro = 0;

    if (e.respuestas.isEmpty() && !SinVentanas()) return PreguntarAQt(peticion, padre, aceptable, ficheros, indice1);
    while (!e.respuestas.isEmpty()) {
        ficheros = e.respuestas.takeFirst().ficheros;
        if (ficheros.isEmpty()) return false;
        // A folder named whole in a save is entered, as Qt's dialog does.
        if (peticion.guardar && QFileInfo(ficheros.first()).isDir()) {
            e.carpeta = QFileInfo(ficheros.first()).absoluteFilePath();
            continue;
        }
        e.carpeta = QFileInfo(ficheros.first()).absolutePath();
        indice1 = pendiente > 0 ? pendiente : peticion.filtroInicial + 1;
        if (!aceptable || aceptable(padre, ficheros.first(), indice1)) return true;
    }
    return false;
}

// The name `elegida` settled by `regla` for the filter `indice1`.
QString Asentar(const QString& elegida, const ReglaGuardado& regla, int indice1)
{
    if (regla.extensiones.isEmpty()) return elegida;
    const qsizetype i = std::clamp<qsizetype>(indice1 - 1, 0, regla.extensiones.size() - 1);
    return ForzarExtension(elegida, regla.extensiones[i]);
}

// True when the player lets `ruta` be written: asked once, naming the files
// it writes with the names they will have, those it creates and those it
// replaces. A folder in the place of one of them is refused with a message
// and never offered for replacing: the dialog stays up, as after a No.
bool PuedeEscribir(QWidget* padre, const QString& ruta, const ReglaGuardado& regla, const QString& idioma)
{
    QStringList escritos = regla.ficheros ? regla.ficheros(ruta) : QStringList();
    if (escritos.isEmpty()) escritos << ruta;
    QStringList existentes, nuevos;
    for (const QString& f : escritos) {
        const QFileInfo info(f);
        if (info.isDir()) {
            ServicioMensajes::Mostrar(padre, zephalin::TextoCarpetaEnSuLugar(f, idioma), QMessageBox::Critical);
            return false;
        }
        (info.exists() ? existentes : nuevos) << f;
    }
    // No, Escape or the question closed: back to the dialog.
    return ServicioMensajes::Mostrar(padre, zephalin::PreguntaAntesDeEscribir(existentes, nuevos, idioma), QMessageBox::Question,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

ServicioDialogos::Peticion PeticionDesdeRegistro(bool guardar)
{
    const RegistroDialogo& d = Dialogo();
    ServicioDialogos::Peticion p;
    p.guardar = guardar;
    p.titulo = d.DialogoTitulo;
    p.filtros = FiltrosQt(d.DialogoFiltro);
    p.filtroInicial = d.DialogoIndiceFiltro >= 1 && d.DialogoIndiceFiltro <= p.filtros.size() ? d.DialogoIndiceFiltro - 1 : 0;
    p.directorio = d.DialogoDirectorio;
    p.ficheroInicial = guardar ? d.DialogoFichero : QString();
    p.extension = guardar ? d.DialogoExtension : QString();
    p.multiple = !guardar && d.DialogoMultiple != 0;
    return p;
}

} // namespace

RegistroDialogo& Dialogo()
{
    static RegistroDialogo registro;
    return registro;
}

QStringList FiltrosQt(const QString& filtro)
{
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList salida;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString descripcion = partes[i].trimmed();
        const QStringList patrones = Patrones(partes[i + 1]);
        if (patrones.isEmpty()) continue;
        // The description's own "(*.XML)" is replaced by the patterns Qt matches.
        if (descripcion.endsWith(QLatin1Char(')'))) {
            const qsizetype abre = descripcion.lastIndexOf(QLatin1Char('('));
            if (abre >= 0) descripcion = descripcion.left(abre).trimmed();
        }
        salida.append(descripcion + QStringLiteral(" (") + patrones.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return salida;
}

QString RecortarEnNulo(const QString& texto)
{
    const qsizetype nulo = texto.indexOf(QChar(u'\0'));
    return nulo < 0 ? texto : texto.left(nulo);
}

QString ForzarExtension(const QString& ruta, const QString& extension)
{
    const qsizetype inicioNombre = std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype desde = std::max(inicioNombre, ruta.size() - 6);
    const qsizetype punto = ruta.lastIndexOf(QLatin1Char('.'));
    if (punto >= desde) return ruta.left(punto) + extension;
    return ruta + extension;
}

QString MostrarDialogoAbrir()
{
    RegistroDialogo& d = Dialogo();
    QStringList ficheros;
    int indice1 = 0;
    const bool multiple = d.DialogoMultiple != 0;
    d.DialogoResultado = Preguntar(PeticionDesdeRegistro(false), d.DialogoHwnd, {}, ficheros, indice1) ? 1 : 0;
    if (d.DialogoResultado == 0) {
        d.DialogoFichero.clear();
        return d.DialogoFichero;
    }
    d.DialogoIndiceFiltro = indice1;
    if (multiple && ficheros.size() > 1) {
        // The folder, then each file name, joined by ";".
        QStringList partes{QFileInfo(ficheros.first()).absolutePath()};
        for (const QString& f : ficheros) partes.append(QFileInfo(f).fileName());
        d.DialogoFichero = partes.join(QLatin1Char(';'));
    } else {
        d.DialogoFichero = RecortarEnNulo(ficheros.first().trimmed());
        if (!multiple) d.DialogoTituloFichero = QFileInfo(d.DialogoFichero).fileName();
    }
    return d.DialogoFichero;
}

QString MostrarDialogoGuardar(const ReglaGuardado& regla, const QString& idioma)
{
    RegistroDialogo& d = Dialogo();
    QStringList ficheros;
    int indice1 = 0;
    ServicioDialogos::Peticion peticion = PeticionDesdeRegistro(true);
    peticion.extensiones = regla.extensiones;
    const Aceptable aceptable = [&regla, &idioma](QWidget* padre, const QString& elegido, int filtro1) {
        return PuedeEscribir(padre, Asentar(RecortarEnNulo(elegido.trimmed()), regla, filtro1), regla, idioma);
    };
    QString ruta;
    if (Preguntar(peticion, d.DialogoHwnd, aceptable, ficheros, indice1))
        ruta = Asentar(RecortarEnNulo(ficheros.first().trimmed()), regla, indice1);
    d.DialogoResultado = ruta.isEmpty() ? 0 : 1;
    d.DialogoFichero = ruta;
    if (ruta.isEmpty()) return d.DialogoFichero;
    d.DialogoTituloFichero = QFileInfo(ruta).fileName();
    d.DialogoIndiceFiltro = indice1;
    return d.DialogoFichero;
}

QString MostrarDialogoGuardar(const QString& extension, const QString& idioma)
{
    return MostrarDialogoGuardar(ReglaGuardado{{extension}, {}}, idioma);
}

RegistroDialogo& PrepararDialogo(QWidget* ventana, const QString& filtro, const QString& titulo)
{
    RegistroDialogo& d = Dialogo();
    d.DialogoHwnd = ventana;
    d.DialogoFiltro = filtro;
    d.DialogoFichero.clear();
    d.DialogoTitulo = titulo;
    return d;
}

void ServicioDialogos::FijarSiguienteFichero(const QString& ruta)
{
    Estado().respuestas.append(Respuesta{ruta.isEmpty() ? QStringList() : QStringList{ruta}});
}

void ServicioDialogos::FijarSiguientesFicheros(const QStringList& rutas)
{
    Estado().respuestas.append(Respuesta{rutas});
}

void ServicioDialogos::FijarSiguienteIndiceFiltro(int indice1)
{
    Estado().indiceFiltro = indice1;
}

void ServicioDialogos::ModoPrueba(bool activo)
{
    Estado().pruebaForzada = activo;
}

void ServicioDialogos::UsarDialogoDeQt(bool usar)
{
    Estado().dialogoQtForzado = usar;
}

void ServicioDialogos::ApartarAjustesDeQt()
{
    static std::once_flag una;
    std::call_once(una, [] {
        // Qt's file dialog reads its own settings file ("QtProject") as it
        // is made, and writes and syncs it as it is destroyed, on the
        // window's thread, whether the service deletes it or its window
        // does: another program's side bar and view came into the first
        // dialog, and a close waited for the disk twice (0.16-0.20 s with
        // another program syncing, up to 0.75 s). Qt has no switch for it,
        // but it reads and writes where QSettings::setPath() says for the
        // default format, and reads nothing and gives the write up, touching
        // no disk, under a path no folder can be made in: one below this
        // program's own executable, a file. Both scopes, as the system's
        // file is read as well. What the dialogs remember is the program's
        // own (FicheroAjustesPrograma), named whole.
        QString ejecutable = QCoreApplication::applicationFilePath();
        if (!QFileInfo(ejecutable).isFile()) ejecutable = QStringLiteral("/dev/null");
        const QString ninguna = ejecutable + QStringLiteral("/sin-ajustes");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ninguna);
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, ninguna);
    });
}

void ServicioDialogos::Terminar()
{
    Escritor().Esperar();
    Estado().memoria = {};
}

QStringList ServicioDialogos::PiezasDeQtQueFaltan(const QFileDialog& dialogo)
{
    QStringList faltan;
    if (!CajaNombre(dialogo)) faltan << PIEZA_CAJA;
    if (!ListaFicheros(dialogo)) faltan << PIEZA_LISTA;
    if (!Separador(dialogo)) faltan << PIEZA_SEPARADOR;
    if (!Lateral(dialogo)) faltan << PIEZA_LATERAL;
    return faltan;
}

const ServicioDialogos::Peticion& ServicioDialogos::UltimaPeticion()
{
    return Estado().ultima;
}

int ServicioDialogos::DialogosMostrados()
{
    return Estado().mostrados;
}

void ServicioDialogos::Limpiar()
{
    EstadoServicio& e = Estado();
    e.respuestas.clear();
    e.indiceFiltro = 0;
    e.ultima = {};
    e.mostrados = 0;
    e.carpeta.clear();
    Terminar();
}
