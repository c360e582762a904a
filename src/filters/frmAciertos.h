#pragma once
// "ACIERTOS": the one picker of accepted hit counts. It edits the shared
// buffer AciertosElegidos in place for the offered counts
// MinimoAcierto..MaximoAcierto; every toggle is in the buffer at once and
// there is no cancel, so "&Volver", the title bar and Esc all return the
// same buffer. A label's look is drawn from the buffer, never read back.
//
// Callers use IntercambioAciertos() (filters/IntercambioAciertos.h), which
// copies a filter's flags in, shows the picker and copies them back.
#include "core/AjustesFiltros.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QToolButton;

namespace zephalin {

class EtiquetaPulsable;

class frmAciertos : public QDialog {
    Q_OBJECT
public:
    // `buffer` is AciertosElegidos (0..90, of which 0..12 are used).
    frmAciertos(Tabla<uint8_t, 91>& buffer, int minimo, int maximo, const QString& idioma, QWidget* padre = nullptr);

    int16_t MinimoAcierto = 0;
    int16_t MaximoAcierto = 12;

    // Hides the label "0" (callers whose smallest count is 1).
    void OcultarCero();
    // The count's state as the buffer holds it: 1 is chosen, anything else not.
    bool Elegido(int c) const { return buffer_[static_cast<std::size_t>(c)] == 1; }
    bool Ofrecido(int c) const { return c >= MinimoAcierto && c <= MaximoAcierto; }

    void Alternar(int c);      // a click on the label of count c
    void ElegirTodos(bool si); // imgTodos / imgNinguno

    bool tryLeave();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Pintar();

    Tabla<uint8_t, 91>& buffer_;
    bool saliendo_ = false;
    std::array<EtiquetaPulsable*, 13> lblAciertos{};
    QToolButton *imgTodos = nullptr, *imgNinguno = nullptr;
    QPushButton* cmdVolver = nullptr;
};

} // namespace zephalin
