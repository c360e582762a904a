#pragma once
// A host that measures the work an engine does between two calls to
// Ceder(): the longest silent stretch is what the player sees as a frozen
// screen. The work is the engines' own count (core/Anfitrion.h:
// TrabajoHecho(): bytes read or cleared, rows made, combinations walked,
// added by every phase as it goes), or a meter of the test's own that counts
// work too (bytes pushed to the disk). Never a clock, nor a thread's CPU
// time: another process on a busy machine stretches both, while the work an
// engine does between two yields is the same whatever else the machine does.
#include "core/Anfitrion.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

namespace zephalin::pruebas {

// Base: Anfitrion or a host interface derived from it.
template <class Base = Anfitrion>
class TramosSilenciosos : public Base {
public:
    // Starts the meter: the stretch before the first Ceder() counts too.
    // `medidor` gives the work done so far (it only grows).
    void Empezar(std::function<int64_t()> medidor)
    {
        medidor_ = std::move(medidor);
        inicio_ = ultimo_ = fin_ = medidor_();
        mayor_ = primero_ = 0;
        cesiones_ = 0;
        parada_ = -1;
    }
    // The engines' work meter, in the units of their phases.
    void EmpezarPorTrabajo() { Empezar([] { return TrabajoHecho(); }); }
    // Closes the last stretch (after the last Ceder()).
    void Terminar()
    {
        Marcar();
        fin_ = ultimo_;
    }
    bool Ceder() override
    {
        Marcar();
        if (cesiones_ == 0) primero_ = ultimo_ - inicio_;
        ++cesiones_;
        const bool parar = PararAhora();
        if (parar && parada_ < 0) parada_ = ultimo_;
        return parar;
    }
    // Overridden by a test that stops the run at some point.
    virtual bool PararAhora() { return false; }

    // The most work done between two calls to the host (the stretch before
    // the first and after the last included), in the meter's unit.
    int64_t MayorTramo() const { return mayor_; }
    // The stretch before the first Ceder(): how long the screen stands
    // still when the work starts (the whole run without a call).
    int64_t PrimerTramo() const { return cesiones_ > 0 ? primero_ : Total(); }
    int64_t Total() const { return fin_ - inicio_; }
    int64_t Cesiones() const { return cesiones_; }
    // The work from the first Ceder() that answered a stop to the end of the
    // run: what the player waits after pressing Stop (0 without a stop).
    int64_t TrasParada() const { return parada_ < 0 ? 0 : fin_ - parada_; }

private:
    void Marcar()
    {
        const int64_t ahora = medidor_ ? medidor_() : 0;
        mayor_ = std::max(mayor_, ahora - ultimo_);
        ultimo_ = ahora;
    }
    std::function<int64_t()> medidor_;
    int64_t inicio_ = 0, ultimo_ = 0, fin_ = 0, mayor_ = 0, primero_ = 0, cesiones_ = 0, parada_ = -1;
};

} // namespace zephalin::pruebas
