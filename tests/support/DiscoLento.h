#pragma once
// A disk slow to take one of the waits of every save (io/GuardarFichero.h,
// FijarEsperaDiscoPrueba) while the object lives: that wait sleeps for the
// time given on the thread that makes it, as a busy disk or a slow stick
// holds a sync, and may then refuse it, as a failing disk does. When it
// began and ended is kept in a state shared with that thread, so a wait left
// behind by a Stop may end after the test has.
#include "io/GuardarFichero.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace zephalin::pruebas {

inline int64_t AhoraNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class DiscoLento {
public:
    // The `vez`-th wait of kind `espera` (1: the first) takes `duracion`,
    // then fails with the errno `fallo` (0: it goes on).
    DiscoLento(EsperaDisco espera, std::chrono::milliseconds duracion, int vez = 1, int fallo = 0)
    {
        FijarEsperaDiscoPrueba([estado = estado_, espera, duracion, vez, fallo](EsperaDisco e) {
            if (e != espera || ++estado->vistas != vez) return 0;
            estado->inicioNs = AhoraNs();
            std::this_thread::sleep_for(duracion);
            estado->finNs = AhoraNs();
            return fallo;
        });
    }
    ~DiscoLento() { FijarEsperaDiscoPrueba({}); }
    DiscoLento(const DiscoLento&) = delete;
    DiscoLento& operator=(const DiscoLento&) = delete;

    bool Empezada() const { return estado_->inicioNs != 0; }
    bool Terminada() const { return estado_->finNs != 0; }
    int64_t InicioNs() const { return estado_->inicioNs; }
    int64_t FinNs() const { return estado_->finNs; }
    // How many waits of its kind the saves made.
    int Vistas() const { return estado_->vistas; }

private:
    struct Estado {
        std::atomic<int> vistas{0};
        std::atomic<int64_t> inicioNs{0};
        std::atomic<int64_t> finNs{0};
    };
    std::shared_ptr<Estado> estado_ = std::make_shared<Estado>();
};

} // namespace zephalin::pruebas
