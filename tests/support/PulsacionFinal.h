#pragma once
// The player's press on a save's stop control as the save ends, sent through
// the window at the place where the control shows, so it reaches whatever is
// there at that moment, as the window system delivers it; and a meter of a
// window's repaints while a save waits for a slow disk.
#include "DiscoLento.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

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

// Runs guardar(), a save over the file `ruta` of `bytesViejos` bytes whose
// last sync `disco` makes slow, and presses where `detener` shows: held
// across the replace (PULSACION_MANTENIDA), or `retrasoMs` after the window
// is first seen with the new file in place. A press still to come after the
// save is let land too.
inline Pulsacion PulsarAlTerminarGuardado(QWidget* detener, const QString& ruta, qint64 bytesViejos, int retrasoMs,
                                          const DiscoLento& disco, const std::function<void()>& guardar)
{
    Pulsacion p;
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
            p.hecha = true;
            receptor.Escuchar();
            QTest::mousePress(ventana, Qt::LeftButton, {}, punto);
            return;
        }
        if (QFileInfo(ruta).size() == bytesViejos) return;
        p.hecha = true;
        QTimer::singleShot(retrasoMs, [&] {
            receptor.Escuchar();
            QTest::mouseClick(ventana, Qt::LeftButton, {}, punto);
        });
    });
    vigia.start();
    guardar();
    vigia.stop();
    if (retrasoMs == PULSACION_MANTENIDA && p.hecha) QTest::mouseRelease(ventana, Qt::LeftButton, {}, punto);
    QTest::qWait(100);
    p.receptor = receptor.Receptor();
    return p;
}

// Runs guardar(), a save whose wait `disco` makes slow, and clicks
// `detener` as soon as the window lets events through during that wait.
// Returns whether the click was made.
inline bool PulsarDuranteEsperaLenta(QWidget* detener, const DiscoLento& disco, const std::function<void()>& guardar)
{
    bool pulsado = false;
    QTimer vigia; // runs each time the window lets events through
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (pulsado || !disco.Empezada() || !detener->isVisible()) return;
        pulsado = true;
        QTest::mouseClick(detener, Qt::LeftButton);
    });
    vigia.start();
    guardar();
    return pulsado;
}

// The paints of `w` while it shows: it is asked to repaint every 10 ms, and
// paints only when its thread lets events through.
class MedidorRepintado : public QObject {
public:
    explicit MedidorRepintado(QWidget* w) : w_(w)
    {
        w_->installEventFilter(this);
        QObject::connect(&reloj_, &QTimer::timeout, [this] { w_->update(); });
        reloj_.start(10);
    }
    ~MedidorRepintado() override { w_->removeEventFilter(this); }

    // The longest time in [desdeNs, hastaNs] without a paint of `w`, in ms.
    int64_t MayorHuecoMs(int64_t desdeNs, int64_t hastaNs) const
    {
        int64_t mayor = 0, anterior = desdeNs;
        for (int64_t t : pintados_) {
            if (t <= desdeNs || t >= hastaNs) continue;
            mayor = std::max(mayor, t - anterior);
            anterior = t;
        }
        return std::max(mayor, hastaNs - anterior) / 1'000'000;
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == w_ && evento->type() == QEvent::Paint) pintados_.push_back(AhoraNs());
        return false;
    }

private:
    QWidget* w_;
    QTimer reloj_;
    std::vector<int64_t> pintados_;
};

// The longest time `ventana` went without a paint while guardar() saved
// through a disk that took a second over the last sync; -1 when the save
// never reached that sync.
inline int64_t MayorHuecoConDiscoLento(QWidget* ventana, const std::function<void()>& guardar)
{
    DiscoLento lento(EsperaDisco::Asentar, std::chrono::seconds(1));
    MedidorRepintado repintado(ventana);
    guardar();
    return lento.Terminada() ? repintado.MayorHuecoMs(lento.InicioNs(), lento.FinNs()) : -1;
}

} // namespace zephalin::pruebas
