/*
 * Paints a filled panel, frames it according to its colour and writes the lines over it. All
 * positions derive from (x, y), the line step and the width in characters, with the right side
 * held on the screen.
 */
#include "zeltra/viewers/panels/text_panel.h"

#include <algorithm>

#include "dos/toolkit/graph_text.h"
#include "dos/toolkit/gtext.h"
#include "platform/graph/graph.h"

namespace zeltra {

namespace {

void outline(int x1, int y1, int x2, int y2) {
    graph::_rectangle(graph::_GBORDER, static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                      static_cast<short>(y2));
}

}  // namespace

void graph_text_panel(toolkit::ItemList items, int16_t first, int16_t last, int16_t width, int16_t x, int16_t y,
                      int16_t panel_colour, int16_t text_colour, int16_t font_size) {
    toolkit::select_widget_font(font_size);
    const int s = font_size <= 1 ? 12 : font_size == 2 ? 15 : 17;
    // A range with last below first counts as no lines and leaves an empty frame.
    const int n = std::max(last - first + 1, 0);
    // Three lines in font size 2 at y = 100 end at 100 + 45 + 15 = 160, with b at 157.
    const int bottom = y + n * s + 15;
    // The limit 633 leaves room for the outermost outline at r + 2 = 635.
    const int r = std::min(x + 8 * width + 32, 633);
    const int b = bottom - 3;

    graph::_setlinestyle(0xFFFF);
    graph::_setcolor(panel_colour);
    graph::_rectangle(graph::_GFILLINTERIOR, x, y, static_cast<short>(std::min(x + 8 * width + 38, 639)),
                      static_cast<short>(bottom));
    if (panel_colour > 7) {
        graph::_setcolor(text_colour);
        outline(x + 6, y + 3, r, b);
    } else {
        graph::_setcolor(8);
        outline(x + 8, y + 5, r - 2, b - 2);
        graph::_setcolor(static_cast<short>(panel_colour < 4 ? panel_colour + 8 : 15));
        outline(x + 4, y + 2, r + 2, b + 1);
        outline(x + 5, y + 3, r + 1, b);
        outline(x + 6, y + 4, r, b - 1);
    }
    graph::_setcolor(text_colour);
    const int lower = font_size <= 1 ? 2 : 0;
    // A null item draws nothing but keeps its row.
    for (int i = first; i <= last; ++i)
        toolkit::gtext_draw_string(items[i] ? items[i] : "", static_cast<int16_t>(x + 13),
                                   static_cast<int16_t>(y + 8 + (i - first) * s + lower));
}

}  // namespace zeltra
