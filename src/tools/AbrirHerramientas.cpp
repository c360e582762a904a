#include "tools/AbrirHerramientas.h"

#include "tools/frmEstadisticas.h"
#include "ui/main/frmPrincipal.h"

namespace zephalin {

void ConectarHerramientas(frmPrincipal& principal)
{
    principal.ConectarAbridor(QStringLiteral("menuEstadisticasSorteos"), [&principal] {
        frmEstadisticas ventana(&principal);
        ventana.exec();
    });
}

} // namespace zephalin
