#include "ui/ServicioDialogos.h"

#include "lang/Idioma.h"
#include "ui/ServicioMensajes.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

struct Respuesta {
    QStringList ficheros; // empty = cancel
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
    // What Qt's dialogs remember between calls (QFileDialog::saveState():
    // the folders visited, the side bar, the view), handed to each new one.
    QByteArray recuerdoQt;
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

// Qt's file dialog writes what it remembers to its settings file
// ("QtProject") as it is destroyed, and that write waits for the disk twice
// (its lock file and the file itself are synced) on the window's thread:
// with another program writing and syncing, a dialog took 0.16-0.20 s to
// close (half of the closes; up to 0.75 s), against 10 ms on a quiet disk.
// Qt writes those settings only where QSettings::setPath() says, and gives
// the write up, touching no disk, where no file can be made. So as a dialog
// of a call goes, its settings are sent inside the program's own file, which
// cannot be a folder: it closes in 1.5 ms on the same busy disk. What it
// remembered stays with the service (QFileDialog::saveState()) for the next
// dialog, and reaches Qt's settings once, when the program ends
// (ServicioDialogos::Terminar()).
void DestruirSinEscribirAjustes(QFileDialog* dialogo)
{
    // The folder in use, to be given back: Qt's own, or one set before.
    const QString ajustes = QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()).absolutePath();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QCoreApplication::applicationFilePath() + QStringLiteral("/sin-ajustes"));
    delete dialogo;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes);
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

// Qt's own dialog for one call, as Qt's static functions make one: new,
// so nothing of an earlier call (a row its list selected, a completion, the
// texts of the language chosen then) can answer for this one, and gone as
// the call ends, its completion list with it. Non-native, so every platform
// shows the same dialog. The filter index, the folder and what Qt remembers
// are the service's.
bool PreguntarAQt(const ServicioDialogos::Peticion& peticion, QWidget* padre, QStringList& ficheros, int& indice1)
{
    EstadoServicio& e = Estado();
    QPointer<QFileDialog> dialogo = new QFileDialog(padre);
    std::unique_ptr<QFileDialog, void (*)(QFileDialog*)> propio(dialogo.data(), DestruirSinEscribirAjustes);
    dialogo->setOption(QFileDialog::DontUseNativeDialog);
    if (!e.recuerdoQt.isEmpty()) dialogo->restoreState(e.recuerdoQt);
    dialogo->setWindowTitle(peticion.titulo);
    // Without a folder of its own it opens in the folder of the file chosen
    // last, or where the player went before a cancel.
    const QString carpeta = !peticion.directorio.isEmpty() ? peticion.directorio : e.carpeta;
    if (!carpeta.isEmpty()) dialogo->setDirectory(carpeta);
    dialogo->setNameFilters(peticion.filtros);
    if (peticion.filtroInicial < peticion.filtros.size()) dialogo->selectNameFilter(peticion.filtros[peticion.filtroInicial]);
    if (peticion.guardar) {
        dialogo->setAcceptMode(QFileDialog::AcceptSave);
        dialogo->setFileMode(QFileDialog::AnyFile);
        // The name Qt would ask about is not always the one written: the
        // service asks about that one (MostrarDialogoGuardar).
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
    e.recuerdoQt = dialogo->saveState();
    e.carpeta = dialogo->directory().absolutePath();
    if (resultado != QDialog::Accepted) return false;
    ficheros = dialogo->selectedFiles();
    if (ficheros.isEmpty()) return false;
    // However the player named it (a full path typed into the name box
    // leaves the dialog in the folder it showed).
    e.carpeta = QFileInfo(ficheros.first()).absolutePath();
    indice1 = static_cast<int>(peticion.filtros.indexOf(dialogo->selectedNameFilter())) + 1;
    if (indice1 <= 0) indice1 = peticion.filtroInicial + 1;
    return true;
}

// What the dialog returned, or a queued answer; false after a cancel.
bool Preguntar(const ServicioDialogos::Peticion& peticion, QWidget* padre, QStringList& ficheros, int& indice1)
{
    EstadoServicio& e = Estado();
    e.ultima = peticion;
    ++e.mostrados;
    const int pendiente = e.indiceFiltro;
    e.indiceFiltro = 0;

    if (e.respuestas.isEmpty() && !SinVentanas()) return PreguntarAQt(peticion, padre, ficheros, indice1);
    if (e.respuestas.isEmpty()) return false;
    ficheros = e.respuestas.takeFirst().ficheros;
    if (ficheros.isEmpty()) return false;
    e.carpeta = QFileInfo(ficheros.first()).absolutePath();
    indice1 = pendiente > 0 ? pendiente : peticion.filtroInicial + 1;
    return true;
}

// The name `elegida` settled by `regla` for the filter `indice1`.
QString Asentar(const QString& elegida, const ReglaGuardado& regla, int indice1)
{
    if (regla.extensiones.isEmpty()) return elegida;
    const qsizetype i = std::clamp<qsizetype>(indice1 - 1, 0, regla.extensiones.size() - 1);
    return ForzarExtension(elegida, regla.extensiones[i]);
}

// True when nothing that `ruta` writes is there, or the player lets it be
// replaced: asked once, naming every such file.
bool PuedeReemplazar(QWidget* padre, const QString& ruta, const ReglaGuardado& regla, const QString& idioma)
{
    QStringList existentes;
    for (const QString& f : regla.ficheros ? regla.ficheros(ruta) : QStringList{ruta})
        if (QFileInfo::exists(f)) existentes << f;
    if (existentes.isEmpty()) return true;
    const QString pregunta =
        existentes.size() == 1
            ? TraducirMensaje(QStringLiteral("El fichero ya existe, ¿ desea reemplazarlo ?"), QStringLiteral("FPRINCIPAL0520"), idioma)
            : TraducirMensaje(QStringLiteral("Ya existen ficheros con esos nombres, ¿ desea reemplazarlos ?"),
                              QStringLiteral("FPRINCIPAL0805"), idioma);
    return ServicioMensajes::Mostrar(padre, pregunta + QLatin1Char('\n') + existentes.join(QLatin1Char('\n')),
                                     QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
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
    d.DialogoResultado = Preguntar(PeticionDesdeRegistro(false), d.DialogoHwnd, ficheros, indice1) ? 1 : 0;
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
    QString ruta;
    if (Preguntar(peticion, d.DialogoHwnd, ficheros, indice1)) {
        ruta = Asentar(RecortarEnNulo(ficheros.first().trimmed()), regla, indice1);
        // No, Escape or the question closed: a cancel, nothing said.
        if (!PuedeReemplazar(d.DialogoHwnd, ruta, regla, idioma)) ruta.clear();
    }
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

RegistroDialogo& PrepararAbrirApuestas(QWidget* ventana, const QString& titulo)
{
    RegistroDialogo& d = PrepararDialogo(ventana,
                                         QStringLiteral("Ficheros de Apuestas (*.TXT)|*.TXT|Ficheros de Apuestas (*.ASC)|*.ASC|"
                                                        "Todos los archivos (*.*)|*.*|"),
                                         titulo);
    d.DialogoIndiceFiltro = 1;
    return d;
}

QString ElegirFicheroApuestas(QWidget* ventana, const QString& titulo)
{
    PrepararAbrirApuestas(ventana, titulo);
    return MostrarDialogoAbrir();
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

void ServicioDialogos::Terminar()
{
    EstadoServicio& e = Estado();
    if (e.recuerdoQt.isEmpty()) return;
    // A dialog that shows nothing, destroyed as Qt's dialogs are, writes it.
    QFileDialog ultimo;
    ultimo.setOption(QFileDialog::DontUseNativeDialog);
    ultimo.restoreState(e.recuerdoQt);
    e.recuerdoQt.clear();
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
}
