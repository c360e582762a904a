/*
 * Builds seven check boxes, one for each count i of even numbers (0 to 6) in a bet, each labelled
 * with i and the matching odd count 6 - i. Toggling a box writes 1 or 0 into ParesActivos[i] and
 * calls ActivarFiltro. After all the boxes are connected, they are set from the stored values.
 */
#include "filters/frmFiltroPARESIMPARES.h"

#include "ui/ControlesNombrados.h"
#include "ui/TraducirFormulario.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zephalin {

frmFiltroPARESIMPARES::frmFiltroPARESIMPARES(frmFiltros& lista)
    : VentanaFiltro(lista, FILTRO_PARESIMPARES, "frmFiltroPARESIMPARES", QStringLiteral("PARES E IMPARES"))
{
    auto* g = new QGridLayout(this);
    g->addWidget(Etiqueta(this, "lblPares", QStringLiteral("PARES")), 0, 0);
    g->addWidget(Etiqueta(this, "lblImpares", QStringLiteral("IMPARES")), 0, 1, Qt::AlignRight);
    const QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i <= 6; ++i) {
        auto* chk = new QCheckBox(this);
        chk->setObjectName(QStringLiteral("chkParesImpares%1").arg(i));
        // The fixed font keeps both figures under the PARES and IMPARES headings; for example, i =
        // 2 shows 2 on the left and 4 on the right.
        chk->setText(QStringLiteral("  %1            %2").arg(i).arg(6 - i));
        chk->setFont(fija);
        chkParesImpares[static_cast<std::size_t>(i)] = chk;
        g->addWidget(chk, i + 1, 0, 1, 2);
        // i is captured by value, so each box writes only its own slot.
        connect(chk, &QCheckBox::toggled, this, [this, i](bool marcado) {
            aj_.ParesActivos[static_cast<std::size_t>(i)] = marcado ? 1 : 0;
            ActivarFiltro();
        });
    }
    g->addWidget(BotonVolver(), 8, 0, 1, 2);
    g->setSizeConstraint(QLayout::SetFixedSize);

    // Boxes start unchecked, so only a stored 1 changes a box and fires toggled. That writes the 1
    // back and calls ActivarFiltro once for each such box; a stored 0 fires nothing.
    for (int i = 0; i <= 6; ++i) chkParesImpares[static_cast<std::size_t>(i)]->setChecked(aj_.ParesActivos[static_cast<std::size_t>(i)] == 1);

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lblPares", "Pares.caption"},
        {"lblImpares", "Impares.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FFILTROPARESIMPARES"), idioma_, entradas);
}

} // namespace zephalin
