#include "core/EsperarAparte.h"

#include <chrono>
#include <future>
#include <memory>
#include <system_error>
#include <thread>

namespace zephalin {

std::optional<int> EsperarAparte(Anfitrion* anfitrion, bool detenible, std::function<int()> llamada)
{
    if (!anfitrion) return llamada();
    // Shared with the thread: a call left behind after a Stop still has
    // somewhere to put its result.
    auto tarea = std::make_shared<std::packaged_task<int()>>(std::move(llamada));
    std::future<int> resultado = tarea->get_future();
    try {
        std::thread([tarea] { (*tarea)(); }).detach();
    } catch (const std::system_error&) {
        (*tarea)(); // no thread to be had: the call runs here
    }
    while (resultado.wait_for(std::chrono::milliseconds(MS_ENTRE_CESIONES_ESPERA)) != std::future_status::ready)
        if (anfitrion->CederEsperando() && detenible) return std::nullopt;
    return resultado.get();
}

} // namespace zephalin
