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
