#pragma once
// Reports written for the player to read in the text editor
// ("ZEPHALIN_RESUMEN.txt", "ZEPHALIN_INFORME.txt"): UTF-8 text, as every
// other report, since the desktop's editors read it, with CR LF line ends,
// written whole through QSaveFile so a failure leaves the old file as it was.
// Files the player reads back (bet files, language files) keep their own
// encodings and are not written here. They go to the program's folder when the program may
// write there, else to the user's data folder.
#include <QString>
#include <QStringList>

// Where report `nombre` goes: the program's folder when it is writable, else
// the user's data folder (created when missing). Every report the program
// writes for the player takes its path from here, whatever its encoding.
QString RutaInforme(const QString& nombre);

struct ResultadoInforme {
    QString ruta;   // the file written (or the one that failed)
    QString error;  // empty when the file was written, else the failure naming the file
    bool correcto() const { return error.isEmpty(); }
};

// Writes `lineas` joined by CR LF, followed by one more CR LF.
ResultadoInforme EscribirInforme(const QString& nombre, const QStringList& lineas);
