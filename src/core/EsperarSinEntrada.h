#pragma once
// How the program waits for a call that blocks with no point to yield at (a
// disk's sync, a download) when the caller runs no long work of its own:
// the call runs on a thread of its own (core/EsperarAparte.h) while the
// event loop keeps turning, so the windows repaint and their timers run,
// and every input the player makes meanwhile (a click, a key, a close from
// the title bar) is dropped, never to act. Let through, a click could start
// something in the middle of the call; kept for later, it would act on a
// window that has moved on.
#include "core/Anfitrion.h"
#include "core/Descarga.h"

#include <functional>
#include <optional>

namespace zephalin {

// EsperarAparte() with the caller's host. Without one, on the program's
// main thread with an application running, with the application's own
// host described above (it offers no stop, so the call always ends);
// elsewhere the call runs on the calling thread.
std::optional<int> EsperarSinEntrada(Anfitrion* anfitrion, bool detenible, std::function<int()> llamada);

// A download (core/Descarga.h) waited for so: from the program's main
// thread the transfer runs on a thread of its own while the windows repaint
// and drop whatever the player clicks or types meanwhile.
Descarga DescargarEsperando(const PedidoDescarga& pedido);

} // namespace zephalin
