/*
 * Sets up the shell's text screen and paints its background, title boxes and labels.
 * start_text_screen goes first, as it sets the mode and the window; fill_background and put_label
 * leave their colours set for whatever is written next.
 */
#include "zeltra/shell/desktop.h"

#include "dos/toolkit/context.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"

namespace zeltra {

namespace {

// The cast is needed where char is signed, as 176 is then out of its range.
constexpr char light_shade = static_cast<char>(176);
constexpr int first_background_row = 5;
constexpr int last_row = 25;

}  // namespace

void start_text_screen() {
    graph::_setvideomoderows(graph::_TEXTC80, 25);
    graph::_settextwindow(1, 1, 25, 80);
    toolkit::use_mouse = toolkit::pointer_driver_present();
    if (toolkit::use_mouse) {
        toolkit::pointer_show();
        toolkit::pointer_hide();
    }
}

// The fill runs over rows 23 to 25 as well, so the bottom title box has to be drawn after it.
void fill_background() {
    toolkit::text_set_colours(0, 7);
    // Written cell by cell without the text output's wrap, so that the last cell does not scroll the screen.
    for (int row = first_background_row; row <= last_row; ++row) toolkit::text_put_repeated(row, 1, light_shade, 80);
}

void draw_title_boxes(int16_t col, int16_t width, const char* top_first, const char* top_second, const char* bottom,
                      int16_t table) {
    const char* const top[] = {top_first, top_second};
    toolkit::text_list_box(top, 0, 1, width, col, 1, 1, 10, table);
    const char* const lower[] = {bottom};
    toolkit::text_list_box(lower, 0, 0, width, col, 23, 1, 10, table);
}

void put_label(int16_t row, int16_t col, const char* text, int16_t foreground, int16_t background) {
    toolkit::text_set_colours(foreground, background);
    toolkit::text_put_clipped(row, col, text);
}

}  // namespace zeltra
