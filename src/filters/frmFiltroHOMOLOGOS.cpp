/*
 * Builds the homologous-numbers window: a title, one FilaCuentas row bound to HomologosAcertados
 * with counts 1 to 6, a second title, nine static labels listing the classes, and the Volver
 * button. Only the row is kept as a member. The class labels are rebuilt on each construction and
 * are given object names so that the translation entries can replace them.
 */
#include "filters/frmFiltroHOMOLOGOS.h"

#include "filters/FilaCuentas.h"
#include "ui/ControlesNombrados.h"
#include "ui/TraducirFormulario.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zephalin {

frmFiltroHOMOLOGOS::frmFiltroHOMOLOGOS(frmFiltros& lista)
    : VentanaFiltro(lista, FILTRO_HOMOLOGOS, "frmFiltroHOMOLOGOS", QStringLiteral("HOMOLOGOS"))
{
    auto* g = new QGridLayout(this);
    auto* titulo = Cabecera("lblTitHomologos", QStringLiteral("HOMOLOGOS"));
    g->addWidget(titulo, 0, 0, Qt::AlignHCenter);
    fila = new FilaCuentas(*this, "lbl0124", "txtAciertos", "cmdModificar", QStringLiteral("Nº : "),
                           aj_.HomologosAcertados, RangoAciertos{1, 6, 1, 6, true});
    g->addWidget(fila, 1, 0);
    auto* grupos = Cabecera("lblTitGruposHomologos", QStringLiteral("GRUPOS DE HOMOLOGOS"));
    g->addWidget(grupos, 2, 0, Qt::AlignHCenter);
    // Class d: the numbers of 1..49 whose repeated digit sum is d.
    static const char* const NOMBRES[9] = {"Del uno",   "Del dos",  "Del tres",  "Del cuatro", "Del cinco",
                                           "Del seis",  "Del siete", "Del ocho", "Del nueve"};
    for (int d = 1; d <= 9; ++d) {
        QStringList numeros;
        // Stepping by 9 keeps n in the same repeated-digit-sum class. d = 1 gives 1, 10, 19, 28,
        // 37, 46, and d = 9 gives 9, 18, 27, 36, 45, so classes 1 to 4 list six numbers and
        // classes 5 to 9 list five.
        for (int n = d; n <= 49; n += 9) numeros << QString::number(n);
        // The text reads "Del uno" : 1, 10, 19, ..., with the quotes as literal characters; the
        // blank name passed here is replaced just below.
        auto* clase = Etiqueta(this, "", QLatin1Char('"') + QString::fromLatin1(NOMBRES[d - 1]) + QStringLiteral("\" : ") +
                                             numeros.join(QStringLiteral(", ")));
        // The names run from lblGrupoHomologos1 to lblGrupoHomologos9 because d starts at 1,
        // matching the translation table.
        clase->setObjectName(QStringLiteral("lblGrupoHomologos%1").arg(d));
        // The classes take grid rows 3 to 11, which leaves row 12 for Volver.
        g->addWidget(clase, 2 + d, 0);
    }
    g->addWidget(BotonVolver(), 12, 0);
    g->setSizeConstraint(QLayout::SetFixedSize);

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lblTitGruposHomologos", "TitGruposHomologos.caption"},
        {"lblTitHomologos", "TitHomologos.caption"},
        {"lbl0124", "0124.caption"},
        {"lblGrupoHomologos1", "GrupoHomologos1.caption"},
        {"lblGrupoHomologos2", "GrupoHomologos2.caption"},
        {"lblGrupoHomologos3", "GrupoHomologos3.caption"},
        {"lblGrupoHomologos4", "GrupoHomologos4.caption"},
        {"lblGrupoHomologos5", "GrupoHomologos5.caption"},
        {"lblGrupoHomologos6", "GrupoHomologos6.caption"},
        {"lblGrupoHomologos7", "GrupoHomologos7.caption"},
        {"lblGrupoHomologos8", "GrupoHomologos8.caption"},
        {"lblGrupoHomologos9", "GrupoHomologos9.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FFILTROHOMOLOGOS"), idioma_, entradas);
}

} // namespace zephalin
