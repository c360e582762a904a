#include "ui/main/CeldaNumero.h"

namespace zephalin {

CeldaNumero::CeldaNumero(const QString& texto, QWidget* padre) : EtiquetaPulsable(texto, padre)
{
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    Pintar();
}

void CeldaNumero::Seleccionar(bool si)
{
    seleccionada_ = si;
    Pintar();
}

void CeldaNumero::changeEvent(QEvent* evento)
{
    // A disabled grid (base taken from a file) ignores clicks, so its cells
    // must not look clickable.
    if (evento->type() == QEvent::EnabledChange)
        Pintar();
    EtiquetaPulsable::changeEvent(evento);
}

void CeldaNumero::Pintar()
{
    // Selected: opaque dark cell with white digits; otherwise transparent
    // with dark digits. Disabled: the same in faded greys, with no hand cursor.
    const bool activa = isEnabled();
    if (activa)
        setStyleSheet(seleccionada_ ? QStringLiteral("background-color:#404040;color:#ffffff;border:1px solid #404040;")
                                    : QStringLiteral("background-color:transparent;color:#404040;border:1px solid #b0b0b0;"));
    else
        setStyleSheet(seleccionada_ ? QStringLiteral("background-color:#b0b0b0;color:#f4f4f4;border:1px solid #b0b0b0;")
                                    : QStringLiteral("background-color:transparent;color:#b8b8b8;border:1px solid #e0e0e0;"));
    setCursor(activa ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace zephalin
