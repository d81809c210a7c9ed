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
    int16_t x, y;            // driver coordinates
    int16_t visible_counter; // 0 shown, below 0 hidden (starts at -1)
    int16_t x_min, x_max, y_min, y_max;
    std::array<ButtonEvents, 2> events;  // left, right
    std::array<uint16_t, 32> graphics_shape;  // 16 AND (screen mask) words, then 16 XOR (cursor mask) words
    int16_t hot_x, hot_y;
    uint16_t text_hardware;  // 0 software pointer, 1 hardware cursor
    uint16_t text_screen_mask, text_cursor_mask;
};

}  // namespace pc
