#pragma once
// The open and save file dialogs of every window. Callers fill the shared
// dialog record, call MostrarDialogoAbrir() or MostrarDialogoGuardar() and
// get the chosen path back (empty after a cancel, and the caller then stops
// without a message). The record keeps its values between calls: a caller
// that does not set DialogoIndiceFiltro inherits the filter chosen last.
//
// A save settles the name it writes here and nowhere else: the window's
// extension is forced on the name the player gave (ForzarExtension), and the
// player is asked, once, before that file is created or, when it is there,
// replaced. The question comes as the name is confirmed, with the dialog
// still up: No leaves the player in it, the name as typed.
//
// What the dialogs remember (Qt's state of the dialog: the side bar and its
// width, the view, the folders visited; and the folder the next one opens
// in) is the program's own, in its settings file ("zephalin", group
// "DialogosFicheros"): read at a run's first dialog and kept in memory, given
// to each dialog before it shows, and written off the window's thread soon
// after each closes. Qt's own settings file is neither read nor written
// (ApartarAjustesDeQt).
//
// Filters come as "description|pattern|" pairs ("Fichero BASE (*.XML)|*.XML|").
// Each becomes one Qt filter; a pattern also matches its lower- and upper-case
// forms (file names on this system are case-sensitive) and "*.*" matches
// every file.
//
// Test seam: FijarSiguienteFichero() / FijarSiguientesFicheros() answer the
// next dialog without showing it (an empty name is a cancel), the name given
// then settled and asked about as a typed one is;
// FijarSiguienteIndiceFiltro() the filter the "user" picks; UltimaPeticion()
// tells what the last dialog would have shown. Under the offscreen platform,
// or after ModoPrueba(true), a dialog with no queued answer is a cancel. A
// queued name a save's question turns down (or refuses), or a folder queued
// whole for a save (entered, as Qt's dialog does), leaves the dialog up: the
// next queued name is the player's next try, and with none queued it cancels.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QFileDialog;
class QWidget;

struct RegistroDialogo {
    QWidget* DialogoHwnd = nullptr;   // owner window; every caller sets its own
    QString DialogoFiltro;            // "desc|pattern|desc|pattern|"
    QString DialogoTitulo;
    QString DialogoFichero;           // save: initial name; after: the chosen path, empty on cancel
    int32_t DialogoIndiceFiltro = 0;  // 1-based; 0 = the first filter; after OK the filter chosen
    int16_t DialogoMultiple = 0;      // -1: the open dialog lets several files be picked
    QString DialogoTituloFichero;     // after OK: the file name without its folder
    QString DialogoDirectorio;        // initial folder; empty: the folder of the file chosen last, or where the last dialog was left (this run or the last)
    QString DialogoExtension;         // save: default extension; every caller leaves it empty, so none is added
    int32_t DialogoFlags = 0;         // no option of this port reads it
    int32_t DialogoResultado = 0;     // 0 after a cancel
};

// The one record shared by every window.
RegistroDialogo& Dialogo();

// The open dialog: the chosen path; with DialogoMultiple set and several files
// picked, the folder followed by each file name, all joined by ";". Also left
// in DialogoFichero.
QString MostrarDialogoAbrir();

// How a save names what it writes from the name the player gave.
struct ReglaGuardado {
    // The extension forced on the name (".xml", ".txt"): the first for the
    // first filter, the second for the second and so on, the last for every
    // filter beyond; one entry serves them all.
    QStringList extensiones;
    // The files a settled name writes, when they are not that one file (a
    // save split into pieces named after it).
    std::function<QStringList(const QString& ruta)> ficheros;
};

// The save dialog. The name the player confirms is settled by `regla` and the
// player is asked once, in `idioma`, No the default, naming every file it
// writes: when none is there, before creating them ("El fichero no existe,
// ¿ desea crearlo ?"); when all are, before replacing them ("El fichero ya
// existe, ¿ desea reemplazarlo ?"); else those it replaces and those it
// creates, each under its heading (ui/PreguntaEscribir.h). A name whose
// file would be a folder is refused with a message, never offered for
// replacing. Anything but Yes leaves the dialog open. Gives the settled
// path, also left in DialogoFichero; empty after a cancel.
QString MostrarDialogoGuardar(const ReglaGuardado& regla, const QString& idioma);
QString MostrarDialogoGuardar(const QString& extension, const QString& idioma);

// Fills the record for a dialog owned by `ventana`, offering `filtro` under
// `titulo`, with no name proposed. Everything else (the filter chosen first,
// several files) keeps its value for the caller to set or inherit.
RegistroDialogo& PrepararDialogo(QWidget* ventana, const QString& filtro, const QString& titulo);

// The part of `texto` before its first NUL, or all of it.
QString RecortarEnNulo(const QString& texto);

// The save-path rule: when the last six characters of the file name hold a
// dot, the name is cut before its last dot; then `extension` (".xml",
// ".txt") is appended. A dot in a folder name is never taken for one.
QString ForzarExtension(const QString& ruta, const QString& extension);

// "desc|pattern|..." as Qt name filters, in order.
QStringList FiltrosQt(const QString& filtro);

class ServicioDialogos {
public:
    struct Peticion {
        bool guardar = false;
        QString titulo;
        QStringList filtros;     // as handed to Qt
        int filtroInicial = 0;   // 0-based
        QString directorio;
        QString ficheroInicial;
        QString extension;       // save: the default extension handed to Qt (DialogoExtension)
        QStringList extensiones; // save: the extensions the name is settled with (ReglaGuardado)
        bool multiple = false;
    };

    static void FijarSiguienteFichero(const QString& ruta);
    static void FijarSiguientesFicheros(const QStringList& rutas);
    static void FijarSiguienteIndiceFiltro(int indice1); // 1-based, as the record counts
    static void ModoPrueba(bool activo);
    // Shows Qt's own dialog even under the offscreen platform or in test
    // mode, when no answer is queued: for the tests of the dialog itself.
    static void UsarDialogoDeQt(bool usar);
    // Sends Qt's own settings ("QtProject": what Qt's file dialog reads as
    // it is made and writes as it goes) where no file can be made, for the
    // whole run: no dialog, however it ends, reads or writes that file. The
    // program calls it once at its start, before any window; the first
    // dialog makes sure of it too. Nothing of the program's own settings
    // goes through Qt's default path.
    static void ApartarAjustesDeQt();
    // Waits until what the dialogs remember is written to the program's
    // settings: the program calls it at its end, after its windows are gone.
    // A dialog after it reads them again.
    static void Terminar();
    // The children of Qt's dialog that the service reaches by name and
    // `dialogo` lacks, by those names: empty while Qt keeps them.
    static QStringList PiezasDeQtQueFaltan(const QFileDialog& dialogo);
    static const Peticion& UltimaPeticion();
    static int DialogosMostrados();
    static void Limpiar();
};
