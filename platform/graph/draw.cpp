// Colour, pixels, lines, rectangles, ellipses and the fill mask.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/library_state.h"

namespace graph {

namespace {

void plot(const Surface& s, int x, int y, uint8_t colour) {
    if (s.contains(x, y)) s.row(y)[x] = colour;
}

// Pixels x1 to x2 of row y, clipped.
void plot_run(const Surface& s, int y, int x1, int x2, uint8_t colour) {
    if (y < 0 || y >= s.height) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, s.width - 1);
    if (x1 <= x2) std::memset(s.row(y) + x1, colour, static_cast<std::size_t>(x2 - x1 + 1));
}

// A styled line between two points, both ends included; pixel k takes bit 15 - k mod 16 of the style.
void draw_line(const Surface& s, int x1, int y1, int x2, int y2, uint8_t colour, unsigned short style) {
    // Integer error stepping: err tells whether the next move goes along x, along y or both. From
    // (0, 0) to (4, 2) it starts at 4 - 2 = 2 and visits (0, 0), (1, 0), (2, 1), (3, 1), (4, 2).
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    // A dashed horizontal line has to take the loop, since its pattern counts from (x1, y1) and so
    // depends on the direction.
    if (style == 0xFFFF && dy == 0) {  // solid horizontal line: one clipped span
        plot_run(s, y1, std::min(x1, x2), std::max(x1, x2), colour);
        return;
    }
    int err = dx - dy;
    int x = x1;
    int y = y1;
    for (int k = 0;; ++k) {
        // k also counts pixels that are clipped or skipped, so the dashes don't shift when part of
        // the line is off screen. Style 0xFF00 draws eight pixels, then leaves eight.
        if ((style >> (15 - (k & 15))) & 1) plot(s, x, y, colour);
        if (x == x2 && y == y2) break;
        // Both tests need the error from before this step; the first one changes err, so the
        // doubled value is taken beforehand.
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

struct Span {
    int left, right;  // empty when left > right
};

// The rows of the ellipse inside (x1, y1)-(x2, y2), normalised: the pixels whose centres lie within the
// ellipse through the box's outer edges; the middle row (two for an even height) spans the whole box, and
// every row holds at least its middle pixel.
std::vector<Span> ellipse_spans(int x1, int y1, int x2, int y2) {
    const double cx = (x1 + x2) / 2.0;
    const double cy = (y1 + y2) / 2.0;
    // The extra 0.5 puts the edge on the outer side of the border pixels, not on their centres.
    // For a box of 0 to 4 both ways, a and b are 2.5; row 0 has half = 2.5 * 0.6 = 1.5 and so
    // covers x 1 to 3.
    const double a = (x2 - x1) / 2.0 + 0.5;
    const double b = (y2 - y1) / 2.0 + 0.5;
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(y2 - y1 + 1));
    for (int y = y1; y <= y2; ++y) {
        if (std::abs(y - cy) <= 0.5) {
            spans.push_back({x1, x2});
            continue;
        }
        const double t = (y - cy) / b;
        const double half = a * std::sqrt(std::max(0.0, 1.0 - t * t));
        // The small tolerance keeps a pixel whose centre lies exactly on the edge when rounding
        // puts the edge just short of it.
        int l = static_cast<int>(std::ceil(cx - half - 1e-9));
        int r = static_cast<int>(std::floor(cx + half + 1e-9));
        // With an even width the centre falls between two pixels, and a narrow row can miss both:
        // cx 2.5 and half 0.3 give l = 3, r = 2. The row then takes the two middle pixels, 2 and
        // 3.
        if (l > r) {
            l = static_cast<int>(std::floor(cx));
            r = static_cast<int>(std::ceil(cx));
        }
        spans.push_back({std::max(l, x1), std::min(r, x2)});
    }
    return spans;
}

}  // namespace

void fill_span(const Surface& s, int y, int x1, int x2, uint8_t colour) {
    const LibraryState& st = state();
    // The mask is indexed by screen coordinates, not by the shape's corner, so the patterns of
    // adjoining fills line up. Row 10 uses mask byte 2, and x = 10 tests bit 0x20.
    const uint8_t bits = st.mask_set ? st.mask[static_cast<std::size_t>(y & 7)] : 0xFF;
    if (bits == 0xFF) {
        plot_run(s, y, x1, x2, colour);
        return;
    }
    if (y < 0 || y >= s.height) return;
    uint8_t* row = s.row(y);
    for (int x = std::max(x1, 0); x <= std::min(x2, s.width - 1); ++x)
        if (bits & (0x80 >> (x & 7))) row[x] = colour;
}

short _setcolor(short colour) {
    LibraryState& s = state();
    const short previous = s.colour;
    // Keeps the stored colour within 0 to 15, which current_colour() relies on: 18 becomes 2.
    s.colour = static_cast<short>(colour & 0x0F);
    return previous;
}

short _getcolor() { return state().colour; }

short _setpixel(short x, short y) {
    Surface s{};
    if (!active_surface(s) || !s.contains(x, y)) return -1;
    uint8_t& p = s.row(y)[x];
    // p refers to the screen pixel itself, so the old colour must be read before the assignment.
    const short previous = p;
    p = current_colour();
    video_changed();
    return previous;
}

short _getpixel(short x, short y) {
    Surface s{};
    if (!active_surface(s) || !s.contains(x, y)) return -1;
    return s.row(y)[x];
}

xycoord _moveto(short x, short y) {
    LibraryState& s = state();
    const xycoord previous{s.x, s.y};
    // The position is stored unclipped; a later _lineto() may start off screen and draws just the
    // visible part.
    s.x = x;
    s.y = y;
    return previous;
}

xycoord _getcurrentposition() { return {state().x, state().y}; }

short _lineto(short x, short y) {
    LibraryState& st = state();
    Surface s{};
    // The start point is saved before the position is overwritten. The position moves even when
    // there is no graphics page and the result is 0.
    const int x0 = st.x;
    const int y0 = st.y;
    st.x = x;
    st.y = y;
    if (!active_surface(s)) return 0;
    draw_line(s, x0, y0, x, y, current_colour(), st.line_style);
    video_changed();
    return 1;
}

void _setlinestyle(unsigned short mask) { state().line_style = mask; }

unsigned short _getlinestyle() { return state().line_style; }

short _rectangle(short control, short x1, short y1, short x2, short y2) {
    Surface s{};
    if (!active_surface(s) || (control != _GBORDER && control != _GFILLINTERIOR)) return 0;
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    const uint8_t colour = current_colour();
    if (control == _GFILLINTERIOR) {
        for (int y = std::max(t, 0); y <= std::min(b, s.height - 1); ++y) fill_span(s, y, l, r, colour);
    } else {
        const unsigned short style = state().line_style;
        // The sides run clockwise from the top left as four separate lines, so the style starts
        // again at its first bit at each corner.
        draw_line(s, l, t, r, t, colour, style);
        draw_line(s, r, t, r, b, colour, style);
        draw_line(s, r, b, l, b, colour, style);
        draw_line(s, l, b, l, t, colour, style);
    }
    video_changed();
    return 1;
}

short _ellipse(short control, short x1, short y1, short x2, short y2) {
    Surface s{};
    if (!active_surface(s) || (control != _GBORDER && control != _GFILLINTERIOR)) return 0;
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    const std::vector<Span> spans = ellipse_spans(l, t, r, b);
    const uint8_t colour = current_colour();
    for (int i = 0; i < static_cast<int>(spans.size()); ++i) {
        const Span& row = spans[static_cast<std::size_t>(i)];
        const int y = t + i;
        if (control == _GFILLINTERIOR) {
            fill_span(s, y, row.left, row.right, colour);
            continue;
        }
        // The border: the pixels with a 4-neighbour outside the ellipse, so that the outline is closed
        // for a 4-connected flood fill from inside.
        const Span none{1, 0};
        // Beyond the first and last row the neighbour is the empty span, which makes those rows
        // count as open and be drawn in full.
        const Span& above = i > 0 ? spans[static_cast<std::size_t>(i - 1)] : none;
        const Span& below = i + 1 < static_cast<int>(spans.size()) ? spans[static_cast<std::size_t>(i + 1)] : none;
        const bool open_above = above.left > above.right;
        const bool open_below = below.left > below.right;
        if (open_above || open_below) {
            plot_run(s, y, row.left, row.right, colour);
            continue;
        }
        // Pixels covered by both neighbouring rows are interior; the border is what sticks out on
        // either side. In the 5 x 5 case, row 1 spans 0 to 4 and the row above 1 to 3, so x = 0
        // and x = 4 are drawn.
        const int inner_left = std::max(above.left, below.left);
        const int inner_right = std::min(above.right, below.right);
        plot_run(s, y, row.left, std::min(inner_left - 1, row.right), colour);
        plot_run(s, y, std::max(inner_right + 1, row.left), row.right, colour);
        // Where both neighbours are at least as wide as this row, the two runs are empty; the end
        // pixels still belong to the border, as their outer side is open.
        plot(s, row.left, y, colour);
        plot(s, row.right, y, colour);
    }
    video_changed();
    return 1;
}

void _setfillmask(const unsigned char* mask) {
    LibraryState& s = state();
    // The bytes are copied, so the caller may reuse its array. A null mask leaves the old bytes in
    // place, but fill_span() ignores them while mask_set is false.
    s.mask_set = mask != nullptr;
    if (mask) std::memcpy(s.mask.data(), mask, s.mask.size());
}

unsigned char* _getfillmask(unsigned char* mask) {
    const LibraryState& s = state();
    if (!s.mask_set || !mask) return nullptr;
    std::memcpy(mask, s.mask.data(), s.mask.size());
    return mask;
}

}  // namespace graph
