// The smoothing run in its window against the engine alone, on the same 100-step table and 7777
// iterations: the window lets the event loop run at most every 16 ms, so that the run there takes at
// most 1.5 times the engine's time (counter `ratio`).
#include "bench/kurvola_bench_windows.h"
#include "kurvola/engine/engine_host.h"
#include "kurvola/engine/smoothing.h"
#include "kurvola/engine/working_state.h"
#include "kurvola/ui/sglag_form.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

using namespace kurvola;

constexpr int kIterations = 7777;

// The windows of one process, offscreen, with the smoothing window shown.
struct Windows : KurvolaBenchWindows {
    Windows() { FrmSglag->show(); }
};

Windows& Shared() {
    static Windows windows;
    return windows;
}

// A noisy wave of 100 steps; both limits at 7777, so that the corridor is first tested after the last
// iteration: every run makes all 7778 solves, whatever the corridor.
void Table() {
    Ntab = 100;
    dT = 0.1;
    for (int i = 0; i <= Ntab; ++i) {
        F[i] = std::sin(i * 0.3) + ((i * 7919) % 13 - 6) * 0.03;
        Fmax[i] = F[i] + 0.01;
        Fmin[i] = F[i] - 0.01;
    }
    MinIter = MaxIter = kIterations;
}

double EngineSeconds() {
    EngineHost* windowsHost = &Host();
    SetEngineHost(nullptr);  // the silent host: no window at all
    const auto start = std::chrono::steady_clock::now();
    SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, MinIter, MaxIter);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    SetEngineHost(windowsHost);
    return took.count();
}

void BM_SmoothingRunEngineAlone(benchmark::State& state) {
    Shared();
    Table();
    for (auto _ : state) state.SetIterationTime(EngineSeconds());
    state.counters["solves"] = SglIter + 1;
}
BENCHMARK(BM_SmoothingRunEngineAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SmoothingRunInTheWindow(benchmark::State& state) {
    Windows& w = Shared();
    Table();
    FrmSglag->eMinIter->setText(QString::number(kIterations));
    FrmSglag->eMaxIter->setText(QString::number(kIterations));
    double engine = 0.0, window = 0.0;
    for (auto _ : state) {
        engine += EngineSeconds();
        w.script.clear();
        const auto start = std::chrono::steady_clock::now();
        FrmSglag->StartSglag->click();  // its questions are answered No, its messages need no answer
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        window += took.count();
        state.SetIterationTime(took.count());
    }
    state.counters["solves"] = SglIter + 1;
    state.counters["engine_ms"] = benchmark::Counter(engine * 1e3 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = window / engine;
}
BENCHMARK(BM_SmoothingRunInTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
