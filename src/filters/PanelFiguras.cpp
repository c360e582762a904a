#include "filters/PanelFiguras.h"

#include "filters/VentanaFiltro.h"
#include "ui/ControlesNombrados.h"
#include "ui/MensajesVentana.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace zephalin {

namespace {

// The figure texts, in the order of the figure flags (1..11).
const char* const FIGURAS[11] = {"6-0",     "5-1",     "4-2",       "4-1-1",      "3-3",        "3-2-1",
                                 "3-1-1-1", "2-2-2",   "2-2-1-1",   "2-1-1-1-1",  "1-1-1-1-1-1"};

} // namespace

PanelFiguras::PanelFiguras(VentanaFiltro& ventana, const char* titulo, int figuras, bool terminaciones)
    : QFrame(&ventana), primera_(terminaciones ? 1 : 0)
{
    setObjectName(QStringLiteral("picFiguras"));
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    auto* cabecera = Etiqueta(this, titulo, QStringLiteral("FIGURAS"));
    QFont negrita = cabecera->font();
    negrita.setBold(true);
    cabecera->setFont(negrita);
    g->addWidget(cabecera, 0, 0, 1, 3, Qt::AlignHCenter);
    for (int j = 1; j <= figuras; ++j) {
        auto* numero = Etiqueta(this, "", QString::number(j) + QLatin1Char('.'));
        numero->setObjectName(QStringLiteral("lblNumeroFigura%1").arg(j));
        auto* chk = new QCheckBox(this);
        chk->setObjectName(QStringLiteral("chkFigura%1").arg(j));
        auto* texto = Etiqueta(this, "", QString::fromLatin1(FIGURAS[j - 1 + primera_]));
        texto->setObjectName(QStringLiteral("lblTipoFigura%1").arg(j));
        g->addWidget(numero, j, 0, Qt::AlignRight);
        g->addWidget(chk, j, 1);
        g->addWidget(texto, j, 2);
        chk_.push_back(chk);
        // A click (or a tick set at loading) marks the filter; the flags are
        // written when the window is left.
        connect(chk, &QCheckBox::toggled, &ventana, [&ventana] { ventana.ActivarFiltro(); });
    }
    // A panel taller than its rows (beside the ten endings) keeps them under
    // the heading and leaves the spare height below the last one.
    g->setRowStretch(figuras + 1, 1);
    lblAvisoFiguras = Etiqueta(&ventana, "lblAvisoFiguras", QString());
    lblAvisoFiguras->setWordWrap(true);
    lblAvisoFiguras->hide();
}

void PanelFiguras::Cargar(std::span<const uint8_t> flags, int K, const QString& idioma)
{
    for (std::size_t j = 1; j <= chk_.size() && j < flags.size(); ++j) chk_[j - 1]->setChecked(flags[j] == 1);
    if (K == 6) return;
    for (QCheckBox* chk : chk_) chk->setChecked(false);
    lblAvisoFiguras->setText(MensajeEnIdioma("Las figuras sólo se eligen con K = 6.", "FPRINCIPAL1340", idioma));
    hide();
    lblAvisoFiguras->show();
}

void PanelFiguras::Guardar(std::span<uint8_t> flags) const
{
    for (std::size_t j = 1; j <= chk_.size() && j < flags.size(); ++j) flags[j] = chk_[j - 1]->isChecked() ? 1 : 0;
}

} // namespace zephalin
