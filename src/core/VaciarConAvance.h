#pragma once
// A release the player sees move. Tables given back a stretch at a time
// (core/LiberarMemoria.h) make a phase of their own at the end of an import
// (the tables the new ones replace, what is left of the file's bytes), and
// a phase that lasts makes the screen look frozen unless something on it
// moves: the host hears, at each of the release's calls, how far it has
// gone, in the unit the caller shows (the bets of the tables given back),
// as it hears the bets read while the file is read.
#include "core/Anfitrion.h"
#include "core/LiberarMemoria.h"
#include "core/MatrizApuestas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zephalin {

// The host of a release of `bytes` bytes that stand for `elementos` items:
// before each call to `base` between two stretches it tells
// Avance(items given back so far, elementos). A release calls its host once
// for every stretch of the rhythm given back (the first stretch goes before
// the first call), so the count moves at every call.
class AnfitrionLiberacion : public Anfitrion {
public:
    AnfitrionLiberacion(Anfitrion* base, RitmoLiberacion ritmo, int64_t bytes, int64_t elementos)
        : base_(base), porCesion_(ritmo.unidadesEntreCesiones * ritmo.bytesPorUnidad), bytes_(bytes),
          elementos_(elementos)
    {
    }
    // Before a release of more than an eighth of a stretch: the box shows it
    // starts (nothing given back yet), so its work does not add to the last
    // stretch of the phase before, nor to another release, without a move
    // between. A smaller one goes with the stretch that ended.
    void Empezar()
    {
        if (!base_ || bytes_ <= porCesion_ / 8) return;
        base_->Avance(0, elementos_);
        base_->Ceder();
    }
    bool Ceder() override
    {
        if (!base_) return false;
        soltados_ = std::min(bytes_, soltados_ + porCesion_);
        const auto hechos = bytes_ > 0 ? static_cast<int64_t>(static_cast<__int128>(soltados_) * elementos_ / bytes_)
                                       : elementos_;
        base_->Avance(hechos, elementos_);
        return base_->Ceder();
    }

private:
    Anfitrion* base_;
    int64_t porCesion_;
    int64_t bytes_;
    int64_t elementos_;
    int64_t soltados_ = 0;
};

namespace detalle {
inline int64_t BytesAVaciar(const MatrizApuestas& m)
{
    return static_cast<int64_t>(m.Filas()) * m.Columnas();
}
template <class T, class A>
int64_t BytesAVaciar(const std::vector<T, A>& v)
{
    return static_cast<int64_t>(v.capacity() * sizeof(T));
}
} // namespace detalle

namespace detalle {
// liberar(a LiberacionPorTramos at `ritmo`), which gives back `bytes` bytes
// standing for `elementos` items, the host hearing how far it has gone.
template <class Liberar>
void LiberarConAvance(Anfitrion* anfitrion, RitmoLiberacion ritmo, int64_t bytes, int64_t elementos, Liberar&& liberar)
{
    AnfitrionLiberacion liberacion(anfitrion, ritmo, bytes, elementos);
    liberacion.Empezar();
    LiberacionPorTramos tramos(anfitrion ? &liberacion : nullptr, ritmo);
    liberar(tramos);
}
} // namespace detalle

// The tables `c` given back a stretch at a time at `ritmo` and left empty,
// the host hearing Avance(items given back so far, `elementos`) at each of
// its calls. Without a host they go at once.
template <class... Tablas>
void VaciarConAvance(Anfitrion* anfitrion, RitmoLiberacion ritmo, int64_t elementos, Tablas&... c)
{
    const int64_t bytes = (int64_t{0} + ... + detalle::BytesAVaciar(c));
    detalle::LiberarConAvance(anfitrion, ritmo, bytes, elementos, [&](LiberacionPorTramos& l) { l.Vaciar(c...); });
}

// The bytes [p, p + bytes) of a block the caller frees right after, given
// back the same way.
inline void SoltarConAvance(Anfitrion* anfitrion, RitmoLiberacion ritmo, int64_t elementos, const void* p,
                            std::size_t bytes)
{
    detalle::LiberarConAvance(anfitrion, ritmo, static_cast<int64_t>(bytes), elementos,
                              [&](LiberacionPorTramos& l) { l.Soltar(p, bytes); });
}

} // namespace zephalin
