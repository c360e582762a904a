#pragma once
// What both guarantee windows do with a finished table: the tabulated
// report written beside the program (or in the user's data folder when the
// program's folder is not writable) and opened in the text editor, and the
// save of one row's reference combinations as a bet file.
#include "evaluation/Garantias.h"
#include "evaluation/ResultadoGarantias.h"

#include <QString>

#include <functional>

class QWidget;

namespace zephalin {

// The table in fixed columns: count, percentage and condition, then one
// column per hit count with the cells "min-max"; only the rows shown. The
// headings are in the language `idioma`, as the rows' conditions are.
QString TablaTabulada(const ResultadoGarantias& tabla, const QString& idioma);

// Writes `texto` (CR LF line ends, UTF-8) to the report `nombre` and opens
// it in the text editor; failures are reported in `ventana`.
bool EscribirYVerInforme(QWidget* ventana, const QString& idioma, const QString& nombre, const QString& texto);

// Asks for a file name and writes, one line each in the number format
// `formatoNumero`, the combinations `recorrer` visits. `informarFin` shows
// a stop or a failure of the walk and answers whether it completed.
void GuardarFilaGarantias(QWidget* ventana, const QString& idioma, int formatoNumero,
                          const std::function<FinGarantias(const VisitanteGarantias&)>& recorrer,
                          const std::function<bool(FinGarantias)>& informarFin);

// One reference combination as a bet line: two digits each, joined by the
// separator of the format (none for format 0).
QString LineaGarantias(std::span<const uint8_t> numeros, int formatoNumero);

} // namespace zephalin
