/*
 * Changes the picture's pixels directly on the screen. A zone given in picture coordinates is
 * moved by the offsets, cut to the screen and worked pixel by pixel, and then a question on the
 * bar asks whether to write the result. The pixels are changed before the question is put, and a
 * refusal does not undo them.
 */
#include "dos/utils/kalmedra/processing.h"

#include <algorithm>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_saved_image.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "dos/utils/kalmedra/screen_module.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace kalmedra {

ScreenZone zone_on_screen(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x_offset, int16_t y_offset) {
    // A low corner may go one past the screen and a high one down to -1, so a zone wholly outside
    // stays empty instead of shrinking to an edge line: x from 700 to 800 on a 640-pixel screen
    // becomes 640 to 639, and no pixel is worked.
    const auto low = [](int v, int max) { return static_cast<int16_t>(std::clamp(v, 0, max + 1)); };
    const auto high = [](int v, int max) { return static_cast<int16_t>(std::clamp(v, -1, max)); };
    const int max_x = toolkit::screen_max_x, max_y = toolkit::screen_max_y;
    return {low(x1 + x_offset, max_x), low(y1 + y_offset, max_y), high(x2 + x_offset, max_x), high(y2 + y_offset, max_y)};
}

void thicken_zone(int16_t direction, int16_t colour, const ScreenZone& z) {
    graph::_setcolor(colour);
    if (direction == along_x) {
        // With a single coloured pixel at x = 5, going right to left sets only 6; going left to
        // right would find 6 coloured, then 7, and fill the row.
        for (int y = z.y1; y <= z.y2; ++y)
            for (int x = z.x2; x > z.x1; --x)
                if (graph::_getpixel(static_cast<short>(x - 1), static_cast<short>(y)) == colour)
                    graph::_setpixel(static_cast<short>(x), static_cast<short>(y));
    } else {
        // Row by row from the bottom: the row above is still as it was when a row is worked.
        for (int y = z.y2; y > z.y1; --y)
            for (int x = z.x1; x <= z.x2; ++x)
                if (graph::_getpixel(static_cast<short>(x), static_cast<short>(y - 1)) == colour)
                    graph::_setpixel(static_cast<short>(x), static_cast<short>(y));
    }
}

void replace_in_zone(int16_t old_colour, int16_t new_colour, const ScreenZone& z) {
    graph::_setcolor(new_colour);
    for (int y = z.y1; y <= z.y2; ++y)
        for (int x = z.x1; x <= z.x2; ++x)
            if (graph::_getpixel(static_cast<short>(x), static_cast<short>(y)) == old_colour)
                graph::_setpixel(static_cast<short>(x), static_cast<short>(y));
}

int16_t ask_save_results() {
    // The same sum as in bar_height; the two have to change together.
    const auto height = static_cast<int16_t>(8 * adapter_class + 8);
    toolkit::SavedGraphImage saved;
    if (!toolkit::graph_image_save(saved, 0, 0, toolkit::screen_max_x - 40, height)) return 0;
    graph::_setcolor(1);
    graph::_rectangle(graph::_GFILLINTERIOR, 0, 0, 184, height);
    prompt_text("Результаты обработки:"_cp866, 8);
    const char* const answers[] = {"Записать"_cp866, "  Нет  "_cp866};
    const int16_t choice = menu_row(0, answers, 0, 1, 186, -1, 2);
    // The strip comes back before the answer is returned, so that a write that follows takes the
    // picture and not the question.
    toolkit::graph_image_restore(saved);
    // Leaving the row without choosing counts as a refusal.
    return choice == 0 ? 0 : 1;
}

int16_t thicken_lines(int16_t direction, int16_t colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                      int16_t x_offset, int16_t y_offset) {
    thicken_zone(direction, colour, zone_on_screen(x1, y1, x2, y2, x_offset, y_offset));
    return ask_save_results();
}

int16_t replace_colour(int16_t old_colour, int16_t new_colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                       int16_t x_offset, int16_t y_offset) {
    replace_in_zone(old_colour, new_colour, zone_on_screen(x1, y1, x2, y2, x_offset, y_offset));
    return ask_save_results();
}

}  // namespace kalmedra
