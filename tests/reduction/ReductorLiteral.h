#pragma once
// A plain, literal reducer kept only for the tests: the progress window's
// algorithm step by step (keys, binary search, neighbourhoods by pairs and
// quadruples of positions, a distance test against every earlier pick, a
// full scan per first-fit pick), with nothing clever. The fast reducer must
// give the very same systems.
#include "core/EstadoTrabajo.h"

#include <vector>

namespace zephalin::pruebas {

struct ResultadoLiteral {
    std::vector<MatrizApuestas> Sistemas; // every new best, in order
    int64_t Ciclos = 0;
    bool Voraz = false;
    int Distancia = 0;
};

// Reduces estado.ApuestasCondicionadas (rows listed in OrdenCandidatas after
// PrepararReduccion) with the options of estado.Reduccion, stopping after
// limiteCiclos counted cycles (or, for timing the greedy, after
// topeElecciones picks). Does not change estado.
ResultadoLiteral ReducirLiteral(const EstadoTrabajo& estado, int64_t limiteCiclos, int64_t topeElecciones = 0);

} // namespace zephalin::pruebas
