// zeltra5's node request on the largest results file: 100 nodes, 32768 records (39 MB). Each run
// rewinds the file, reads every record, keeps seven nodes' accelerations and draws them in window 1
// (goal: within 100 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "dos/toolkit/graphics_start.h"
#include "platform/pc/machine.h"
#include "zeltra/analysis/results_file.h"
#include "zeltra/model/model_storage.h"
#include "zeltra/viewers/result_requests.h"

namespace {

namespace fs = std::filesystem;

constexpr int16_t nodes = 100;
constexpr int16_t steps = 32767;  // the most a header holds: 32768 records

// The file is closed before its path is returned, so a reader can open it at once; removing it is
// left to the caller.
fs::path write_largest_results() {
    const fs::path path = fs::temp_directory_path() / "zeltra5_bench_largest.res";
    zeltra::ResultsFileWriter w;
    w.create(path.string(), {steps, 1e-4, 1}, nodes);
    // Nodes count from 1, so slot 0 stays zero and each vector has 101 entries.
    std::vector<double> a(nodes + 1), v(nodes + 1), x(nodes + 1);
    for (int r = 0; r <= steps; ++r) {
        for (int i = 1; i <= nodes; ++i) {
            // The same 1e-4 step as in the header, so the last record lies at 32767 * 1e-4 =
            // 3.2767 s.
            const double t = r * 1e-4;
            // Node i swings at 1 + 0.1 * i Hz: node 1 at 1.1 Hz makes about 3.6 periods over the
            // file, node 100 at 11 Hz about 36.
            x[i] = 1e-3 * std::sin(2 * 3.14159265 * (1 + 0.1 * i) * t);
            // Plain multiples of x, not its derivatives: the curves have a wave's shape but no
            // consistent motion behind them.
            v[i] = 2 * x[i];
            a[i] = 3 * x[i];
        }
        w.write_record(a.data(), v.data(), x.data());
    }
    w.close();
    return path;
}

void BM_SevenNodeRequest(benchmark::State& state) {
    pc::create_process_machine();
    toolkit::init_graphics_ega43(false);
    // Written before the loop, so that creating the file is not timed.
    const fs::path path = write_largest_results();
    zeltra::ProgramModel model;
    zeltra::ModelDimensions d;
    d.node_count = nodes;
    zeltra::create_model_storage(model, d);
    zeltra::ResultsFileReader results;
    if (results.open(path.string(), nodes) != zeltra::RESULTS_READ) {
        state.SkipWithError("the results file cannot be read");
        return;
    }
    zeltra::ResultViewer viewer(model, results);
    const int16_t list[] = {1, 15, 30, 45, 60, 75, 100};
    for (auto _ : state) {
        if (zeltra::plot_node_quantity(viewer, list) != zeltra::RequestEnd::done) state.SkipWithError("short results");
    }
    results.close();
    fs::remove(path);
}
BENCHMARK(BM_SevenNodeRequest)->Unit(benchmark::kMillisecond);

}  // namespace
