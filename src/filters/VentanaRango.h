#pragma once
// What the four range filter windows (distances, sums, endings, sums by
// trios) share: entry boxes that take digits only (typed or pasted, through
// the keystroke filter) and mark the filter active at every key, including a
// refused one; checks in the window's order on every way out, the first
// failure shown with the error icon, the window kept open and the box
// focused; and, once every check passes, every setting written in one go.
#include "filters/VentanaFiltro.h"

#include <QString>

#include <optional>

class QLineEdit;

namespace zephalin {

class VentanaRango : public VentanaFiltro {
    Q_OBJECT
public:
    using VentanaFiltro::VentanaFiltro;

protected:
    // A digits-only box named `nombre`, at most `longitud` characters,
    // showing `valor` as plain decimal.
    QLineEdit* Caja(const char* nombre, int longitud, int valor);
    QLineEdit* Caja(const QString& nombre, int longitud, int valor);

    static bool Blanco(const QLineEdit* caja);
    // The box's value in [minimo, maximo]; nullopt when blank or out of that
    // range (a stored setting can be), which the checks treat as blank. Text
    // that is no number never gets here: leaving refuses it first.
    static std::optional<int> Valor(const QLineEdit* caja, int minimo = -32768, int maximo = 32767);
    // Value of a box that passed the checks.
    static int16_t Valor16(const QLineEdit* caja);

    // A failed check: the message (looked up) and the box to correct.
    bool Fallo(const char* defecto, const char* clave, QLineEdit* caja, const QString& sufijo = {});

    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace zephalin
