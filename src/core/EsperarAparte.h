#pragma once
// A call that blocks and has no point to yield at (a disk's sync, a rename
// on a slow disk) runs on a thread of its own while the caller's host keeps
// yielding, so the window repaints and takes presses meanwhile: the caller
// waits for the call, the call never waits for the window.
#include "core/Anfitrion.h"

#include <functional>
#include <optional>

namespace zephalin {

// How often the host is asked while the call runs. The host throttles its
// repaints by time; this only bounds how late one can come.
inline constexpr int MS_ENTRE_CESIONES_ESPERA = 5;

// Runs llamada() and returns what it returns. With a host, the call runs on
// a thread of its own and the host's CederEsperando() is called every few
// milliseconds until it ends. With `detenible`, a Stop the host answers
// returns std::nullopt at once and the call is left to end by itself: it
// must then own everything it touches (copies, a file descriptor of its
// own). Without `detenible` a Stop is left for the caller to take
// afterwards. Without a host the call runs here.
std::optional<int> EsperarAparte(Anfitrion* anfitrion, bool detenible, std::function<int()> llamada);

} // namespace zephalin
