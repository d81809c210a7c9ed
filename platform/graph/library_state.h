// The graphics library's process-local state and the helpers its parts share.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc/machine.h"
#include "platform/pc/video.h"

namespace graph {

struct LibraryState {
    uint8_t startup_mode = pc::mode_text_80x25;  // the mode found at the first call
    short colour = 15;
    short text_colour = 7;
    long background = 0;
    short x = 0;  // current graphics position
    short y = 0;
    unsigned short line_style = 0xFFFF;
    bool mask_set = false;
    std::array<uint8_t, 8> mask{};
    // Text window, 1-based and inclusive, in screen rows and columns.
    short window_top = 1;
    short window_left = 1;
    short window_bottom = 25;
    short window_right = 80;
    bool wrap = true;
};

// The state; the first call takes the machine's current mode as the start-up mode.
LibraryState& state();
inline uint8_t current_colour() { return static_cast<uint8_t>(state().colour); }  // 0 to 15
// Colours, positions, styles and the text window as a mode set leaves them.
void reset_after_mode_set();

inline pc::VideoState& video() { return pc::machine().video; }
// After a primitive has drawn: the window redraws.
inline void video_changed() { pc::note_video_change(video()); }

// The active graphics page, or null in text mode.
struct Surface {
    uint8_t* pixels;
    int width;
    int height;
    uint8_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * width; }
    bool contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
};
bool active_surface(Surface& s);

// One row span [x1, x2] of y in the current colour through the fill mask, clipped.
void fill_span(const Surface& s, int y, int x1, int x2, uint8_t colour);

}  // namespace graph
