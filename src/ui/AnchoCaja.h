#pragma once
// The width a line edit needs to show a text whole, frame and inner margins
// included, measured with the box's own font and style: a box sized by it
// never hides the first digits of what it holds. And the room a label that
// shows a growing figure keeps from the start, so nothing beside it moves.
#include <QChar>
#include <QString>
#include <QStringList>

class QFontMetrics;
class QLabel;
class QLineEdit;

namespace zephalin {

int AnchoCajaParaTexto(const QLineEdit* caja, const QString& texto);
// The width for any `cifras` characters of a box that takes digits (and a
// decimal comma, narrower than a digit): as many of its font's widest digit.
int AnchoCajaParaCifras(const QLineEdit* caja, int cifras);

// The digit the font draws widest.
QChar CifraMasAncha(const QFontMetrics& fm);
// `texto` with each of its digits the font's widest: the widest a figure of
// that shape can read, whatever its digits.
QString CifrasMasAnchas(const QFontMetrics& fm, QString texto);
// The widest text a count from 0 to `maximo` can read, grouped as
// AgruparDigitos groups it: `maximo` grouped, each of its digits the font's
// widest. Fewer digits never need more room (nor more separators).
QString CuentaMasAncha(const QFontMetrics& fm, qint64 maximo);
// The width `etiqueta` needs for the widest of `textos` (and of what it shows
// now), measured by the label itself with its own font and margins.
int AnchoEtiquetaParaTextos(QLabel* etiqueta, const QStringList& textos);
// Keeps `etiqueta` at least that wide: a figure that grows there moves
// nothing beside it.
void ReservarAnchoEtiqueta(QLabel* etiqueta, const QStringList& textos);

} // namespace zephalin
