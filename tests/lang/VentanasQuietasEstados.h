#pragma once
// The states a window adds of its own to the walk of every window: what the
// player reaches there without a file or a long run but the walk cannot find
// by itself, such as the counts and totals at the largest value they can
// show, or the run panel shown.
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace zephalin::pruebas {

struct EstadoPropio {
    QString nombre;
    std::function<void(QWidget& ventana)> poner;
    std::function<void(QWidget& ventana)> quitar; // may be empty: the state stays
};

// Those of the window class `clase` (none for most windows).
std::vector<EstadoPropio> EstadosPropios(const QString& clase);

} // namespace zephalin::pruebas
