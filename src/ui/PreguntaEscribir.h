#pragma once
// The question a save asks before it writes, in the player's language: the
// save dialog asks it about the files a name writes, and the windows that
// write several files beside one chosen (the fractioning tool) about theirs.
#include <QString>
#include <QStringList>

namespace zephalin {

// `existentes` are there and would be replaced, `nuevos` are not and would
// be created, each named as the caller wants it shown. One line says what
// the save will do, then the files follow one a line; when some are there
// and some not, each kind under a heading of its own, so that no file the
// save writes goes unnamed.
QString PreguntaAntesDeEscribir(const QStringList& existentes, const QStringList& nuevos, const QString& idioma);

// The heading of the files a save creates beside others it replaces.
QString TituloFicherosNuevos(const QString& idioma);

// The refusal of a save whose file `ruta` would be a folder that is there:
// such a name is refused before anything is asked, never offered for
// replacing.
QString TextoCarpetaEnSuLugar(const QString& ruta, const QString& idioma);

} // namespace zephalin
