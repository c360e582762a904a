/*
 * Connects three menu entries to the simple scrutiny, analysis and multi-scrutiny windows. Each
 * click builds a new modal window from the shared state and the main window's view or language as
 * they are at that moment.
 */
#include "evaluation/ConectarEscrutinio.h"

#include "evaluation/VistaPrincipal.h"
#include "evaluation/frmAnalisis.h"
#include "evaluation/frmEscrutarSimple.h"
#include "evaluation/frmMultiEscrutinio.h"
#include "ui/main/frmPrincipal.h"

#include <QComboBox>

namespace zephalin {

void ConectarEscrutinio(frmPrincipal& principal, EstadoTrabajo& estado)
{
    principal.ConectarAbridor(QStringLiteral("menuEscrutadorSimple"), [&principal, &estado] {
        frmEscrutarSimple ventana(estado, LeerVistaPrincipal(principal), &principal);
        // The main window's reduced-bet count is narrowed to 32 bits and set before exec, so the
        // window sees it from the start.
        ventana.ApuestasATRATAR = static_cast<int32_t>(principal.ApuestasReducidas());
        ventana.exec();
    });
    principal.ConectarAbridor(QStringLiteral("menuAnalisis"), [&principal, &estado] {
        frmAnalisis ventana(estado, LeerVistaPrincipal(principal), &principal);
        ventana.publicApuestasAnalizar = static_cast<int32_t>(principal.ApuestasReducidas());
        ventana.exec();
    });
    principal.ConectarAbridor(QStringLiteral("menuEscrutinio"), [&principal, &estado] {
        // Unlike the other two, this window takes the language and the game type's list text
        // instead of the main window's view.
        frmMultiEscrutinio ventana(estado, principal.Idioma(), principal.cboTipoJuego->currentText(), &principal);
        ventana.exec();
    });
}

} // namespace zephalin
