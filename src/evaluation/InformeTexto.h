#pragma once
// Reports the player reads in the text editor (the winning bets, the
// analysis, the prize summaries, the guarantee tables): UTF-8 text, written
// whole through QSaveFile where io/InformeTexto.h's RutaInforme puts every
// report, so a program installed read-only still shows its reports. Their
// encoding is UTF-8, as that of io's EscribirInforme.
#include "io/InformeTexto.h"

#include <QString>

namespace zephalin {

// `texto` has its lines ended by CR LF already; it is written as UTF-8. A
// failure is worded in `idioma`.
ResultadoInforme EscribirInformeTexto(const QString& nombre, const QString& texto, const QString& idioma = IdiomaActual());

} // namespace zephalin
