/*
 * Wires two menu items to modal windows built fresh at each opening from the shared work state and
 * the current language. Because estado is captured by reference, each window sees the state as it
 * is when opened.
 */
#include "tools/AbrirHerramientasPorcentajes.h"

#include "tools/frmCoeficienteRentabilidad.h"
#include "tools/frmGeneradorApuestasXPorcentaje.h"
#include "ui/main/frmPrincipal.h"

namespace zephalin {

void ConectarHerramientasPorcentajes(frmPrincipal& principal, EstadoTrabajo& estado)
{
    principal.ConectarAbridor(QStringLiteral("menuUtilidadCR"), [&principal, &estado] {
        frmCoeficienteRentabilidad ventana(estado, principal.Idioma(), &principal);
        ventana.exec();
    });
    principal.ConectarAbridor(QStringLiteral("menuGeneradorApuestasPorcentajes"), [&principal, &estado] {
        frmGeneradorApuestasXPorcentaje ventana(estado, principal.Idioma(), &principal);
        ventana.exec();
    });
}

} // namespace zephalin
