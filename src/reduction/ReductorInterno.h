#pragma once
// State of one reduction run, shared by the two drivers.
#include "reduction/Reductor.h"
#include "reduction/VecindarioCandidatas.h"

namespace zephalin::reduccion {

struct Ejecucion {
    EstadoTrabajo& e;
    AnfitrionReduccion& anfitrion;
    GeneradorAleatorio generador{1234};
    int n = 0, K = 0;
    int Distancia = 0;
    int PorcentajeObjetivo = 100;
    bool modoNumero = false, ciclos = false, aleatorio = false, exactas = false;
    int32_t NuApuestas = 1;
    int64_t Ciclos = 0;
    int32_t MejorNumeroApuestas = 0;
    bool detenida = false;

    int32_t Candidatas() const { return e.TotalCandidatas; }
    void Barajar() { BarajarOrden(e.OrdenCandidatas, e.TotalCandidatas, Ciclos, aleatorio, generador); }
    // Counts a cycle; true when the cycle limit asks the run to end here.
    bool ContarCiclo()
    {
        ++Ciclos;
        anfitrion.CiclosContados(Ciclos);
        const int64_t limite = anfitrion.LimiteCiclos();
        if (limite > 0 && Ciclos >= limite) detenida = true;
        return detenida;
    }
    // Whether a cycle at p % with `elegidas` picks goes on.
    bool SigueCiclo(int p, int32_t elegidas) const
    {
        if (!modoNumero || exactas) return p < PorcentajeObjetivo;
        return p < 100 && (ciclos || elegidas != NuApuestas);
    }
    // Whether a new best of `apuestas` bets ends the run.
    bool MejorTerminaEjecucion(int32_t apuestas) const
    {
        return apuestas == 1 || (modoNumero && !exactas && apuestas <= NuApuestas);
    }
};

void ReducirVoraz(Ejecucion& x);
void ReducirSecuencial(Ejecucion& x);

} // namespace zephalin::reduccion
