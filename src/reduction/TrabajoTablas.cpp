#include "reduction/TrabajoTablas.h"

#include <algorithm>

namespace zephalin {

namespace {

// Units of release between two calls to the host: half a stretch, so the
// first one, which follows what is left of the stretch of the phase that
// ended, stays within two.
constexpr int64_t UNIDADES_POR_CESION = ELEMENTOS_POR_TRAMO / 2;
constexpr std::size_t BYTES_POR_CESION = static_cast<std::size_t>(UNIDADES_POR_CESION * BYTES_LIBERADOS_POR_UNIDAD);
// A table up to a stretch's worth goes back at once. Below a few tens of
// megabytes the allocator may keep a table's pages for the next one instead
// of giving them back (its free costs nothing then); dropping them piece by
// piece would only make the next table touch them afresh.
constexpr std::size_t BYTES_DE_UNA_VEZ = static_cast<std::size_t>(ELEMENTOS_POR_TRAMO * BYTES_LIBERADOS_POR_UNIDAD);

} // namespace

void LiberacionTablas::Soltar(const void* p, std::size_t bytes)
{
    // A small release goes with the stretch of the phase that ended (a
    // small run calls its host no more often for it); a large one calls the
    // host before each piece that would take it past UNIDADES_POR_CESION.
    const auto anadir = [this](std::size_t b) {
        const int64_t unidades = static_cast<int64_t>(b) / BYTES_LIBERADOS_POR_UNIDAD;
        if (anfitrion_ && desdeCesion_ + unidades > UNIDADES_POR_CESION && (desdeCesion_ > 0 || !empezada_)) {
            anfitrion_->Ceder();
            desdeCesion_ = 0;
        }
        empezada_ = true;
        SumarTrabajo(unidades);
        desdeCesion_ += unidades;
    };
    if (anfitrion_ && p && bytes > BYTES_DE_UNA_VEZ) {
        // The whole pages inside the table, dropped a stretch at a time: the
        // free that follows finds nothing left to give back.
        const PaginasInteriores paginas = PaginasDentro(p, bytes);
        const std::size_t resto = bytes - static_cast<std::size_t>(paginas.fin - paginas.inicio);
        for (uintptr_t inicio = paginas.inicio; inicio < paginas.fin;) {
            const uintptr_t hasta = std::min<uintptr_t>(paginas.fin, inicio + BYTES_POR_CESION);
            DevolverPaginas(inicio, hasta);
            anadir(static_cast<std::size_t>(hasta - inicio));
            inicio = hasta;
        }
        anadir(resto);
        return;
    }
    anadir(bytes);
}

} // namespace zephalin
