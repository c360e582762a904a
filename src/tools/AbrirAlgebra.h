#pragma once
// The main window's opener of the operations on systems ("Algebra de
// Combinaciones"); the main window offers it for the 6/49 games only.
namespace zephalin {

class frmPrincipal;
struct EstadoTrabajo;

void ConectarAlgebra(frmPrincipal& principal, EstadoTrabajo& estado);

} // namespace zephalin
