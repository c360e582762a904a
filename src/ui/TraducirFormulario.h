#pragma once
// Captions and tooltip texts of a window from the language file. Each window
// passes its own caption table: one entry per key, in the order the keys are
// applied. The key's word after the dot says the property ("caption" is the
// visible text, "ToolTipText" the tooltip, in any case). The current text of
// the target is the default of its lookup, so a key the file lacks leaves the
// text as it was (trimmed on the right and cut to 149 characters by the
// reader's rules).
//
// Targets are found by objectName without regard to case: an empty control
// name is the window itself (its title); an entry marked `todos` covers every
// element of a control array, the widgets named control0, control1, ...
// Caption means windowTitle for the window, title for menus and group boxes,
// text for everything else (labels, buttons, actions).
#include <QString>
#include <QStringList>

#include <span>

class QWidget;

struct EntradaTraduccion {
    const char* control; // objectName; "" for the window itself
    const char* clave;   // "Volver.caption", "imgCalcular.ToolTipText"
    bool todos = false;  // every element of the control array
};

// False when the language file of `idioma` does not exist: nothing changes.
bool TraducirFormulario(QWidget* ventana, const QString& seccion, const QString& idioma,
                        std::span<const EntradaTraduccion> entradas);

// Keeps each control of `entradas` that shows a caption (labels, buttons) at
// least as wide as it is with its caption in any of `idiomas` whose file is
// beside the program, its built-in text included. Called before
// TraducirFormulario, it lays a window out alike in each of those languages:
// a player who changes the language finds every control where it was.
void ReservarAnchoEnIdiomas(QWidget* ventana, const QString& seccion, std::span<const EntradaTraduccion> entradas,
                            const QStringList& idiomas = {QStringLiteral("Spanish"), QStringLiteral("English")});
