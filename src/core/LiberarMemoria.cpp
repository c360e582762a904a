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

void LiberarPorTramos(void* datos, std::size_t bytes, Anfitrion* anfitrion)
{
    if (!anfitrion || datos == nullptr || bytes < BYTES_ENTRE_CESIONES_LIBERAR) return;
    const PaginasInteriores paginas = PaginasDentro(datos, bytes);
    for (std::uintptr_t p = paginas.inicio; p < paginas.fin; p += BYTES_ENTRE_CESIONES_LIBERAR) {
        const std::uintptr_t hasta = std::min<std::uintptr_t>(paginas.fin, p + BYTES_ENTRE_CESIONES_LIBERAR);
        DevolverPaginas(p, hasta);
        SumarTrabajo(static_cast<int64_t>(hasta - p) / LIBERADOS_POR_BYTE_LEIDO);
        anfitrion->Ceder();
    }
}

} // namespace zephalin
