#pragma once
// The "FIGURAS" panel of the decades and runs windows: one box per figure,
// ticked = accepted. The boxes are the working copy of the figure flags
// until the window is left. Figures describe bets of six numbers only: with
// another K the panel is hidden and its boxes unticked, so leaving the window
// clears every figure (a 6-number pattern must not condition bets of another
// size out of the player's sight), and a note says figures are chosen with
// K = 6.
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

    // Loading: each box from its flag, then with K other than 6 the panel is
    // hidden and every box unticked. A box changed here marks the filter, as
    // a click does, so a stored figure marks it whatever K is.
    void Cargar(std::span<const uint8_t> flags, int K, const QString& idioma);
    // Leaving: the flags from the boxes (all 0 with K other than 6).
    void Guardar(std::span<uint8_t> flags) const;

    QCheckBox* chkFigura(int j) const { return chk_[static_cast<std::size_t>(j - 1)]; }
    QLabel* lblAvisoFiguras = nullptr;

private:
    std::vector<QCheckBox*> chk_;
    int primera_ = 0; // index in the label table of figure 1
};

} // namespace zephalin
