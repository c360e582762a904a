/*
 * Lets the event loop run at the engine's yield points, locks a window's close for the length of a
 * run, and turns presses on a disabled Stop into a late stop. The host's stop answer comes from a
 * predicate; the pointer constructor builds it from the int16_t flag. Every yield also calls one
 * process-wide observer.
 */
#include "ui/EjecutorTrabajo.h"

#include "ui/BloqueoCerrar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

AnfitrionVentana::AnfitrionVentana(const int16_t* detenido, int intervaloMs)
    : AnfitrionVentana(std::function<bool()>([detenido] { return detenido && *detenido != 0; }), intervaloMs)
{
}

AnfitrionVentana::AnfitrionVentana(std::function<bool()> detenido, int intervaloMs)
    : detenido_(std::move(detenido)), intervaloMs_(intervaloMs)
{
}

namespace {

std::function<void()>& ObservadorCesiones()
{
    // One observer serves every host in the process; it is set and cleared through
    // FijarObservadorCesiones.
    static std::function<void()> observador;
    return observador;
}

void Observar()
{
    if (ObservadorCesiones()) ObservadorCesiones()();
}

} // namespace

void AnfitrionVentana::FijarObservadorCesiones(std::function<void()> observador)
{
    ObservadorCesiones() = std::move(observador);
}

bool AnfitrionVentana::Ceder()
{
    Observar();
    // The first call always lets the window repaint; later ones at most once per interval.
    if (!reloj_.isValid() || reloj_.elapsed() >= intervaloMs_) Repintar();
    // Read after repainting, so a Stop pressed during processEvents is seen by this same call.
    return detenido_ && detenido_();
}

bool AnfitrionVentana::CederYa()
{
    Observar();
    Repintar();
    return detenido_ && detenido_();
}

void AnfitrionVentana::Repintar()
{
    if (antesDeRepintar_) antesDeRepintar_();
    QCoreApplication::processEvents();
    ++repintados_;
    reloj_.start();
}

void AnfitrionVentana::Empezar()
{
    if (antesDeRepintar_) antesDeRepintar_();
    // Twice: a widget shown just now is laid out by the first pass and
    // painted by the second.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ++repintados_;
    reloj_.start();
}

void AnfitrionVentana::Titulo(const std::string& texto)
{
    if (alTitulo_) alTitulo_(texto);
}

void AnfitrionVentana::Avance(long long hecho, long long total)
{
    if (alAvance_) alAvance_(hecho, total);
}

TrabajoEnCurso::TrabajoEnCurso(QWidget* ventana)
    : ventana_(ventana), estabaBloqueado_(CierreBloqueado(ventana))
{
    BloquearBotonCerrar(ventana_, true);
}

TrabajoEnCurso::~TrabajoEnCurso()
{
    if (!estabaBloqueado_) BloquearBotonCerrar(ventana_, false);
}

DetenerSinVueltaAtras::DetenerSinVueltaAtras(QWidget* detener, QWidget* panel, std::function<void()> alNoOfrecer)
    : detener_(detener), panel_(panel), alNoOfrecer_(std::move(alNoOfrecer)), estabaHabilitado_(detener->isEnabled())
{
    mostrado_.start();
    detener_->installEventFilter(this);
}

DetenerSinVueltaAtras::~DetenerSinVueltaAtras()
{
    detener_->removeEventFilter(this);
    detener_->setEnabled(estabaHabilitado_);
}

void DetenerSinVueltaAtras::NoOfrecer()
{
    detener_->setEnabled(false);
    if (alNoOfrecer_) alNoOfrecer_();
    sinVueltaAtras_ = true;
    // Painted now, not at the next turn of the event loop: the player must
    // see that Stop is no longer there before the step that cannot be undone.
    panel_->repaint();
}

bool DetenerSinVueltaAtras::Mantener()
{
    panel_->repaint();
    // A panel shown less than MS_PANEL_INADVERTIDO ago takes only the events already queued;
    // otherwise a local loop runs MS_PANEL_TERMINADO ms so that a late press still reaches the
    // filter.
    if (mostrado_.elapsed() < MS_PANEL_INADVERTIDO) {
        QCoreApplication::processEvents();
        return pulsado_;
    }
    QEventLoop espera;
    QTimer::singleShot(MS_PANEL_TERMINADO, &espera, &QEventLoop::quit);
    espera.exec();
    return pulsado_;
}

bool DetenerSinVueltaAtras::eventFilter(QObject* objeto, QEvent* evento)
{
    if (sinVueltaAtras_ && objeto == detener_ && detener_->isVisible()
        && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick)) {
        pulsado_ = true;
        // The press is eaten and only recorded; Mantener and Pulsado report it.
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}
