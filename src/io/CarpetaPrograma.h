#pragma once
// The program's folder: language files, the game-type catalogue,
// config_imp.txt, the reports and the manual live there. By default it is the
// executable's folder; tests point it at a temporary folder.
#include <QString>

QString CarpetaPrograma();
void FijarCarpetaPrograma(const QString& carpeta); // empty: back to the executable's folder

// Path of `nombre` inside the program's folder.
QString RutaEnCarpetaPrograma(const QString& nombre);
