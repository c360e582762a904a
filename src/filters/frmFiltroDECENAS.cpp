/*
 * Window of filter 2: five rows of accepted counts, one per decade, each bound to its own flag
 * table, plus a figures panel loaded from FigurasDecenas once the layout is built. The rows edit
 * their tables themselves. Guardar only writes the figures panel back into FigurasDecenas.
 */
#include "filters/frmFiltroDECENAS.h"

#include "filters/FilaCuentas.h"
#include "filters/PanelFiguras.h"
#include "ui/ControlesNombrados.h"
#include "ui/TraducirFormulario.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zephalin {

frmFiltroDECENAS::frmFiltroDECENAS(frmFiltros& lista)
    : VentanaFiltro(lista, FILTRO_DECENAS, "frmFiltroDECENAS", QStringLiteral("DECENAS"))
{
    const int K = estado_.TipoK;
    // As in filter 1, every decade row gets the range built from 0 and TipoK.
    const RangoAciertos rango{0, K, 0, K, false};
    struct Decena {
        const char *lbl, *txt, *cmd, *texto;
        // A reference into aj_, so each row edits the filter's own table directly.
        Tabla<uint8_t, 13>& flags;
    };
    const Decena decenas[5] = {
        {"lbl0109", "txtAciertos0109", "cmdModificar0109", "del 01 al 09 :", aj_.Decena0109},
        {"lbl1019", "txtAciertos1019", "cmdModificar1019", "del 10 al 19 :", aj_.Decena1019},
        {"lbl2029", "txtAciertos2029", "cmdModificar2029", "del 20 al 29 :", aj_.Decena2029},
        {"lbl3039", "txtAciertos3039", "cmdModificar3039", "del 30 al 39 :", aj_.Decena3039},
        {"lbl4049", "txtAciertos4049", "cmdModificar4049", "del 40 al 49 :", aj_.Decena4049},
    };
    auto* g = new QGridLayout(this);
    auto* titulo = Cabecera("lblTitDecenas", QStringLiteral("DECENAS"));
    g->addWidget(titulo, 0, 0, Qt::AlignHCenter);
    for (int d = 0; d < 5; ++d) {
        const Decena& x = decenas[d];
        filas[static_cast<std::size_t>(d)] = new FilaCuentas(*this, x.lbl, x.txt, x.cmd, QString::fromLatin1(x.texto), x.flags, rango);
        g->addWidget(filas[static_cast<std::size_t>(d)], d + 1, 0);
    }
    picFiguras = new PanelFiguras(*this, "lblTitFiguras", 10);
    // The panel spans rows 0..6 of column 1. Its warning label goes in the left column at row 6,
    // below the five decade rows in rows 1..5.
    g->addWidget(picFiguras, 0, 1, 7, 1);
    g->addWidget(picFiguras->lblAvisoFiguras, 6, 0);
    g->addWidget(BotonVolver(), 7, 0, 1, 2);
    g->setSizeConstraint(QLayout::SetFixedSize);

    // Loading after the layout is built, with TipoK and the language, fills the panel from the
    // stored figures.
    picFiguras->Cargar(aj_.FigurasDecenas, K, idioma_);

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lblTitDecenas", "TitDecenas.caption"},
        {"lblTitFiguras", "TitFiguras.caption"},
        {"lbl0109", "0109.caption"},
        {"lbl1019", "1019.caption"},
        {"lbl2029", "2029.caption"},
        {"lbl3039", "3039.caption"},
        {"lbl4049", "4049.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FFILTRODECENAS"), idioma_, entradas);
}

// Only the figures are written here, because the decade flags were already edited in place by
// their rows.
void frmFiltroDECENAS::Guardar() { picFiguras->Guardar(aj_.FigurasDecenas); }

} // namespace zephalin
