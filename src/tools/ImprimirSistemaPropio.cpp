/*
 * Opens the modal ticket-printing window on the own system's first n bets, with no saved refunds,
 * and returns once it closes.
 */
#include "tools/ImprimirSistemaPropio.h"

#include "printing/frmImprimir.h"

namespace zephalin {

void ImprimirSistemaPropio(EstadoTrabajo& estado, int32_t n, QWidget* padre)
{
    EntregaImpresion entrega;
    entrega.publicFormOrigen = 2;
    entrega.publicApuestasImprimir = n;
    entrega.reintegrosGuardados = false;
    frmImprimir ventana(estado, entrega, padre);
    ventana.exec();
}

} // namespace zephalin
