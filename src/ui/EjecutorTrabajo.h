#pragma once
// The shared runner of long work (generating, filtering, reducing,
// importing). Every window that runs an engine uses it, and only it.
//
// The work runs in the user-interface thread. The engine calls
// Anfitrion::Ceder() at its fixed check points (every 2,000 rows, 4,000
// bets, ...); AnfitrionVentana then lets the event loop run, at most once per
// interval (40 ms by default), so the window repaints and its stop button can
// be pressed, and answers with the stop flag the window gave it.
//
// While the work runs, TrabajoEnCurso keeps the window's close locked
// (ui/BloqueoCerrar.h) and restores the previous state afterwards.
//
// A call that blocks with no point to yield at (a disk's sync, the replace
// of a file) runs on a thread of its own while CederEsperando() is called
// (core/EsperarAparte.h): the window waits for it, never the other way.
//
// Every phase of the work must reach Ceder() often: the fixed check points
// where the engine has them, and for phases without (copying, filling or
// building tables, sorting) a stretch at a time through zephalin::PorTramos
// (core/Anfitrion.h). Tests measure the longest stretch between two calls
// (tests/support/TramosSilenciosos.h), so a silent phase cannot come back.
//
// Usage in a window:
//     int16_t detenido = FALSO;   // set to VERDADERO by the stop button
//     AnfitrionVentana anfitrion(&detenido);
//     anfitrion.AlTitulo([this](const std::string& t) { lblTitulo->setText(QString::fromStdString(t)); });
//     TrabajoEnCurso bloqueo(this);
//     anfitrion.Empezar();        // the progress and stop button show now, before any work
//     const int32_t filas = GenerarCombinaciones(matriz, n, k, &anfitrion);
#include "core/Anfitrion.h"

#include <QElapsedTimer>
#include <QObject>

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

class AnfitrionVentana : public zephalin::Anfitrion {
public:
    // `detenido`: the window's stop flag (not 0 = stop); may be null.
    explicit AnfitrionVentana(const int16_t* detenido, int intervaloMs = 40);
    explicit AnfitrionVentana(std::function<bool()> detenido, int intervaloMs = 40);

    bool Ceder() override;
    bool CederYa() override;
    // While a blocking call runs apart the window is kept live the same way.
    bool CederEsperando() override { return Ceder(); }
    // Lets the window paint what it just showed (progress, stop button)
    // before the first piece of work, whatever the interval; restarts it.
    void Empezar();
    void Titulo(const std::string& texto) override;
    void SinVueltaAtras() override
    {
        if (alSinVueltaAtras_) alSinVueltaAtras_();
    }
    void Avance(long long hecho, long long total) override;

    // Called right before each time the window is let repaint: a window
    // whose figures change far more often than the screen can show keeps
    // them in members and writes its labels here, so every figure the
    // engine reported reaches the screen at the next repaint.
    void AntesDeRepintar(std::function<void()> f) { antesDeRepintar_ = std::move(f); }
    void AlTitulo(std::function<void(const std::string&)> f) { alTitulo_ = std::move(f); }
    void AlAvance(std::function<void(long long, long long)> f) { alAvance_ = std::move(f); }
    void AlSinVueltaAtras(std::function<void()> f) { alSinVueltaAtras_ = std::move(f); }

    // How many times Ceder() let the event loop run.
    long long Repintados() const { return repintados_; }

    // Test seam: called at every Ceder(), CederYa() and CederEsperando() of
    // every window host, whether it repaints then or not, so a test can read
    // how much work (zephalin::TrabajoHecho()) went between two yields of a
    // window's run, whatever the time it took. Empty: none.
    static void FijarObservadorCesiones(std::function<void()> observador);

private:
    // Lets the window repaint and take events now; restarts the interval.
    void Repintar();

    std::function<bool()> detenido_;
    int intervaloMs_;
    QElapsedTimer reloj_;
    long long repintados_ = 0;
    std::function<void()> antesDeRepintar_;
    std::function<void(const std::string&)> alTitulo_;
    std::function<void(long long, long long)> alAvance_;
    std::function<void()> alSinVueltaAtras_;
};

// Locks the window's close for the lifetime of the object.
class TrabajoEnCurso {
public:
    explicit TrabajoEnCurso(QWidget* ventana);
    ~TrabajoEnCurso();
    TrabajoEnCurso(const TrabajoEnCurso&) = delete;
    TrabajoEnCurso& operator=(const TrabajoEnCurso&) = delete;

private:
    QWidget* ventana_;
    bool estabaBloqueado_;
};

// How long the panel of a finished save stays on screen, taking events,
// after its file has replaced the old one: long enough that a press aimed at
// its stop control reaches it, short enough not to be noticed.
inline constexpr int MS_PANEL_TERMINADO = 250;
// A panel on screen for less than this when its save ends cannot have been
// aimed at (no one reacts that fast): it goes at once, so the many small
// saves do not flash a panel a quarter of a second each.
inline constexpr int MS_PANEL_INADVERTIDO = 100;

// The stop control of a save from the step that cannot be undone on (the
// new file replacing the old one: Anfitrion::SinVueltaAtras). The control
// is no longer offered; a press on it from then on (it still reaches this
// filter, disabled as it is) is a Stop come too late, which the player is
// told. After the replace the finished panel stays up a moment, so such a
// press lands on it and never on the control the panel covers.
class DetenerSinVueltaAtras : public QObject {
public:
    // `detener`: the stop control; `panel`: what shows the run, repainted
    // at once when Stop is no longer offered; `alNoOfrecer`: what else the
    // window shows then (its bar at the end).
    DetenerSinVueltaAtras(QWidget* detener, QWidget* panel, std::function<void()> alNoOfrecer = {});
    // The stop control is as enabled as it was before.
    ~DetenerSinVueltaAtras() override;
    DetenerSinVueltaAtras(const DetenerSinVueltaAtras&) = delete;
    DetenerSinVueltaAtras& operator=(const DetenerSinVueltaAtras&) = delete;

    // Nothing is left to stop: the control is disabled, the panel shows
    // the end and is painted now, and presses on the control are heard.
    void NoOfrecer();
    // After the replace: keeps the finished panel on screen, taking events,
    // for MS_PANEL_TERMINADO (only the events already come when it has been
    // up for less than MS_PANEL_INADVERTIDO since this object was made);
    // returns Pulsado().
    bool Mantener();
    // The stop control was pressed since NoOfrecer().
    bool Pulsado() const { return pulsado_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* detener_;
    QWidget* panel_;
    std::function<void()> alNoOfrecer_;
    QElapsedTimer mostrado_;
    bool estabaHabilitado_;
    bool sinVueltaAtras_ = false;
    bool pulsado_ = false;
};
