// Reference speed of the memory: filling a fresh buffer of the size of every
// 6/49 bet. Generators are measured against it in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

static void BM_Memset_49_6(benchmark::State& state)
{
    constexpr std::size_t bytes = 13983816ull * 6;
    for (auto _ : state) {
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[bytes]);
        std::memset(buffer.get(), 1, bytes);
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memset_49_6)->Unit(benchmark::kMillisecond);
