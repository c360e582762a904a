#pragma once
// A disk slow to take one of the waits of every save (io/GuardarFichero.h,
// FijarEsperaDiscoPrueba) while the object lives: that wait is held on the
// thread that makes it, as a busy disk or a slow stick holds a sync, until
// the test lets it go, and may then be refused, as a failing disk does.
//
// The test lets the wait go once the work it promises has been seen (the
// window painted so many times, the host was asked so many times, the
// player's press was made), so the wait can only end because that work was
// done meanwhile, however slowly another process lets this one run. A wait
// never let go ends by itself at the tests' cap (TopeEspera.h), which only
// a frozen window or host reaches; Agotada() tells it, and the test fails on
// it. Whether the wait
// began and ended is kept in a state shared with that thread, so a wait
// left behind by a Stop may end after the test has.
#include "TopeEspera.h"
#include "io/GuardarFichero.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace zephalin::pruebas {

class DiscoLento {
public:
    // The `vez`-th wait of kind `espera` (1: the first) is held until
    // Soltar(), then fails with the errno `fallo` (0: it goes on).
    explicit DiscoLento(EsperaDisco espera, int vez = 1, int fallo = 0)
    {
        FijarEsperaDiscoPrueba([estado = estado_, espera, vez, fallo](EsperaDisco e) {
            if (e != espera || ++estado->vistas != vez) return 0;
            const auto inicio = std::chrono::steady_clock::now();
            estado->empezada = true;
            {
                std::unique_lock<std::mutex> cerrojo(estado->mutex);
                if (!estado->soltar.wait_for(cerrojo, TOPE_ESPERA_PRUEBA, [&] { return estado->suelta; }))
                    estado->agotada = true;
            }
            std::this_thread::sleep_until(inicio + estado->minimo.load());
            estado->terminada = true;
            return fallo;
        });
    }
    // Lets a wait still held go, so no thread is left waiting on the cap.
    ~DiscoLento()
    {
        FijarEsperaDiscoPrueba({});
        Soltar();
    }
    DiscoLento(const DiscoLento&) = delete;
    DiscoLento& operator=(const DiscoLento&) = delete;

    // The disk takes the wait now (or once it has lasted the floor given to
    // DurarAlMenos). Any thread may call it, before the wait begins too.
    void Soltar()
    {
        {
            std::lock_guard<std::mutex> cerrojo(estado_->mutex);
            estado_->suelta = true;
        }
        estado_->soltar.notify_all();
    }
    // The wait lasts at least `minimo` from its start, however soon it is
    // let go: for a window whose own rule is told by the clock (a panel on
    // screen for less than a moment goes at once). A busy machine only makes
    // it longer.
    void DurarAlMenos(std::chrono::milliseconds minimo) { estado_->minimo = minimo; }

    bool Empezada() const { return estado_->empezada; }
    bool Terminada() const { return estado_->terminada; }
    // The wait ended at the cap, never let go.
    bool Agotada() const { return estado_->agotada; }
    // How many waits of its kind the saves made.
    int Vistas() const { return estado_->vistas; }

private:
    struct Estado {
        std::mutex mutex;
        std::condition_variable soltar;
        bool suelta = false;
        std::atomic<std::chrono::milliseconds> minimo{std::chrono::milliseconds(0)};
        std::atomic<int> vistas{0};
        std::atomic<bool> empezada{false};
        std::atomic<bool> terminada{false};
        std::atomic<bool> agotada{false};
    };
    std::shared_ptr<Estado> estado_ = std::make_shared<Estado>();
};

} // namespace zephalin::pruebas
