// zeltra5's curve plotter on the largest results file's data: 7 curves of 32768 points in one window
// (goal: within 20 ms a plot), beside the bare polyline of the same points for comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/machine.h"
#include "zeltra/viewers/curve_plot.h"

namespace {

constexpr int points = 32768;
constexpr int curves = 7;

// Row 0 the time, then damped oscillations of different frequencies and sizes.
std::vector<float> data_set() {
    std::vector<float> data(static_cast<std::size_t>(curves + 1) * points);
    for (int j = 0; j < points; ++j) {
        const double t = j * 1e-3;
        data[static_cast<std::size_t>(j)] = static_cast<float>(t);
        for (int k = 1; k <= curves; ++k)
            data[static_cast<std::size_t>(k) * points + j] =
                static_cast<float>(k * std::exp(-0.05 * t) * std::sin(2 * 3.14159265 * (0.3 + 0.7 * k) * t));
    }
    return data;
}

void ega_screen() {
    pc::create_process_machine();
    graph::_setvideomoderows(graph::_ERESCOLOR, 43);
}

void BM_PlotCurves(benchmark::State& state) {
    ega_screen();
    const std::vector<float> data = data_set();
    const auto normalise = static_cast<int16_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(zeltra::plot_curves(data, 0, points - 1, points, 1, curves, normalise, 1, 0, 12,
                                                     319, 168, 1, "Displacement", 0.0f));
}
BENCHMARK(BM_PlotCurves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same points as one polyline a curve, scaled by hand: what drawing alone costs.
void BM_BarePolylines(benchmark::State& state) {
    ega_screen();
    const std::vector<float> data = data_set();
    const double sx = 300.0 / data[points - 1];
    for (auto _ : state) {
        for (int k = 1; k <= curves; ++k) {
            graph::_setcolor(static_cast<short>(15 - k));
            for (int j = 0; j < points; ++j) {
                const auto x = static_cast<short>(10 + data[static_cast<std::size_t>(j)] * sx);
                const auto y = static_cast<short>(90 - data[static_cast<std::size_t>(k) * points + j] * 9);
                if (j == 0)
                    graph::_moveto(x, y);
                else
                    graph::_lineto(x, y);
            }
        }
    }
}
BENCHMARK(BM_BarePolylines)->Unit(benchmark::kMillisecond);

}  // namespace
