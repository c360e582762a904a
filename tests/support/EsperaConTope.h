#pragma once
// A test's wait for what it must see, with a cap: only something that never
// comes reaches it, and the test then fails saying what never came, in
// bounded time, rather than hang until the suite's own timeout, which says
// nothing of what was awaited.
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <source_location>
#include <string>

namespace zephalin::pruebas {

// How long a test waits for what must come (a press, a reply, a state of a
// run) before it fails: far above what any wait needs on a busy machine, as
// it judges no speed, only a wait that would never end.
inline constexpr int TOPE_ESPERA_PRUEBA_MS = 60'000;

// Runs correr(), a call that turns the event loop until the test ends it (a
// run that goes on until its stop is pressed, a modal window's loop), while
// the test's own probe looks for what it waits for and, once it has seen it,
// ends the call; visto() tells whether it was seen. Past the cap, the test
// fails saying that `que` never came (or that it came and the call went on)
// and salir() ends the call (presses the run's stop). A call still going on
// a cap after that ends the test program, saying so, rather than hang.
// Failures are told at the caller's line. Returns whether the call ended
// before the cap.
inline bool CorrerHastaVer(const std::string& que, const std::function<bool()>& visto,
                           const std::function<void()>& salir, const std::function<void()>& correr,
                           const std::source_location donde = std::source_location::current())
{
    const int segundos = TOPE_ESPERA_PRUEBA_MS / 1000;
    const int linea = static_cast<int>(donde.line());
    bool agotado = false;
    QTimer tope;
    tope.setSingleShot(true);
    QObject::connect(&tope, &QTimer::timeout, [&] {
        if (!agotado) {
            agotado = true;
            if (visto())
                ADD_FAILURE_AT(donde.file_name(), linea)
                    << "Seen (" << que << "), yet the call it was to end went on for " << segundos << " s";
            else
                ADD_FAILURE_AT(donde.file_name(), linea) << "Never came within " << segundos << " s: " << que;
            tope.start(TOPE_ESPERA_PRUEBA_MS);
            salir();
            return;
        }
        std::fprintf(stderr, "%s:%d: the call awaiting \"%s\" went on %d s more once told to end: the tests end here.\n",
                     donde.file_name(), linea, que.c_str(), segundos);
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    });
    tope.start(TOPE_ESPERA_PRUEBA_MS);
    correr();
    return !agotado;
}

} // namespace zephalin::pruebas
