/*
 * Wires menuAlgebra to a modal frmAlgebra. Each opening copies the reintegros caption and which
 * star labels show, and passes a callback that runs the main window's ComprobarReintegros. The
 * objects captured by reference are read when the item fires, not when it is wired.
 */
#include "tools/AbrirAlgebra.h"

#include "tools/frmAlgebra.h"
#include "ui/main/frmPrincipal.h"

#include <QLabel>

namespace zephalin {

void ConectarAlgebra(frmPrincipal& principal, EstadoTrabajo& estado)
{
    principal.ConectarAbridor(QStringLiteral("menuAlgebra"), [&principal, &estado] {
        frmAlgebra::DatosPrincipal datos;
        datos.tituloReintegros = principal.lblTitReintegros->text();
        for (std::size_t e = 0; e < datos.estrellaVisible.size(); ++e)
            datos.estrellaVisible[e] = principal.lblEstrella[e] != nullptr && !principal.lblEstrella[e]->isHidden();
        datos.comprobarReintegros = [&principal](QWidget* ventana, int32_t apuestas, const QString& titulo) {
            return principal.ComprobarReintegros(ventana, apuestas, titulo);
        };
        frmAlgebra ventana(estado, principal.Idioma(), datos, &principal);
        ventana.exec();
    });
}

} // namespace zephalin
