#pragma once
// The number grid the reducer windows share: ninety clickable cells named
// lblNumero0..lblNumero89, whose selection is their look (opaque dark cell
// with white digits when selected, transparent with dark digits otherwise).
// Each window keeps its own layout around the cells; only the cells, their
// placement and the counting live here.
#include <QLabel>
#include <QSize>

#include <array>
#include <functional>

class QGridLayout;
class QMouseEvent;

namespace zephalin {

// A number cell: a label that answers a left click released over it.
class CeldaRejilla : public QLabel {
public:
    CeldaRejilla(int numero, QWidget* padre);
    int Numero() const { return numero_; }
    bool Seleccionada() const { return seleccionada_; }
    void Seleccionar(bool si);
    void AlPulsar(std::function<void()> f) { alPulsar_ = std::move(f); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int numero_;
    bool seleccionada_ = false;
    std::function<void()> alPulsar_;
};

using CeldasRejilla = std::array<CeldaRejilla*, 90>;

struct FormaRejilla {
    bool porColumnas = true; // columns of ten as on a ticket; otherwise rows of ten
    QSize tamano{24, 18};
    bool tamanoFijo = false; // fixed size, or only the smallest one
    int espacio = 1;         // spacing of the grid layout
};

// Puts the ninety cells of `padre` in `rejilla`; a click toggles the cell and
// then calls `alCambiar` with its index (0..89).
CeldasRejilla CrearRejillaNumeros(QWidget* padre, QGridLayout* rejilla, const FormaRejilla& forma,
                                  std::function<void(int)> alCambiar);

int ContarSeleccionadas(const CeldasRejilla& celdas);

// Selects (or clears) the first `hasta` cells.
void SeleccionarCeldas(const CeldasRejilla& celdas, bool si, int hasta = 90);

} // namespace zephalin
