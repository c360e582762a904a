#pragma once
// The ticket-printing window opened on the developed own system.
#include <cstdint>

class QWidget;

namespace zephalin {

struct EstadoTrabajo;

// frmImprimir, modal, with origin 2 (ApuestasSistemaPropio) and its first
// n bets. The main window's extras belong to its own bets, not to these, so
// none are printed.
void ImprimirSistemaPropio(EstadoTrabajo& estado, int32_t n, QWidget* padre);

} // namespace zephalin
