#pragma once
// The filter summary "ZEPHALIN_INFORME.txt": the base as the main window
// shows it (name, reduced count, number grid, extras, bet file of origin)
// followed by the settings of every filter that is switched on.
#include "core/AjustesFiltros.h"

#include <QString>
#include <QStringList>

#include <array>

namespace zephalin {

struct DatosInformeFiltros {
    QString version;                  // the program's version label
    QString nombreBase;               // txtFicheroBASE
    qint64 apuestasReducidas = 0;     // txtApuestasReducidas
    int V = 49;                       // NumerosSeleccionables
    int K = 6;                        // TipoK
    std::array<bool, 91> numeros{};   // 1..90: selected in the grid
    bool guardarExtras = false;       // chkGuardarREINTEGROS
    QString tituloExtras;             // lblTitReintegros
    QString tipoExtras;               // cboTipoReintegros
    // 0..19: -1 hidden, 0 shown, 1 shown and selected
    std::array<int, 20> extras{};
    bool desdeFichero = false;        // optBase(1)
    QString ficheroApuestas;          // full path of the imported bet file
    const AjustesFiltros* filtros = nullptr;
};

// The report's lines (the writer adds the line ends and the final one).
QStringList LineasInformeFiltros(const DatosInformeFiltros& datos);

} // namespace zephalin
