// The model's oblique three-dimensional line picture on the 640 x 350 graphics screen: three axes, every
// link as a numbered line, every node as a numbered rectangle (support) or ellipse (moving node), filled
// blue and outlined in a colour that tells whether it carries a load. zeltra1 draws it under its editors,
// zeltra6 once per frame of its animation.
#pragma once

#include <cstdint>
#include <span>

#include "zeltra/model/model_records.h"

namespace zeltra {

// Where the picture stands: the axis length L in pixels and the origin of the axes. zeltra1 starts with
// these and keeps what its coordinate screen hands back; zeltra6 always draws with them.
struct PictureView {
    int16_t axis_length = 220;
    int16_t origin_x = 117;
    int16_t origin_y = 200;
    bool operator==(const PictureView&) const = default;
};

// zeltra1's picture has a grey line along the top pixel row and the z axis up to y = 1; zeltra6's has no
// line and ends the z axis at y = 11, under its frame label.
enum class PictureStyle { editor, animation };

struct PicturePoint {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const PicturePoint&) const = default;
};

// Projected positions are held within this distance of the screen's corner, so that the node shapes and
// the link midpoints computed from them stay inside 16 bits; such far points are clipped by the drawing.
inline constexpr int picture_coordinate_limit = 16000;

// The picture scale as drawn: a scale of 0 or one that is not finite (possible in a file) draws as 1.
float drawn_picture_scale(float scale);

// The screen position of the point (x, y, z), in metres, for the picture scale s (the length shown as
// the axis length): with X = x / s, Y = y / s and F = 0.6 L / s,
//     screen x = ox + trunc(L (1.2 X + 1.3 Y)),
//     screen y = oy + trunc(L (0.6 X - 0.3 Y)) - trunc(1.4 z F),
// each term truncated toward zero on its own.
PicturePoint project_point(const PictureView& view, float scale, float x, float y, float z);

// Clears the screen and draws the picture of nodes 1..node_count and links 1..link_count (records
// indexed from 1, as the model holds them) with their coordinates (node i at 3i - 2, 3i - 1, 3i). A node
// whose x is not above -1e33 is not drawn; a node with a coordinate that is not finite is not drawn and
// neither is a link to it, nor a link to a node outside 1..node_count. The axis labels are drawn in the
// 8x8 font, which stays selected, and so does colour 15.
void draw_structure(const PictureView& view, int16_t node_count, int16_t link_count,
                    std::span<const NodeRecord> nodes, std::span<const Link> links, float scale,
                    std::span<const float> coordinates, PictureStyle style = PictureStyle::editor);

}  // namespace zeltra
