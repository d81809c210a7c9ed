// The toolkit's lowest layer: the wait on the BIOS timer, the text cursor shape and the mouse driver.
// The pointer routines are harmless without a driver (they do nothing and answer 0), so that the text
// frames may hide and show the pointer whatever the mouse flag says.
#pragma once

#include <cstdint>

namespace toolkit {

// Busy-waits until the BIOS tick count (about 18.2 a second) has moved on by n from its value at the
// call; also across midnight, when the count starts again at 0.
void wait_ticks(uint16_t n);

// Cursor shapes the toolkit uses: start line in the high byte, end line in the low byte.
inline constexpr uint16_t cursor_hidden = 0x2020;
inline constexpr uint16_t cursor_insert = 0x0607;     // underline
inline constexpr uint16_t cursor_overwrite = 0x0107;  // block

// Sets the cursor shape and returns the one it replaced.
uint16_t set_cursor_shape(uint16_t shape);
uint16_t get_cursor_shape();

// The mouse driver's answer, four words in this order. In graphics modes x and y are pixels; in text
// mode the driver's space is 640 x 200 and a cell is 8 x 8 (column x / 8 + 1, row y / 8 + 1).
struct MouseState {
    uint16_t buttons;  // bit 0 left down, bit 1 right down
    uint16_t count;    // presses or releases of the queried button (pointer_button_info only)
    int16_t x;
    int16_t y;
};

inline constexpr int16_t left_button = 0;
inline constexpr int16_t right_button = 1;

// 0 without a driver (no handler behind int 33h), else the result of pointer_reset().
int16_t pointer_driver_present();
// Resets the driver (pointer hidden, default shape, whole screen as range); the number of buttons, or 0
// without a driver.
int16_t pointer_reset();
void pointer_show();
void pointer_hide();
// Button status and position; count is left as it was.
void pointer_state(MouseState* state);
void pointer_set_position(int16_t x, int16_t y);
// Status, count, x and y of the last release (release flag non-zero) or press of a button (0 left,
// 1 right); the driver then resets that count.
void pointer_button_info(int16_t release, int16_t button, MouseState* state);
void pointer_set_range(int16_t x_min, int16_t x_max, int16_t y_min, int16_t y_max);
// masks: 16 screen-mask words, then 16 cursor-mask words, top row first, bit 15 the left pixel.
void pointer_set_graphics_shape(int16_t hot_x, int16_t hot_y, const uint16_t* masks);
// A non-zero hardware flag selects the hardware cursor (the masks are its scan lines), else the software
// pointer (cell AND screen mask XOR cursor mask). The text menus pass (0, 0xF000, 0x7F12).
void pointer_set_text_shape(int16_t hardware, uint16_t screen_mask, uint16_t cursor_mask);

}  // namespace toolkit
