#pragma once
// The player's press on a save's stop control as the save ends, sent through
// the window at the place where the control shows, so it reaches whatever is
// there at that moment, as the window system delivers it; and a disk that
// takes a save's last sync only once the window has painted meanwhile.
#include "DiscoLento.h"
#include "EsperaConTope.h"
#include "ui/EjecutorTrabajo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace zephalin::pruebas {

// The press is held: made while the slow last sync runs (before the
// replace) and let go after the save.
inline constexpr int PULSACION_MANTENIDA = -1;

struct Pulsacion {
    bool hecha = false;
    QWidget* receptor = nullptr; // the widget the press reached
};

// Records the widget the next mouse press reaches once Escuchar() is called.
class ReceptorPulsacion : public QObject {
public:
    ReceptorPulsacion() { qApp->installEventFilter(this); }
    ~ReceptorPulsacion() override { qApp->removeEventFilter(this); }
    void Escuchar() { escuchando_ = true; }
    QWidget* Receptor() const { return receptor_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (escuchando_ && !receptor_ && objeto->isWidgetType()
            && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick))
            receptor_ = static_cast<QWidget*>(objeto);
        return false;
    }

private:
    bool escuchando_ = false;
    QWidget* receptor_ = nullptr;
};

// How many times a window paints during a slow wait of a save before the
// disk takes it: the wait ends only because the window kept painting, each
// paint at a turn of its event loop of its own.
inline constexpr int PINTADAS_DURANTE_ESPERA = 5;

// Turns the event loop of this thread `vueltas` times: whatever a window
// kept for later (a posted event, a queued call, a deletion) acts now.
inline void DarVueltas(int vueltas = 10)
{
    for (int i = 0; i < vueltas; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Runs guardar(), a save over the file `ruta` of `bytesViejos` bytes whose
// last sync the disk holds, and presses where `detener` shows: held across
// the replace (PULSACION_MANTENIDA: the disk takes the sync only once the
// press is made), or `retrasoMs` after the window is first seen with the new
// file in place. The panel's stop control is aimed at only if the panel was
// on screen longer than MS_PANEL_INADVERTIDO, a rule of the window told by
// the clock: the held sync lasts twice that at least. A press still to come
// after the save is waited for and let land too.
inline Pulsacion PulsarAlTerminarGuardado(QWidget* detener, const QString& ruta, qint64 bytesViejos, int retrasoMs,
                                          const std::function<void()>& guardar)
{
    DiscoLento disco(EsperaDisco::Asentar);
    disco.DurarAlMenos(std::chrono::milliseconds(2 * MS_PANEL_INADVERTIDO));
    if (retrasoMs != PULSACION_MANTENIDA) disco.Soltar();
    Pulsacion p;
    bool enviada = false;
    ReceptorPulsacion receptor;
    QWindow* ventana = detener->window()->windowHandle();
    QPoint punto;
    QTimer vigia; // runs each time the window lets events through
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (p.hecha || !detener->isVisible()) return;
        punto = detener->mapTo(detener->window(), detener->rect().center());
        if (retrasoMs == PULSACION_MANTENIDA) {
            if (!disco.Empezada()) return;
            p.hecha = enviada = true;
            receptor.Escuchar();
            QTest::mousePress(ventana, Qt::LeftButton, {}, punto);
            disco.Soltar();
            return;
        }
        if (QFileInfo(ruta).size() == bytesViejos) return;
        p.hecha = true;
        QTimer::singleShot(retrasoMs, &vigia, [&] {
            receptor.Escuchar();
            QTest::mouseClick(ventana, Qt::LeftButton, {}, punto);
            enviada = true;
        });
    });
    vigia.start();
    guardar();
    vigia.stop();
    if (retrasoMs == PULSACION_MANTENIDA && p.hecha) QTest::mouseRelease(ventana, Qt::LeftButton, {}, punto);
    if (p.hecha) {
        Vigia vigia(PruebaEnCurso() + ": the press on the stop control never came, and the wait for it never let the "
                                      "event loop turn again: the tests end here.",
                    TOPE_ESPERA_PRUEBA + TOPE_ESPERA_PRUEBA / 4);
        EXPECT_TRUE(QTest::qWaitFor([&] { return enviada; }, static_cast<int>(TOPE_ESPERA_PRUEBA.count())))
            << "the press never came";
    }
    DarVueltas();
    EXPECT_FALSE(disco.Agotada()) << "the press was never made during the last sync";
    p.receptor = receptor.Receptor();
    return p;
}

// Runs correr(), a call whose wait `retenida` holds (a disk's sync, a test
// server's reply: anything with Empezada()), and accion() once, at the first
// turn of the window's event loop after the wait began and while listo()
// holds. Returns whether accion() ran.
template <class Retenida>
bool DuranteLaEspera(const Retenida& retenida, const std::function<void()>& correr, const std::function<void()>& accion,
                     const std::function<bool()>& listo = [] { return true; })
{
    bool hecho = false;
    QTimer vigia; // runs each time the window lets events through
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (hecho || !retenida.Empezada() || !listo()) return;
        hecho = true;
        accion();
    });
    vigia.start();
    correr();
    vigia.stop();
    return hecho;
}

// Runs guardar(), a save whose wait `disco` holds, and clicks `detener` as
// soon as the window lets events through during that wait. Returns whether
// the click was made.
inline bool PulsarDuranteEsperaLenta(QWidget* detener, const DiscoLento& disco, const std::function<void()>& guardar)
{
    return DuranteLaEspera(
        disco, guardar, [detener] { QTest::mouseClick(detener, Qt::LeftButton); }, [detener] { return detener->isVisible(); });
}

// Lets the held wait of `disco` go once `w` has painted `pintadas` times
// since the wait began: the disk takes the save only because the window
// kept painting meanwhile. `w` is asked to repaint at every turn of its
// event loop, and paints only when its thread lets events through. Any
// other held wait with Empezada(), Terminada() and Soltar() (a test
// server's held reply) is let go the same way.
template <class Retenida>
class SoltarAlRepintar : public QObject {
public:
    SoltarAlRepintar(QWidget* w, Retenida& disco, int pintadas = PINTADAS_DURANTE_ESPERA)
        : w_(w), disco_(disco), pintadas_(pintadas)
    {
        w_->installEventFilter(this);
        QObject::connect(&pedir_, &QTimer::timeout, [this] { w_->update(); });
        pedir_.start(0);
    }
    ~SoltarAlRepintar() override { w_->removeEventFilter(this); }

    // The paints of `w` during the wait.
    int Pintadas() const { return vistas_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == w_ && evento->type() == QEvent::Paint && disco_.Empezada() && !disco_.Terminada()
            && ++vistas_ == pintadas_)
            disco_.Soltar();
        return false;
    }

private:
    QWidget* w_;
    Retenida& disco_;
    int pintadas_;
    int vistas_ = 0;
    QTimer pedir_;
};

// What a window did while guardar() saved through a disk that held the last
// sync until the window had painted PINTADAS_DURANTE_ESPERA times.
struct RepintadoEnEspera {
    bool alcanzada = false; // the save reached that sync
    bool agotada = false;   // the window never painted enough: the sync ended at the cap
    int pintadas = 0;
};
inline RepintadoEnEspera RepintarConDiscoLento(QWidget* ventana, const std::function<void()>& guardar)
{
    DiscoLento lento(EsperaDisco::Asentar);
    SoltarAlRepintar repintado(ventana, lento);
    guardar();
    return {lento.Terminada(), lento.Agotada(), repintado.Pintadas()};
}

} // namespace zephalin::pruebas
