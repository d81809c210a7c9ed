// kalmedra's processing over a whole 640 x 480 zone on the VGA screen: BM_ThickenLines/0 along X and /1
// along Y of colour 4 on a screen in slanted stripes of every colour (lines of it cross the whole zone);
// BM_ReplaceColour/0 colour 4 on that screen (a sixteenth of the pixels change), /1 on a screen of that
// colour only (every pixel changes). The screen is put back before each run, outside the time. Goal:
// each within 20 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/kalmedra_screen.h"
#include "dos/utils/kalmedra/processing.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"

namespace {

constexpr kalmedra::ScreenZone whole_screen{0, 0, 639, 479};

// The VGA screen, striped or of colour 4 only, kept as an image to be put back.
std::vector<char> vga_screen(bool striped) {
    static const bool ready = [] {
        pc::create_process_machine();
        return true;
    }();
    (void)ready;
    kalmedra_bench::paint_vga_screen([striped](int x, int y) { return striped ? (x / 3 + y / 4) % 16 : 4; });
    std::vector<char> image(static_cast<std::size_t>(graph::_imagesize(0, 0, 639, 479)));
    graph::_getimage(0, 0, 639, 479, image.data());
    return image;
}

template <typename Work>
void run(benchmark::State& state, const std::vector<char>& screen, Work work) {
    for (auto _ : state) {
        state.PauseTiming();
        graph::_putimage(0, 0, screen.data(), graph::_GPSET);
        state.ResumeTiming();
        work();
    }
}

void BM_ThickenLines(benchmark::State& state) {
    const auto direction = static_cast<int16_t>(state.range(0));
    run(state, vga_screen(true), [direction] { kalmedra::thicken_zone(direction, 4, whole_screen); });
}
BENCHMARK(BM_ThickenLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReplaceColour(benchmark::State& state) {
    run(state, vga_screen(state.range(0) == 0), [] { kalmedra::replace_in_zone(4, 9, whole_screen); });
}
BENCHMARK(BM_ReplaceColour)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
