#pragma once
// The main window's opener of the syndicate window ("Gestión de
// Participaciones de Peñas", menuPenas).
#include "tools/Penas.h"
#include "tools/frmPenas.h"

namespace zephalin {

class frmPrincipal;

// What the syndicate window copies from the main window: the count of
// selected numbers, the reduced bets, the selected numbers and extras.
DatosPrincipalPena DatosPrincipalParaPena(const frmPrincipal& principal);

// Wires menuPenas; `abrirParticipacion` opens the participation card from the
// syndicate window's preview.
void ConectarPenas(frmPrincipal& principal, AbridorParticipacion abrirParticipacion);

} // namespace zephalin
