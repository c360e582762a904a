#pragma once
// One count list of a count filter window: the label, the read-only box that
// lists the accepted counts ("0,2,3") and the "M" button that edits them in
// the hit-count picker. Every edit is written to the flags at once and marks
// the window's filter active, also when nothing changed in the picker.
//
// A count the picker would not offer (the "0" of SEGUIDOS and HOMOLOGOS)
// can still be stored by a base file, where it changes what the filter keeps.
// While it is stored the list shows it and the picker offers it, so the
// player can see it and take it away.
#include "filters/IntercambioAciertos.h"

#include <QWidget>

#include <span>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zephalin {

class VentanaFiltro;

class FilaCuentas : public QWidget {
    Q_OBJECT
public:
    // `nombres`: the label, the box and the button, as their objectNames.
    FilaCuentas(VentanaFiltro& ventana, const char* etiqueta, const char* caja, const char* boton,
                const QString& texto, std::span<uint8_t> flags, const RangoAciertos& rango);

    void Mostrar(); // the box from the flags
    void Modificar(); // the "M" button

    QLabel* lbl = nullptr;
    QLineEdit* txt = nullptr;
    QPushButton* cmd = nullptr;

private:
    VentanaFiltro& ventana_;
    std::span<uint8_t> flags_;
    RangoAciertos rango_;
};

} // namespace zephalin
