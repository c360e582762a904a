#pragma once
// The caption table every language file is written to: for each translated
// window, the section it reads and, in the order they are applied, the key
// of each caption and tooltip with the control it sets. A file that gives
// these keys must translate every window, whatever other keys the program
// reads as well.
#include <vector>

namespace zephalin::pruebas {

struct EntradaCaption {
    const char* control; // objectName; "" for the window's own caption
    const char* clave;   // "Volver.caption", "Alazar.ToolTipText"
    int elementos = 0;   // above 0: every element control0 .. control<n-1> of an array
};

struct TablaVentana {
    const char* ventana;
    const char* seccion;
    std::vector<EntradaCaption> entradas;
};

const std::vector<TablaVentana>& TablaCaptions();

} // namespace zephalin::pruebas
