/*
 * Gives the toolkit's two message panels a form without escapes and makes them the ones its
 * dialogs use. Both opening functions pass their arguments to one toolkit routine and differ in
 * the instance they name, which decides where the background is saved. A panel must therefore be
 * closed by the function of the same number.
 */
#include "zeltra/viewers/panels/plain_panels.h"

#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/hooks.h"

namespace zeltra {

using toolkit::PanelInstance;

int16_t graph_message_panel(int16_t no_wait, toolkit::ItemList lines, int16_t first, int16_t last, int16_t x,
                            int16_t y, int16_t font_size, int16_t depth, int16_t panel_colour, int16_t text_colour,
                            int16_t, toolkit::ScreenExtent extent) {
    // The false switches the escapes off. The mouse argument has no name because it is not used;
    // it stays in the signature to fit the hook.
    return toolkit::graph_panel_of_lines(PanelInstance::first, false, no_wait, lines, first, last, x, y, font_size,
                                         depth, panel_colour, text_colour, extent);
}

int16_t graph_message_panel_2(int16_t no_wait, toolkit::ItemList lines, int16_t first, int16_t last, int16_t x,
                              int16_t y, int16_t font_size, int16_t depth, int16_t panel_colour,
                              int16_t text_colour, int16_t, toolkit::ScreenExtent extent) {
    return toolkit::graph_panel_of_lines(PanelInstance::second, false, no_wait, lines, first, last, x, y, font_size,
                                         depth, panel_colour, text_colour, extent);
}

// The backgrounds are the toolkit's own instances: closing is the same with or without escapes.
int16_t graph_message_panel_close(int16_t x, int16_t y, int16_t depth) {
    return toolkit::graph_message_panel_close_default(x, y, depth);
}

int16_t graph_message_panel_2_close(int16_t x, int16_t y, int16_t depth) {
    return toolkit::graph_message_panel_2_close_default(x, y, depth);
}

// Opening and closing hooks are set together, so that both work on the same saved background.
void install_plain_panels() {
    toolkit::hooks.graph_message_panel = &graph_message_panel;
    toolkit::hooks.graph_message_panel_close = &graph_message_panel_close;
    toolkit::hooks.graph_message_panel_2 = &graph_message_panel_2;
    toolkit::hooks.graph_message_panel_2_close = &graph_message_panel_2_close;
}

}  // namespace zeltra
