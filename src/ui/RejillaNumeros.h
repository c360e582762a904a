#pragma once
// The number grid: clickable cells named lblNumero0..lblNumero89, whose
// selection is their look (opaque dark cell with white digits when selected,
// transparent with dark digits otherwise). The reducer windows lay the cells
// out in a grid layout of their own (CrearRejillaNumeros); the filter windows
// use the whole grid widget (RejillaNumeros): cells at their ticket places, a
// title and the select-all and clear buttons, editing one set of numbers of
// the filter settings.
#include <QFrame>
#include <QLabel>
#include <QSize>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QGridLayout;
class QMouseEvent;
class QToolButton;

namespace zephalin {

// A number cell: a label that answers a left click released over it.
class CeldaRejilla : public QLabel {
public:
    // objectName `prefijo` followed by numero - 1 ("lblNumero_G24" is number 5
    // of the grid whose cells are lblNumero_G2).
    CeldaRejilla(int numero, QWidget* padre, const QString& prefijo = QStringLiteral("lblNumero"));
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

// Which numbers the main window has selected: element n for number n (1..90).
using NumerosElegidos = std::array<bool, 91>;

// One number grid of a filter window. The grid shows one set of numbers, a
// row of a settings table whose entry n (1..Numeros()) is 1 when number n is
// in the set; every change made through the grid is written to that row at
// once. Only the numbers selected in the main window can be put in a set:
// the other cells are disabled (greyed, deaf to clicks).
class RejillaNumeros : public QFrame {
public:
    enum class Forma {
        Noventa,      // 90 cells in columns of ten, title and buttons on top (frame picNumerosG<i+1>)
        CuarentaYNueve // 49 cells in five columns inside frame Shape1<i>, title and buttons above it
    };
    enum class Cambio { Pulsacion, Todos, Limpieza };

    // `indice`: the grid's element in its window's arrays (lblTitGrupo,
    // imgALLNumeros, imgININumeros; Shape1 for 49 cells); `prefijoCeldas`
    // names its cells ("lblNumero", "lblNumero_G2", ...).
    RejillaNumeros(Forma forma, int indice, const QString& prefijoCeldas, QWidget* padre);

    int Numeros() const { return static_cast<int>(celdas_.size()); }
    CeldaRejilla* Celda(int numero) const { return celdas_[static_cast<std::size_t>(numero - 1)]; }
    QLabel* Titulo() const { return titulo_; }
    QToolButton* BotonTodos() const { return todos_; }
    QToolButton* BotonLimpiar() const { return limpiar_; }

    // The ticket layout of the games whose ticket heads the columns 11, 21,
    // 31 and 41 with 10, 20, 30 and 40 (90 cells only); false puts every cell
    // back at its design place.
    void ColocarNumerosBoleto(bool boleto);
    // Cells above `V` hidden and not selected; every cell captioned with its
    // number, enabled only when `elegidos` has its number.
    void Preparar(int V, const NumerosElegidos& elegidos);
    // Shows `fila` (entries 1..Numeros()): a number is selected when its
    // entry is 1 and its cell is enabled; every other entry becomes 0, so
    // drawing drops the numbers no longer selected in the main window. The
    // grid keeps editing `fila` until another set is shown.
    void Mostrar(uint8_t* fila);
    // Called after every change the player makes to the set.
    void AlCambiar(std::function<void(Cambio)> f) { alCambiar_ = std::move(f); }

    // Select all: every enabled cell selected and its entry 1; the other
    // entries stay. Clear: every cell unselected and every entry 0.
    void SeleccionarTodos();
    void Limpiar();

private:
    void Pulsar(CeldaRejilla* celda);
    void Escribir();
    void Avisar(Cambio c);

    Forma forma_;
    std::vector<CeldaRejilla*> celdas_;
    QLabel* titulo_ = nullptr;
    QToolButton* todos_ = nullptr;
    QToolButton* limpiar_ = nullptr;
    uint8_t* fila_ = nullptr;
    std::function<void(Cambio)> alCambiar_;
};

} // namespace zephalin
