// Operations on systems: intersect and subtract two systems of 1,000,000
// random 6/49 bets each (a third of system 2 taken from system 1).
#include "tools/Algebra.h"

#include "core/GeneradorAleatorio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Rows are built one at a time: each is six distinct numbers of 1..49, found by drawing and
// dropping repeats, then sorted. With desde given, rows 3, 6, 9, ... are copied from the same rows
// of desde instead, so desde needs at least n rows; for n = 1,000,000 that shares 333,333 rows.
zephalin::MatrizApuestas Azar(zephalin::GeneradorAleatorio& g, std::size_t n, const zephalin::MatrizApuestas* desde)
{
    zephalin::MatrizApuestas m(n, 6);
    for (std::size_t i = 1; i <= n; ++i) {
        if (desde != nullptr && i % 3 == 0) {
            std::copy(desde->Fila(i).begin(), desde->Fila(i).end(), m.Fila(i).begin());
            continue;
        }
        std::vector<uint8_t> v;
        while (v.size() < 6) {
            const auto x = static_cast<uint8_t>(g.Entre1Y(49));
            if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
        }
        std::sort(v.begin(), v.end());
        std::copy(v.begin(), v.end(), m.Fila(i).begin());
    }
    return m;
}

void BM_Algebra_1M(benchmark::State& state)
{
    zephalin::GeneradorAleatorio g(1);
    const auto a = Azar(g, 1000000, nullptr);
    const auto b = Azar(g, 1000000, &a);
    // Both operations run over every row of both systems in each iteration; their row counts are
    // summed only to keep the results alive.
    for (auto _ : state) {
        const auto i = zephalin::OperarSistemas(a, 1000000, b, 1000000, zephalin::OperacionAlgebra::Interseccion);
        const auto r = zephalin::OperarSistemas(a, 1000000, b, 1000000, zephalin::OperacionAlgebra::Resta);
        benchmark::DoNotOptimize(i.Filas() + r.Filas());
    }
}

} // namespace

BENCHMARK(BM_Algebra_1M)->Unit(benchmark::kMillisecond);
