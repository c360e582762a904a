#pragma once
// The main window's openers of the printing windows: "Imprimir Combinación"
// (and the image imgImprimir). The main window has refused no bets, numbers
// above 49 and extras it cannot deal before the opener runs.
namespace zephalin {

class frmPrincipal;
struct EstadoTrabajo;
struct EntregaImpresion;

// Also "Impresión Combinación Múltiple" and the bets report button
// cmdImprimirInformeApuestas.
void ConectarImpresion(frmPrincipal& principal, EstadoTrabajo& estado);

// The bets report of the main window's current bets; refused while it has none.
void AbrirInformeApuestas(frmPrincipal& principal, const EstadoTrabajo& estado);

// What frmImprimir reads of the main window: its current bets (origin 0),
// their count, whether they carry extras and the base's file name.
EntregaImpresion EntregaDesdePrincipal(const frmPrincipal& principal);

} // namespace zephalin
