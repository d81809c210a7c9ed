// One frame of zeltra6's animation on the largest model: the record read, the picture drawn with every
// node moved, the label and the flip of the pages. The model is the chain of zeltra4_run.sh (100 nodes,
// node 1 a fixed support, 300 links to the next one to four nodes), its nodes 1 m apart on the z axis,
// with a picture scale of 100 m that keeps it on the screen. Goal: 3 ms, far below one timer tick.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/toolkit/graphics_start.h"
#include "platform/pc/machine.h"
#include "zeltra/analysis/results_file.h"
#include "zeltra/viewers/animation.h"

namespace {

using namespace zeltra;

constexpr int nodes = NODE_CAPACITY, links = LINK_CAPACITY, records = 64;

ProgramModel chain() {
    ProgramModel m;
    m.dimensions.node_count = nodes;
    m.dimensions.moving_node_count = nodes - 1;
    m.dimensions.polynomial_link_count = links;
    for (int i = 1; i <= nodes; ++i) {
        m.nodes[static_cast<size_t>(i)] = {static_cast<int16_t>(i == 1 ? 0 : 1), LOAD_NONE};
        m.coordinate(i, 2) = static_cast<float>(i);
    }
    int j = 0;
    for (int span = 1; span <= 4; ++span)
        for (int i = 1; i + span <= nodes && j < links; ++i)
            m.links[static_cast<size_t>(++j)] = {static_cast<int16_t>(i), static_cast<int16_t>(i + span), POLYNOMIAL_LINK};
    m.picture_scale = 100;
    return m;
}

// Records of the moving nodes swinging by up to 0.3 m across the axis and along it.
std::string write_results() {
    const std::string path = (std::filesystem::temp_directory_path() / "zeltra6_frame_bench.res").string();
    ResultsFileWriter w;
    if (w.create(path, {records - 1, 0.001, 1}, nodes) != RESULTS_WRITTEN) return {};
    std::vector<double> a(nodes + 1), v(nodes + 1), x(nodes + 1);
    for (int r = 0; r < records; ++r) {
        for (int i = 2; i <= nodes; ++i) x[static_cast<size_t>(i)] = 0.3 * ((r * 7 + i * 3) % 11 - 5) / 5.0;
        if (w.write_record(a.data(), v.data(), x.data()) != RESULTS_WRITTEN) return {};
    }
    return w.close() == RESULTS_WRITTEN ? path : std::string();
}

void BM_AnimationFrame(benchmark::State& state) {
    pc::create_process_machine();
    toolkit::init_graphics_ega43(false);
    const ProgramModel model = chain();
    const std::string path = write_results();
    ResultsFileReader results;
    if (path.empty() || results.open(path, nodes) != RESULTS_READ) {
        state.SkipWithError("the results file could not be written");
        return;
    }
    Animation animation(model, results);
    const MotionFactors factors{1, 1, 1, 1};
    int32_t k = 0;
    for (auto _ : state) {
        if (!draw_record_frame(animation, k, factors)) {
            results.rewind();  // once every 64 frames
            k = 0;
            draw_record_frame(animation, k, factors);
        }
        flip_pages(animation);
        ++k;
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_AnimationFrame)->Unit(benchmark::kMillisecond);

}  // namespace
