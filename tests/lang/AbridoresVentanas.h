#pragma once
// The registry of window openers: every window class of the program, opened
// as its command opens it, from a main window and its working state. The
// test of the English texts reads every translated window through it, and
// the walk of every window through the states a player can set uses both
// lists; a window added to the program joins both tests by joining here.
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zephalin {
struct EstadoTrabajo;
class frmPrincipal;
}

namespace zephalin::pruebas {

// What an opener hands back: the window to read, and what must live as long
// as it does (the window itself, or the window it was opened from).
struct Abierta {
    std::unique_ptr<EstadoTrabajo> estadoPropio; // a second main window's, outlives it
    std::unique_ptr<QWidget> duena;
    QWidget* ventana = nullptr;

    Abierta();
    Abierta(std::unique_ptr<EstadoTrabajo> propio, std::unique_ptr<QWidget> d, QWidget* v);
    Abierta(Abierta&&) noexcept;
    Abierta& operator=(Abierta&&) noexcept;
    ~Abierta();
};

using Abridor = std::function<Abierta(frmPrincipal& principal, EstadoTrabajo& estado)>;
using Abridores = std::vector<std::pair<QString, Abridor>>;

// Each translated window class as the program opens it, with the main
// window's state; a class may come more than once, in different states.
const Abridores& AbridoresTraducidas();

// The windows that show fixed Spanish texts in every language: the author's
// card, the prize calculator, the two ticket-printing windows and their
// margins help, the draw statistics, the syndicates and their card.
const QSet<QString>& VentanasSiempreEnEspanol();
const Abridores& AbridoresEnEspanol();

// What every window opened here runs in: the program's folder, a folder of
// its own holding the shipped language files of `datos`, and the message,
// file dialog, desktop and printer services answering for the test (the
// machine's own printers left out, their names read alike in any language).
class EntornoVentanas {
public:
    explicit EntornoVentanas(const QString& datos);
    ~EntornoVentanas();
    EntornoVentanas(const EntornoVentanas&) = delete;
    EntornoVentanas& operator=(const EntornoVentanas&) = delete;
    // False when the folder could not be made or filled.
    bool Listo() const { return listo_; }

private:
    QTemporaryDir carpeta_;
    bool listo_ = false;
};

} // namespace zephalin::pruebas
