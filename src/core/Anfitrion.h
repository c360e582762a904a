#pragma once
// How an engine talks to whoever runs it. Engines never call the user
// interface: at their fixed check points they call Ceder(), which lets the
// host repaint (throttled by time) and answers whether a stop was asked.
#include <algorithm>
#include <cstdint>
#include <string>

namespace zephalin {

class Anfitrion {
public:
    virtual ~Anfitrion() = default;
    // Returns true when the run must stop.
    virtual bool Ceder() { return false; }
    // The last chance to stop before a step that cannot be undone (a file
    // replacing the old one): the host takes a Stop pressed up to now,
    // whatever its interval. Returns true when the run must stop.
    virtual bool CederYa() { return Ceder(); }
    // That step starts now: from here on a Stop can keep nothing, so the
    // host no longer offers it (and tells the player of one that still comes).
    virtual void SinVueltaAtras() {}
    // Called every few milliseconds while a call that blocks with no point
    // to yield at (a disk's sync) runs on a thread of its own
    // (core/EsperarAparte.h): the host keeps the window live as Ceder()
    // does. These are no check points of the engine. Returns true when the
    // run must stop.
    virtual bool CederEsperando() { return false; }
    // A short caption of what the engine is doing now ("Filtrando ... Sumas").
    virtual void Titulo(const std::string& /*texto*/) {}
    // Progress of the current step, hecho out of total.
    virtual void Avance(long long /*hecho*/, long long /*total*/) {}
};

// The work the engines have done, in the unit of each phase (bytes read,
// cleared or copied, rows made, combinations walked): every phase adds what
// a stretch did as the stretch ends, before it yields, so the count moves
// with the work and not with the time it took. Tests judge by it how much
// work goes between two yields, which no other load on the machine changes
// (a clock, or a thread's CPU time, a busy machine stretches). One relaxed
// add a stretch; workers of other threads add to it too.
void SumarTrabajo(int64_t unidades) noexcept;
int64_t TrabajoHecho() noexcept;

// Stretch of a phase that has no fixed check point of its own (copying,
// filling, building tables): about a millisecond of work.
inline constexpr int64_t ELEMENTOS_POR_TRAMO = int64_t{1} << 16;

// Runs paso(desde, hasta) over [0, total) in stretches of `tramo` items and
// calls the host's Ceder() after each one but the last, so a phase without
// fixed check points still keeps the screen live; each stretch's items count
// as its work. Returns false when the host asked to stop (the remaining
// stretches are not run). Without a host the whole range is one stretch.
template <class Paso>
bool PorTramos(Anfitrion* anfitrion, int64_t total, Paso&& paso, int64_t tramo = ELEMENTOS_POR_TRAMO)
{
    if (!anfitrion) {
        if (total > 0) {
            paso(int64_t{0}, total);
            SumarTrabajo(total);
        }
        return true;
    }
    for (int64_t desde = 0; desde < total; desde += tramo) {
        const int64_t hasta = std::min(total, desde + tramo);
        paso(desde, hasta);
        SumarTrabajo(hasta - desde);
        if (hasta < total && anfitrion->Ceder()) return false;
    }
    return true;
}

} // namespace zephalin
