/*
 * Window of filter 15: one row of accepted counts editing ColindantesAcertados under a heading,
 * then a second heading with a definition and three examples as wrapped labels. A picture of the
 * ticket sits to the right of all those rows, and "&Volver" runs across the bottom. Every visible
 * text, including the row's label, has a translation key.
 */
#include "filters/frmFiltroCOLINDANTES.h"

#include "filters/FilaCuentas.h"
#include "ui/ControlesNombrados.h"
#include "ui/TraducirFormulario.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>

namespace zephalin {

namespace {

// The picture: the 6/49 ticket (a column per ten, a row per last digit) with
// 25 dark and the eight numbers it touches shaded.
QFrame* Boleto(QWidget* padre)
{
    auto* marco = new QFrame(padre);
    marco->setObjectName(QStringLiteral("picBoleto"));
    marco->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(marco);
    g->setSpacing(1);
    // Number n goes to row n % 10, column n / 10: 25 sits at row 5, column 2, and 10 at row 0,
    // column 1. Numbers 1..9 fill column 0 from row 1, so the cell at row 0, column 0 stays empty.
    for (int n = 1; n <= 49; ++n) {
        // Two digits, zero-padded: 7 shows as "07".
        auto* celda = new QLabel(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), marco);
        celda->setAlignment(Qt::AlignCenter);
        celda->setFixedSize(24, 18);
        // dc and df are the column and row distances from 25, and a cell within 1 of it in both is
        // one of the shaded neighbours: 14 gives dc 1 and df 1 and is shaded, while 17 gives df 2
        // and is not.
        const int dc = std::abs(n / 10 - 2), df = std::abs(n % 10 - 5);
        // 25 is tested first because it also has dc 0 and df 0 and would otherwise be shaded as a
        // neighbour.
        const char* estilo = n == 25 ? "background:#404040;color:#FFFFFF;"
                             : (dc <= 1 && df <= 1) ? "background:#B0B0B0;color:#000000;"
                                                    : "color:#404040;";
        celda->setStyleSheet(QString::fromLatin1(estilo) + QStringLiteral("border:1px solid #C0C0C0;"));
        g->addWidget(celda, n % 10, n / 10);
    }
    return marco;
}

} // namespace

frmFiltroCOLINDANTES::frmFiltroCOLINDANTES(frmFiltros& lista)
    : VentanaFiltro(lista, FILTRO_COLINDANTES, "frmFiltroCOLINDANTES", QStringLiteral("COLINDANTES"))
{
    auto* g = new QGridLayout(this);
    auto* titulo = Cabecera("lblTitColindantes", QStringLiteral("COLINDANTES"));
    g->addWidget(titulo, 0, 0, Qt::AlignHCenter);
    // The range here is fixed at 0..6 rather than taken from TipoK as in the other count windows.
    fila = new FilaCuentas(*this, "lbl0124", "txtAciertos", "cmdModificar", QStringLiteral("Nº : "),
                           aj_.ColindantesAcertados, RangoAciertos{0, 6, 0, 6, false});
    g->addWidget(fila, 1, 0);
    auto* definicion = Cabecera("lblTitDefinicionColindante", QStringLiteral("DEFINICION DE COLINDANTE"));
    g->addWidget(definicion, 2, 0, Qt::AlignHCenter);
    const char* const textos[4][2] = {
        {"lblNota", "Los números colindantes son aquellos que se tocan en cualquier posición según su disposición en el "
                    "boleto de primitiva K=6, (en cada apuesta puede haber entre 0 y 6 colindantes)."},
        {"lblEjemplo1", "Apuesta con 0 colindantes 01 03 05 07 09 49"},
        {"lblEjemplo2", "Apuesta con 6 colindantes 01 02 03 04 05 06"},
        {"lblEjemplo3", "Ejemplo: El número 25 es Colindante de 8 números, se toca con todos estos: 14, 24, 34, 15, 35, "
                        "16, 26 y 36."},
    };
    // The four texts take rows 3..6. Wrapping them at 360 pixels keeps the left column narrow next
    // to the picture.
    for (int t = 0; t < 4; ++t) {
        auto* l = Etiqueta(this, textos[t][0], QString::fromUtf8(textos[t][1]));
        l->setWordWrap(true);
        l->setMaximumWidth(360);
        g->addWidget(l, 3 + t, 0);
    }
    // The picture spans rows 0..6 of column 1, so "&Volver" in row 7 spans both columns beneath
    // it.
    g->addWidget(Boleto(this), 0, 1, 7, 1);
    g->addWidget(BotonVolver(), 7, 0, 1, 2);
    g->setSizeConstraint(QLayout::SetFixedSize);

    static const EntradaTraduccion entradas[] = {
        {"", "NombreForm.caption"},
        {"cmdVolver", "Volver.caption"},
        {"lblTitColindantes", "TitColindantes.caption"},
        {"lblTitDefinicionColindante", "TitDefinicionColindante.caption"},
        {"lblNota", "Nota.caption"},
        {"lblEjemplo1", "Ejemplo1.caption"},
        {"lblEjemplo2", "Ejemplo2.caption"},
        {"lblEjemplo3", "Ejemplo3.caption"},
        {"lbl0124", "0124.caption"},
    };
    TraducirFormulario(this, QStringLiteral("FFILTROCOLINDANTES"), idioma_, entradas);
}

} // namespace zephalin
