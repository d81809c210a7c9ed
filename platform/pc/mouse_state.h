// Mouse driver (int 33h) state.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct ButtonEvents {
    uint16_t press_count;
    uint16_t release_count;
    int16_t press_x, press_y;      // position of the last press
    int16_t release_x, release_y;  // position of the last release
};

struct MouseState {
    uint8_t installed;       // a driver is present
    uint8_t buttons_down;    // bit 0 left, bit 1 right
    uint8_t presses_unseen;  // buttons pressed since the last status query (function 3), bits as above
    uint32_t changes;        // counts changes of the pointer as the screen shows it (shape, place, shown)
    int16_t x, y;            // driver coordinates
    int16_t visible_counter; // 0 shown, below 0 hidden (starts at -1)
    int16_t x_min, x_max, y_min, y_max;
    std::array<ButtonEvents, 2> events;  // left, right
    std::array<uint16_t, 32> graphics_shape;  // 16 AND (screen mask) words, then 16 XOR (cursor mask) words
    int16_t hot_x, hot_y;
    uint16_t text_hardware;  // 0 software pointer, 1 hardware cursor
    uint16_t text_screen_mask, text_cursor_mask;
};

// The driver's default graphics pointer (an arrow, hot spot at its tip) and text pointer.
extern const std::array<uint16_t, 32> default_graphics_pointer;
inline constexpr uint16_t default_text_screen_mask = 0x77FF;
inline constexpr uint16_t default_text_cursor_mask = 0x7700;

// The driver as a reset leaves it in a video mode: pointer hidden in the centre of the mode's full range
// (in text mode a 640 x 200 space of 8 x 8 cells, in graphics modes the screen's pixels), default shapes,
// counts cleared. Buttons held down stay down.
void reset_mouse(MouseState& s, uint8_t video_mode);

}  // namespace pc
