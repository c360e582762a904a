#include "ui/BloqueoCerrar.h"

#include <QCloseEvent>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char PROPIEDAD_BLOQUEO[] = "zephalinCierreBloqueado";

} // namespace

void BloquearBotonCerrar(QWidget* ventana, bool quitar)
{
    if (!ventana || CierreBloqueado(ventana) == quitar) return;
    ventana->setProperty(PROPIEDAD_BLOQUEO, quitar);
    const bool visible = ventana->isVisible();
    // Hints only take effect with CustomizeWindowHint; changing the flags
    // hides a shown window, so it is shown again.
    Qt::WindowFlags flags = ventana->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags.setFlag(Qt::WindowCloseButtonHint, !quitar);
    if (flags == ventana->windowFlags()) return;
    ventana->setWindowFlags(flags);
    if (visible) ventana->show();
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
