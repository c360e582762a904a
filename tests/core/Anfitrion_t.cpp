// The pieces every engine builds its long work on (core/Anfitrion.h,
// core/LiberarMemoria.h): a phase by stretches, a phase that must run
// whole, the work since the last yield, and a block given back a stretch at
// a time.
#include "core/Anfitrion.h"
#include "core/LiberarMemoria.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace zephalin {
namespace {

// Answers "stop" at every call, and notes the work done at each.
struct Parar : Anfitrion {
    std::vector<int64_t> llamadas;
    bool Ceder() override
    {
        llamadas.push_back(TrabajoHecho());
        return true;
    }
};

// A stop asked between two stretches ends PorTramos there (the caller sees
// it: its answer cannot be ignored); a phase that must come out whole runs
// every stretch all the same, still calling the host between them, and the
// stop asked meanwhile is kept for the caller.
TEST(Anfitrion, AStopEndsAPhaseByStretchesButNotOneThatMustRunWhole)
{
    const int64_t total = 10 * 1000 + 7;
    std::vector<std::pair<int64_t, int64_t>> tramos;
    const auto paso = [&](int64_t desde, int64_t hasta) { tramos.emplace_back(desde, hasta); };

    Parar host;
    EXPECT_FALSE(PorTramos(&host, total, paso, 1000));
    EXPECT_EQ(tramos, (std::vector<std::pair<int64_t, int64_t>>{{0, 1000}}));
    EXPECT_EQ(host.llamadas.size(), 1u);

    tramos.clear();
    Parar base;
    AnfitrionSinParada sinParada(&base);
    PorTramosEnteros(sinParada, total, paso, 1000);
    ASSERT_EQ(tramos.size(), 11u);
    EXPECT_EQ(tramos.back(), (std::pair<int64_t, int64_t>{10'000, total}));
    EXPECT_EQ(base.llamadas.size(), 10u); // between every two stretches
    EXPECT_TRUE(sinParada.Pedida());

    tramos.clear();
    PorTramosEnteros(static_cast<Anfitrion*>(nullptr), total, paso, 1000);
    EXPECT_EQ(tramos, (std::vector<std::pair<int64_t, int64_t>>{{0, total}})); // no host: one stretch
}

// Items counted as units of the meter as they add up (what is left below a
// unit waits for the next ones, so many small stretches count in full),
// and a yield due once a stretch of items has gone since the last one.
TEST(Anfitrion, TheWorkSinceTheLastYieldCountsInFullAndCallsForAYieldEveryStretch)
{
    TrabajoDesdeCesion<64> bytes(1000);
    const int64_t antes = TrabajoHecho();
    int cesiones = 0;
    for (int i = 0; i < 120; ++i)
        if (bytes.Avanzar(25)) ++cesiones;
    EXPECT_EQ(cesiones, 3); // at 1,000, 2,000 and 3,000 bytes
    EXPECT_EQ(bytes.Hecho(), 3000);
    EXPECT_EQ(bytes.DesdeCesion(), 0);
    bytes.Sumar(100);
    EXPECT_EQ(bytes.RestoDelTramo(), 900);
    bytes.Contar();
    EXPECT_EQ(TrabajoHecho() - antes, 3100 / 64);
    EXPECT_EQ(bytes.DesdeCesion(), 100); // counting is no yield
}

// A block given back a stretch at a time: the host is called between the
// stretches (at the importer's rate, every eight megabytes), each byte
// counts an eighth of one read, and what it held reads as zeros; a block up
// to a stretch, or one without a host, goes with its own free, its work
// counted all the same.
TEST(LiberarMemoria, ALargeBlockGoesBackAStretchAtATime)
{
    constexpr std::size_t BYTES = std::size_t{40} << 20;
    std::unique_ptr<uint8_t[]> bloque(new uint8_t[BYTES]);
    std::memset(bloque.get(), 7, BYTES);
    struct Contar : Anfitrion {
        std::vector<int64_t> trabajo;
        bool Ceder() override
        {
            trabajo.push_back(TrabajoHecho());
            return false;
        }
    } host;
    const int64_t antes = TrabajoHecho();
    LiberacionPorTramos(&host, LIBERACION_IMPORTACION).Soltar(bloque.get(), BYTES);
    const int64_t despues = TrabajoHecho();
    EXPECT_EQ(despues - antes, static_cast<int64_t>(BYTES) / LIBERADOS_POR_BYTE_LEIDO);
    ASSERT_GE(host.trabajo.size(), 4u); // five stretches of eight megabytes, the block's ends aside
    host.trabajo.insert(host.trabajo.begin(), antes);
    host.trabajo.push_back(despues);
    for (std::size_t i = 1; i < host.trabajo.size(); ++i)
        EXPECT_LE(host.trabajo[i] - host.trabajo[i - 1], static_cast<int64_t>(BYTES_ENTRE_CESIONES_LIBERAR) / LIBERADOS_POR_BYTE_LEIDO);
    const PaginasInteriores paginas = PaginasDentro(bloque.get(), BYTES);
    const auto* dentro = reinterpret_cast<const uint8_t*>(paginas.inicio);
    EXPECT_EQ(dentro[0], 0);
    EXPECT_EQ(dentro[paginas.fin - paginas.inicio - 1], 0);

    std::vector<uint8_t> pequeno(BYTES_ENTRE_CESIONES_LIBERAR, 1), sinAnfitrion(BYTES, 1);
    host.trabajo.clear();
    const int64_t antesPequeno = TrabajoHecho();
    VaciarPorTramos(&host, pequeno);
    VaciarPorTramos(nullptr, sinAnfitrion);
    EXPECT_TRUE(host.trabajo.empty());
    EXPECT_TRUE(pequeno.empty());
    EXPECT_TRUE(sinAnfitrion.empty());
    EXPECT_EQ(TrabajoHecho() - antesPequeno, static_cast<int64_t>(BYTES_ENTRE_CESIONES_LIBERAR + BYTES) / LIBERADOS_POR_BYTE_LEIDO);
}

} // namespace
} // namespace zephalin
