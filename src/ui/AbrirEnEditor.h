#pragma once
// Opening a file written for the player (the bets view, a report) in the
// desktop's text editor. When no application opens text files the player is
// told so, with the place of the file, instead of nothing happening.
#include <QString>

class QWidget;

// True when the editor was started. Otherwise shows FPRINCIPAL0730 with the
// file's full path in `idioma` over `padre` and returns false.
bool AbrirEnEditorOAvisar(QWidget* padre, const QString& ruta, const QString& idioma);
