// The model picture of the largest model (100 nodes, 300 links) on the 640 x 350 screen, as the editors
// redraw it at every turn and zeltra6 at every frame. Goal: 5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "dos/toolkit/graphics_start.h"
#include "platform/pc/machine.h"
#include "zeltra/model/structure_picture.h"

namespace {

using namespace zeltra;

void BM_DrawStructure(benchmark::State& state) {
    pc::create_process_machine();
    toolkit::init_graphics_ega43(false);
    // Nodes on a helix inside the picture; every node linked to its next three, so 300 links of all lengths.
    constexpr int nodes = NODE_CAPACITY, links = LINK_CAPACITY;
    std::vector<NodeRecord> records(nodes + 1);
    std::vector<float> coordinates(3 * nodes + 1);
    for (int i = 1; i <= nodes; ++i) {
        records[static_cast<size_t>(i)] = {static_cast<int16_t>(i % 7 == 0 ? 0 : 1), static_cast<int16_t>(i % 3 == 0 ? 1 : 0)};
        const double a = 0.37 * i;
        coordinates[static_cast<size_t>(3 * i - 2)] = static_cast<float>(0.5 + 0.3 * std::cos(a));
        coordinates[static_cast<size_t>(3 * i - 1)] = static_cast<float>(0.3 + 0.3 * std::sin(a));
        coordinates[static_cast<size_t>(3 * i)] = static_cast<float>(0.01 * i);
    }
    std::vector<Link> pairs(links + 1);
    for (int j = 1; j <= links; ++j) {
        const int a = (j - 1) / 3 + 1, b = (a - 1 + (j - 1) % 3 + 1) % nodes + 1;
        pairs[static_cast<size_t>(j)] = {static_cast<int16_t>(std::min(a, b)), static_cast<int16_t>(std::max(a, b)), POLYNOMIAL_LINK};
    }
    for (auto _ : state) draw_structure(PictureView{}, nodes, links, records, pairs, 1.0f, coordinates);
}
BENCHMARK(BM_DrawStructure)->Unit(benchmark::kMillisecond);

}  // namespace
