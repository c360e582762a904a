#pragma once
// Cases for the filter tests: candidate sets and seeded random settings.
#include "FiltrosLiteral.h"
#include "core/AjustesFiltros.h"
#include "core/GeneradorAleatorio.h"
#include "core/MatrizApuestas.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zephalin::pruebas {

struct CasoFiltros {
    int K = 6;
    std::vector<uint8_t> NumerosBase{0}; // 1..n
    MatrizApuestas filas;                // positions
    int32_t N = 0;
    std::vector<uint8_t> eliminadas;     // 0..N
    int numeroMayor = 0;
};

// Candidates: K-subsets of n numbers drawn from 1..tope (all of them when
// there are at most `todas`, otherwise `muestra` random sorted subsets), with
// a few rows marked as already removed.
CasoFiltros CasoAleatorio(GeneradorAleatorio& g, int K, int n, int tope, int64_t todas, int muestra);

// Settings that switch filters on at random with sets, bounds and groups that
// keep a fair share of the bets. Only the filters in `filtros` may be on.
// Reference bets are drawn mostly from `seleccionados` (1..n), so that they
// share many numbers with the candidates.
std::unique_ptr<AjustesFiltros> AjustesAleatorios(GeneradorAleatorio& g, int K, int tope,
                                                  const std::vector<int>& filtros,
                                                  const std::vector<uint8_t>& seleccionados = {});

// The bets given by their numbers (ascending), with the numbers 1..tope as
// the selected ones, so each position is its number.
CasoFiltros CasoDeApuestas(int K, const std::vector<std::vector<int>>& apuestas, int tope = 49);

// Runs the literal engine on copies; returns (result, marks, per-filter counts, switches after).
struct SalidaFiltros {
    int32_t total = 0;
    std::vector<uint8_t> eliminadas;
    Tabla<int32_t, 17> porFiltro{};
    Tabla<uint8_t, 17> activos{};
    std::vector<std::pair<std::string, std::string>> titulos;
};
SalidaFiltros EjecutarLiteral(const CasoFiltros& caso, const AjustesFiltros& ajustes);
SalidaFiltros EjecutarRapido(const CasoFiltros& caso, const AjustesFiltros& ajustes, int hilos = 1);

} // namespace zephalin::pruebas
