#pragma once
// The width a line edit needs to show a text whole, frame and inner margins
// included, measured with the box's own font and style: a box sized by it
// never hides the first digits of what it holds.
#include <QString>

class QLineEdit;

namespace zephalin {

int AnchoCajaParaTexto(const QLineEdit* caja, const QString& texto);
// The width for any `cifras` characters of a box that takes digits (and a
// decimal comma, narrower than a digit): as many of its font's widest digit.
int AnchoCajaParaCifras(const QLineEdit* caja, int cifras);

} // namespace zephalin
