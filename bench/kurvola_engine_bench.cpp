// Kurvola's longest computations: smoothing runs that end at convergence, a smoothing run that goes to
// MaxIter, and the series of 50 harmonics on the finest grid.
#include "kurvola/engine/fourier.h"
#include "kurvola/engine/smoothing.h"
#include "kurvola/engine/working_state.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace kurvola;

void NoisyTable(int n, double half) {
    ResetWorkingState();
    Ntab = n;
    for (int i = 0; i <= n; ++i) {
        F[i] = std::sin(i * 0.3) + ((i * 7919) % 13 - 6) * 0.03;
        Fmax[i] = F[i] + half;
        Fmin[i] = F[i] - half;
    }
}

// Tables of 101 points on which a run with the default limits converges: 0 a smooth wave within
// +-0.1, 1 the noisy wave within +-0.05, 2 a damped wave within +-0.02.
void ConvergingTable(int kind) {
    NoisyTable(100, kind == 1 ? 0.05 : 0.1);
    dT = 0.05;
    if (kind == 1) return;
    for (int i = 0; i <= Ntab; ++i) {
        F[i] = kind == 0 ? std::sin(i * 0.12) + 0.5 * std::cos(i * 0.05) : std::exp(-i * 0.03) * std::sin(i * 0.3);
        const double half = kind == 0 ? 0.1 : 0.02;
        Fmax[i] = F[i] + half;
        Fmin[i] = F[i] - half;
    }
}

void BM_SmoothingRunConverged(benchmark::State& state) {
    ConvergingTable(static_cast<int>(state.range(0)));
    int result = 0;
    for (auto _ : state) {
        result = SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 9, 7777);
        benchmark::DoNotOptimize(Fsgl.data());
    }
    if (result != 0) state.SkipWithError("the run was expected to converge");
    state.counters["iterations"] = SglIter;
}
BENCHMARK(BM_SmoothingRunConverged)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_SmoothingRunToMaxIter(benchmark::State& state) {
    // One point's corridor has no width and lies off the function: no iteration gets inside, so every
    // run makes all 7778 solves and tests the corridor after each from the 9th on.
    NoisyTable(100, 0.01);
    Fmax[50] = Fmin[50] = F[50] + 0.5;
    int result = 0;
    for (auto _ : state) {
        result = SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 9, 7777);
        benchmark::DoNotOptimize(Fsgl.data());
    }
    if (result != 2 || SglIter != 7778) state.SkipWithError("the run was expected to go to MaxIter");
    state.counters["solves"] = SglIter;
}
BENCHMARK(BM_SmoothingRunToMaxIter)->Unit(benchmark::kMillisecond);

void BM_FourierSeries50HarmonicsDrob10(benchmark::State& state) {
    NoisyTable(100, 0.01);
    Drob = 10;
    Nfur = 50;
    FourCoef(Ntab, Nfur, F, FourA, FourB);
    for (auto _ : state) {
        FourSer(0);
        benchmark::DoNotOptimize(GrfVal.data());
    }
    state.counters["points"] = GridLast() + 1;
}
BENCHMARK(BM_FourierSeries50HarmonicsDrob10)->Unit(benchmark::kMicrosecond);

}  // namespace
