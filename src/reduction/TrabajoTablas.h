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
// Releasing a large table is a phase too: the system takes its pages back,
// which costs a fraction of what writing them did (core/LiberarMemoria.h),
// and a table of a gigabyte would hold the screen for a good part of a
// second. It goes a stretch at a time here (LiberacionTablas).
#include "core/Anfitrion.h"
#include "core/LiberarMemoria.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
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

// Bytes passed in order, counted as units as they add up: what is left below
// a unit waits for the next bytes, so many small stretches count in full.
class BytesEnOrden {
public:
    void Contar(int64_t bytes) noexcept
    {
        bytes_ += bytes;
        SumarTrabajo(bytes_ / BYTES_POR_UNIDAD);
        bytes_ %= BYTES_POR_UNIDAD;
    }

private:
    int64_t bytes_ = 0;
};

// v = n copies of `valor`, written through tramos.Recorrer(n, bytes, paso)
// (a run's set-up, a stretch at a time). False when stopped there.
template <class Tramos, class T>
bool LlenarPorTramos(Tramos& tramos, std::vector<T>& v, std::size_t n, T valor)
{
    v.clear();
    v.reserve(n);
    return tramos.Recorrer(static_cast<int64_t>(n), sizeof(T), [&](int64_t desde, int64_t hasta) {
        v.insert(v.end(), static_cast<std::size_t>(hasta - desde), valor);
    });
}

// The release of a run's tables: each table's pages go back to the system
// a stretch at a time, with a call to the host between stretches (its answer
// is not asked: the run is ending anyway). Without a host each table goes
// at once, its work counted all the same.
class LiberacionTablas {
public:
    explicit LiberacionTablas(Anfitrion* anfitrion) : anfitrion_(anfitrion) {}

    // The bytes [p, p + bytes) of a table the caller frees right after.
    void Soltar(const void* p, std::size_t bytes);
    template <class T, class A>
    void Soltar(std::vector<T, A>& v)
    {
        Soltar(v.data(), v.capacity() * sizeof(T));
        std::vector<T, A>().swap(v);
    }

private:
    Anfitrion* anfitrion_;
    bool empezada_ = false;
    int64_t desdeCesion_ = 0; // units since the last call to the host
};

// Releases the tables it names (vectors) when it goes out of scope, however
// the work that built them ends.
template <class... Tablas>
class SoltarAlSalir {
public:
    explicit SoltarAlSalir(Anfitrion* anfitrion, Tablas&... tablas) : anfitrion_(anfitrion), tablas_(tablas...) {}
    SoltarAlSalir(const SoltarAlSalir&) = delete;
    SoltarAlSalir& operator=(const SoltarAlSalir&) = delete;
    ~SoltarAlSalir()
    {
        LiberacionTablas liberacion(anfitrion_);
        std::apply([&liberacion](auto&... t) { (liberacion.Soltar(t), ...); }, tablas_);
    }

private:
    Anfitrion* anfitrion_;
    std::tuple<Tablas&...> tablas_;
};

} // namespace zephalin
