/*
 * Copies into one VistaPrincipal the main window's language, game, K, reintegro option, typology,
 * reintegro title and each extra number's visibility, so one reading of the main window is all the
 * calling window needs.
 */
#include "evaluation/VistaPrincipal.h"

#include "ui/main/CeldaNumero.h"
#include "ui/main/frmPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace zephalin {

VistaPrincipal LeerVistaPrincipal(const frmPrincipal& principal)
{
    VistaPrincipal v;
    v.Idioma = principal.Idioma();
    v.TipoJuego = principal.TipoJuego();
    v.TextoTipoJuego = principal.cboTipoJuego->currentText();
    v.K = principal.ValorK();
    v.GuardarReintegros = principal.chkGuardarREINTEGROS->isChecked();
    v.Tipologia = principal.txtTipologiaCombinacion->text();
    v.TituloReintegros = principal.lblTitReintegros->text();
    // A label that was never created counts as hidden.
    for (std::size_t e = 0; e < v.EstrellaVisible.size(); ++e)
        v.EstrellaVisible[e] = principal.lblEstrella[e] != nullptr && !principal.lblEstrella[e]->isHidden();
    return v;
}

} // namespace zephalin
