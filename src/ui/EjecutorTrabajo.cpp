#include "ui/EjecutorTrabajo.h"

#include "ui/BloqueoCerrar.h"

#include <QCoreApplication>

AnfitrionVentana::AnfitrionVentana(const int16_t* detenido, int intervaloMs)
    : AnfitrionVentana(std::function<bool()>([detenido] { return detenido && *detenido != 0; }), intervaloMs)
{
}

AnfitrionVentana::AnfitrionVentana(std::function<bool()> detenido, int intervaloMs)
    : detenido_(std::move(detenido)), intervaloMs_(intervaloMs)
{
}

bool AnfitrionVentana::Ceder()
{
    // The first call always lets the window repaint; later ones at most once per interval.
    if (!reloj_.isValid() || reloj_.elapsed() >= intervaloMs_) Repintar();
    return detenido_ && detenido_();
}

bool AnfitrionVentana::CederYa()
{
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
