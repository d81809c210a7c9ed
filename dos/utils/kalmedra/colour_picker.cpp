/*
 * Lays a strip of colour swatches over the top of the screen and lets the user choose one by click
 * or with the arrow keys and Enter. The rows under the strip are saved before drawing, and each
 * way out of the key loop passes through their restoring. The result is the colour number, or -1
 * when the user leaves without choosing.
 */
#include "dos/utils/kalmedra/colour_picker.h"

#include <algorithm>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_saved_image.h"
#include "dos/toolkit/key_wait.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "dos/utils/kalmedra/menus.h"
#include "dos/utils/kalmedra/screen_module.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace kalmedra {

namespace {

constexpr int16_t swatches_x = 176;

struct Strip {
    int16_t height;  // the strip's last row
    int16_t n;       // swatches
    int16_t width;   // of a swatch
    // With swatches 28 wide, swatch 3 runs from 176 + 84 = 260 to 288, and 288 is also the left
    // edge of swatch 4: neighbours share a border column.
    int16_t left(int16_t i) const { return static_cast<int16_t>(swatches_x + i * width); }
    int16_t right(int16_t i) const { return static_cast<int16_t>(swatches_x + (i + 1) * width); }
};

void outline(int16_t colour, int x1, int y1, int x2, int y2) {
    graph::_setcolor(colour);
    graph::_rectangle(graph::_GBORDER, static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                      static_cast<short>(y2));
}

// The swatch's two outlines: in white (light red on the two brightest colours) when it is the current one,
// else grey and its own colour.
void mark(const Strip& s, int16_t i, bool current) {
    const int16_t outer = current ? (i >= s.n - 2 ? 12 : 15) : 7;
    // A swatch that is not current gets its inner outline in its own colour, which wipes the
    // earlier mark.
    const int16_t inner = current ? outer : i;
    outline(outer, s.left(i), 0, s.right(i), s.height);
    outline(inner, s.left(i) + 1, 1, s.right(i) - 1, s.height - 1);
}

}  // namespace

int16_t pick_colour(int16_t n, int16_t prompt) {
    // n is held to 1 to 16 before it divides the width, so zero cannot reach the division. With
    // max_x 639 and 16 colours a swatch is 463 / 16 = 28 pixels wide.
    const Strip s{static_cast<int16_t>(6 * adapter_class + 10), std::clamp<int16_t>(n, 1, 16),
                  static_cast<int16_t>((toolkit::screen_max_x - swatches_x) / std::clamp<int16_t>(n, 1, 16))};
    toolkit::SavedGraphImage saved;
    toolkit::graph_image_save(saved, 0, 0, toolkit::screen_max_x, s.height);  // without memory it stays drawn

    graph::_setcolor(1);
    graph::_rectangle(graph::_GFILLINTERIOR, 0, 0, static_cast<short>(toolkit::screen_max_x - 40), s.height);
    const char* const prompts[] = {"Обрабатываемый цвет:"_cp866, " Заменяемый цвет:"_cp866, " Установить цвет:"_cp866};
    prompt_text(prompts[prompt >= 0 && prompt <= 2 ? prompt : 0], 8);
    for (int16_t i = 0; i < s.n; ++i) {
        graph::_setcolor(i);
        graph::_rectangle(graph::_GFILLINTERIOR, s.left(i), 0, s.right(i), s.height);
        outline(7, s.left(i), 0, s.right(i), s.height);
    }

    // The remembered colour may come from a longer strip: 12 on a strip of 8 starts at 7.
    int16_t current = std::clamp<int16_t>(state.last_picked_colour, 0, static_cast<int16_t>(s.n - 1));
    mark(s, current, true);
    int16_t result = -1;
    int16_t x = 1, y = 1;
    for (;;) {
        const int16_t key = wait_key_or_click_at(&x, &y);
        if (key == 0 || key == -1) {
            // A click below the strip leaves with -1; one inside the strip but beside the swatches
            // is ignored and the loop waits on.
            if (y > s.height) break;
            if (x >= swatches_x && x <= s.right(static_cast<int16_t>(s.n - 1))) {
                // x = 300 gives 124 / 28 = 4. The last swatch's right edge, 624, would give 16, so
                // the result is held to 15.
                result = std::min<int16_t>(static_cast<int16_t>((x - swatches_x) / s.width), static_cast<int16_t>(s.n - 1));
                break;
            }
        } else if (key == toolkit::key_right || key == toolkit::key_left) {
            // The old mark goes first: the shared border column would otherwise be painted grey
            // over the new mark.
            mark(s, current, false);
            // Left adds n - 1 in place of subtracting 1, so the remainder never turns negative:
            // from 0 with 16 swatches it goes to 15.
            current = static_cast<int16_t>((current + (key == toolkit::key_right ? 1 : s.n - 1)) % s.n);
            mark(s, current, true);
        } else if (key == toolkit::key_enter) {
            result = current;
            state.last_picked_colour = current;
            break;
        } else if (key == toolkit::key_escape) {
            break;
        }
    }
    toolkit::graph_image_restore(saved);
    return result;
}

}  // namespace kalmedra
