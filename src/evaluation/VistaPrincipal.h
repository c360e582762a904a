#pragma once
// What the scrutiny and analysis windows read of the main window's controls
// when they open. The main window cannot change while they are shown (they
// are modal), so one reading serves their whole life, and a test can hand
// them any main-window state without building the main window.
#include <QString>

#include <array>

namespace zephalin {

class frmPrincipal;

struct VistaPrincipal {
    QString Idioma;                        // text of cboIdioma
    int TipoJuego = 7;                     // index of cboTipoJuego (7: "08: Primitiva con Reintegro")
    QString TextoTipoJuego = QStringLiteral("08: Primitiva con Reintegro");
    int K = 6;                             // value of cboK
    bool GuardarReintegros = false;        // chkGuardarREINTEGROS ticked
    QString Tipologia;                     // txtTipologiaCombinacion
    QString TituloReintegros = QStringLiteral("Reintegros"); // lblTitReintegros
    std::array<bool, 20> EstrellaVisible{}; // lblEstrella(e) visible: an extra number of the game
};

VistaPrincipal LeerVistaPrincipal(const frmPrincipal& principal);

} // namespace zephalin
