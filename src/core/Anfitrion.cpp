// The engines' work meter (core/Anfitrion.h): one counter for the process,
// so the workers of a multi-threaded engine add to the same count the
// thread that yields reads.
#include "core/Anfitrion.h"

#include <atomic>

namespace zephalin {

namespace {

std::atomic<int64_t> trabajo{0};

} // namespace

void SumarTrabajo(int64_t unidades) noexcept
{
    trabajo.fetch_add(unidades, std::memory_order_relaxed);
}

int64_t TrabajoHecho() noexcept
{
    return trabajo.load(std::memory_order_relaxed);
}

} // namespace zephalin
