#pragma once
// The "FIGURAS" panel of the decades and runs windows: one box per figure,
// ticked = accepted. The boxes are the working copy of the figure flags
// until the window is left. Figures describe bets of six numbers only: with
// another K the panel is hidden and the stored figures are kept as they are,
// never cleared behind the player's back; the filter still applies them, and
// a note names them.
#include "core/AjustesFiltros.h"

#include <QFrame>

#include <span>
#include <vector>

class QCheckBox;
class QLabel;

namespace zephalin {

class VentanaFiltro;

class PanelFiguras : public QFrame {
    Q_OBJECT
public:
    // `titulo`: the objectName of the heading label. The figures are those of
    // the decades and runs ("6-0" first) or, with `terminaciones`, those of
    // the endings ("5-1" first).
    PanelFiguras(VentanaFiltro& ventana, const char* titulo, int figuras, bool terminaciones = false);

    // Loading: with K = 6 each box from its flag (a box ticked here marks the
    // filter, as a click does); otherwise the panel is hidden.
    void Cargar(std::span<const uint8_t> flags, int K);
    // Leaving: with K = 6 the flags from the boxes; otherwise nothing changes.
    void Guardar(std::span<uint8_t> flags) const;

    QCheckBox* chkFigura(int j) const { return chk_[static_cast<std::size_t>(j - 1)]; }
    QLabel* lblAvisoFiguras = nullptr;

private:
    std::vector<QCheckBox*> chk_;
    int primera_ = 0; // index in the label table of figure 1
    bool visible_ = true;
};

} // namespace zephalin
