#pragma once
// Wires the main window's filter commands: "Filtros" opens the filter list,
// "Ver Informe de Apuestas Eliminadas" (menu and image) writes the
// eliminated-bets report from the main window's own counters.
namespace zephalin {

class frmPrincipal;

void ConectarFiltros(frmPrincipal& principal);

} // namespace zephalin
