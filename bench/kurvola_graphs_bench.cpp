// Redrawing the three-graph layout on the finest grid: three graphs of 1001 points each, from the
// computation of the curves to the pixels (budget: 30 ms).
#include "bench/kurvola_bench_windows.h"
#include "kurvola/engine/working_state.h"
#include "kurvola/ui/graph_commands.h"
#include "kurvola/ui/main_window.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace kurvola;

// The windows of one process, offscreen, with a 100-step table subdivided by 10 and its series computed.
struct Windows : KurvolaBenchWindows {
    Windows() {
        Form1->show();  // filling the work area at its first show
        Form1->resize(1280, 1024);
        Ntab = 100;
        dT = 0.05;
        for (int i = 0; i <= Ntab; ++i) {
            T[i] = i * dT;
            F[i] = std::sin(i * 0.3) * 2 + std::cos(i * 0.11) + ((i * 7919) % 13 - 6) * 0.03;
        }
        Form1->UD_Nfur->setRange(0, Ntab / 2);
        Form1->UD_Nfur->setPosition(Ntab / 2);
        Form1->UD_Ns_MNK->setRange(0, Ntab);
        Form1->UD_Ns_MNK->setPosition(Ntab / 2);
        Form1->UD_Drob->setPosition(10);
        Form1->M_SeriesClick();
    }
};

Windows& Shared() {
    static Windows windows;
    return windows;
}

void BM_Layout3(benchmark::State& state, void (*draw)()) {
    Windows& w = Shared();
    for (auto _ : state) {
        draw();
        benchmark::DoNotOptimize(Form1->Image3->surface().image().constBits());
    }
    if (GridLast() != 1000 || !w.script.problems().isEmpty()) state.SkipWithError("not the finest grid");
}
BENCHMARK_CAPTURE(BM_Layout3, FourierP12, DrawFourierP12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Layout3, SplineP12, [] { DrawSplineP12(0); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Layout3, SplineI12, [] { DrawSplineI12(0); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Layout3, MnkP12, [] { DrawMnk(2, 0); })->Unit(benchmark::kMillisecond);

}  // namespace
