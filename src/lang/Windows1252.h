#pragma once
// The single-byte code page the system's text files were kept in. Windows-1252
// is Latin-1 except for 0x80..0x9F (euro sign, curly quotes, dashes...);
// the five bytes it leaves unassigned read as the C1 control of the same
// value, so no byte is ever lost.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString DecodificarWindows1252(QByteArrayView bytes);

// Characters outside the code page become '?'.
QByteArray CodificarWindows1252(const QString& texto);
