#include "reduction/TrabajoTablas.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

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
#if defined(__linux__)
    if (anfitrion_ && p && bytes > BYTES_DE_UNA_VEZ) {
        // The whole pages inside the table, dropped a stretch at a time: the
        // free that follows finds nothing left to give back.
        const auto pagina = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto desde = reinterpret_cast<uintptr_t>(p);
        uintptr_t inicio = (desde + pagina - 1) / pagina * pagina;
        const uintptr_t fin = std::max(inicio, (desde + bytes) / pagina * pagina);
        const std::size_t resto = bytes - static_cast<std::size_t>(fin - inicio);
        while (inicio < fin) {
            const uintptr_t hasta = std::min<uintptr_t>(fin, inicio + BYTES_POR_CESION);
            madvise(reinterpret_cast<void*>(inicio), static_cast<std::size_t>(hasta - inicio), MADV_DONTNEED);
            anadir(static_cast<std::size_t>(hasta - inicio));
            inicio = hasta;
        }
        anadir(resto);
        return;
    }
#endif
    anadir(bytes);
}

} // namespace zephalin
