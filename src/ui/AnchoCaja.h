#pragma once
// The width a line edit needs to show a text whole, frame and inner margins
// included, measured with the box's own font and style: a box sized by it
// never hides the first digits of what it holds.
#include <QString>

class QLineEdit;

namespace zephalin {

int AnchoCajaParaTexto(const QLineEdit* caja, const QString& texto);

} // namespace zephalin
