/*
 * Selects a fill mask and colour and, in mode 2, paints the screen with them. The solid prefill
 * comes first because the pattern pass colours just the pixels whose mask bits are set.
 */
#include "dos/toolkit/fill_pattern.h"

#include "dos/toolkit/context.h"
#include "platform/graph/graph.h"

namespace toolkit {

void fill_screen_pattern(int16_t mode, int16_t colour, int16_t prefill) {
    static constexpr unsigned char solid[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    if (mode == 2 && prefill != no_prefill) {
        graph::_setfillmask(solid);
        graph::_setcolor(prefill);
        graph::_rectangle(graph::_GFILLINTERIOR, 0, 0, screen_max_x, screen_max_y);
    }
    graph::_setfillmask(mode == 0 ? solid : title_fill_mask);
    graph::_setcolor(colour);
    if (mode == 2) graph::_rectangle(graph::_GFILLINTERIOR, 0, 0, screen_max_x, screen_max_y);
}

}  // namespace toolkit
