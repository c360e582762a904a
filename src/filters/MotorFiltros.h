#pragma once
// The filter engine: conditions the candidate bets of a computation with the
// sixteen filter tests, resets the filter settings, and tells how many groups
// of each group-type filter are in use. Plain C++, no user interface: captions
// and the stop request go through the caller's callback and host.
#include "core/AjustesFiltros.h"
#include "core/Anfitrion.h"
#include "core/EstadoTrabajo.h"
#include "core/MatrizApuestas.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace zephalin {

// Rows between two calls to Anfitrion::Ceder() while filtering.
inline constexpr int32_t FILAS_ENTRE_CESIONES_FILTROS = 4000;

// Fixed texts of filter i (1..16): its label in the filter list ("SUMAS"),
// the message key of its progress caption ("FPRINCIPAL0069") and the caption's
// Spanish text ("Filtrando ... Sumas"). nullptr outside 1..16.
const char* NombreFiltro(int filtro);
const char* ClaveProgresoFiltro(int filtro);
const char* TextoProgresoFiltro(int filtro);

// True for the filters that need bets of six numbers up to 49 (3, 10..15).
bool FiltroSoloSeisDe49(int filtro);

// How a run reports to its caller.
struct ControlFiltros {
    // Ceder() is called every 4,000 candidate rows (from the calling thread);
    // true ends the run at once. Avance(row, N) comes just before it. When no
    // `titulo` callback is given, the captions go to Anfitrion::Titulo().
    Anfitrion* anfitrion = nullptr;
    // Caption of each active filter, in filter order, when N > 1: the message
    // key and the Spanish text, so the window layer can translate it.
    std::function<void(const std::string& clave, const std::string& textoDefecto)> titulo;
    // Threads that share the rows; results are the same for any number.
    int hilos = 1;
    // When not null, set to whether a stop request ended the run.
    bool* detenido = nullptr;
};

// Conditions candidate rows 1..N of `candidatas` (K columns of positions
// 1..n into numerosBase, ascending along each row; numerosBase[0] unused,
// numerosBase[1..n] the selected numbers in ascending order).
//
// First switches off, in ajustes.FiltroActivo itself, filters 3 and 10..15
// when K is not 6 or the numbers go above 49 (numeroMayor, or a higher entry
// of numerosBase). Then every filter whose switch is exactly 1 runs, in the
// order 1..16: a row still at 0 in `eliminadas` (index b for row b) that a
// filter rejects is set to 1 and credited to the first filter, in that order,
// that rejects it (eliminadasPorFiltro[i] is increased, never cleared here).
// Rows already marked are left alone. Survivors keep their place.
//
// Returns the sum of eliminadasPorFiltro[1..16]. A stop request ends the run
// at once: the marks already set stay, nothing is added to the counts, and
// the result is the sum of the counts as they were on entry (0 in Calcular).
int32_t AplicarFiltros(const MatrizApuestas& candidatas, int32_t N, int K,
                       std::span<const uint8_t> numerosBase, int numeroMayor,
                       AjustesFiltros& ajustes, std::vector<uint8_t>& eliminadas,
                       Tabla<int32_t, 17>& eliminadasPorFiltro,
                       const ControlFiltros& control = {});

// The same on the working state: ApuestasGeneradas rows 1..TotalGeneradas,
// TipoK, NumerosBase, Filtros, Eliminadas and EliminadasPorFiltro. A stop sets
// CalculoDetenido to VERDADERO.
int32_t AplicarFiltros(EstadoTrabajo& estado, int numeroMayor, const ControlFiltros& control = {});

// Reduction options to their defaults, then every filter switch off and every
// filter setting to its fresh value. The reference bets of the bet groups,
// EliminadasPorFiltro and the picker's buffer are kept. The caller shows
// "(0)" active filters.
void InicializarFiltros(EstadoTrabajo& estado);

// "n/m": groups in use of the group-type filter named `nombre` (compared
// exactly: "GRUPOS DE NUMEROS", "GRUPOS RELACIONADOS", "GRUPOS DE APUESTAS",
// "VALORACIONES", "GRUPOS ENTRE LIMITES") out of its m groups, with K the
// numbers per bet. Any other name gives the empty text.
std::string ObtenerGruposUsados(const AjustesFiltros& ajustes, const std::string& nombre, int K);

} // namespace zephalin
