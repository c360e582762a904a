#pragma once
// Printed text that keeps inside its box whatever font the machine gives.
//
// The printed pages place their text blocks in boxes of a fixed size in
// twips, sized for the fonts they name ("Courier New", "Verdana", "Arial").
// A machine without those fonts gets another one from its font system, and
// its lines may be taller or wider: the last line of a block would then be
// cut on the screen and run over the next box on paper. So every block is
// measured with the font the device actually resolves, and that font is made
// smaller, a step at a time, until the block's lines fit its box.
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <span>

class QLabel;
class QPaintDevice;
class QPainter;

namespace zephalin {

// `base`, or a smaller size of it, with which `texto` laid out by `banderas`
// (alignment and Qt::TextWordWrap) fits a box of size `caja`, measured on
// `dispositivo` (the screen when null). Line breaks at the end print nothing
// and are not counted. The size never goes below `menor` times `base`'s
// (half by default): beyond that a text too long for its box is cut as
// before rather than made unreadable. A text of which no part may be lost (a
// number, whose cut middle reads as another number) passes 0: the font then
// shrinks as far as the text needs, down to the smallest step.
QFont FuenteQueCabe(const QFont& base, const QString& texto, QSize caja, int banderas, const QPaintDevice* dispositivo,
                    double menor = 0.5);

// The width `texto` takes in `fuente`, laid out by `banderas` on
// `dispositivo` (the screen when null), measured as FuenteQueCabe measures:
// a box at least this wide, and as tall as a line, shows the text whole.
double AnchoTexto(const QFont& fuente, const QString& texto, int banderas, const QPaintDevice* dispositivo);

// The font that fits every one of `textos` in boxes of one size: boxes
// printed side by side (the report's ticket panels) keep one size of type.
QFont FuenteQueCabe(const QFont& base, const QStringList& textos, QSize caja, int banderas,
                    const QPaintDevice* dispositivo, double menor = 0.5);

// Draws `texto` in `caja` with the font that fits, measured on the painter's
// device; the painter's font is left as it was.
void DibujarTextoAjustado(QPainter& pintor, const QRect& caja, int banderas, const QString& texto, const QFont& base);

// A label standing for a printed box: takes the font that fits its present
// text, measured on the label. Call it after the text changes.
void AjustarEtiqueta(QLabel* etiqueta, const QFont& base);
// Labels of one size shown side by side: the visible ones take together the
// font that fits all their texts.
void AjustarEtiquetas(std::span<QLabel* const> etiquetas, const QFont& base);

} // namespace zephalin
