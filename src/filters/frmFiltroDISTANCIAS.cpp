/*
 * Window of the distances filter. It has six min/max pairs of boxes, one for each gap between
 * consecutive numbers 1..6 plus a general one, and a difference label beside each of the first
 * five pairs. Below them are a box to order the distances and a min/max pair for the sum of
 * distances. Difference labels are computed at opening and again when focus leaves a box of their
 * pair. Comprobar checks for blanks first and then the order of each pair; Guardar then writes all
 * fifteen settings.
 */
#include "filters/frmFiltroDISTANCIAS.h"

#include "ui/ControlesNombrados.h"
#include "ui/TraducirFormulario.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zephalin {

namespace {

// A pair's label name and text and the object names of its two boxes. The order of PARES matches
// the minimos and maximos arrays and the txtMin and txtMax indexes.
struct Par {
    const char *etiqueta, *texto, *min, *max;
};
const Par PARES[6] = {
    {"lbl12", "Números 1 y 2 :", "txtDistancia12Min", "txtDistancia12Max"},
    {"lbl23", "Números 2 y 3 :", "txtDistancia23Min", "txtDistancia23Max"},
    {"lbl34", "Números 3 y 4 :", "txtDistancia34Min", "txtDistancia34Max"},
    {"lbl45", "Números 4 y 5 :", "txtDistancia45Min", "txtDistancia45Max"},
    {"lbl56", "Números 5 y 6 :", "txtDistancia56Min", "txtDistancia56Max"},
    {"lbl16", "General (números del 1 al 6) :", "txtDistancia16Min", "txtDistancia16Max"},
};

} // namespace

frmFiltroDISTANCIAS::frmFiltroDISTANCIAS(frmFiltros& lista)
    : VentanaRango(lista, FILTRO_DISTANCIAS, "frmFiltroDISTANCIAS", QStringLiteral("DISTANCIAS"))
{
    const std::array<int16_t*, 6> minimos = {&aj_.Distancia12Minima, &aj_.Distancia23Minima, &aj_.Distancia34Minima,
                                             &aj_.Distancia45Minima, &aj_.Distancia56Minima, &aj_.Distancia16Minima};
    const std::array<int16_t*, 6> maximos = {&aj_.Distancia12Maxima, &aj_.Distancia23Maxima, &aj_.Distancia34Maxima,
                                             &aj_.Distancia45Maxima, &aj_.Distancia56Maxima, &aj_.Distancia16Maxima};
    auto* g = new QGridLayout(this);
    g->addWidget(Etiqueta(this, "lblTitMinMax", QStringLiteral("Min.   Máx.     Dif.")), 0, 1, 1, 3);
    // Opening: the six minimum boxes, then the six maximum boxes.
    for (int p = 0; p < 6; ++p) txtMin[static_cast<std::size_t>(p)] = Caja(PARES[p].min, 2, *minimos[static_cast<std::size_t>(p)]);
    // Boxes take two digits, but a longer stored value is still shown whole, since Caja widens the
    // limit while setting the text.
    for (int p = 0; p < 6; ++p) txtMax[static_cast<std::size_t>(p)] = Caja(PARES[p].max, 2, *maximos[static_cast<std::size_t>(p)]);
    for (int p = 0; p < 6; ++p) {
        const auto i = static_cast<std::size_t>(p);
        g->addWidget(Etiqueta(this, PARES[p].etiqueta, QString::fromUtf8(PARES[p].texto)), p + 1, 0);
        g->addWidget(txtMin[i], p + 1, 1);
        g->addWidget(txtMax[i], p + 1, 2);
        // Only pairs 0..4 get a difference label and the focus handling; the general pair (index
        // 5) has neither.
        if (p < 5) {
            lblDiferencia[i] = Etiqueta(this, "", QString());
            lblDiferencia[i]->setObjectName(QStringLiteral("lblDiferencia%1").arg(p));
            lblDiferencia[i]->setMinimumWidth(30);
            lblDiferencia[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->addWidget(lblDiferencia[i], p + 1, 3);
            // Focus leaving a box of the pair updates its difference.
            txtMin[i]->installEventFilter(this);
            txtMax[i]->installEventFilter(this);
        }
    }
    chkOrdenadas = Nuevo<QCheckBox>(this, "chkOrdenadas");
    chkOrdenadas->setChecked(aj_.DistanciasOrdenadas != 0);
    g->addWidget(Etiqueta(this, "lblDistanciasOrdenadas", QStringLiteral("Ordenar distancias de apuestas al comparar :")), 7, 0);
    g->addWidget(chkOrdenadas, 7, 1);
    // Differences are computed once every box exists. A pair with a blank or out-of-range box
    // leaves its label empty.
    for (int p = 0; p < 5; ++p) ActualizarDiferencia(p);
    // The gap sum of six numbers up to 90 is below 100: four digits keep any
    // typed value inside the 16-bit setting.
    txtSumaDistanciasMinimo = Caja("txtSumaDistanciasMinimo", 4, aj_.SumaDistanciasMinima);
    txtSumaDistanciasMaximo = Caja("txtSumaDistanciasMaximo", 3, aj_.SumaDistanciasMaxima);
    g->addWidget(Etiqueta(this, "lblSumaDistancias", QStringLiteral("Suma de Distancias :")), 8, 0);
    g->addWidget(txtSumaDistanciasMinimo, 8, 1);
    g->addWidget(txtSumaDistanciasMaximo, 8, 2);
    g->addWidget(BotonVolver(), 9, 0, 1, 4);
    g->setSizeConstraint(QLayout::SetFixedSize);

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lblDistanciasOrdenadas", "DistanciasOrdenadas.caption"},
        {"lbl12", "12.caption"},
        {"lbl23", "23.caption"},
        {"lbl34", "34.caption"},
        {"lbl45", "45.caption"},
        {"lbl56", "56.caption"},
        {"lbl16", "16.caption"},
        {"lblSumaDistancias", "SumaDistancias.caption"},
        {"lblTitMinMax", "TitMinMax.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FFILTRODISTANCIAS"), idioma_, entradas);
}

void frmFiltroDISTANCIAS::ActualizarDiferencia(int par)
{
    const auto i = static_cast<std::size_t>(par);
    const auto minimo = Valor(txtMin[i]), maximo = Valor(txtMax[i]);
    // If either box is blank or out of range, the label keeps its previous text. For minimum 3 and
    // maximum 12 it shows 9; for 12 and 3 it shows -9.
    if (minimo && maximo) lblDiferencia[i]->setText(QString::number(*maximo - *minimo));
}

bool frmFiltroDISTANCIAS::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only a focus loss on a box of pairs 0..4 recomputes. Every event then goes on to
    // VentanaRango, so key presses still mark the filter active.
    if (evento->type() == QEvent::FocusOut)
        for (int p = 0; p < 5; ++p)
            if (objeto == txtMin[static_cast<std::size_t>(p)] || objeto == txtMax[static_cast<std::size_t>(p)])
                ActualizarDiferencia(p);
    return VentanaRango::eventFilter(objeto, evento);
}

bool frmFiltroDISTANCIAS::Comprobar()
{
    // Blanks are checked in order: every minimum, then every maximum, then the two sums. The first
    // blank box gets the message and the focus.
    for (QLineEdit* c : txtMin)
        if (!Valor(c)) return Fallo("ERROR: algún valor de distancia mínima esta en blanco", "FPRINCIPAL0198", c);
    for (QLineEdit* c : txtMax)
        if (!Valor(c)) return Fallo("ERROR: algún valor de distancia máxima esta en blanco", "FPRINCIPAL0199", c);
    for (QLineEdit* c : {txtSumaDistanciasMinimo, txtSumaDistanciasMaximo})
        if (!Valor(c)) return Fallo("ERROR: algún valor de suma de distancias esta en blanco", "FPRINCIPAL0200", c);
    struct Orden {
        const char *defecto, *clave;
    };
    static const Orden ORDEN[6] = {
        {"ERROR: La distancia máxima debe ser mayor que la mínima(números 1 y 2)", "FPRINCIPAL0201"},
        {"ERROR: La distancia máxima debe ser mayor que la mínima(números 2 y 3)", "FPRINCIPAL0202"},
        {"ERROR: La distancia máxima debe ser mayor que la mínima(números 3 y 4)", "FPRINCIPAL0203"},
        {"ERROR: La distancia máxima debe ser mayor que la mínima(números 4 y 5)", "FPRINCIPAL0204"},
        {"ERROR: La distancia máxima debe ser mayor que la mínima(números 5 y 6)", "FPRINCIPAL0205"},
        {"ERROR: La distancia máxima debe ser mayor que la mínima(números del 1 al 6)", "FPRINCIPAL0206"},
    };
    // Every box holds a value by this point, so each optional dereferenced here is set. Only a
    // minimum above its maximum fails (5 and 5 pass), and the focus goes to the minimum box.
    for (int p = 0; p < 6; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (*Valor(txtMin[i]) > *Valor(txtMax[i])) return Fallo(ORDEN[p].defecto, ORDEN[p].clave, txtMin[i]);
    }
    // The sum pair gets no order check here.
    return true;
}

void frmFiltroDISTANCIAS::Guardar()
{
    // Valor16 would give 0 for a blank box, but Comprobar has already ruled blanks out.
    aj_.Distancia12Minima = Valor16(txtMin[0]);
    aj_.Distancia23Minima = Valor16(txtMin[1]);
    aj_.Distancia34Minima = Valor16(txtMin[2]);
    aj_.Distancia45Minima = Valor16(txtMin[3]);
    aj_.Distancia56Minima = Valor16(txtMin[4]);
    aj_.Distancia16Minima = Valor16(txtMin[5]);
    aj_.Distancia12Maxima = Valor16(txtMax[0]);
    aj_.Distancia23Maxima = Valor16(txtMax[1]);
    aj_.Distancia34Maxima = Valor16(txtMax[2]);
    aj_.Distancia45Maxima = Valor16(txtMax[3]);
    aj_.Distancia56Maxima = Valor16(txtMax[4]);
    aj_.Distancia16Maxima = Valor16(txtMax[5]);
    // The ordering box is stored as 1 or 0.
    aj_.DistanciasOrdenadas = chkOrdenadas->isChecked() ? 1 : 0;
    aj_.SumaDistanciasMinima = Valor16(txtSumaDistanciasMinimo);
    aj_.SumaDistanciasMaxima = Valor16(txtSumaDistanciasMaximo);
}

} // namespace zephalin
