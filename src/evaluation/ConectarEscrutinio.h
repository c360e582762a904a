#pragma once
// The main window's openers of the scrutiny windows: "Escrutador Simple" and
// "Análisis" (and their images), whose bets and extras the main window has
// checked and dealt before the opener runs, and "MultiEscrutinio".
namespace zephalin {

class frmPrincipal;
struct EstadoTrabajo;

void ConectarEscrutinio(frmPrincipal& principal, EstadoTrabajo& estado);

} // namespace zephalin
