// The size of the graphics screen as the graphics widgets take it: one 32-bit word with the largest x in
// the low half and the largest y in the high half (639 x 349 on EGA, 639 x 479 on VGA). Boxes and panels
// are clipped to it. Callers build it from the context's screen_max_x and screen_max_y.
#pragma once

#include <cstdint>

#include "dos/toolkit/context.h"

namespace toolkit {

using ScreenExtent = uint32_t;

constexpr ScreenExtent make_screen_extent(int16_t max_x, int16_t max_y) {
    return static_cast<uint32_t>(static_cast<uint16_t>(max_x)) | static_cast<uint32_t>(static_cast<uint16_t>(max_y)) << 16;
}
constexpr int16_t extent_max_x(ScreenExtent e) { return static_cast<int16_t>(e & 0xFFFF); }
constexpr int16_t extent_max_y(ScreenExtent e) { return static_cast<int16_t>(e >> 16); }
// The extent of the screen the program is on, from screen_max_x and screen_max_y.
inline ScreenExtent current_screen_extent() { return make_screen_extent(screen_max_x, screen_max_y); }

}  // namespace toolkit
