#pragma once
// The print calibration file "config_imp.txt" in the program's folder: the
// top margin, the left margin (twips, may be negative) and the orientation
// index, one per line, kept from one run to the next.
#include "core/EstadoTrabajo.h"

#include <QString>

inline constexpr int32_t MARGEN_IMPRESION_DEFECTO = 1000;

// Where the file is written: the program's folder when it is writable, else
// the user's data folder (as the reports).
QString RutaConfigImpresion();

// Sets AlturaReversoBoletos, AnchuraReversoBoletos and OrientacionImpresion
// from the file where it is written or, while there is none there, from the
// one in the program's folder. Defaults 1000, 1000, 0 stay when the file is
// missing or has fewer than three lines; a line that is not a number (or beyond 32 bits)
// leaves it and the lines after it at their defaults. A number with a
// fraction is rounded to the nearest whole number (halves to even).
void LeerConfigImpresion(zephalin::EstadoTrabajo& estado);

// Writes the three values as " 1000 ", " 1000 ", " 0 " lines (CR LF),
// through a temporary file so a failure never leaves a truncated file.
// Returns an empty text on success, else the message to show the player,
// the system's reason included, in `idioma`: the language of the window
// that saves.
QString GuardarConfigImpresion(const zephalin::EstadoTrabajo& estado, const QString& idioma);

// The reading rules over the file's bytes.
void AplicarConfigImpresion(const QByteArray& bytes, zephalin::EstadoTrabajo& estado);

// The lines as written, for the writer and its tests.
QByteArray TextoConfigImpresion(int32_t altura, int32_t anchura, int32_t orientacion);
