#pragma once
// "POSICIONES": the settings of filter 10. Six columns, "BOLA 1" to
// "BOLA 6": in column p the numbers 1..49 accepted as the p-th smallest
// number of a six-number bet. No paging, no check: every action is written
// at once and "&Volver" or the title bar closes the window.
#include "core/EstadoTrabajo.h"
#include "filters/EntornoVentanaFiltro.h"
#include "ui/RejillaNumeros.h"

#include <QDialog>

#include <array>

class QPushButton;

namespace zephalin {

class frmFiltros;

class frmFiltroPOSICIONES : public QDialog {
public:
    static constexpr int BOLAS = 6;

    frmFiltroPOSICIONES(EstadoTrabajo& estado, const EntornoVentanaFiltro& entorno, QWidget* padre = nullptr);
    // Opened from the filter list: its state, language and boxes, and the
    // main window behind it.
    explicit frmFiltroPOSICIONES(frmFiltros& lista);

private:
    void MostrarPosiciones();

    EstadoTrabajo& estado_;
    EntornoVentanaFiltro entorno_;
    std::array<RejillaNumeros*, BOLAS> columnas_{};
    QPushButton* cmdVolver = nullptr;
};

} // namespace zephalin
