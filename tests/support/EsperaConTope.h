#pragma once
// A test's wait for what it must see, with a cap: only something that never
// comes reaches it, and the test then fails saying what never came, in
// bounded time, rather than hang until the suite's own timeout, which says
// nothing of what was awaited. The cap holds whatever the test's thread is
// doing: a timer of the event loop ends the wait gently when the loop turns,
// and a watchdog thread ends the test program when it does not (a hang in
// code that never yields, which is what these waits guard against).
#include "TopeEspera.h"

#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <source_location>
#include <string>
#include <thread>
#include <utility>

namespace zephalin::pruebas {

// A watchdog: unless it is let go (Soltar(), or its end) before its
// deadline, its thread writes `aviso` on the error output and ends the test
// program with a failure, whatever the test's own thread is doing.
class Vigia {
public:
    Vigia(std::string aviso, std::chrono::milliseconds tope)
        : aviso_(std::move(aviso)), plazo_(std::chrono::steady_clock::now() + tope), hilo_([this] { Vigilar(); })
    {
    }
    ~Vigia() { Soltar(); }
    Vigia(const Vigia&) = delete;
    Vigia& operator=(const Vigia&) = delete;

    // A new deadline, `tope` from now, and what to say when it comes.
    void Prorrogar(std::string aviso, std::chrono::milliseconds tope)
    {
        {
            std::lock_guard<std::mutex> cerrojo(m_);
            aviso_ = std::move(aviso);
            plazo_ = std::chrono::steady_clock::now() + tope;
        }
        cv_.notify_all();
    }
    void Soltar()
    {
        {
            std::lock_guard<std::mutex> cerrojo(m_);
            suelto_ = true;
        }
        cv_.notify_all();
        if (hilo_.joinable()) hilo_.join();
    }

private:
    void Vigilar()
    {
        std::unique_lock<std::mutex> cerrojo(m_);
        while (!suelto_) {
            cv_.wait_until(cerrojo, plazo_);
            if (!suelto_ && std::chrono::steady_clock::now() >= plazo_) {
                std::fprintf(stderr, "%s\n", aviso_.c_str());
                std::fflush(nullptr);
                std::_Exit(EXIT_FAILURE);
            }
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    bool suelto_ = false;
    std::string aviso_;
    std::chrono::steady_clock::time_point plazo_;
    std::thread hilo_; // last: it starts once the rest is set
};

// "Suite.Test" of the test running now.
inline std::string PruebaEnCurso()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + '.' + info->name() : std::string("(no test)");
}

inline std::string TextoTope(std::chrono::milliseconds tope)
{
    return tope.count() % 1000 == 0 ? std::to_string(tope.count() / 1000) + " s" : std::to_string(tope.count()) + " ms";
}

// Runs correr(), a call that turns the event loop until the test ends it (a
// run that goes on until its stop is pressed, a modal window's loop), while
// the test's own probe looks for what it waits for and, once it has seen it,
// ends the call; visto() tells whether it was seen. Past the cap, the test
// fails saying that `que` never came (or that it came and the call went on)
// and salir() ends the call (presses the run's stop). A call that never lets
// the event loop turn by then, or that goes on a cap after salir(), ends the
// test program saying so, rather than hang. Failures are told at the
// caller's line. Returns whether the call ended before the cap. `tope`: the
// cap (the watchdog's own tests give a short one).
inline bool CorrerHastaVerConTope(std::chrono::milliseconds tope, const std::string& que,
                                  const std::function<bool()>& visto, const std::function<void()>& salir,
                                  const std::function<void()>& correr,
                                  const std::source_location donde = std::source_location::current())
{
    const std::string cuanto = TextoTope(tope);
    const int linea = static_cast<int>(donde.line());
    const std::string lugar = std::string(donde.file_name()) + ':' + std::to_string(linea) + ": " + PruebaEnCurso();
    // The timer fires at the cap when the loop turns; the watchdog waits a
    // quarter of the cap longer, so a loop that turns, however busy the
    // machine, is ended gently.
    Vigia vigia(lugar + ": never came within " + cuanto + ": " + que
                    + "; the call waiting for it never let the event loop turn again (code that never yields): the "
                      "tests end here.",
                tope + tope / 4);
    bool agotado = false;
    QTimer reloj;
    reloj.setSingleShot(true);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        agotado = true;
        if (visto())
            ADD_FAILURE_AT(donde.file_name(), linea)
                << "Seen (" << que << "), yet the call it was to end went on for " << cuanto;
        else
            ADD_FAILURE_AT(donde.file_name(), linea) << "Never came within " << cuanto << ": " << que;
        vigia.Prorrogar(lugar + ": the call awaiting \"" + que + "\" went on " + cuanto
                            + " more once told to end: the tests end here.",
                        tope);
        salir();
    });
    reloj.start(tope);
    correr();
    vigia.Soltar();
    return !agotado;
}

// CorrerHastaVerConTope() at the cap of every wait of the tests.
inline bool CorrerHastaVer(const std::string& que, const std::function<bool()>& visto,
                           const std::function<void()>& salir, const std::function<void()>& correr,
                           const std::source_location donde = std::source_location::current())
{
    return CorrerHastaVerConTope(TOPE_ESPERA_PRUEBA, que, visto, salir, correr, donde);
}

} // namespace zephalin::pruebas
