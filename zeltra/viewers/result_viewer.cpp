/*
 * Gives the viewer the rectangle of a selector item, and counts records from the header the
 * results file currently holds.
 */
#include "zeltra/viewers/result_viewer.h"

#include "dos/toolkit/context.h"

namespace zeltra {

void set_viewer_window(ResultViewer& v, int16_t item) {
    v.window = item;
    // Item 5 gets the same rectangle as item 4.
    const bool left = item == 1 || item == 3;
    v.x0 = left ? 0 : 321;
    v.x1 = left ? 319 : toolkit::screen_max_x;
    const bool top = item < 3;
    v.y0 = top ? 12 : 180;
    v.y1 = top ? 168 : 335;
}

int32_t viewer_record_count(const ResultViewer& v) { return results_record_count(v.results.header()); }

}  // namespace zeltra
