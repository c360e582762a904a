/*
 * Folds the steady clock's tick count into 32 bits to seed draws.
 */
#include "core/GeneradorAleatorio.h"

#include <chrono>

namespace zephalin {

uint32_t SemillaDelReloj()
{
    const auto ahora = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(ahora ^ (ahora >> 32));
}

} // namespace zephalin
