#pragma once
// Every window that translates itself through a caption table, built alone
// (without the windows that open it) on a working state of its own and told
// its language as the main window's cboIdioma would tell it. The windows
// translated on activation translate when they are first shown.
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zephalin {
struct EstadoTrabajo;
}

namespace zephalin::pruebas {

// An empty language builds the window with its built-in texts.
using FabricaVentana = std::function<std::unique_ptr<QWidget>(EstadoTrabajo&, const QString& idioma)>;

// Keyed by the section of the language file each window reads.
const std::vector<std::pair<QString, FabricaVentana>>& VentanasTraducibles();

} // namespace zephalin::pruebas
