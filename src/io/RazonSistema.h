#pragma once
// The system's reason for a file that could not be opened, read or saved, in
// the language the player chose, or in the one of the window that tells it. The system words its reasons in its own
// locale and Qt translates only a few of them, so a Spanish window read
// "Read-only file system" and an English one could read "Permiso denegado".
// The reasons a player meets have their own texts in the language files;
// the rarer ones keep the system's own text.
#include "lang/Idioma.h"

#include <QString>

class QFileDevice;

namespace zephalin {

// The reason of the system error `codigo` (an errno value), in `idioma`.
QString RazonDelSistema(int codigo, const QString& idioma = IdiomaActual());

// The reason why the last operation on `fichero` failed: the system's reason
// Qt recorded, in `idioma` when it is one of those above, else Qt's own text.
QString RazonDeFichero(const QFileDevice& fichero, const QString& idioma = IdiomaActual());

} // namespace zephalin
