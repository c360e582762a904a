#pragma once
// How an engine talks to whoever runs it. Engines never call the user
// interface: at their fixed check points they call Ceder(), which lets the
// host repaint (throttled by time) and answers whether a stop was asked.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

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

// The work of a phase as it goes, and how much of it since the phase last
// called its host: every engine keeps one, adds each step's items with
// Sumar() (a plain add, cheap enough for the innermost loop), yields once
// TramoCumplido() and calls NuevoTramo() there, which puts the items in the
// meter and starts a new stretch. A phase that must show its work in the
// meter before a yield it does not make itself calls Contar(). `PorUnidad`
// items make one unit of the meter (bytes passed in order, comparisons of a
// sort); what is left below a unit waits for the next items, so many small
// stretches count in full. `tramo`: the items between two yields.
template <int64_t PorUnidad = 1>
class TrabajoDesdeCesion {
public:
    explicit constexpr TrabajoDesdeCesion(int64_t tramo = ELEMENTOS_POR_TRAMO * PorUnidad) noexcept
        : tramo_(tramo), limite_(tramo)
    {
    }

    void Sumar(int64_t items) noexcept { hecho_ += items; }
    // The items since the phase began.
    int64_t Hecho() const noexcept { return hecho_; }
    // The items since the last yield, and those that fit before the next.
    int64_t DesdeCesion() const noexcept { return hecho_ - (limite_ - tramo_); }
    int64_t RestoDelTramo() const noexcept { return limite_ - hecho_; }
    bool TramoCumplido() const noexcept { return hecho_ >= limite_; }
    // The items not yet in the meter go there.
    void Contar() noexcept
    {
        const int64_t unidades = (hecho_ - contado_) / PorUnidad;
        SumarTrabajo(unidades);
        contado_ += unidades * PorUnidad;
    }
    // At a yield: the items counted, and a new stretch from here.
    void NuevoTramo() noexcept
    {
        Contar();
        limite_ = hecho_ + tramo_;
    }
    // Sumar(), and NuevoTramo() once the stretch is full: true then (the
    // caller yields).
    bool Avanzar(int64_t items) noexcept
    {
        Sumar(items);
        if (!TramoCumplido()) return false;
        NuevoTramo();
        return true;
    }

private:
    int64_t hecho_ = 0, contado_ = 0;
    int64_t tramo_;
    // Where the stretch ends (the items at the last yield and a stretch): a
    // look at it is one compare, in the innermost loops too.
    int64_t limite_;
};

// Runs paso(desde, hasta) over [0, total) in stretches of `tramo` items and
// calls the host's Ceder() after each one but the last, so a phase without
// fixed check points still keeps the screen live; each stretch's items count
// as its work. Returns false when the host asked to stop (the remaining
// stretches are not run): the caller must then leave what it was building,
// or undo it. Without a host the whole range is one stretch.
template <class Paso>
[[nodiscard]] bool PorTramos(Anfitrion* anfitrion, int64_t total, Paso&& paso, int64_t tramo = ELEMENTOS_POR_TRAMO)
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

// The host as a phase that must run to its end once started sees it (a
// copy the state relies on, the marks of a run cleared after a stop): it
// keeps the screen live and remembers a stop asked meanwhile, for the caller
// to act on once the phase is over.
class AnfitrionSinParada : public Anfitrion {
public:
    explicit AnfitrionSinParada(Anfitrion* base) : base_(base) {}
    bool Ceder() override
    {
        if (base_ && base_->Ceder()) pedida_ = true;
        return false;
    }
    void Avance(long long hecho, long long total) override
    {
        if (base_) base_->Avance(hecho, total);
    }
    bool Pedida() const { return pedida_; }

private:
    Anfitrion* base_;
    bool pedida_ = false;
};

// PorTramos for a phase that must run whole: every stretch runs, with the
// host's Ceder() between them all the same (a stop asked meanwhile is left
// for the host to answer again at its next check point).
template <class Paso>
void PorTramosEnteros(AnfitrionSinParada& anfitrion, int64_t total, Paso&& paso, int64_t tramo = ELEMENTOS_POR_TRAMO)
{
    const bool entera = PorTramos(&anfitrion, total, std::forward<Paso>(paso), tramo);
    (void)entera; // always: this host never stops the phase
}
template <class Paso>
void PorTramosEnteros(Anfitrion* anfitrion, int64_t total, Paso&& paso, int64_t tramo = ELEMENTOS_POR_TRAMO)
{
    if (!anfitrion) {
        const bool entera = PorTramos(nullptr, total, std::forward<Paso>(paso), tramo);
        (void)entera; // always: no host, no stop
        return;
    }
    AnfitrionSinParada sinParada(anfitrion);
    PorTramosEnteros(sinParada, total, std::forward<Paso>(paso), tramo);
}

} // namespace zephalin
