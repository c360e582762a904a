/*
 * Wires three main-window items to tool windows. Each opener builds its window on the stack when
 * fired and runs it modally, so every opening uses the main window's current K and language.
 */
#include "tools/AbrirHerramientas.h"

#include "tools/frmEstadisticas.h"
#include "tools/frmFraccionador.h"
#include "tools/frmGeneradorApuestasNumeros.h"
#include "ui/main/frmPrincipal.h"

namespace zephalin {

void ConectarHerramientas(frmPrincipal& principal)
{
    principal.ConectarAbridor(QStringLiteral("menuEstadisticasSorteos"), [&principal] {
        frmEstadisticas ventana(&principal);
        ventana.exec();
    });
    principal.ConectarAbridor(QStringLiteral("menuFraccionador"), [&principal] {
        frmFraccionador ventana(principal.ValorK(), principal.Idioma(), &principal);
        ventana.exec();
    });
    // Also the main window's button "G", wired with its menu item.
    principal.ConectarAbridor(QStringLiteral("menuGeneradorApuestasNumeros"), [&principal] {
        // The count of selectable numbers is read at each opening, so a change of game between
        // openings is picked up.
        frmGeneradorApuestasNumeros ventana(principal.ValorK(), principal.Estado().NumerosSeleccionables, principal.Idioma(),
                                            &principal);
        ventana.exec();
    });
}

} // namespace zephalin
