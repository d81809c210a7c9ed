// What the window shows of a machine: the visible page (text through the 8 x 16 CP866 character
// generator, graphics through the palette) with the blinking cursor and the mouse pointer laid over it;
// the pointer never touches video memory.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/pc/machine.h"

namespace screen {

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Composes the frame; blink_on is the phase of the cursor and of blinking characters.
void compose_frame(const pc::Machine& m, bool blink_on, Frame& frame);

// Driver coordinates of a point of the frame (the text screen's 640 x 400 dots are 640 x 200 units).
std::pair<int, int> frame_to_driver(const pc::Machine& m, const Frame& frame, int x, int y);

}  // namespace screen
