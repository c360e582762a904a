#include "filters/PanelFiguras.h"

#include "filters/VentanaFiltro.h"
#include "ui/ControlesNombrados.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QStringList>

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

void PanelFiguras::Cargar(std::span<const uint8_t> flags, int K)
{
    visible_ = K == 6;
    if (!visible_) {
        // The filter tests apply stored figures to bets of any K, so the note
        // names the ones still in force: the player cannot see them here.
        QStringList guardadas;
        for (std::size_t j = 1; j <= chk_.size() && j < flags.size(); ++j)
            if (flags[j] == 1) guardadas << QString::fromLatin1(FIGURAS[j - 1 + static_cast<std::size_t>(primera_)]);
        QString nota = QStringLiteral("Las figuras sólo se eligen con K = 6.");
        if (!guardadas.isEmpty())
            nota += QStringLiteral(" Las guardadas siguen aplicándose: ") + guardadas.join(QStringLiteral(", ")) +
                    QLatin1Char('.');
        lblAvisoFiguras->setText(nota);
        hide();
        lblAvisoFiguras->show();
        return;
    }
    for (std::size_t j = 1; j <= chk_.size() && j < flags.size(); ++j) chk_[j - 1]->setChecked(flags[j] == 1);
}

void PanelFiguras::Guardar(std::span<uint8_t> flags) const
{
    if (!visible_) return;
    for (std::size_t j = 1; j <= chk_.size() && j < flags.size(); ++j) flags[j] = chk_[j - 1]->isChecked() ? 1 : 0;
}

} // namespace zephalin
