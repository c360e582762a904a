#pragma once
// Wires the main window's filter commands: "Filtros" opens the filter list,
// "Ver Informe de Apuestas Eliminadas" (menu and image) writes the
// eliminated-bets report from the main window's own counters, "Ver Resumen
// de Filtros" (menu and image) writes the filter summary.
#include "filters/InformeFiltros.h"

namespace zephalin {

class frmPrincipal;

// What the filter summary reads from the main window and the working state.
DatosInformeFiltros DatosResumenFiltros(const frmPrincipal& principal);

void ConectarFiltros(frmPrincipal& principal);

} // namespace zephalin
