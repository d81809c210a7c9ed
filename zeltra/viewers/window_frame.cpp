/*
 * Holds the layout of the four graph windows and paints the fixed parts of the screen around them:
 * outlines, window numbers and the bottom key line.
 */
#include "zeltra/viewers/window_frame.h"

#include <string>

#include "dos/toolkit/context.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/viewers/plot_frame.h"

namespace zeltra {

std::array<ResultWindow, 4> result_windows() {
    // Read at each call, so the right-hand windows follow the value in force at that moment.
    const int16_t right = toolkit::screen_max_x;
    // The upper windows end at row 168 and the lower ones start at 180, which leaves rows 170 to
    // 179 for the lower title lines.
    return {{{0, 12, 319, 168, 300, 16},
             {321, 12, right, 168, 620, 16},
             {0, 180, 319, 335, 300, 184},
             {321, 180, right, 335, 620, 184}}};
}

void draw_window_frame() {
    select_plot_font();
    graph::_setlinestyle(solid_line);
    graph::_setcolor(10);
    const auto windows = result_windows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const ResultWindow& w = windows[i];
        graph::_rectangle(graph::_GBORDER, w.x0, w.y0, w.x1, w.y1);
        draw_text(std::to_string(i + 1), w.number_x, w.number_y, 10);
    }
    graph::_setcolor(4);
    graph::_rectangle(graph::_GFILLINTERIOR, 0, 337, 53, 350);
    graph::_setcolor(1);
    graph::_rectangle(graph::_GFILLINTERIOR, 263, 337, 639, 350);
    draw_text(" Окно: "_cp866, 0, 339, 14);
    draw_text("F1- печать окна, F2- экрана; F3- другой экран."_cp866, 276, 339, 14);
}

}  // namespace zeltra
