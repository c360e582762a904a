#include "tools/AbrirSistemasPropios.h"

#include "printing/frmImprimir.h"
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
        frmSistemasPropios ventana(
            estado, entrada,
            [&estado](const EntregaImpresion& entrega) {
                frmImprimir impresion(estado, entrega, QApplication::activeWindow());
                impresion.exec();
            },
            &principal);
        ventana.exec();
    });
}

} // namespace zephalin
