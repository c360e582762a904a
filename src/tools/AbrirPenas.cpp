/*
 * Copies the main window's selection for the syndicate window and wires menuPenas to open that
 * window modally. A new copy is taken at each opening, and the participation opener is passed on
 * unchanged.
 */
#include "tools/AbrirPenas.h"

#include "ui/main/CeldaNumero.h"
#include "ui/main/frmPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace zephalin {

DatosPrincipalPena DatosPrincipalParaPena(const frmPrincipal& principal)
{
    DatosPrincipalPena p;
    p.TipoCombinacion = principal.lblTipoCombinacion->text();
    p.ApuestasReducidas = principal.ApuestasReducidas();
    p.NumerosSeleccionables = principal.Estado().NumerosSeleccionables;
    // Numbers above 90 are never read, and the list comes out in ascending order.
    for (int n = 1; n <= std::min(90, p.NumerosSeleccionables); ++n)
        if (principal.NumeroSeleccionado(n)) p.Numeros.push_back(n);
    p.ConExtras = principal.chkGuardarREINTEGROS->isChecked();
    p.TituloExtras = principal.lblTitReintegros->text();
    p.TipoExtras = principal.cboTipoReintegros->currentText();
    for (std::size_t i = 0; i < p.ExtraVisible.size() && i < principal.lblEstrella.size(); ++i) {
        // An extra counts as visible only when its label would show inside picREINTEGROS and that
        // panel itself is not hidden.
        p.ExtraVisible[i] = principal.lblEstrella[i]->isVisibleTo(principal.picREINTEGROS)
                            && !principal.picREINTEGROS->isHidden();
        p.ExtraSeleccionado[i] = principal.EstrellaSeleccionada(static_cast<int>(i));
    }
    return p;
}

void ConectarPenas(frmPrincipal& principal, AbridorParticipacion abrirParticipacion)
{
    principal.ConectarAbridor(QStringLiteral("menuPenas"), [&principal, abrirParticipacion] {
        frmPenas ventana(DatosPrincipalParaPena(principal), abrirParticipacion, &principal);
        ventana.exec();
    });
}

} // namespace zephalin
