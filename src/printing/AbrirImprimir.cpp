/*
 * Wires the main window's print openers to the printing windows and builds what those windows read
 * from the main window. Each opener creates its window on the stack and runs it modally, so the
 * window is gone when the opener returns. The main window and the work state are captured by
 * reference and must outlive the connections.
 */
#include "printing/AbrirImprimir.h"

#include "printing/frmImprimir.h"
#include "printing/frmImprimirInformePDF.h"
#include "printing/frmImprimirMultiple.h"
#include "ui/main/frmPrincipal.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace zephalin {

EntregaImpresion EntregaDesdePrincipal(const frmPrincipal& principal)
{
    EntregaImpresion entrega;
    entrega.publicFormOrigen = 0;
    entrega.publicApuestasImprimir = static_cast<int32_t>(principal.ApuestasReducidas());
    entrega.reintegrosGuardados = principal.chkGuardarREINTEGROS->isChecked();
    // The base name follows the chosen base option: the first option takes the BASE file box, and
    // any other option takes the ASCII file box.
    entrega.nombreBase = principal.optBase[0]->isChecked() ? principal.txtFicheroBASE->text()
                                                           : principal.txtFicheroASCII->text();
    return entrega;
}

void AbrirInformeApuestas(frmPrincipal& principal, const EstadoTrabajo& estado)
{
    const qint64 apuestas = principal.ApuestasReducidas();
    if (apuestas == 0) {
        principal.MostrarError(principal.Mensaje(QStringLiteral("FPRINCIPAL0004"), QStringLiteral("ERROR: No hay apuestas generadas")));
        return;
    }
    // Lines carry the extras of the bets: deal them as the scrutiny does.
    if (principal.chkGuardarREINTEGROS->isChecked() &&
        !principal.ComprobarReintegros(&principal, static_cast<int32_t>(apuestas), principal.lblTitReintegros->text()))
        return;
    const QCheckBox* reintegros = principal.chkGuardarREINTEGROS;
    // The window gets a function, not a value, so it reads the extras box at the moment it asks.
    // The count is capped at the stored rows: 500 reduced bets over 300 rows gives 300.
    frmImprimirInformePDF ventana(estado, principal.Idioma(), [reintegros] { return reintegros->isChecked(); }, 0,
                                  static_cast<int32_t>(std::min<qint64>(apuestas, static_cast<qint64>(estado.Apuestas.Filas()))),
                                  &principal);
    ventana.exec();
}

void ConectarImpresion(frmPrincipal& principal, EstadoTrabajo& estado)
{
    principal.ConectarAbridor(QStringLiteral("menuImprimirCombinacion"), [&principal, &estado] {
        frmImprimir ventana(estado, EntregaDesdePrincipal(principal), &principal);
        ventana.exec();
    });
    principal.ConectarAbridor(QStringLiteral("menuImpresionMultiple"), [&principal, &estado] {
        frmImprimirMultiple ventana(estado, &principal);
        ventana.exec();
    });
    principal.ConectarAbridor(QStringLiteral("cmdImprimirInformeApuestas"), [&principal, &estado] { AbrirInformeApuestas(principal, estado); });
}

} // namespace zephalin
