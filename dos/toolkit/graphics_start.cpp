/*
 * Brings up the 43-row EGA screen; fonts, screen limits and the mouse flag are touched only once
 * the mode is accepted.
 */
#include "dos/toolkit/graphics_start.h"

#include "dos/toolkit/bios_font.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/low_level.h"
#include "platform/graph/graph.h"

namespace toolkit {

int16_t init_graphics_ega43(bool detect_mouse) {
    const short rows = graph::_setvideomoderows(graph::_ERESCOLOR, 43);
    if (rows == 0) return 0;
    graph::_setcolor(14);
    // Must come before the installation below, or the font saved would be the toolkit's own.
    save_bios_font();
    install_bios_font(font_8x14, 14);
    gtext_set_font(font_8x8, 8);
    gtext_set_direction(gtext_left_to_right);
    graph::_clearscreen(graph::_GCLEARSCREEN);
    screen_max_x = 639;
    screen_max_y = 349;
    if (detect_mouse) use_mouse = pointer_driver_present();
    return rows;
}

}  // namespace toolkit
