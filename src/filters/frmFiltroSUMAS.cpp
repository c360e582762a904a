/*
 * Edits up to ten alternative intervals for the sum of a bet. Minimums go in one row and maximums
 * in the next, one column per interval, with "OR" labels between. The boxes are filled from
 * SumaMinima and SumaMaxima entries 1 to 10, Comprobar checks each interval in order, and Guardar
 * writes them back to the same entries.
 */
#include "filters/frmFiltroSUMAS.h"

#include "ui/ControlesNombrados.h"
#include "ui/TraducirFormulario.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zephalin {

frmFiltroSUMAS::frmFiltroSUMAS(frmFiltros& lista)
    : VentanaRango(lista, FILTRO_SUMAS, "frmFiltroSUMAS", QStringLiteral("SUMAS"))
{
    auto* g = new QGridLayout(this);
    g->addWidget(Etiqueta(this, "lblSumaMinima", QStringLiteral("Suma Mínima :")), 1, 0);
    g->addWidget(Etiqueta(this, "lblSumaMaxima", QStringLiteral("Suma Máxima :")), 2, 0);
    for (int j = 0; j < 10; ++j) {
        const auto i = static_cast<std::size_t>(j);
        // Intervals sit in odd columns 1 to 19 and the OR labels in even columns 2 to 18, which is
        // why Volver spans 20 columns.
        const int columna = 1 + 2 * j;
        auto* cabecera = Etiqueta(this, "", QStringLiteral("Int.%1").arg(j + 1));
        cabecera->setObjectName(QStringLiteral("lblIntervalo%1").arg(j));
        g->addWidget(cabecera, 0, columna, Qt::AlignHCenter);
        // Box i maps to settings entry i + 1, so entry 0 of each table is never read or written
        // here.
        txtSumaMinima[i] = Caja(QStringLiteral("txtSumaMinima%1").arg(j), 3, aj_.SumaMinima[i + 1]);
        txtSumaMaxima[i] = Caja(QStringLiteral("txtSumaMaxima%1").arg(j), 3, aj_.SumaMaxima[i + 1]);
        g->addWidget(txtSumaMinima[i], 1, columna);
        g->addWidget(txtSumaMaxima[i], 2, columna);
        // Ten intervals need only nine separators.
        if (j < 9) {
            auto* o = Etiqueta(this, "", QStringLiteral("OR"));
            o->setObjectName(QStringLiteral("lblOR%1").arg(j));
            g->addWidget(o, 1, columna + 1, 2, 1, Qt::AlignCenter);
        }
    }
    g->addWidget(BotonVolver(), 3, 0, 1, 20);
    g->setSizeConstraint(QLayout::SetFixedSize);

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lblSumaMinima", "SumaMinima.caption"},
        {"lblSumaMaxima", "SumaMaxima.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FFILTROSUMAS"), idioma_, entradas);
}

bool frmFiltroSUMAS::Comprobar()
{
    // 21 and 279 are the smallest and largest sums of six numbers up to 49:
    // they bound the intervals only there, not in a game of more numbers.
    const bool seisDe49 = estado_.TipoK == 6 && estado_.NumerosSeleccionables <= 49;
    for (std::size_t i = 0; i < 10; ++i) {
        QLineEdit *minimo = txtSumaMinima[i], *maximo = txtSumaMaxima[i];
        // When either box is blank, focus goes to the blank one; if both are blank, the minimum is
        // chosen.
        if (!Valor(minimo) || !Valor(maximo))
            return Fallo("ERROR: No se permiten valores nulos en los intervalos", "FPRINCIPAL0212", Valor(minimo) ? maximo : minimo);
        const int a = *Valor(minimo), b = *Valor(maximo);
        // Only 0 and 0 together switches an interval off. A single zero is still checked, so with
        // six of 49, the pair 0 and 100 fails the next test.
        if (a == 0 && b == 0) continue;
        // Example with six of 49: 15..100 stops here on the minimum box, while 21..279 passes both
        // bound tests.
        if (seisDe49 && a < 21)
            return Fallo("ERROR: La suma mínima de los intervalos activados(<>0) debe ser mayor que", "FPRINCIPAL0213", minimo,
                         QStringLiteral(" 21"));
        if (seisDe49 && b > 279)
            return Fallo("ERROR: La suma máxima de los intervalos activados(<>0) debe ser menor que", "FPRINCIPAL0214", maximo,
                         QStringLiteral(" 279"));
        // Equal ends are accepted, so 150..150 accepts exactly one sum.
        if (a > b)
            return Fallo("ERROR: La suma mínima de un intervalo no puede ser mayor que la suma máxima", "FPRINCIPAL0215", minimo);
    }
    return true;
}

void frmFiltroSUMAS::Guardar()
{
    for (std::size_t i = 0; i < 10; ++i) {
        // Each box goes back to the same entry i + 1 it was loaded from.
        aj_.SumaMinima[i + 1] = Valor16(txtSumaMinima[i]);
        aj_.SumaMaxima[i + 1] = Valor16(txtSumaMaxima[i]);
    }
}

} // namespace zephalin
