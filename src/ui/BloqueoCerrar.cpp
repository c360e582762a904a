#include "ui/BloqueoCerrar.h"

#include <QCloseEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {

constexpr char PROPIEDAD_BLOQUEO[] = "zephalinCierreBloqueado";

} // namespace

void BloquearBotonCerrar(QWidget* ventana, bool quitar)
{
    if (!ventana || CierreBloqueado(ventana) == quitar) return;
    ventana->setProperty(PROPIEDAD_BLOQUEO, quitar);
    // Hints only take effect with CustomizeWindowHint.
    Qt::WindowFlags flags = ventana->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags.setFlag(Qt::WindowCloseButtonHint, !quitar);
    if (flags == ventana->windowFlags()) return;
    if (ventana->isVisible() && ventana->windowHandle()) {
        // setWindowFlags() would hide the window, and hiding a modal dialog
        // ends its exec(): tell the shown window directly instead.
        ventana->overrideWindowFlags(flags);
        ventana->windowHandle()->setFlags(flags);
    } else {
        ventana->setWindowFlags(flags);
    }
}

bool CierreBloqueado(const QWidget* ventana)
{
    return ventana && ventana->property(PROPIEDAD_BLOQUEO).toBool();
}

bool RechazarCierreUsuario(QWidget* ventana, QCloseEvent* e)
{
    if (!CierreBloqueado(ventana) || !e->spontaneous()) return false;
    e->ignore();
    return true;
}
