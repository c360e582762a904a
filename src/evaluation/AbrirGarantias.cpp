/*
 * Connects two menu entries of the main window to the guarantee windows and opens them modally.
 * Each opener reads what it needs from the main window when it is clicked, then runs the window
 * with the shared work state. The lambdas hold the main window and the state by reference, so both
 * must outlive the connections.
 */
#include "evaluation/AbrirGarantias.h"

#include "core/AgruparDigitos.h"
#include "evaluation/frmGarantiasSobreSISTEMA.h"
#include "evaluation/frmGarantiasTOTAL.h"
#include "ui/main/frmPrincipal.h"

#include <QLineEdit>
#include <QRadioButton>

namespace zephalin {

void AbrirGarantias(frmPrincipal& principal, EstadoTrabajo& estado)
{
    // The base counts as imported when the second base option is checked; the conditioned-bet
    // count is read back from its grouped-digit text.
    const frmGarantiasTOTAL::DatosPrincipal datos{
        .baseImportada = principal.optBase[1]->isChecked(),
        .apuestasCondicionadas = LeerCuentaAgrupada(principal.txtApuestasCondicionadas->text())};
    frmGarantiasTOTAL ventana(estado, principal.Idioma(), datos, &principal);
    ventana.exec();
    // The reduced-bets counter is rewritten only when the window reports added bets, and it takes
    // the row count of the state's bet matrix.
    if (ventana.ApuestasAnadidas > 0)
        principal.txtApuestasReducidas->setText(AgruparDigitos(static_cast<qint64>(estado.Apuestas.Filas())));
}

void AbrirGarantiasOtroSistema(frmPrincipal& principal, EstadoTrabajo& estado)
{
    frmGarantiasSobreSISTEMA::DatosPrincipal datos{
        .apuestasCondicionadas = LeerCuentaAgrupada(principal.txtApuestasCondicionadas->text()), .numeroMayorSeleccionado = 0};
    // Scanning down from 90 makes the first selected number found the highest one; with nothing
    // selected it stays 0.
    for (int numero = 90; numero >= 1; --numero)
        if (principal.NumeroSeleccionado(numero)) {
            datos.numeroMayorSeleccionado = numero;
            break;
        }
    frmGarantiasSobreSISTEMA ventana(estado, principal.Idioma(), datos, &principal);
    ventana.exec();
}

void ConectarGarantias(frmPrincipal& principal, EstadoTrabajo& estado)
{
    principal.ConectarAbridor(QStringLiteral("menuGarantiasYPremiosOTROSistema"),
                              [&principal, &estado] { AbrirGarantiasOtroSistema(principal, estado); });
    principal.ConectarAbridor(QStringLiteral("menuGarantiasYPremiosSistemaACTUAL"),
                              [&principal, &estado] { AbrirGarantias(principal, estado); });
}

} // namespace zephalin
