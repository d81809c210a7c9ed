// Keys and mouse as the toolkit's menus read them.
#pragma once

#include <cstdint>
#include <functional>

#include "dos/toolkit/key_wait.h"

namespace toolkit {

// A waiting key, read as its character or, after a 0, as the extended key's second code; -1 when no key
// is waiting. The two kinds are not told apart.
int16_t poll_menu_key();

// Mouse poll of the menus: whether the left button is down, where the pointer is, and after a one-tick
// wait whether the button was released meanwhile, and where.
struct MenuPress {
    bool down = false;
    int x = 0, y = 0;  // driver coordinates
};
MenuPress poll_left_button();
struct MenuRelease {
    bool released = false;
    int x = 0, y = 0;
};
MenuRelease wait_left_release();

// Driver coordinates of the whole text screen.
inline constexpr int16_t mouse_text_x_max = 639;
inline constexpr int16_t mouse_text_y_max = 199;

// Entry with a pointer shape above 0: the toolkit's text pointer.
void menu_use_text_pointer(int16_t pointer_shape);
// The end of every menu: with the mouse flag the pointer hidden, back to the driver's defaults when the
// menu set its shape, and free over the whole screen; the cursor shape as the menu found it.
void menu_leave(int16_t mouse, int16_t pointer_shape, uint16_t cursor);

// The wait of a menu: keys, and with the mouse flag the left button, until an item is chosen or the menu
// is left. Esc gives last + 1, F1 to F10 function_key_base + their code, Enter the current item; the
// next and previous keys move with wrap-around through select. item_at gives the item under a pointer
// position in driver coordinates, or -1.
struct MenuWait {
    int16_t first = 0, last = 0;
    int16_t mouse = 0;
    int16_t next_key = 0, previous_key = 0;
    int16_t function_key_base = 0;
    std::function<int(int x, int y)> item_at;
    std::function<void(int16_t item)> select;  // highlights the item and makes it current
    std::function<int16_t()> current;
};
int16_t menu_wait(const MenuWait& menu);

}  // namespace toolkit
