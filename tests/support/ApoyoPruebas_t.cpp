// The tests' own meter of what a work costs: the memory a work takes is
// the work's, each time it is measured.
#include "ApoyoPruebas.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

using namespace zephalin::pruebas;

namespace {

constexpr std::size_t MB = std::size_t{1} << 20;

// Keeps the compiler from leaving out memory that is written and never read.
void Usar(const void* p) { asm volatile("" : : "r"(p) : "memory"); }

// `mb` MB in one block, every page written.
void LlenarDeUnaVez(std::size_t mb)
{
    const auto bloque = std::make_unique<char[]>(mb * MB);
    std::memset(bloque.get(), 1, mb * MB);
    Usar(bloque.get());
}

// `mb` MB in blocks of 4 kB, every page written.
void LlenarEnTrozos(std::size_t mb)
{
    std::vector<std::unique_ptr<char[]>> trozos(mb * MB / 4096);
    for (auto& t : trozos) {
        t = std::make_unique<char[]>(4096);
        std::memset(t.get(), 1, 4096);
        Usar(t.get());
    }
}

} // namespace

// A measured work shows the memory it filled, every time, however high an
// earlier work (measured or not) raised the process's peak and whatever the
// allocator kept of what that work freed; a work that fills nothing shows
// next to nothing.
TEST(MedirCoste, EachWorkShowsTheMemoryItFillsWhateverCameBefore)
{
    struct Caso {
        const char* que;
        void (*trabajo)(std::size_t);
        std::size_t mb;
    };
    const Caso casos[] = {
        {"32 MB in one block", LlenarDeUnaVez, 32},
        {"32 MB in one block again", LlenarDeUnaVez, 32},
        {"48 MB in one block", LlenarDeUnaVez, 48},
        {"16 MB in one block", LlenarDeUnaVez, 16},
        {"32 MB in blocks of 4 kB", LlenarEnTrozos, 32},
        {"32 MB in blocks of 4 kB again", LlenarEnTrozos, 32},
        {"nothing", LlenarDeUnaVez, 0},
    };
    // Freed blocks of 4 kB below one still in use are kept by the allocator,
    // resident, where the same work done again would grow unseen.
    std::unique_ptr<char[]> encima;
    {
        std::vector<std::unique_ptr<char[]>> debajo(32 * MB / 4096);
        for (auto& t : debajo) {
            t = std::make_unique<char[]>(4096);
            std::memset(t.get(), 1, 4096);
        }
        encima = std::make_unique<char[]>(4096);
        Usar(encima.get());
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const Coste coste = MedirCoste([&c] { c.trabajo(c.mb); });
        const long kb = static_cast<long>(c.mb * 1024);
        EXPECT_GE(coste.picoKB, kb - 2048);
        EXPECT_LE(coste.picoKB, kb + kb / 4 + 4096);
        EXPECT_LT(coste.bytesLeidos, 1 << 20);
    }
}
