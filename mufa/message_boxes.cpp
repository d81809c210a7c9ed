/*
 * Passes message boxes on to the toolkit with a fixed strip width; the no-memory box goes through
 * the general one.
 */
#include "mufa/message_boxes.h"

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_panels.h"
#include "platform/pc/cp866.h"

namespace mufa {

void show_message_box(const char* text, int16_t x, int16_t y, int16_t font_size, int16_t text_colour,
                      int16_t panel_colour, int16_t bells) {
    toolkit::graphics_message_box_at(text, x, y, font_size, text_colour, panel_colour, bells, 120);
}

void show_no_memory() {
    // With a screen_max_y of 349, y is 174 - 20 = 154.
    show_message_box("Мало оперативной памяти"_cp866, -1, static_cast<int16_t>(toolkit::screen_max_y / 2 - 20), 3,
                     14, 4, 1);
}

}  // namespace mufa
