/*
 * Paints the filled boxes on which widgets put their text. Both entry points fill the area first
 * and outline it afterwards, because a later fill would cover the lines, and both can hand a dark
 * fill to the same bevel helper. The graph library's current colour is shared state that the
 * helpers change, so the entry points select the line colour again last.
 */
#include "dos/toolkit/graph_frames.h"

#include "platform/graph/graph.h"

namespace toolkit {

using namespace graph;

namespace {

void box(short control, int x1, int y1, int x2, int y2) {
    _rectangle(control, static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2), static_cast<short>(y2));
}

// Grey line at the inner inset, light outlines at insets 1 to 3: a raised edge of a dark fill.
void bevel(int x1, int y1, int x2, int y2, int inner_x, int inner_y, int fill) {
    _setcolor(8);
    box(_GBORDER, x1 + inner_x, y1 + inner_y, x2 - inner_x, y2 - inner_y);
    // Fill 1 gets outlines in colour 9, while fills 4 to 7 get 15.
    _setcolor(static_cast<short>(fill < 4 ? fill + 8 : 15));
    for (int inset = 1; inset <= 3; ++inset) box(_GBORDER, x1 + inset, y1 + inset, x2 - inset, y2 - inset);
}

// The slanted edge of a panel of that depth, in the current colour.
void slanted_edge(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t depth) {
    _moveto(x1, y1);
    _lineto(static_cast<short>(x1 + depth), static_cast<short>(y1 - depth));
    _lineto(static_cast<short>(x2 + depth), static_cast<short>(y1 - depth));
    _lineto(static_cast<short>(x2 + depth), static_cast<short>(y2 - depth));
    _lineto(x2, y2);
    _moveto(x2, y1);
    _lineto(static_cast<short>(x2 + depth), static_cast<short>(y1 - depth));
}

}  // namespace

void graph_frame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill, int16_t line) {
    _setcolor(fill);
    box(_GFILLINTERIOR, x1, y1, x2, y2);
    _setcolor(line);
    box(_GBORDER, x1 + 5, y1 + 4, x2 - 5, y2 - 4);
    // The bevel's grey line covers the outline just drawn at inset (5, 4), so that one stays
    // visible only for fills outside 0 to 7.
    if (fill >= 0 && fill <= 7) bevel(x1, y1, x2, y2, 5, 4, fill);
    _setcolor(line);
}

void graph_panel_frame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t depth, int16_t fill, int16_t line) {
    _setcolor(fill);
    box(_GFILLINTERIOR, x1, y1, x2, y2);
    if (depth > 1) box(_GFILLINTERIOR, x1 + depth, y1 - depth, x2 + depth, y2 - depth);
    if (depth > 0 || fill > 7) {
        _setcolor(line);
        box(_GBORDER, x1 + 4, y1 + 3, x2 - 4, y2 - 3);
    } else {
        bevel(x1, y1, x2, y2, 4, 4, fill);
    }
    if (depth > 1) {
        _setcolor(line);
        box(_GBORDER, x1, y1, x2, y2);
        slanted_edge(x1, y1, x2, y2, depth);
        _setcolor(fill);
        // The two filled boxes leave triangles bare at the top-left and bottom-right slants. The
        // floods stop at the line colour, so the outlines must be closed in it beforehand.
        _floodfill(static_cast<short>(x1 + 3), static_cast<short>(y1 - 1), line);
        _floodfill(static_cast<short>(x2 + 1), static_cast<short>(y2 - 3), line);
    }
    _setcolor(line);
}

}  // namespace toolkit
