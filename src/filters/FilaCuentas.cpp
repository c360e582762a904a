/*
 * Shows one list of accepted hit counts in a read-only box and edits it through the hit-count
 * picker. The constructor builds the label, box and "M" button in one row and fills the box.
 * Modificar opens the picker on the same flags span that Mostrar reads, redraws the box and then
 * reactivates the window's filter. The flags are shared with the caller's settings through the
 * span, so an edit here changes them in place.
 */
#include "filters/FilaCuentas.h"

#include "filters/VentanaFiltro.h"
#include "filters/frmFiltros.h"
#include "ui/ControlesNombrados.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace zephalin {

// rango is kept by value, while flags views storage the caller owns and must outlive this row.
FilaCuentas::FilaCuentas(VentanaFiltro& ventana, const char* etiqueta, const char* caja, const char* boton,
                         const QString& texto, std::span<uint8_t> flags, const RangoAciertos& rango)
    : QWidget(&ventana), ventana_(ventana), flags_(flags), rango_(rango)
{
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    lbl = Etiqueta(this, etiqueta, texto);
    lbl->setMinimumWidth(110);
    txt = Nuevo<QLineEdit>(this, caja);
    txt->setReadOnly(true);
    txt->setFocusPolicy(Qt::NoFocus);
    txt->setMinimumWidth(200);
    cmd = Nuevo<QPushButton>(this, boton);
    cmd->setText(QStringLiteral("M"));
    cmd->setAutoDefault(false);
    cmd->setFixedWidth(36);
    h->addWidget(lbl);
    h->addWidget(txt, 1);
    h->addWidget(cmd);
    // The button is the only way to edit the list, since the box takes neither focus nor typing.
    connect(cmd, &QPushButton::clicked, this, &FilaCuentas::Modificar);
    Mostrar();
}

void FilaCuentas::Mostrar()
{
    // A stored count below the offered ones is listed too (see the header).
    const int desde = std::min(rango_.desde, flags_.empty() || flags_[0] != 1 ? rango_.desde : 0);
    // When flag 0 is set, the list starts at 0 even if the offered range starts higher. For
    // example, with rango_.desde = 1 and flags 0 and 2 set, desde becomes 0 and both are listed.
    txt->setText(TextoAciertos(flags_, desde, rango_.hasta));
}

void FilaCuentas::Modificar()
{
    RangoAciertos rango = rango_;
    // A stored 0 that the range would hide widens the picker down to 0 and shows it, so it can be
    // cleared. Without a stored 0 the range is passed unchanged.
    if (rango.minimo > 0 && !flags_.empty() && flags_[0] == 1) {
        rango.minimo = 0;
        rango.desde = 0;
        rango.ocultarCero = false;
    }
    auto& estado = ventana_.Lista().Estado();
    // The picker writes straight into flags_; the window is its parent and the list's language is
    // passed along.
    IntercambioAciertos(&ventana_, estado.Filtros.AciertosElegidos, flags_, rango, ventana_.Lista().Idioma());
    Mostrar();
    // Reactivation happens after the redraw, whatever the picker returned.
    ventana_.ActivarFiltro();
}

} // namespace zephalin
