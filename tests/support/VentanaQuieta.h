#pragma once
// What a window test measures of a window that must hold still: where each
// control the player sees stands, which of them moved between two looks, and
// which texts do not show whole in their boxes. Each measure is the room Qt
// paints the text in, not the window's own idea of it.
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>

class QObject;
class QWidget;

namespace zephalin::pruebas {

// "(x,y wxh)".
QString Lugar(const QRect& r);

// Where `o` sits in `ventana`: the chain of object names from the window
// down, an unnamed object given by its class and its place among its
// siblings of that class ("QWidget#0/picMargenes").
QString Ruta(const QObject* o, const QObject* ventana);

// True for the parts a list, a spin box or a scrolled area lays out and
// scrolls by itself.
bool ParteDeOtroControl(const QWidget* w, const QWidget* ventana);

// Where each control the player sees stands, in window coordinates, by its
// Ruta; `incluir` (when given) picks the controls looked at.
using Lugares = std::map<QString, QRect>;
Lugares LugaresVisibles(const QWidget* ventana, const std::function<bool(const QWidget*)>& incluir = {});

// The controls of `antes` no longer where they were, gone, or new in
// `ahora`, with both places; empty when nothing moved.
std::string Movidos(const Lugares& antes, const Lugares& ahora);
// The same for the controls seen in both: one a state hides or shows is
// left out, the room it keeps is what the places of the others show.
std::string MovidosVisiblesEnAmbos(const Lugares& antes, const Lugares& ahora);

// Why the text of `w` does not show whole in it (a label, a line edit, a
// list's chosen entry, a button's caption, a group's title, a table's cells,
// the figures of a read-only text), or "" when it does or `w` shows no text.
QString TextoCortado(const QWidget* w);

// Every control of `ventana` the player sees whose text does not show whole,
// with why; empty when every text reads whole.
std::string Cortados(const QWidget* ventana);

// Where `w` paints something of its own, in the coordinates of `ventana` and
// cut to what its holders show: a label's text or picture (the whole box of
// an empty one that has a frame or a background: a coloured cell, a bar), a
// check box's mark and caption, any other control's whole box; empty for a
// holder that only lays others out.
QRect ParteDibujada(const QWidget* w, const QWidget* ventana);

// Every pair of controls of `ventana` the player sees whose drawn parts
// cross while neither holds the other, each as "a (place) covers b (place)";
// empty when nothing covers anything.
QStringList Solapados(const QWidget* ventana);

// Every text that a control of `ventana` drawn by the program's own paint
// code (a drawing, a ticket's picture, a card) paints over another thing it
// paints: over another text, across a line, or partly over a filled area
// (a text wholly on a filled area is laid on it on purpose), or out of the
// control's box; each as "control: "text" (place) crosses ... (place)".
// Such a drawing is one control to Solapados, which cannot see inside it.
QStringList CrucesPintados(const QWidget* ventana);

} // namespace zephalin::pruebas
