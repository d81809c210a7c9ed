/*
 * Draws the prompt strip, its questions and its messages at coordinates the caller passes, keeping
 * no state of its own. prompt_number writes in whatever colour is current, so it relies on the
 * colour 14 that clear_prompt_strip and strip_error leave selected.
 */
#include "zeltra/viewers/prompt_strip.h"

#include <cstdio>

#include "dos/toolkit/graph_frames.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/number_fields.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/viewers/plot_frame.h"

namespace zeltra {

void clear_prompt_strip(int16_t x0, int16_t y0) {
    // The line style is global to the graphics library, so a dashed or dotted one left by a plot
    // would carry over.
    graph::_setlinestyle(solid_line);
    toolkit::graph_panel_frame(static_cast<int16_t>(x0 + 2), static_cast<int16_t>(y0 + 124),
                               static_cast<int16_t>(x0 + 308), static_cast<int16_t>(y0 + 155), 6, 1, 14);
}

void strip_error(const char* text, int16_t x, int16_t y, uint16_t ticks) {
    select_plot_font();
    draw_text(text, x, y, 12);
    graph::_setcolor(14);
    toolkit::wait_ticks(ticks);
}

int16_t prompt_number(const char* text, int16_t text_x, int16_t text_y, int16_t field_x, int16_t field_y) {
    select_plot_font();
    toolkit::gtext_draw_string(text, text_x, text_y);
    return toolkit::graph_input_int(field_x, field_y, 1, 1);
}

void total_count_message(int16_t x0, int16_t y0, int16_t count, const char* word) {
    clear_prompt_strip(x0, y0);
    char text[96];
    std::snprintf(text, sizeof text, " Bceгo %s в системе: %d !"_cp866, word, count);
    // For a window at (321, 180) the text starts at (323, 309).
    strip_error(text, static_cast<int16_t>(x0 + 2), static_cast<int16_t>(y0 + 129), 22);
}

}  // namespace zeltra
