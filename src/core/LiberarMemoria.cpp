#include "core/LiberarMemoria.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zephalin {

void LiberarPorTramos(void* datos, std::size_t bytes, Anfitrion* anfitrion)
{
    if (!anfitrion || datos == nullptr || bytes < BYTES_ENTRE_CESIONES_LIBERAR) return;
#if defined(__linux__)
    // Only whole pages strictly inside the block: the allocator's own
    // records just before and after it stay as they are.
    const auto pagina = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto inicio = reinterpret_cast<std::uintptr_t>(datos);
    const std::uintptr_t desde = (inicio + pagina - 1) / pagina * pagina;
    const std::uintptr_t hasta = (inicio + bytes) / pagina * pagina;
    for (std::uintptr_t p = desde; p < hasta; p += BYTES_ENTRE_CESIONES_LIBERAR) {
        const std::size_t n = std::min<std::uintptr_t>(BYTES_ENTRE_CESIONES_LIBERAR, hasta - p);
        // A refusal only leaves the pages to the buffer's own free.
        madvise(reinterpret_cast<void*>(p), n, MADV_DONTNEED);
        SumarTrabajo(static_cast<int64_t>(n) / BYTES_LIBERADOS_POR_UNIDAD);
        anfitrion->Ceder();
    }
#endif
}

} // namespace zephalin
