/*
 * Builds the consecutive-numbers window: a column of fixed-font example bets, a FilaCuentas row
 * for NumerosSeguidos with counts 0 to K, and a PanelFiguras beside them loaded from
 * FigurasSeguidos. Guardar writes only the panel back to FigurasSeguidos; the row is not touched
 * there.
 */
#include "filters/frmFiltroSEGUIDOS.h"

#include "filters/FilaCuentas.h"
#include "filters/PanelFiguras.h"
#include "ui/ControlesNombrados.h"
#include "ui/TraducirFormulario.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zephalin {

frmFiltroSEGUIDOS::frmFiltroSEGUIDOS(frmFiltros& lista)
    : VentanaFiltro(lista, FILTRO_SEGUIDOS, "frmFiltroSEGUIDOS", QStringLiteral("SEGUIDOS"))
{
    // K is read once, so the count range and the figure panel both use the same value.
    const int K = estado_.TipoK;
    auto* g = new QGridLayout(this);
    auto* titulo = Cabecera("lblTitSeguidos", QStringLiteral("SEGUIDOS"));
    g->addWidget(titulo, 0, 0, Qt::AlignHCenter);

    // Example bets with the length of their longest run, the run itself
    // written over the start of each example from the second on.
    static const char* const EJEMPLOS[6][2] = {
        {"", "01 03 05 07 09 11->1"},         {"01 02 ", "01 02 05 07 09 11->2"},
        {"01 02 03", "01 02 03 07 09 11->3"}, {"01 02 03 04", "01 02 03 04 09 11->4"},
        {"01 02 03 04 05", "01 02 03 04 05 11->5"}, {"01 02 03 04 05 06", "01 02 03 04 05 06->6"},
    };
    const QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Rows are counted as they are added because an example gets a red run label only when its run
    // text is not blank. The first example takes one row and the other five take two, so fila_ is
    // 12 after the loop.
    int fila_ = 1;
    for (int e = 0; e < 6; ++e) {
        if (EJEMPLOS[e][0][0] != '\0') {
            auto* racha = Etiqueta(this, "", QString::fromLatin1(EJEMPLOS[e][0]));
            racha->setObjectName(QStringLiteral("lblRacha%1").arg(e));
            racha->setFont(fija);
            racha->setStyleSheet(QStringLiteral("color: #A00000;"));
            g->addWidget(racha, fila_++, 0);
        }
        auto* ejemplo = Etiqueta(this, "", QString::fromLatin1(EJEMPLOS[e][1]));
        ejemplo->setObjectName(QStringLiteral("lblEjemplo%1").arg(e));
        ejemplo->setFont(fija);
        g->addWidget(ejemplo, fila_++, 0);
    }
    // The count row goes in row 12; after it, fila_ is 13.
    fila = new FilaCuentas(*this, "lblSeguidos", "txtNumero", "cmdModificar", QStringLiteral("Nº : "),
                           aj_.NumerosSeguidos, RangoAciertos{0, K, 1, K, true});
    g->addWidget(fila, fila_++, 0);
    picFiguras = new PanelFiguras(*this, "lblFigurasSeguidos", 11);
    // The panel fills column 1 from row 0 across all 13 rows used so far. Its warning goes in row
    // 13 and Volver in row 14.
    g->addWidget(picFiguras, 0, 1, fila_, 1);
    g->addWidget(picFiguras->lblAvisoFiguras, fila_++, 0, 1, 2);
    g->addWidget(BotonVolver(), fila_, 0, 1, 2);
    g->setSizeConstraint(QLayout::SetFixedSize);

    // Loaded once the layout is built, with the same K as the count row.
    picFiguras->Cargar(aj_.FigurasSeguidos, K, idioma_);

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lblTitSeguidos", "TitSeguidos.caption"},
        {"lblFigurasSeguidos", "FigurasSeguidos.caption"},
        {"lblSeguidos", "Seguidos.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FFILTROSEGUIDOS"), idioma_, entradas);
}

// Only the figures are saved here.
void frmFiltroSEGUIDOS::Guardar() { picFiguras->Guardar(aj_.FigurasSeguidos); }

} // namespace zephalin
