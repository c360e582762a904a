#pragma once
// A host that measures the work an engine does between two calls to
// Ceder(): the longest silent stretch is what the player sees as a frozen
// screen. The work is this thread's CPU time, so a loaded machine does not
// lengthen it, and tests compare the longest stretch with the whole run
// (a share of it), so a slower machine does not change the verdict. Work
// that is not this thread's CPU time (a file pushed to the disk) is measured
// with a meter of the test's own that counts it (bytes, rows). An engine
// whose workers run on threads of their own is measured by the CPU time of
// the whole process (Reloj::Proceso): what the workers still do after a stop
// is then counted too.
#include "core/Anfitrion.h"

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

namespace zephalin::pruebas {

enum class Reloj { Hilo, Proceso };

inline int64_t CpuNs(Reloj reloj)
{
    timespec t{};
    clock_gettime(reloj == Reloj::Hilo ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID, &t);
    return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

inline int64_t CpuHiloNs() { return CpuNs(Reloj::Hilo); }

// Base: Anfitrion or a host interface derived from it; `reloj`, the clock of
// the default meter.
template <class Base = Anfitrion, Reloj reloj = Reloj::Hilo>
class TramosSilenciosos : public Base {
public:
    // Starts the clock: the stretch before the first Ceder() counts too.
    // `medidor` gives the work done so far (it only grows); `despreciable` is
    // a stretch too small to matter whatever the run, in the meter's unit.
    void Empezar(std::function<int64_t()> medidor = [] { return CpuNs(reloj); }, int64_t despreciable = 5'000'000)
    {
        medidor_ = std::move(medidor);
        despreciable_ = despreciable;
        inicio_ = ultimo_ = medidor_();
        mayor_ = primero_ = 0;
        cesiones_ = 0;
        parada_ = -1;
    }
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

    // The work meter every engine keeps (core/Anfitrion.h): what the
    // engines did, in the units of their phases, whatever else the machine
    // is doing.
    void EmpezarPorTrabajo() { Empezar([] { return TrabajoHecho(); }, 0); }
    // The most work done between two calls to the host (the stretch before
    // the first and after the last included), in the meter's unit.
    int64_t MayorTramo() const { return mayor_; }
    int64_t Total() const { return fin_ - inicio_; }
    // The work after the first Ceder() that answered a stop.
    int64_t TrasParada() const { return TrasParadaNs(); }
    int64_t PrimerTramo() const { return PrimerTramoNs(); }

    int64_t MayorTramoNs() const { return mayor_; }
    // The stretch before the first Ceder(): how long the screen stands
    // still when the work starts (the whole run without a call).
    int64_t PrimerTramoNs() const { return cesiones_ > 0 ? primero_ : TotalNs(); }
    // The verdict: the longest stretch is at most a 25th of the run, or
    // shorter than 5 ms of work (well below one repaint interval) anyway.
    bool SinTramoLargo() const { return mayor_ * 25 <= TotalNs() || mayor_ < despreciable_; }
    int64_t TotalNs() const { return fin_ - inicio_; }
    int64_t Cesiones() const { return cesiones_; }

    // The work from the first Ceder() that answered a stop to the end of the
    // run: what the player waits after pressing Stop (0 without a stop).
    int64_t TrasParadaNs() const { return parada_ < 0 ? 0 : fin_ - parada_; }
    // The verdict on a stop: the run ends within a 25th of its work, or
    // within 5 ms of work anyway.
    bool ParaEnseguida() const { return TrasParadaNs() * 25 <= TotalNs() || TrasParadaNs() < despreciable_; }

private:
    void Marcar()
    {
        const int64_t ahora = medidor_();
        mayor_ = std::max(mayor_, ahora - ultimo_);
        ultimo_ = ahora;
    }
    std::function<int64_t()> medidor_ = [] { return CpuNs(reloj); };
    int64_t despreciable_ = 5'000'000;
    int64_t inicio_ = 0, ultimo_ = 0, fin_ = 0, mayor_ = 0, primero_ = 0, cesiones_ = 0, parada_ = -1;
};

} // namespace zephalin::pruebas
