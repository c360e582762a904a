#pragma once
// Reports written for the player to read in the text editor
// ("ZEPHALIN_RESUMEN.txt", "ZEPHALIN_INFORME.txt"): UTF-8 text, as every
// other report, since the desktop's editors read it, with CR LF line ends,
// written whole through QSaveFile so a failure leaves the old file as it was.
// Files the player reads back (bet files, language files) keep their own
// encodings and are not written here. They go to the program's folder when the program may
// write there, else to the user's data folder.
#include "lang/Idioma.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Where report `nombre` goes: the program's folder when it is writable, else
// the user's data folder (created when missing). Every report the program
// writes for the player takes its path from here, whatever its encoding.
QString RutaInforme(const QString& nombre);

// The same place, with why the places before it could not take the file: a
// failure there names every place tried, each with its own reason.
struct DestinoInforme {
    QString ruta;
    // "<program's folder>/<nombre>: reason" when the program's folder could
    // not take the file; "" when `ruta` is there.
    QString rechazoPrograma;
    // "no se puede crear la carpeta <data folder>: reason" when the data
    // folder is missing and could not be made: nothing can be written then.
    QString rechazoDatos;
};
// The refusals are worded in `idioma`.
DestinoInforme BuscarDestinoInforme(const QString& nombre, const QString& idioma = IdiomaActual());

// The failure of a save to `destino` naming every place tried: `fallo` is the
// save's own description ("ruta: reason", the form of DescribirFalloGuardado).
QString DescribirFalloInforme(const DestinoInforme& destino, const QString& fallo);

// "" when a file can be tried at destino.ruta; else the refusal of writers
// that say "No se puede escribir el fichero ...", naming every place tried.
QString RechazoDestinoInforme(const DestinoInforme& destino);

struct ResultadoInforme {
    QString ruta;   // the file written (or the one that failed)
    QString error;  // empty when the file was written, else the failure naming the file
    bool correcto() const { return error.isEmpty(); }
};

// Writes `lineas` joined by CR LF, followed by one more CR LF; a failure is
// worded in `idioma`.
ResultadoInforme EscribirInforme(const QString& nombre, const QStringList& lineas, const QString& idioma = IdiomaActual());

// Writes `bytes` as the whole file `nombre`, where BuscarDestinoInforme()
// puts it; a failure names every place tried, in `idioma`.
ResultadoInforme GuardarInforme(const QString& nombre, QByteArrayView bytes, const QString& idioma = IdiomaActual());
