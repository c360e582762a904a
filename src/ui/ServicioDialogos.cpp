#include "ui/ServicioDialogos.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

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

// Qt's file dialog writes what it remembers (the folders visited, the last
// one, its view and side bar) to its settings file as it is destroyed, and
// that write waits for the disk twice, on the window's thread, where a slow
// disk would freeze the window just closing. So one dialog serves every
// call and is destroyed once, by ServicioDialogos::Terminar(), when the
// program ends with its windows gone; between calls it belongs to no
// window, so no window takes it along as it closes.
QPointer<QFileDialog>& DialogoQt()
{
    static QPointer<QFileDialog> dialogo;
    return dialogo;
}

// The completion list of the name box is a window of its own, which the
// completer owns (not a child of the dialog): a dialog closed with the list
// up (Return on a typed path, Cancel) hides without it, and the list would
// stay over the window under it and take the next click. A dialog made for
// one call took it along as it was destroyed; this one closes it, and
// forgets what it completed, as it closes and again as it opens.
void CerrarListas(QFileDialog& dialogo)
{
    for (QCompleter* completador : dialogo.findChildren<QCompleter*>()) {
        if (QAbstractItemView* lista = completador->popup()) lista->hide();
        completador->setCompletionPrefix(QString());
    }
}

// The name box, its completion list and the files chosen the last time,
// emptied, as a new dialog shows them. Qt's own dialog names these parts in
// its form; a dialog of the system's has none of them and keeps nothing
// between calls.
void VaciarEleccion(QFileDialog& dialogo)
{
    if (auto* nombre = dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) nombre->clear();
    CerrarListas(dialogo);
    for (const char* vista : {"listView", "treeView"})
        if (auto* v = dialogo.findChild<QAbstractItemView*>(QLatin1String(vista)); v && v->selectionModel())
            v->selectionModel()->clear();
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

// What the dialog returned, or a queued answer; false after a cancel.
bool Preguntar(ServicioDialogos::Peticion peticion, QWidget* padre, QStringList& ficheros, int& indice1)
{
    EstadoServicio& e = Estado();
    e.ultima = peticion;
    ++e.mostrados;
    const int pendiente = e.indiceFiltro;
    e.indiceFiltro = 0;

    if (!e.respuestas.isEmpty() || SinVentanas()) {
        if (e.respuestas.isEmpty()) return false;
        ficheros = e.respuestas.takeFirst().ficheros;
        if (ficheros.isEmpty()) return false;
        indice1 = pendiente > 0 ? pendiente : peticion.filtroInicial + 1;
        return true;
    }

    QPointer<QFileDialog>& unico = DialogoQt();
    if (!unico) {
        unico = new QFileDialog;
        // However it closes, its list goes with it, before any other event.
        QObject::connect(unico, &QDialog::finished, unico, [q = unico.data()] { CerrarListas(*q); });
    }
    QFileDialog& dialogo = *unico;
    dialogo.setParent(padre, dialogo.windowFlags());
    // Centred on its window each time, as a new dialog opens.
    dialogo.setAttribute(Qt::WA_Moved, false);
    dialogo.setWindowTitle(peticion.titulo);
    // Without a folder of its own it opens where it was left: in the folder
    // of the file chosen last, or where the player went before a cancel.
    if (!peticion.directorio.isEmpty()) dialogo.setDirectory(peticion.directorio);
    VaciarEleccion(dialogo);
    dialogo.setNameFilters(peticion.filtros);
    if (peticion.filtroInicial < peticion.filtros.size()) dialogo.selectNameFilter(peticion.filtros[peticion.filtroInicial]);
    if (peticion.guardar) {
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setFileMode(QFileDialog::AnyFile);
        if (!peticion.ficheroInicial.isEmpty()) dialogo.selectFile(peticion.ficheroInicial);
        const QString& ext = peticion.extension;
        dialogo.setDefaultSuffix(ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext);
    } else {
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.setFileMode(peticion.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialogo.setDefaultSuffix(QString());
    }
    const int resultado = dialogo.exec();
    if (!unico) return false; // went with its window
    dialogo.setParent(nullptr, dialogo.windowFlags());
    if (resultado != QDialog::Accepted) return false;
    ficheros = dialogo.selectedFiles();
    if (ficheros.isEmpty()) return false;
    // The next dialog opens where this file was chosen, however the player
    // named it: a full path typed into the name box leaves the dialog in
    // the folder it showed.
    dialogo.setDirectory(QFileInfo(ficheros.first()).absolutePath());
    indice1 = static_cast<int>(peticion.filtros.indexOf(dialogo.selectedNameFilter())) + 1;
    if (indice1 <= 0) indice1 = peticion.filtroInicial + 1;
    return true;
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

QString MostrarDialogoGuardar()
{
    RegistroDialogo& d = Dialogo();
    QStringList ficheros;
    int indice1 = 0;
    d.DialogoResultado = Preguntar(PeticionDesdeRegistro(true), d.DialogoHwnd, ficheros, indice1) ? 1 : 0;
    if (d.DialogoResultado == 0) {
        d.DialogoFichero.clear();
        return d.DialogoFichero;
    }
    d.DialogoFichero = RecortarEnNulo(ficheros.first().trimmed());
    d.DialogoTituloFichero = QFileInfo(d.DialogoFichero).fileName();
    d.DialogoIndiceFiltro = indice1;
    return d.DialogoFichero;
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
    delete DialogoQt().data();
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
}
