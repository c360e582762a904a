#include "filters/VentanaRango.h"

#include "core/FiltrarTecla.h"
#include "core/LeerEntero.h"
#include "ui/ControlesNombrados.h"
#include "ui/FiltroTeclado.h"
#include "ui/MensajesVentana.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace zephalin {

QLineEdit* VentanaRango::Caja(const char* nombre, int longitud, int valor)
{
    return Caja(QString::fromLatin1(nombre), longitud, valor);
}

QLineEdit* VentanaRango::Caja(const QString& nombre, int longitud, int valor)
{
    auto* caja = new QLineEdit(this);
    caja->setObjectName(nombre);
    // A stored value longer than the box (a base file can hold any 16-bit
    // number) is shown whole, never cut by the length limit.
    const QString texto = QString::number(valor);
    caja->setMaxLength(std::max<int>(longitud, static_cast<int>(texto.size())));
    caja->setText(texto);
    caja->setMaxLength(longitud);
    caja->setFixedWidth(16 + 11 * std::max(longitud, 2));
    caja->setAlignment(Qt::AlignRight);
    InstalarFiltroTecla(caja, TECLA_SOLO_DIGITOS);
    // Installed after the key filter, so it sees every key first.
    caja->installEventFilter(this);
    connect(caja, &QLineEdit::textEdited, this, [this] { ActivarFiltro(); });
    return caja;
}

bool VentanaRango::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(objeto) != nullptr) {
        // Every character key marks the filter, whether the key filter keeps
        // it or not: digits, letters, Backspace and Escape alike.
        if (!static_cast<QKeyEvent*>(evento)->text().isEmpty()) ActivarFiltro();
    }
    return VentanaFiltro::eventFilter(objeto, evento);
}

bool VentanaRango::Blanco(const QLineEdit* caja) { return caja->text().trimmed().isEmpty(); }

std::optional<int> VentanaRango::Valor(const QLineEdit* caja, int minimo, int maximo)
{
    if (Blanco(caja)) return std::nullopt;
    const auto v = LeerEntero(caja->text().toStdString(), minimo, maximo);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

int16_t VentanaRango::Valor16(const QLineEdit* caja) { return static_cast<int16_t>(Valor(caja).value_or(0)); }

bool VentanaRango::Fallo(const char* defecto, const char* clave, QLineEdit* caja, const QString& sufijo)
{
    MostrarErrorVentana(this, MensajeEnIdioma(defecto, clave, idioma_) + sufijo);
    if (caja != nullptr) caja->setFocus();
    return false;
}

} // namespace zephalin
