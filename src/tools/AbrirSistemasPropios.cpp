/*
 * Wires menuSistemasPropios to a modal own-systems window fed with the current language, K index
 * and reintegros caption.
 */
#include "tools/AbrirSistemasPropios.h"

#include "tools/ImprimirSistemaPropio.h"
#include "tools/frmSistemasPropios.h"
#include "ui/main/frmPrincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

namespace zephalin {

void ConectarSistemasPropios(frmPrincipal& principal, EstadoTrabajo& estado)
{
    principal.ConectarAbridor(QStringLiteral("menuSistemasPropios"), [&principal, &estado] {
        EntradaSistemasPropios entrada;
        entrada.Idioma = principal.Idioma();
        entrada.IndiceK = principal.cboK->currentIndex();
        entrada.TituloReintegros = principal.lblTitReintegros->text();
        // Printing is parented to whatever window is active when it runs, not to the main window.
        frmSistemasPropios ventana(
            estado, entrada,
            [&estado](int32_t n) { ImprimirSistemaPropio(estado, n, QApplication::activeWindow()); }, &principal);
        ventana.exec();
    });
}

} // namespace zephalin
