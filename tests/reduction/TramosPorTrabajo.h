#pragma once
// The reducers' tests measure a run's stretches by the engines' work meter
// (core/Anfitrion.h): this host notes the work done so far at the calls a
// test watches (Hecho()) and can press Stop once the run has done
// `pedirParada` units, which the engine hears at its next call to the host
// (`alParar`: the work done then).
#include "TramosSilenciosos.h"

#include <cstdint>

namespace zephalin::pruebas {

template <class Base>
struct TramosPorTrabajo : TramosSilenciosos<Base> {
    int64_t inicio = 0, pedirParada = -1, alParar = -1;

    void EmpezarAMedir()
    {
        this->EmpezarPorTrabajo();
        inicio = TrabajoHecho();
    }
    int64_t Hecho() const { return TrabajoHecho() - inicio; }
    // Whether the Stop was pressed by now (called from PararAhora()).
    bool ParadaPulsada()
    {
        if (alParar < 0 && pedirParada >= 0 && Hecho() >= pedirParada) alParar = Hecho();
        return alParar >= 0;
    }
};

} // namespace zephalin::pruebas
