#pragma once
// The main window's openers of the player tools of this folder.
namespace zephalin {

class frmPrincipal;

// "Estadísticas de Sorteos" (menuEstadisticasSorteos): the draw statistics.
void ConectarHerramientas(frmPrincipal& principal);

} // namespace zephalin
