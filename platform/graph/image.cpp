// Saved screen images: a header of width and height (16-bit each) and one colour byte per pixel, row by
// row, for the whole rectangle asked for. Pixels off screen are kept as 0 and never put back.
#include <algorithm>
#include <cstring>

#include "platform/graph/graph.h"
#include "platform/graph/library_state.h"

namespace graph {

namespace {

constexpr std::size_t header_bytes = 4;

struct Box {
    int left, top, width, height;
};

Box normalised(short x1, short y1, short x2, short y2) {
    const int l = std::min(x1, x2), t = std::min(y1, y2);
    // Both corners belong to the box, hence the + 1: (10, 5)-(3, 5) gives left 3, width 8, height
    // 1, and _imagesize() returns 4 + 8 = 12.
    return {l, t, std::max(x1, x2) - l + 1, std::max(y1, y2) - t + 1};
}

}  // namespace

long _imagesize(short x1, short y1, short x2, short y2) {
    const Box b = normalised(x1, y1, x2, y2);
    return static_cast<long>(header_bytes) + static_cast<long>(b.width) * b.height;
}

// The buffer must hold the _imagesize() bytes for the same rectangle, since all of them are
// written whatever part is visible.
void _getimage(short x1, short y1, short x2, short y2, void* image) {
    if (!image) return;
    const Box b = normalised(x1, y1, x2, y2);
    auto* out = static_cast<uint8_t*>(image);
    const int16_t size[2] = {static_cast<int16_t>(b.width), static_cast<int16_t>(b.height)};
    std::memcpy(out, size, header_bytes);
    uint8_t* pixels = out + header_bytes;
    // Header and zeros are written before the surface is looked up, so in text mode the caller
    // still gets a well-formed image, all colour 0.
    std::memset(pixels, 0, static_cast<std::size_t>(b.width) * b.height);
    Surface s{};
    if (!active_surface(s)) return;
    const int l = std::max(b.left, 0);
    const int r = std::min(b.left + b.width - 1, s.width - 1);
    if (l > r) return;
    // Each visible piece goes to its own place within the full row: with left -2 and width 5,
    // screen pixels 0 to 2 land at offsets 2 to 4.
    for (int y = std::max(b.top, 0); y <= std::min(b.top + b.height - 1, s.height - 1); ++y)
        std::memcpy(pixels + static_cast<std::ptrdiff_t>(y - b.top) * b.width + (l - b.left), s.row(y) + l,
                    static_cast<std::size_t>(r - l + 1));
}

void _putimage(short x, short y, const void* image, short action) {
    Surface s{};
    if (!image || !active_surface(s)) return;
    const auto* in = static_cast<const uint8_t*>(image);
    int16_t size[2];
    // Copying the header out makes no demand on the alignment of the caller's buffer.
    std::memcpy(size, in, header_bytes);
    const int width = size[0];
    const int height = size[1];
    if (width <= 0 || height <= 0) return;
    const uint8_t* pixels = in + header_bytes;
    const int l = std::max<int>(x, 0);
    const int r = std::min(x + width - 1, s.width - 1);
    if (l > r) return;
    const std::size_t count = static_cast<std::size_t>(r - l + 1);
    for (int py = std::max<int>(y, 0); py <= std::min(y + height - 1, s.height - 1); ++py) {
        // Skips the image's clipped rows and columns: at x = -3 with width 10, seven pixels are
        // drawn, starting from column 3 of the image.
        const uint8_t* from = pixels + static_cast<std::ptrdiff_t>(py - y) * width + (l - x);
        uint8_t* to = s.row(py) + l;
        switch (action) {
            case _GPSET: std::memcpy(to, from, count); break;
            case _GPRESET:
                for (std::size_t i = 0; i < count; ++i) to[i] = static_cast<uint8_t>(~from[i] & 0x0F);
                break;
            case _GAND:
                for (std::size_t i = 0; i < count; ++i) to[i] &= from[i];
                break;
            case _GOR:
                for (std::size_t i = 0; i < count; ++i) to[i] = static_cast<uint8_t>((to[i] | from[i]) & 0x0F);
                break;
            // Putting the same image twice at one place with this action brings back the colours
            // that were there.
            case _GXOR:
                for (std::size_t i = 0; i < count; ++i) to[i] = static_cast<uint8_t>((to[i] ^ from[i]) & 0x0F);
                break;
            // An unknown action leaves on the first row, with nothing drawn and no redraw
            // requested.
            default: return;
        }
    }
    video_changed();
}

}  // namespace graph
