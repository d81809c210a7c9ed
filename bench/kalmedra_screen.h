// kalmedra's benchmarks: its VGA screen, after its start-up settings, painted pixel by pixel.
#pragma once

#include "dos/utils/kalmedra/display_modes.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "platform/graph/graph.h"

namespace kalmedra_bench {

// The machine must exist. colour(x, y) gives each pixel.
template <typename Colour>
void paint_vga_screen(Colour colour) {
    kalmedra::reset_state();
    kalmedra::set_ega_mode(1);
    kalmedra::set_vga_mode();
    for (short y = 0; y < 480; ++y)
        for (short x = 0; x < 640; ++x) {
            graph::_setcolor(static_cast<short>(colour(x, y)));
            graph::_setpixel(x, y);
        }
}

}  // namespace kalmedra_bench
