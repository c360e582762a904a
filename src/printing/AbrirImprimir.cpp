#include "printing/AbrirImprimir.h"

#include "printing/frmImprimir.h"
#include "ui/main/frmPrincipal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace zephalin {

EntregaImpresion EntregaDesdePrincipal(const frmPrincipal& principal)
{
    EntregaImpresion entrega;
    entrega.publicFormOrigen = 0;
    entrega.publicApuestasImprimir = static_cast<int32_t>(principal.ApuestasReducidas());
    entrega.reintegrosGuardados = principal.chkGuardarREINTEGROS->isChecked();
    entrega.nombreBase = principal.optBase[0]->isChecked() ? principal.txtFicheroBASE->text()
                                                           : principal.txtFicheroASCII->text();
    return entrega;
}

void ConectarImpresion(frmPrincipal& principal, EstadoTrabajo& estado)
{
    principal.ConectarAbridor(QStringLiteral("menuImprimirCombinacion"), [&principal, &estado] {
        frmImprimir ventana(estado, EntregaDesdePrincipal(principal), &principal);
        ventana.exec();
    });
}

} // namespace zephalin
