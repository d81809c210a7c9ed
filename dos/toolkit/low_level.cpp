/*
 * Wraps the BIOS clock, the text cursor shape and the mouse driver for the rest of the toolkit.
 * The pointer routines mostly pass values through, converting the driver's records to MouseState.
 * They keep no state here, so the pointer's visibility, position and ranges live in the driver.
 */
#include "dos/toolkit/low_level.h"

#include <algorithm>
#include <array>

#include "platform/pc/bios_video.h"
#include "platform/pc/mouse.h"
#include "platform/pc/timer.h"

namespace toolkit {

void wait_ticks(uint16_t n) {
    // The count runs from 0 to a day's ticks and starts again at midnight: count the days passed, from
    // the BIOS's midnight flag or from the count going back, so that the wait always ends.
    const uint32_t start = bios::tick_count();
    uint32_t last = start;
    uint64_t days_ticks = 0;
    for (;;) {
        uint8_t midnight = 0;
        const uint32_t now = bios::read_clock(&midnight);
        if (midnight != 0 || now < last) days_ticks += pc::ticks_per_day;
        last = now;
        // Started 10 ticks before midnight with n = 30, the wait ends when the new day's count
        // reaches 20. The 64-bit sum cannot overflow, and n = 0 returns on the first pass.
        if (days_ticks + now >= static_cast<uint64_t>(start) + n) return;
    }
}

uint16_t set_cursor_shape(uint16_t shape) {
    // Read before the change, so the caller can hand the result back later to restore the shape.
    const uint16_t previous = bios::cursor_shape();
    bios::set_cursor_shape(shape);
    return previous;
}

uint16_t get_cursor_shape() { return bios::cursor_shape(); }

int16_t pointer_driver_present() {
    if (!mouse_driver::present()) return 0;
    // The presence test is also a reset, so it belongs before the pointer is set up and shown.
    return pointer_reset();
}

int16_t pointer_reset() {
    const mouse_driver::ResetResult r = mouse_driver::reset();
    return r.status == 0xFFFF ? static_cast<int16_t>(r.buttons) : 0;
}

void pointer_show() { mouse_driver::show(); }
void pointer_hide() { mouse_driver::hide(); }

void pointer_state(MouseState* state) {
    const mouse_driver::PointerState s = mouse_driver::state();
    // The count field is left alone here; only pointer_button_info fills it.
    state->buttons = s.buttons;
    state->x = s.x;
    state->y = s.y;
}

void pointer_set_position(int16_t x, int16_t y) { mouse_driver::set_position(x, y); }

void pointer_button_info(int16_t release, int16_t button, MouseState* state) {
    const uint16_t b = static_cast<uint16_t>(button);
    const mouse_driver::ButtonInfo info = release != 0 ? mouse_driver::release_info(b) : mouse_driver::press_info(b);
    state->buttons = info.buttons;
    state->count = info.count;
    state->x = info.x;
    state->y = info.y;
}

void pointer_set_range(int16_t x_min, int16_t x_max, int16_t y_min, int16_t y_max) {
    mouse_driver::set_x_range(x_min, x_max);
    mouse_driver::set_y_range(y_min, y_max);
}

void pointer_set_graphics_shape(int16_t hot_x, int16_t hot_y, const uint16_t* masks) {
    std::array<uint16_t, 32> shape{};
    // The caller must supply 32 words; all are copied, whatever the shape's size.
    std::copy_n(masks, shape.size(), shape.begin());
    mouse_driver::set_graphics_pointer(hot_x, hot_y, shape);
}

void pointer_set_text_shape(int16_t hardware, uint16_t screen_mask, uint16_t cursor_mask) {
    mouse_driver::set_text_pointer(hardware != 0 ? 1 : 0, screen_mask, cursor_mask);
}

}  // namespace toolkit
