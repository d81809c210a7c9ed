/*
 * Draws a model as an oblique line picture, painting from back to front: cleared screen, axes,
 * links, then nodes, so that node shapes cover the line ends. Each position goes through
 * project_point, which scales and shears the metres into pixels and holds the result in a range
 * the 16-bit drawing calls can take. Record counts are cut to the spans given, and nodes without
 * finite coordinates are skipped before they are projected.
 */
#include "zeltra/model/structure_picture.h"

#include <algorithm>
#include <cmath>

#include "dos/toolkit/gtext.h"
#include "dos/toolkit/small_digits.h"
#include "platform/graph/graph.h"

namespace zeltra {

namespace {

using namespace graph;

constexpr short GREY_LINE = 8, AXES = 15, LINKS = 10, NUMBERS = 15, FILL = 1;
// The flood fill of a node stops only at its outline colour, so these two must stay different from
// LINKS; otherwise a link line crossing the node would stop the fill.
constexpr short UNLOADED_OUTLINE = 11, LOADED_OUTLINE = 12;
// Nodes at or below this x are left out of the picture.
constexpr float HIDDEN_NODE_X = -1e33f;

// A position held within the limit before it becomes an integer (a far or damaged coordinate would not
// fit); not-a-number goes to the low end.
int16_t held(double position) {
    constexpr double limit = picture_coordinate_limit;
    // The comparison is negated because any comparison with not-a-number is false; `position <=
    // -limit` would let it through to the integer cast, which is undefined for it.
    if (!(position > -limit)) return -picture_coordinate_limit;
    if (position > limit) return picture_coordinate_limit;
    return static_cast<int16_t>(position);
}

void line(int x1, int y1, int x2, int y2) {
    _moveto(static_cast<short>(x1), static_cast<short>(y1));
    _lineto(static_cast<short>(x2), static_cast<short>(y2));
}

void label(const char* text, int x, int y) { toolkit::gtext_draw_string(text, static_cast<int16_t>(x), static_cast<int16_t>(y)); }

// The x and y factors are those of project_point, so the axis ends mark the points one picture
// scale out. With the default view the x axis ends at (117 + 264, 200 + 132) = (381, 332) and the
// y axis at (403, 134). The z axis ignores the length and runs to a fixed row.
void draw_axes(const PictureView& v, PictureStyle style) {
    const int ox = v.origin_x, oy = v.origin_y, l = v.axis_length;
    _setcolor(AXES);
    const int x_end_x = ox + static_cast<int>(std::trunc(1.2 * l)), x_end_y = oy + static_cast<int>(std::trunc(0.6 * l));
    line(ox, oy, x_end_x, x_end_y);
    label("x", x_end_x - 9, x_end_y);
    const int y_end_x = ox + static_cast<int>(std::trunc(1.3 * l)), y_end_y = oy - static_cast<int>(std::trunc(0.3 * l));
    line(ox, oy, y_end_x, y_end_y);
    label("y", y_end_x, y_end_y - 12);
    const int z_end_y = style == PictureStyle::animation ? 11 : 1;
    line(ox, oy, ox, z_end_y);
    label("z", ox - 9, z_end_y);
}

}  // namespace

// A negative scale passes unchanged and mirrors the picture through the origin.
float drawn_picture_scale(float scale) { return std::isfinite(scale) && scale != 0 ? scale : 1.0f; }

// Example with the default view, scale 2 and the point (1, 1, 1): X = Y = 0.5, so x = 117 +
// trunc(275) = 392; F = 66, so y = 200 + trunc(33) - trunc(92.4) = 141.
PicturePoint project_point(const PictureView& view, float scale, float x, float y, float z) {
    const double s = drawn_picture_scale(scale);
    const double l = view.axis_length;
    const double big_x = x / s, big_y = y / s;
    const double f = l * 1.0 * 0.6 / s;
    const double sx = view.origin_x + std::trunc(l * (1.2 * big_x + 1.3 * big_y));
    const double sy = view.origin_y + std::trunc(1.0 * l * (0.6 * big_x - 0.3 * big_y)) - std::trunc(z * f * 1.4);
    return {held(sx), held(sy)};
}

void draw_structure(const PictureView& view, int16_t node_count, int16_t link_count,
                    std::span<const NodeRecord> nodes, std::span<const Link> links, float scale,
                    std::span<const float> coordinates, PictureStyle style) {
    // Never past the records and coordinates given.
    const int n = std::clamp<int>(node_count, 0,
                                  std::min<int>(static_cast<int>(nodes.size()) - 1, (static_cast<int>(coordinates.size()) - 1) / 3));
    const int r = std::clamp<int>(link_count, 0, static_cast<int>(links.size()) - 1);
    // Needs a node number from 1 to n, which callers check first: node 0 would wrap the unsigned
    // index. Node n's z is element 3n, hence the limit (size - 1) / 3 above.
    const auto at = [&](int node) {
        const auto base = static_cast<size_t>(3 * node - 2);
        return project_point(view, scale, coordinates[base], coordinates[base + 1], coordinates[base + 2]);
    };
    // A node moved beyond the floats (an animation's huge exaggeration) has no place on the screen.
    const auto placed = [&](int node) {
        const auto base = static_cast<size_t>(3 * node - 2);
        return std::isfinite(coordinates[base]) && std::isfinite(coordinates[base + 1]) &&
               std::isfinite(coordinates[base + 2]);
    };

    _clearscreen(_GVIEWPORT);
    toolkit::gtext_set_font(toolkit::font_8x8, 8);
    if (style == PictureStyle::editor) {
        _setcolor(GREY_LINE);
        line(1, 0, 640, 0);
    }
    draw_axes(view, style);

    for (int j = 1; j <= r; ++j) {
        const Link& k = links[static_cast<size_t>(j)];
        if (k.node_a < 1 || k.node_a > n || k.node_b < 1 || k.node_b > n || !placed(k.node_a) || !placed(k.node_b))
            continue;
        const PicturePoint a = at(k.node_a), b = at(k.node_b);
        _setcolor(LINKS);
        line(a.x, a.y, b.x, b.y);
        toolkit::draw_small_number(static_cast<int16_t>((a.x + b.x) / 2), static_cast<int16_t>((a.y + b.y) / 2),
                                   static_cast<int16_t>(j), NUMBERS);
    }

    for (int i = 1; i <= n; ++i) {
        // Only the node's shape and number are left out for a very low x; a link to it has already
        // been drawn toward its held position.
        if (!(coordinates[static_cast<size_t>(3 * i - 2)] > HIDDEN_NODE_X) || !placed(i)) continue;
        const NodeRecord& node = nodes[static_cast<size_t>(i)];
        const PicturePoint p = at(i);
        const short outline = node.load_kind < 1 ? UNLOADED_OUTLINE : LOADED_OUTLINE;
        _setcolor(outline);
        if (node.node_code < 1)
            _rectangle(_GBORDER, static_cast<short>(p.x - 6), static_cast<short>(p.y - 5), static_cast<short>(p.x + 6),
                       static_cast<short>(p.y + 4));
        else
            _ellipse(_GBORDER, static_cast<short>(p.x - 7), static_cast<short>(p.y - 6), static_cast<short>(p.x + 7),
                     static_cast<short>(p.y + 5));
        _setcolor(FILL);
        // Starts inside the shape and paints over link lines up to the outline, so it must follow
        // the outline and precede the number, which it would otherwise cover.
        _floodfill(static_cast<short>(p.x + 1), p.y, outline);
        toolkit::draw_small_number(static_cast<int16_t>(p.x - (i < 10 ? 2 : 4)), static_cast<int16_t>(p.y - 3),
                                   static_cast<int16_t>(i), NUMBERS);
    }
    _setcolor(NUMBERS);
}

}  // namespace zeltra
