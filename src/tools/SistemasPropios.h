#pragma once
// Own systems: a system of bets re-mapped onto other numbers through a
// one-to-one correspondence (origin number -> destination number), and the
// share of the origin bets that hold each number. One pass over the bets
// through a 91-entry table; nothing here depends on Qt.
#include "core/MatrizApuestas.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zephalin {

// MapaNumeros: entry o (1..90) is the destination of origin number o, 0 none.
using MapaNumeros = std::array<uint8_t, 91>;

// The i-th origin number (ascending) goes to the i-th destination number
// (ascending). Both lists ascending and of the same length.
MapaNumeros MapearEnOrden(std::span<const uint8_t> origenes, std::span<const uint8_t> destinos);

// Rows 1..n of `origen` over their first K columns, each number replaced by
// its image; positions keep the origin bet's order.
MatrizApuestas DesarrollarSistema(const MatrizApuestas& origen, int32_t n, int K, const MapaNumeros& mapa);

// Each bet's numbers put in ascending order, so the file written from them
// passes the importer's order check.
void OrdenarDentroDeApuestas(MatrizApuestas& apuestas);

// Why a developed system cannot go to the ticket printer: the tickets have
// boxes for six numbers of 1..49 only.
enum class RechazoImpresion { Ninguno, KNoSeis, NumeroMayor49 };
RechazoImpresion ComprobarImprimible(const MatrizApuestas& apuestas, int32_t n, int K);

// One line of the percentage list.
struct LineaPorcentaje {
    int Numero = 0;
    int64_t Centesimas = 0; // count x 100 / N to two decimals, times 100
};

enum class OrdenPorcentajes { Ascendente, PorNumeros, PorPorcentaje };

// Numbers 1..V with a count above 0. Ascendente: by number upwards (as after
// a load). PorNumeros / PorPorcentaje: the system's descending partition sort
// keyed on the number or on the percentage, the other column with it.
std::vector<LineaPorcentaje> ListaPorcentajes(std::span<const int32_t> contadorNumeros, int32_t n, int V,
                                              OrdenPorcentajes orden);

} // namespace zephalin
