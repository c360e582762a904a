#pragma once
// The main window's openers of the player tools of this folder.
namespace zephalin {

class frmPrincipal;

// "Estadísticas de Sorteos" (menuEstadisticasSorteos): the draw statistics;
// "Fraccionar Combinación" (menuFraccionador): the bet-file split;
// "Generador de Apuestas por Números" and "G": the number-based generator.
void ConectarHerramientas(frmPrincipal& principal);

} // namespace zephalin
