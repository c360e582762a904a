#pragma once
// A host that measures the work an engine does between two calls to
// Ceder(): the longest silent stretch is what the player sees as a frozen
// screen. The work is this thread's CPU time, so a loaded machine does not
// lengthen it, and tests compare the longest stretch with the whole run
// (a share of it), so a slower machine does not change the verdict. An
// engine whose workers run on threads of their own is measured by the CPU
// time of the whole process (Reloj::Proceso): what the workers still do
// after a stop is then counted too.
#include "core/Anfitrion.h"

#include <time.h>

#include <algorithm>
#include <cstdint>

namespace zephalin::pruebas {

enum class Reloj { Hilo, Proceso };

inline int64_t CpuNs(Reloj reloj)
{
    timespec t{};
    clock_gettime(reloj == Reloj::Hilo ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID, &t);
    return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// Base: Anfitrion or a host interface derived from it.
template <class Base = Anfitrion, Reloj reloj = Reloj::Hilo>
class TramosSilenciosos : public Base {
public:
    // Starts the clock: the stretch before the first Ceder() counts too.
    void Empezar()
    {
        inicio_ = ultimo_ = CpuNs(reloj);
        mayor_ = 0;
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
        ++cesiones_;
        const bool parar = PararAhora();
        if (parar && parada_ < 0) parada_ = ultimo_;
        return parar;
    }
    // Overridden by a test that stops the run at some point.
    virtual bool PararAhora() { return false; }

    int64_t MayorTramoNs() const { return mayor_; }
    // The verdict: the longest stretch is at most a 25th of the run, or
    // shorter than 5 ms of work (well below one repaint interval) anyway.
    bool SinTramoLargo() const { return mayor_ * 25 <= TotalNs() || mayor_ < 5'000'000; }
    int64_t TotalNs() const { return fin_ - inicio_; }
    int64_t Cesiones() const { return cesiones_; }

    // The work from the first Ceder() that answered a stop to the end of the
    // run: what the player waits after pressing Stop (0 without a stop).
    int64_t TrasParadaNs() const { return parada_ < 0 ? 0 : fin_ - parada_; }
    // The verdict on a stop: the run ends within a 25th of its work, or
    // within 5 ms of work anyway.
    bool ParaEnseguida() const { return TrasParadaNs() * 25 <= TotalNs() || TrasParadaNs() < 5'000'000; }

private:
    void Marcar()
    {
        const int64_t ahora = CpuNs(reloj);
        mayor_ = std::max(mayor_, ahora - ultimo_);
        ultimo_ = ahora;
    }
    int64_t inicio_ = 0, ultimo_ = 0, fin_ = 0, mayor_ = 0, cesiones_ = 0, parada_ = -1;
};

} // namespace zephalin::pruebas
