#pragma once
// The main window's openers of the guarantee windows: "Garantías y Premios
// sobre sistema ACTUAL" (and the image imgGarantias) and "Garantías y Premios
// sobre OTRO sistema". The main window refuses both while it has no bets.
namespace zephalin {

class frmPrincipal;
struct EstadoTrabajo;

void ConectarGarantias(frmPrincipal& principal, EstadoTrabajo& estado);

// AbrirGarantias: the current-system window; bets it adds to the system
// show in the main window's reduced-bets counter afterwards.
void AbrirGarantias(frmPrincipal& principal, EstadoTrabajo& estado);

// The other-system window.
void AbrirGarantiasOtroSistema(frmPrincipal& principal, EstadoTrabajo& estado);

} // namespace zephalin
