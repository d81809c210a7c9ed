// Where the PC's picture goes in the window: the window's first size for the display, and the picture
// placed in a window of any size. The picture is scaled by whole factors (every dot the same size, so
// glyphs stay even), centred on black; only a window smaller than the picture scales it smoothly below 1.
#pragma once

#include <utility>

#include "platform/pc/video_state.h"

namespace screen {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Placement {
    int x = 0, y = 0;           // top left corner of the picture in the window
    int width = 0, height = 0;  // its size there
    bool whole = true;          // scaled by a whole factor (else smoothly, below 1)
};

// The picture of the current mode: 640 x 400 for 25 text rows of 16 dots, 640 x 350 or 640 x 480 in
// graphics.
Size picture_size(const pc::VideoState& v);

// The largest whole multiple of the picture that fits the usable area of the display; below 1x the
// largest size of the picture's shape that fits. An area unknown (not positive) gives the picture itself.
Size first_window_size(Size usable, Size picture);

// The picture placed in a window: the largest whole factor that fits, centred; a smooth factor below 1.
Placement place_picture(Size window, Size picture);

// A point of the window as a point of the picture, kept inside it.
std::pair<int, int> window_to_picture(const Placement& placement, Size picture, int x, int y);

}  // namespace screen
