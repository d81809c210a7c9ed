// One turn of zeltra1's characteristic builder screen: the graph of a record of seven sections of
// degree 3 and the nine rows with their values, on the 640 x 350 screen. Goal: 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "dos/toolkit/graphics_start.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"
#include "zeltra/editor/characteristic_builder.h"

namespace {

using namespace zeltra;

void BM_BuilderScreenTurn(benchmark::State& state) {
    pc::create_process_machine();
    toolkit::init_graphics_ega43(false);
    PiecewiseCharacteristic r;
    r.header[0] = MAX_SECTIONS;
    for (int s = 1; s <= MAX_SECTIONS; ++s) {
        r.header[static_cast<size_t>(s)] = 3;
        const auto at = static_cast<size_t>(6 * s - 5);
        r.value[at] = 0.01f * static_cast<float>(s - 1);
        r.value[at + 1] = 0.01f * static_cast<float>(s);
        // Values of both signs, so that the grid runs above and below the zero line.
        r.value[at + 2] = -500.0f * static_cast<float>(s);
        r.value[at + 3] = 2e5f;
        r.value[at + 4] = -1e6f;
        r.value[at + 5] = 3e7f;
    }
    r.value[6 * MAX_SECTIONS + 1] = r.value[6 * MAX_SECTIONS - 4];
    const CharacteristicLabels labels = set_characteristic_labels(STIFFNESS_IN_TENSION);
    for (auto _ : state) draw_builder_screen(r, labels, 3, 4);
    // What a turn leaves on the screen: the curve's pixels.
    const uint8_t* page = pc::graphics_page(pc::machine().video, 0);
    state.counters["curve_pixels"] = static_cast<double>(std::count(page, page + 640 * 350, 10));
}
BENCHMARK(BM_BuilderScreenTurn)->Unit(benchmark::kMillisecond);

}  // namespace
