// Mouse driver (int 33h functions 0 to 0Ah) over the machine's mouse record, and the front ends' side
// that moves the pointer and presses the buttons. Without a driver every call does nothing and answers 0.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc/machine.h"

namespace mouse_driver {

inline constexpr uint16_t left_button = 0;
inline constexpr uint16_t right_button = 1;

struct ResetResult {
    uint16_t status;   // 0xFFFF with a driver, 0 without
    uint16_t buttons;  // 2 with a driver
};
struct PointerState {
    uint16_t buttons;  // bit 0 left down, bit 1 right down
    int16_t x, y;      // driver coordinates
};
struct ButtonInfo {
    uint16_t buttons;  // bits as in PointerState
    uint16_t count;    // presses (or releases) of that button since the last query of it
    int16_t x, y;      // where the last one happened
};

// Whether the int 33h vector holds a driver (not null, not an empty handler).
bool present();
// Function 0: resets the driver to the state pc::reset_mouse gives in the current video mode.
ResetResult reset();
void show();  // function 1: counter up, shown at 0 (never above 0)
void hide();  // function 2: counter down
// Function 3 (a poll). A button pressed since the last query shows as down even when it was released
// again meanwhile, so that a quick click is not lost between two polls; functions 5 and 6 count it.
PointerState state();
void set_position(int16_t x, int16_t y);   // function 4, clamped to the range
ButtonInfo press_info(uint16_t button);    // function 5; resets that button's press count
ButtonInfo release_info(uint16_t button);  // function 6; resets that button's release count
void set_x_range(int16_t min, int16_t max);  // function 7
void set_y_range(int16_t min, int16_t max);  // function 8
// Function 9: 16 screen-mask (AND) words, then 16 cursor-mask (XOR) words, top row first, bit 15 leftmost.
void set_graphics_pointer(int16_t hot_x, int16_t hot_y, const std::array<uint16_t, 32>& masks);
// Function 0Ah: 0 software pointer (cell = cell AND screen mask XOR cursor mask), 1 hardware cursor
// (the masks are its first and last scan line).
void set_text_pointer(uint16_t type, uint16_t screen_mask, uint16_t cursor_mask);

}  // namespace mouse_driver

namespace pc {

// Front ends: the pointer moved to (x, y) in driver coordinates (kept inside the range); a button went
// down or up at the pointer's position.
void mouse_moved(Machine& m, int x, int y);
void mouse_button(Machine& m, int button, bool down);
// Installs or removes the driver (a machine starts with one).
void set_mouse_driver(Machine& m, bool installed);
// Whether the pointer is shown (installed and counter at 0).
bool pointer_visible(const MouseState& mouse);

}  // namespace pc
