// Kurvola's longest computations: a smoothing run of a 100-step table that goes to MaxIter, and the
// series of 50 harmonics on the finest grid.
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

void BM_SmoothingRunToMaxIter(benchmark::State& state) {
    NoisyTable(100, 0.01);  // too narrow to converge: all 7778 solves are made
    int result = 0;
    for (auto _ : state) {
        result = SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 9, 7777);
        benchmark::DoNotOptimize(Fsgl.data());
    }
    if (result != 2) state.SkipWithError("the run was expected not to converge");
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
