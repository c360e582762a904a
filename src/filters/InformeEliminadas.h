#pragma once
// The eliminated-bets report "ZEPHALIN_RESUMEN.txt": the four totals of the
// last computation and what each listed filter removed. The filter list and
// the main window write the same layout from their own figures.
#include "core/AjustesFiltros.h"

#include <QStringList>

#include <cstdint>

namespace zephalin {

struct DatosInformeEliminadas {
    qint64 iniciales = 0;
    qint64 condicionadas = 0;
    qint64 reducidas = 0;
    Tabla<int32_t, 17> eliminadasPorFiltro{};  // 1..16, of the last computation
    Tabla<uint8_t, 17> listados{};             // 1..16: 1 = the filter gets a line, any other value none
    Tabla<uint8_t, 17> aplicados{};            // 1..16: 1 = it ran in the last computation
    bool detenido = false;                     // a stop cut that filtering short
};

// The report's lines (the writer adds the line ends). A listed filter that
// did not run in the last computation reads "-" with a note, never "0"; after
// a stop every count reads "-" and a note says the run was stopped.
QStringList LineasInformeEliminadas(const DatosInformeEliminadas& datos);

} // namespace zephalin
