#include "ui/main/CeldaNumero.h"

namespace zephalin {

CeldaNumero::CeldaNumero(const QString& texto, QWidget* padre) : EtiquetaPulsable(texto, padre)
{
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    Seleccionar(false);
}

void CeldaNumero::Seleccionar(bool si)
{
    seleccionada_ = si;
    // Selected: opaque dark cell with white digits; otherwise transparent
    // with dark digits.
    setStyleSheet(si ? QStringLiteral("background-color:#404040;color:#ffffff;border:1px solid #404040;")
                     : QStringLiteral("background-color:transparent;color:#404040;border:1px solid #b0b0b0;"));
}

} // namespace zephalin
