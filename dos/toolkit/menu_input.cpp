/*
 * Polls the keyboard and the left mouse button for a menu until the user picks an item or leaves.
 * menu_wait draws nothing itself and keeps no selection: it reads and moves the current item
 * through the callbacks of MenuWait, and the small routines before it turn the driver's answers
 * into plain structs.
 */
#include "dos/toolkit/menu_input.h"

#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "platform/pc/keyboard.h"

namespace toolkit {

int16_t poll_menu_key() {
    return bios::key_waiting() ? read_key_code() : static_cast<int16_t>(-1);
}

MenuPress poll_left_button() {
    MouseState state{};
    pointer_state(&state);
    return {(state.buttons & 1) != 0, state.x, state.y};
}

MenuRelease wait_left_release() {
    // The tick gives the button time to come up before the query; the driver clears its count when
    // asked, so one release is reported once.
    wait_ticks(1);
    MouseState info{};
    pointer_button_info(1, left_button, &info);
    return {info.count > 0, info.x, info.y};
}

void menu_use_text_pointer(int16_t pointer_shape) {
    if (pointer_shape > 0) pointer_set_text_shape(0, 0xF000, 0x7F12);
}

void menu_leave(int16_t mouse, int16_t pointer_shape, uint16_t cursor) {
    if (mouse) {
        pointer_hide();
        if (pointer_shape > 0) pointer_reset();
        pointer_set_range(0, mouse_text_x_max, 0, mouse_text_y_max);
    }
    set_cursor_shape(cursor);
}

int16_t menu_wait(const MenuWait& menu) {
    for (;;) {
        const int16_t key = poll_menu_key();
        if (key >= 0) {
            if (key == key_escape) return static_cast<int16_t>(menu.last + 1);
            if (key >= key_f1 && key <= key_f10) return static_cast<int16_t>(menu.function_key_base + key);
            if (key == key_enter) return menu.current();
            const int16_t current = menu.current();
            // With items 1 to 5, next on 5 selects 1 and previous on 1 selects 5.
            if (key == menu.next_key) menu.select(current < menu.last ? static_cast<int16_t>(current + 1) : menu.first);
            if (key == menu.previous_key) menu.select(current > menu.first ? static_cast<int16_t>(current - 1) : menu.last);
            continue;
        }
        if (!menu.mouse) continue;
        const MenuPress press = poll_left_button();
        if (!press.down) continue;
        const int pressed = menu.item_at(press.x, press.y);
        if (pressed >= 0) menu.select(static_cast<int16_t>(pressed));
        const MenuRelease release = wait_left_release();
        // A button still held starts another round, so the highlight follows a drag; a release off
        // the items also keeps the menu waiting.
        if (!release.released) continue;
        const int released = menu.item_at(release.x, release.y);
        if (released >= 0) {
            menu.select(static_cast<int16_t>(released));
            return menu.current();
        }
    }
}

}  // namespace toolkit
