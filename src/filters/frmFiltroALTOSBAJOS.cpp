/*
 * Window of filter 1: two rows of accepted counts, one for numbers 01..24 editing AciertosBajos
 * and one for 25..49 editing AciertosAltos, stacked above the shared "&Volver" button. Its
 * captions are then translated from the FFILTROALTOSYBAJOS section.
 */
#include "filters/frmFiltroALTOSBAJOS.h"

#include "filters/FilaCuentas.h"
#include "ui/TraducirFormulario.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace zephalin {

frmFiltroALTOSBAJOS::frmFiltroALTOSBAJOS(frmFiltros& lista)
    : VentanaFiltro(lista, FILTRO_ALTOSBAJOS, "frmFiltroALTOSBAJOS", QStringLiteral("BAJOS Y ALTOS"))
{
    const int K = estado_.TipoK;
    // Both rows get the same range, built from 0 and estado_.TipoK, so a change of TipoK changes
    // the counts offered in both.
    const RangoAciertos rango{0, K, 0, K, false};
    auto* v = new QVBoxLayout(this);
    fila0124 = new FilaCuentas(*this, "lbl0124", "txtAciertos0124", "cmdModificar0124", QStringLiteral("01 al 24 :"),
                               aj_.AciertosBajos, rango);
    fila2549 = new FilaCuentas(*this, "lbl2549", "txtAciertos2549", "cmdModificar2549", QStringLiteral("25 al 49 :"),
                               aj_.AciertosAltos, rango);
    v->addWidget(fila0124);
    v->addWidget(fila2549);
    v->addWidget(BotonVolver());
    v->setSizeConstraint(QLayout::SetFixedSize);

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lbl0124", "0124.caption"},
        {"lbl2549", "2549.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FFILTROALTOSYBAJOS"), idioma_, entradas);
}

} // namespace zephalin
