#pragma once
// Reports the player reads in the text editor (the winning bets, the
// analysis, the prize summaries): written whole through QSaveFile into the
// program's folder when it can be written to, else into the user's data
// folder, so a program installed read-only still shows its reports.
#include <QString>

namespace zephalin {

struct ResultadoInforme {
    bool Correcto = false;
    QString Ruta;   // where it was written
    QString Error;  // why it was not
};

// Where a report named `nombre` goes: the program's folder when it can be
// written to, else the user's data folder (created when missing).
QString RutaInforme(const QString& nombre);

// `texto` has its lines ended by CR LF already; it is written as UTF-8.
ResultadoInforme EscribirInformeTexto(const QString& nombre, const QString& texto);

} // namespace zephalin
