/*
 * Builds the endings window. It has ten FilaCuentas rows, one per last digit 0 to 9, each bound to
 * TerminadosEn[d], plus two boxes for the range of the sum of last digits. A PanelFiguras loaded
 * from FigurasTerminaciones sits beside them. Comprobar checks only the sum range, and Guardar
 * writes back only the panel and the two sums; the digit rows take part in neither.
 */
#include "filters/frmFiltroTERMINACIONES.h"

#include "filters/FilaCuentas.h"
#include "filters/PanelFiguras.h"
#include "ui/ControlesNombrados.h"
#include "ui/MensajesVentana.h"
#include "ui/TraducirFormulario.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zephalin {

frmFiltroTERMINACIONES::frmFiltroTERMINACIONES(frmFiltros& lista)
    : VentanaRango(lista, FILTRO_TERMINACIONES, "frmFiltroTERMINACIONES", QStringLiteral("TERMINACIONES"))
{
    const int K = estado_.TipoK;
    auto* g = new QGridLayout(this);
    g->addWidget(Cabecera("lblTitTerminaciones", QStringLiteral("TERMINACIONES")), 0, 0, 1, 3, Qt::AlignHCenter);
    // Looked up once, since all ten captions share it; digit 3, for example, reads "Terminados en
    // 3 :".
    const QString terminados = MensajeEnIdioma("Terminados en", "FPRINCIPAL0191", idioma_);
    for (int d = 0; d <= 9; ++d) {
        // Each row gets its own names, lblTitTerminados0 to lblTitTerminados9 and likewise for the
        // box and button. The byte arrays stay alive for the whole call that receives their
        // constData pointers.
        const QByteArray lbl = "lblTitTerminados" + QByteArray::number(d);
        const QByteArray txt = "txtAciertos" + QByteArray::number(d);
        const QByteArray cmd = "cmdModificar" + QByteArray::number(d);
        auto* fila = new FilaCuentas(*this, lbl.constData(), txt.constData(), cmd.constData(),
                                     terminados + QLatin1Char(' ') + QString::number(d) + QStringLiteral(" :"),
                                     aj_.TerminadosEn[static_cast<std::size_t>(d)], RangoAciertos{0, K, 0, K, false});
        filas[static_cast<std::size_t>(d)] = fila;
        g->addWidget(fila, d + 1, 0, 1, 3);
    }
    txtSumaTerminacionesMinimo = Caja("txtSumaTerminacionesMinimo", 2, aj_.SumaTerminacionesMinima);
    txtSumaTerminacionesMaximo = Caja("txtSumaTerminacionesMaximo", 2, aj_.SumaTerminacionesMaxima);
    g->addWidget(Etiqueta(this, "lblTitSumaTerminaciones", QStringLiteral("Suma de Terminaciones :")), 11, 0);
    g->addWidget(txtSumaTerminacionesMinimo, 11, 1);
    g->addWidget(txtSumaTerminacionesMaximo, 11, 2);
    picFiguras = new PanelFiguras(*this, "lblTitFigurasTerminaciones", 10, true);
    // The panel spans column 3 across rows 0 to 11, beside the ten digit rows and the sum row. Its
    // warning goes in row 12 and Volver in row 13, both across all four columns.
    g->addWidget(picFiguras, 0, 3, 12, 1);
    g->addWidget(picFiguras->lblAvisoFiguras, 12, 0, 1, 4);
    g->addWidget(BotonVolver(), 13, 0, 1, 4);
    g->setSizeConstraint(QLayout::SetFixedSize);

    picFiguras->Cargar(aj_.FigurasTerminaciones, K, idioma_);

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lblTitTerminaciones", "TitTerminaciones.caption"},
        {"lblTitFigurasTerminaciones", "TitFigurasTerminaciones.caption"},
        {"lblTitSumaTerminaciones", "TitSumaTerminaciones.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FFILTROTERMINACIONES"), idioma_, entradas);
}

bool frmFiltroTERMINACIONES::Comprobar()
{
    // The 0..255 limits match the uint8_t that Guardar stores the sums as.
    const auto minimo = Valor(txtSumaTerminacionesMinimo, 0, 255);
    const auto maximo = Valor(txtSumaTerminacionesMaximo, 0, 255);
    if (!minimo)
        return Fallo("ERROR: el valor de la suma de terminaciones mínima esta en blanco", "FPRINCIPAL0216", txtSumaTerminacionesMinimo);
    if (!maximo)
        return Fallo("ERROR: el valor de la suma de terminaciones máxima esta en blanco", "FPRINCIPAL0217", txtSumaTerminacionesMaximo);
    // Equal ends pass, so 20 and 20 accepts exactly one sum of last digits.
    if (*minimo > *maximo)
        return Fallo("ERROR: la suma de terminaciones máxima debe ser mayor que la mínima", "FPRINCIPAL0218", txtSumaTerminacionesMinimo);
    return true;
}

void frmFiltroTERMINACIONES::Guardar()
{
    // The panel is written first, then the two sums are read again with the same limits Comprobar
    // used.
    picFiguras->Guardar(aj_.FigurasTerminaciones);
    aj_.SumaTerminacionesMinima = static_cast<uint8_t>(*Valor(txtSumaTerminacionesMinimo, 0, 255));
    aj_.SumaTerminacionesMaxima = static_cast<uint8_t>(*Valor(txtSumaTerminacionesMaximo, 0, 255));
}

} // namespace zephalin
