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
    bool blinks = false;           // something in it blinks (the text cursor, a character): it changes with the phase
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Composes the frame; blink_on is the phase of the cursor and of blinking characters.
void compose_frame(const pc::Machine& m, bool blink_on, Frame& frame);

// Rectangles of the frame where two frames of one size differ, row runs joined with their columns' span;
// many of them are joined into one.
struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};
std::vector<FrameRect> changed_rects(const Frame& before, const Frame& after);

// Counts every change of what the frame shows (video state and the pointer): the window composes a new
// frame only when it moved, or when the blink phase changes what a frame that blinks shows.
uint32_t screen_changes(pc::Machine& m);

// Driver coordinates of a point of the frame (the text screen's 640 x 400 dots are 640 x 200 units,
// counted in whole cells: multiples of 8).
std::pair<int, int> frame_to_driver(const pc::Machine& m, const Frame& frame, int x, int y);

}  // namespace screen
