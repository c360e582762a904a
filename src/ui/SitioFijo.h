#pragma once
// Room that stays where it is whatever a choice shows or hides. A player
// clicks where a control was when the window opened: a control a state hides
// keeps its room, and controls that take turns (one panel or the other, by a
// choice) share one place as large as the largest of them.
#include <initializer_list>

class QWidget;

namespace zephalin {

// Each of `controles` keeps its room in its layout while hidden.
void ConservarSitio(std::initializer_list<QWidget*> controles);

// A holder, child of `padre`, with every one of `turnos` laid in the same
// place, each keeping its room while hidden; the window lays the holder out.
QWidget* MismoSitio(QWidget* padre, std::initializer_list<QWidget*> turnos);

} // namespace zephalin
