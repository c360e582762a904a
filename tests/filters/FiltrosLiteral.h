#pragma once
// A plain, literal rendering of the filter engine: each filter its own pass
// over the rows, settings read afresh for every bet, count strings built as
// text. Slow on purpose; the fast engine must match it mark for mark.
#include "core/AjustesFiltros.h"
#include "core/MatrizApuestas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zephalin::literal {

struct Modulo {
    AjustesFiltros* aj = nullptr;
    const MatrizApuestas* ApuestasGeneradas = nullptr;
    std::vector<uint8_t> NumerosBase;         // 1..n
    int TipoK = 6;
    std::vector<uint8_t>* Eliminadas = nullptr; // 1..N
    Tabla<int32_t, 17>* EliminadasPorFiltro = nullptr;
    // Yield to the message loop; returns true when it saw a press of the stop button.
    std::function<bool()> Ceder;
    bool CalculoDetenido = false;
    std::vector<std::pair<std::string, std::string>> Titulos; // (key, text) in order

    int Numero(int32_t b, int p) const { return NumerosBase[(*ApuestasGeneradas)(b, p)]; }
};

int32_t AplicarFiltros(Modulo& m, int32_t N, int numeroMayor);

// The sixteen tests, each (K, N) -> bets removed in this call.
int32_t Filtrar(Modulo& m, int filtro, int K, int32_t N);

} // namespace zephalin::literal
