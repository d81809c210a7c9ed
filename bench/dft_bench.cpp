// zeltra5's transform for the amplitude spectrum: the whole spectrum of 1001 records (N 1000, 500 lines;
// goal within 5 ms) and of the largest results file's 32768 records (N 32767, 16383 lines; goal within
// 2 s).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "zeltra/viewers/dft.h"

namespace {

void BM_WholeSpectrum(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    std::vector<float> x(static_cast<std::size_t>(n));
    for (int32_t j = 0; j < n; ++j)
        x[static_cast<std::size_t>(j)] = static_cast<float>(std::sin(0.01 * j) + 0.3 * std::cos(0.37 * j));
    std::vector<double> a(static_cast<std::size_t>(n / 2 + 2)), b(a.size());
    for (auto _ : state) {
        int32_t m = n / 2;
        zeltra::dft_coefficients(n, &m, x.data(), a.data(), b.data());
        benchmark::DoNotOptimize(a.data());
    }
}
BENCHMARK(BM_WholeSpectrum)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
