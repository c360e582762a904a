#pragma once
// A window waiting for a download whose reply the test server holds, as a
// slow server holds it: what the window did meanwhile. The server lets the
// reply go only once the window has painted several times, so the reply
// comes only because the window kept painting, however slowly another
// process lets this one run; a window that stands still lets it go at the
// server's cap, which the test sees.
#include "PulsacionFinal.h"
#include "ServidorPrueba.h"

#include <QWidget>

#include <functional>

namespace zephalin::pruebas {

struct EsperaDescarga {
    bool empezada = false; // the request reached the server and was held
    bool agotada = false;  // the window never painted enough: the reply went at the cap
    int pintadas = 0;      // paints of the window while the reply was held
    bool durante = false;  // `durante` ran while the reply was still held
};

// Runs pedir() (the press that starts a download from `ventana`) with the
// server holding its reply until the window has painted
// PINTADAS_DURANTE_ESPERA times; `durante` (what the player clicks or types
// meanwhile) runs at the first turn of the window's event loop once the
// request is held. Whatever the window left for later acts before this
// returns.
inline EsperaDescarga EsperarDescargaRetenida(QWidget* ventana, ServidorPrueba& servidor, const std::function<void()>& pedir,
                                              const std::function<void()>& durante = {})
{
    EsperaDescarga e;
    servidor.Retener();
    {
        SoltarAlRepintar repintado(ventana, servidor);
        DuranteLaEspera(servidor, pedir, [&] {
            if (durante) durante();
            e.durante = !servidor.Terminada();
        });
        e.pintadas = repintado.Pintadas();
    }
    // A request the window left for later is not held.
    servidor.Soltar();
    DarVueltas();
    e.empezada = servidor.Empezada();
    e.agotada = servidor.Agotada();
    return e;
}

} // namespace zephalin::pruebas
