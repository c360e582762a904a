#pragma once
// A host that throws (a window whose repaint runs out of memory) must get
// its exception back from an engine, whichever of its calls throws. An
// engine that calls the host again from a destructor while the exception
// passes, or from a destructor at all, ends the program instead
// (std::terminate), and that would end the test program too: each run is
// made in a child process, so such an end fails the test that asked for
// it, naming the call that threw.
#include "core/Anfitrion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

namespace zephalin::pruebas {

// Base: Anfitrion or a host interface derived from it. Counts its calls to
// Ceder() and throws std::bad_alloc from call number `lanzarDesde` on (never
// when it is 0).
template <class Base = Anfitrion>
class AnfitrionQueLanza : public Base {
public:
    explicit AnfitrionQueLanza(int64_t lanzarDesde = 0) : lanzarDesde_(lanzarDesde) {}
    bool Ceder() override
    {
        ++llamadas;
        if (lanzarDesde_ > 0 && llamadas >= lanzarDesde_) throw std::bad_alloc();
        return false;
    }
    int64_t llamadas = 0;

private:
    int64_t lanzarDesde_;
};

// Some calls of a run of `llamadas` calls to throw from: the first ones,
// some spread over the run and the last ones (where a run gives its tables
// back).
inline std::vector<int64_t> LlamadasRepartidas(int64_t llamadas, int64_t repartidas = 6)
{
    std::vector<int64_t> r{1, 2};
    for (int64_t i = 1; i < repartidas; ++i) r.push_back(llamadas * i / repartidas);
    for (int64_t i = 2; i >= 0; --i) r.push_back(llamadas - i);
    r.erase(std::remove_if(r.begin(), r.end(), [&](int64_t x) { return x < 1 || x > llamadas; }), r.end());
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

// Runs `ejecutar(lanzarDesde)` in a child process for each call of
// `lanzarDesde`: the run must end (with the host's exception, or with the
// answer it gave before the host threw, which `bien` judges), never with
// the end of the program.
inline void SinTerminarAlLanzar(const std::vector<int64_t>& lanzarDesde, const std::function<bool(int64_t)>& ejecutar)
{
    for (const int64_t desde : lanzarDesde) {
        SCOPED_TRACE(testing::Message() << "the host throws from its call " << desde << " on");
        EXPECT_EXIT(
            {
                bool bien = false;
                try {
                    bien = ejecutar(desde);
                } catch (const std::bad_alloc&) {
                    bien = true;
                }
                std::_Exit(bien ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace zephalin::pruebas
