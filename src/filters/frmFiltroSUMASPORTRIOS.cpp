/*
 * Edits two sets of five alternative sum intervals: one for the first three numbers of a bet and
 * one for the last three. A single loop builds both from a two-entry table. Each entry binds its
 * label names, its two arrays of boxes and its two settings tables by reference, so filling a
 * block fills the member arrays. Comprobar checks blanks and then order for both sets, one
 * interval at a time. Guardar writes all four arrays to entries 1 to 5.
 */
#include "filters/frmFiltroSUMASPORTRIOS.h"

#include "ui/ControlesNombrados.h"
#include "ui/TraducirFormulario.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zephalin {

frmFiltroSUMASPORTRIOS::frmFiltroSUMASPORTRIOS(frmFiltros& lista)
    : VentanaRango(lista, FILTRO_SUMASPORTRIOS, "frmFiltroSUMASPORTRIOS", QStringLiteral("SUMAS POR TRIOS"))
{
    auto* g = new QGridLayout(this);
    // The references point at members of this window and of aj_, so the local table only routes
    // the loop to them.
    struct Bloque {
        const char *titulo, *texto, *lblMin, *lblMax, *cajaMin, *cajaMax;
        std::array<QLineEdit*, 5>&minimos, &maximos;
        Tabla<int16_t, 6>&valoresMin, &valoresMax;
    };
    Bloque bloques[2] = {
        {"lblTresPrimerosNumeros", "TRES PRIMEROS NUMEROS", "lblSumaMinimaPrimeros", "lblSumaMaximaPrimeros", "txtSumaMinimaT1",
         "txtSumaMaximaT1", txtSumaMinimaT1, txtSumaMaximaT1, aj_.SumaTrio1Minima, aj_.SumaTrio1Maxima},
        {"lblTresUltimosNumeros", "TRES ULTIMOS NUMEROS", "lblSumaMinimaUltimos", "lblSumaMaximaUltimos", "txtSumaMinimaT2",
         "txtSumaMaximaT2", txtSumaMinimaT2, txtSumaMaximaT2, aj_.SumaTrio2Minima, aj_.SumaTrio2Maxima},
    };
    for (int b = 0; b < 2; ++b) {
        Bloque& x = bloques[b];
        // Block 0 uses rows 0 to 3 and block 1 rows 4 to 7, which leaves row 8 for Volver.
        const int fila = b * 4;
        g->addWidget(Cabecera(x.titulo, QString::fromLatin1(x.texto)), fila, 0, 1, 10);
        g->addWidget(Etiqueta(this, x.lblMin, QStringLiteral("Suma Mínima :")), fila + 2, 0);
        g->addWidget(Etiqueta(this, x.lblMax, QStringLiteral("Suma Máxima :")), fila + 3, 0);
        for (int j = 0; j < 5; ++j) {
            const auto i = static_cast<std::size_t>(j);
            // Intervals sit in columns 1, 3, 5, 7 and 9, with OR labels in the even columns
            // between them, inside the 10 columns the heading spans.
            const int columna = 1 + 2 * j;
            auto* cabecera = Etiqueta(this, "", QStringLiteral("Int.%1").arg(j + 1));
            // The block number goes into each name, giving lblIntervalo0_3 and lblIntervalo1_3, so
            // the two blocks never share an object name.
            cabecera->setObjectName(QStringLiteral("lblIntervalo%1_%2").arg(b).arg(j));
            g->addWidget(cabecera, fila + 1, columna, Qt::AlignHCenter);
            // The boxes are named by plain concatenation, giving txtSumaMinimaT10 to
            // txtSumaMinimaT14, and each is loaded from entry i + 1.
            x.minimos[i] = Caja(QString::fromLatin1(x.cajaMin) + QString::number(j), 3, x.valoresMin[i + 1]);
            x.maximos[i] = Caja(QString::fromLatin1(x.cajaMax) + QString::number(j), 3, x.valoresMax[i + 1]);
            g->addWidget(x.minimos[i], fila + 2, columna);
            g->addWidget(x.maximos[i], fila + 3, columna);
            if (j < 4) {
                auto* o = Etiqueta(this, "", QStringLiteral("OR"));
                o->setObjectName(QStringLiteral("lblOR%1_%2").arg(b).arg(j));
                g->addWidget(o, fila + 2, columna + 1, 2, 1, Qt::AlignCenter);
            }
        }
    }
    g->addWidget(BotonVolver(), 8, 0, 1, 10);
    g->setSizeConstraint(QLayout::SetFixedSize);

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lblTresPrimerosNumeros", "TresPrimerosNumeros.caption"},
        {"lblTresUltimosNumeros", "TresUltimosNumeros.caption"},
        {"lblSumaMinimaPrimeros", "SumaMinimaPrimeros.caption"},
        {"lblSumaMaximaPrimeros", "SumaMaximaPrimeros.caption"},
        {"lblSumaMinimaUltimos", "SumaMinimaUltimos.caption"},
        {"lblSumaMaximaUltimos", "SumaMaximaUltimos.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FFILTROSUMASPORTRIOS"), idioma_, entradas);
}

bool frmFiltroSUMASPORTRIOS::Comprobar()
{
    // Returns the first blank box of a pair, the minimum before the maximum, or nullptr when both
    // hold a value.
    const auto blanca = [](QLineEdit* a, QLineEdit* b) -> QLineEdit* { return !Valor(a) ? a : !Valor(b) ? b : nullptr; };
    // For each interval, the checks run in this order: first-block blanks, second-block blanks,
    // first-block order, second-block order. So interval 1 is fully checked before interval 2.
    // Unlike SUMAS, there is no 0 and 0 off state and no 21/279 bound: 0..0 passes because 0 is
    // not greater than 0.
    for (std::size_t i = 0; i < 5; ++i) {
        if (QLineEdit* c = blanca(txtSumaMinimaT1[i], txtSumaMaximaT1[i]))
            return Fallo("ERROR: No se permiten valores nulos en los intervalos (Tres primeros números)", "FPRINCIPAL0238", c);
        if (QLineEdit* c = blanca(txtSumaMinimaT2[i], txtSumaMaximaT2[i]))
            return Fallo("ERROR: No se permiten valores nulos en los intervalos (Tres últimos números)", "FPRINCIPAL0239", c);
        // Valor is dereferenced only after blanca has found both boxes of each block filled for
        // this interval.
        if (*Valor(txtSumaMinimaT1[i]) > *Valor(txtSumaMaximaT1[i]))
            return Fallo("ERROR: La suma mínima de un intervalo no puede ser mayor que la suma máxima (Tres primeros números)",
                         "FPRINCIPAL0240", txtSumaMinimaT1[i]);
        if (*Valor(txtSumaMinimaT2[i]) > *Valor(txtSumaMaximaT2[i]))
            return Fallo("ERROR: La suma mínima de un intervalo no puede ser mayor que la suma máxima (Tres últimos números)",
                         "FPRINCIPAL0241", txtSumaMinimaT2[i]);
    }
    return true;
}

void frmFiltroSUMASPORTRIOS::Guardar()
{
    for (std::size_t i = 0; i < 5; ++i) {
        // Each index i goes back to the same entry i + 1 it was loaded from, in all four tables.
        aj_.SumaTrio1Minima[i + 1] = Valor16(txtSumaMinimaT1[i]);
        aj_.SumaTrio1Maxima[i + 1] = Valor16(txtSumaMaximaT1[i]);
        aj_.SumaTrio2Minima[i + 1] = Valor16(txtSumaMinimaT2[i]);
        aj_.SumaTrio2Maxima[i + 1] = Valor16(txtSumaMaximaT2[i]);
    }
}

} // namespace zephalin
