#pragma once
// The main window's opener of the own-systems window: "Sistemas Propios" and
// the image imgSistemasPropios. Nothing is set before it opens; its print
// opens the ticket-printing window on the developed system.
namespace zephalin {

class frmPrincipal;
struct EstadoTrabajo;

void ConectarSistemasPropios(frmPrincipal& principal, EstadoTrabajo& estado);

} // namespace zephalin
