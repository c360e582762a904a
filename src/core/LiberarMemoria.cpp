#include "core/LiberarMemoria.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zephalin {

PaginasInteriores PaginasDentro(const void* datos, std::size_t bytes) noexcept
{
#if defined(__linux__)
    const auto pagina = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
#else
    const std::uintptr_t pagina = 4096;
#endif
    const auto desde = reinterpret_cast<std::uintptr_t>(datos);
    PaginasInteriores p;
    p.inicio = (desde + pagina - 1) / pagina * pagina;
    p.fin = std::max(p.inicio, (desde + bytes) / pagina * pagina);
    return p;
}

void DevolverPaginas(std::uintptr_t inicio, std::uintptr_t fin) noexcept
{
#if defined(__linux__)
    // A refusal only leaves the pages to the block's own free.
    if (fin > inicio) madvise(reinterpret_cast<void*>(inicio), static_cast<std::size_t>(fin - inicio), MADV_DONTNEED);
#else
    (void)inicio;
    (void)fin;
#endif
}

void LiberacionPorTramos::Anadir(std::size_t bytes)
{
    // A small block goes with the stretch of the phase that ended (a small
    // run calls its host no more often for it); a large one calls the host
    // before each piece that would take it past a stretch, but for one that
    // follows a call with nothing given back since.
    const int64_t unidades = static_cast<int64_t>(bytes) / ritmo_.bytesPorUnidad;
    if (anfitrion_ && unidades > trabajo_.RestoDelTramo() && (trabajo_.DesdeCesion() > 0 || trabajo_.Hecho() == 0)) {
        trabajo_.NuevoTramo();
        anfitrion_->Ceder();
    }
    trabajo_.Sumar(unidades);
    trabajo_.Contar();
}

void LiberacionPorTramos::Soltar(const void* p, std::size_t bytes)
{
    if (anfitrion_ && p && bytes > ritmo_.bytesDeUnaVez) {
        // The whole pages inside the block, dropped a stretch at a time: the
        // free that follows finds nothing left to give back.
        const auto porCesion = static_cast<std::uintptr_t>(ritmo_.unidadesEntreCesiones * ritmo_.bytesPorUnidad);
        const PaginasInteriores paginas = PaginasDentro(p, bytes);
        const std::size_t resto = bytes - static_cast<std::size_t>(paginas.fin - paginas.inicio);
        for (std::uintptr_t inicio = paginas.inicio; inicio < paginas.fin;) {
            const std::uintptr_t hasta = std::min<std::uintptr_t>(paginas.fin, inicio + porCesion);
            DevolverPaginas(inicio, hasta);
            Anadir(static_cast<std::size_t>(hasta - inicio));
            inicio = hasta;
        }
        Anadir(resto);
        return;
    }
    Anadir(bytes);
}

} // namespace zephalin
