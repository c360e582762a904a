#pragma once
// Wires the main window's "Coeficiente de Rentabilidad" and "Generador de
// Apuestas por Porcentajes" menu items to their windows. The main window
// enables both only for the 6-from-49 game types.
namespace zephalin {

class frmPrincipal;
struct EstadoTrabajo;

void ConectarHerramientasPorcentajes(frmPrincipal& principal, EstadoTrabajo& estado);

} // namespace zephalin
