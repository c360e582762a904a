#pragma once
// How the reducers count their work (core/Anfitrion.h): in one unit for
// every phase of an engine, so a single bound on the work between two calls
// to the host judges them all. A unit is about what a cache line of memory
// costs to touch. A pass that writes or reads a table in order counts a unit
// per BYTES_POR_UNIDAD bytes; an entry fetched from anywhere in a large
// table (a swap of a shuffle, a neighbour's score, a candidate's row), a
// step of a walk or a position of a scan counts one. (The main reducer
// counts items of about that cost: ReductorInterno.h.) A phase calls the
// host every ELEMENTOS_POR_TRAMO units or so.
//
// The pieces every reducer builds its phases on live here: the work over a
// run's tables a stretch at a time (TramosTablas), a sort that yields
// (OrdenarPorTramos), and the release of the tables (LiberacionTablas,
// core/LiberarMemoria.h), which a run calls on its way out, never from a
// destructor.
#include "core/Anfitrion.h"
#include "core/LiberarMemoria.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zephalin {

inline constexpr int64_t BYTES_POR_UNIDAD = 64;
// A byte given back costs what core/LiberarMemoria.h says of one read.
inline constexpr int64_t BYTES_LIBERADOS_POR_UNIDAD = BYTES_POR_UNIDAD * LIBERADOS_POR_BYTE_LEIDO;
// A table up to this size stays close to the processor: an entry fetched
// from it costs what its bytes read in order do.
inline constexpr int64_t BYTES_TABLA_CERCANA = int64_t{1} << 20;

// The bytes a pass counts for an entry of `bytesEntrada` bytes fetched from
// anywhere in a table of `bytesTabla`: a unit's worth from a large table,
// the entry's own bytes from one that stays close.
constexpr int64_t BytesPorAcceso(int64_t bytesTabla, int64_t bytesEntrada)
{
    return bytesTabla > BYTES_TABLA_CERCANA ? BYTES_POR_UNIDAD : bytesEntrada;
}

// Work over a run's tables of millions of entries, a stretch at a time: the
// set-up before the first cycle, and the work between two cycles. A stretch
// is a fixed number of bytes written (fresh pages cost more than the
// writes), counted across the steps, so small tables share one; the bytes
// count as a pass in order does, and a step that fetches an entry from
// anywhere in a large table (a swap of a shuffle) says it writes a unit's
// worth (BytesPorAcceso). At each yield between stretches the host is
// asked, and a stop asked there ends the work: every later step returns
// false at once. A set-up with a stage of its own (`etapa`) tells the host
// at its first yield that it runs (etapa(true)) and, at every yield, how far
// it has gone (Avance: bytes written out of those planned); Terminar() then
// tells that it is over (etapa(false)). Work planned under `sinCeder` bytes
// runs in one go: a small run reaches its cycles with no extra call to its
// host.
class TramosTablas {
public:
    using Etapa = std::function<void(bool empieza)>;

    explicit TramosTablas(Anfitrion* anfitrion = nullptr, Etapa etapa = {}, int64_t sinCeder = 0)
        : anfitrion_(anfitrion), etapa_(std::move(etapa)), sinCeder_(sinCeder)
    {
    }
    // Bytes the whole work will write: whether it yields, and its bar.
    void Planear(int64_t bytes) { total_ += bytes; }
    bool Detenido() const { return detenido_; }

    // Runs paso(desde, hasta) over [0, n), each item writing `bytes`.
    // False after a stop (now or at an earlier yield).
    template <class Paso>
    bool Recorrer(int64_t n, int64_t bytes, Paso&& paso)
    {
        bytes = std::max<int64_t>(bytes, 1);
        for (int64_t desde = 0; desde < n && !detenido_;) {
            const int64_t hasta = std::min(n, desde + std::max<int64_t>(1, trabajo_.RestoDelTramo() / bytes));
            paso(desde, hasta);
            trabajo_.Sumar((hasta - desde) * bytes);
            trabajo_.Contar();
            desde = hasta;
            if (trabajo_.TramoCumplido()) Ceder();
        }
        return !detenido_;
    }
    // v = n copies of `valor`.
    template <class T>
    bool Llenar(std::vector<T>& v, std::size_t n, T valor)
    {
        v.clear();
        v.reserve(n);
        return Recorrer(static_cast<int64_t>(n), sizeof(T), [&](int64_t desde, int64_t hasta) {
            v.insert(v.end(), static_cast<std::size_t>(hasta - desde), valor);
        });
    }
    // v = primero, primero + 1, ... (n entries). The value counts the loop
    // itself: a count of its own beside it cost an instruction an entry.
    template <class T>
    bool Secuencia(std::vector<T>& v, std::size_t n, T primero)
    {
        v.clear();
        v.reserve(n);
        return Recorrer(static_cast<int64_t>(n), sizeof(T), [&](int64_t desde, int64_t hasta) {
            const auto fin = static_cast<T>(primero + hasta);
            for (auto x = static_cast<T>(primero + desde); x != fin; ++x) v.push_back(x);
        });
    }
    // v = origen, into v's own room when it has it.
    template <class T>
    bool Copiar(std::vector<T>& v, const std::vector<T>& origen)
    {
        if (v.size() != origen.size()) {
            v.clear();
            v.reserve(origen.size());
            return Recorrer(static_cast<int64_t>(origen.size()), sizeof(T), [&](int64_t desde, int64_t hasta) {
                v.insert(v.end(), origen.begin() + desde, origen.begin() + hasta);
            });
        }
        return Recorrer(static_cast<int64_t>(origen.size()), sizeof(T), [&](int64_t desde, int64_t hasta) {
            std::copy(origen.begin() + desde, origen.begin() + hasta, v.begin() + desde);
        });
    }

    // A yield between two stretches of work the caller counts itself (a
    // sort's comparisons). True once a stop was asked.
    bool Ceder()
    {
        trabajo_.NuevoTramo();
        if (!anfitrion_ || (sinCeder_ > 0 && total_ <= sinCeder_) || detenido_) return detenido_;
        if (etapa_) {
            if (!anunciada_) etapa_(true);
            anunciada_ = true;
            anfitrion_->Avance(std::min(trabajo_.Hecho(), total_), total_);
        }
        detenido_ = anfitrion_->Ceder();
        return detenido_;
    }
    // The work is over: a host told that it ran hears it.
    void Terminar()
    {
        if (anunciada_) etapa_(false);
        anunciada_ = false;
    }

private:
    Anfitrion* anfitrion_;
    Etapa etapa_;
    int64_t sinCeder_;
    int64_t total_ = 0;
    // Bytes written, a stretch of ELEMENTOS_POR_TRAMO of them between yields.
    TrabajoDesdeCesion<BYTES_POR_UNIDAD> trabajo_{ELEMENTOS_POR_TRAMO};
    bool anunciada_ = false;
    bool detenido_ = false;
};

// Sorts [primero, ultimo) by `menor`. A sort has no check point of its own:
// its comparisons count the work (`PorUnidad` of them a unit) and call
// ceder() every stretch of it; a stop asked there takes effect once the
// sort ends (whole). False when some call answered true.
template <int64_t PorUnidad, class It, class Menor, class Ceder>
bool OrdenarPorTramos(It primero, It ultimo, Menor menor, Ceder&& ceder)
{
    TrabajoDesdeCesion<PorUnidad> comparaciones;
    bool parar = false;
    std::sort(primero, ultimo, [&](const auto& a, const auto& b) {
        if (comparaciones.Avanzar(1)) [[unlikely]]
            parar = ceder() || parar;
        return menor(a, b);
    });
    comparaciones.Contar();
    return !parar;
}

// The release of a run's tables, a stretch at a time (core/LiberarMemoria.h)
// at the rate of the units above; a call to the host comes every half a
// stretch, so the first one, which follows what is left of the stretch of
// the phase that ended, stays within two. A table up to a stretch's worth
// goes with its own free.
inline constexpr RitmoLiberacion LIBERACION_TABLAS{BYTES_LIBERADOS_POR_UNIDAD, ELEMENTOS_POR_TRAMO / 2,
                                                   static_cast<std::size_t>(ELEMENTOS_POR_TRAMO * BYTES_LIBERADOS_POR_UNIDAD)};

class LiberacionTablas : public LiberacionPorTramos {
public:
    explicit LiberacionTablas(Anfitrion* anfitrion) : LiberacionPorTramos(anfitrion, LIBERACION_TABLAS) {}
};

} // namespace zephalin
