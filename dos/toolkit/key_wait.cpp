/*
 * Polls the keyboard and, on request, the mouse until one of them gives a result. Both wait
 * routines look at the keyboard first, then read the pointer once per pass and take a click only
 * after clicked has seen a release. The pointer is shown on entry and hidden on each return, so
 * callers can redraw without it on the screen.
 */
#include "dos/toolkit/key_wait.h"

#include "dos/toolkit/low_level.h"
#include "platform/pc/keyboard.h"

namespace toolkit {

namespace {

constexpr uint16_t left_down = 1;
constexpr uint16_t right_down = 2;

// A button down now, then released within the next tick.
bool clicked(int16_t button) {
    // The wait ends at the next change of the tick count, at most about 55 ms away. Without a
    // release by then the caller's loop simply goes on.
    wait_ticks(1);
    MouseState release{};
    pointer_button_info(1, button, &release);
    return release.count > 0;
}

}  // namespace

int16_t read_key_code(bool* extended) {
    int code = bios::getch();
    const bool is_extended = code == 0;
    // Both codes must be taken together: a second code left waiting would be read as a character,
    // Up (72) as 'H'.
    if (is_extended) code = bios::getch();
    if (extended != nullptr) *extended = is_extended;
    return static_cast<int16_t>(code);
}

int16_t get_key_or_click_text(int16_t mouse, int16_t* col, int16_t* row, int16_t hold_column) {
    if (mouse != 0) {
        // Cells are 8 pixels each way and count from 1: cell (5, 3) is pixel (32, 16).
        pointer_set_position(static_cast<int16_t>((*col - 1) * 8), static_cast<int16_t>((*row - 1) * 8));
        pointer_show();
    }
    for (;;) {
        if (bios::key_waiting()) {
            const int16_t code = read_key_code();
            if (mouse != 0) pointer_hide();
            return code;
        }
        if (mouse == 0) continue;
        MouseState s{};
        if (hold_column > 1) {
            pointer_button_info(0, left_button, &s);  // forget earlier presses
        }
        pointer_state(&s);
        const int16_t cell_col = static_cast<int16_t>(s.x / 8 + 1);
        const int16_t cell_row = static_cast<int16_t>(s.y / 8 + 1);
        // 1 means nothing happened yet; it never reaches the caller as a click result.
        int16_t result = 1;
        if ((s.buttons & left_down) != 0) {
            // No release is awaited here, so a caller that calls again while the button stays down
            // gets a repeated click.
            if (hold_column > 1 && cell_col == hold_column) {
                result = 0;
            } else if (clicked(left_button)) {
                result = 0;
            }
        }
        if (result == 1 && (s.buttons & right_down) != 0 && clicked(right_button)) result = -1;
        if (result != 1) {
            *col = cell_col;
            *row = cell_row;
            pointer_hide();
            return result;
        }
    }
}

int16_t get_key_or_click_graph(int16_t mouse, int16_t* x, int16_t* y, int16_t* ordinary, int16_t x1, int16_t y1,
                               int16_t x2, int16_t y2) {
    if (mouse != 0) {
        pointer_set_position(*x, *y);
        pointer_show();
    }
    const bool hold_area = x1 >= 0;
    for (;;) {
        if (bios::key_waiting()) {
            bool extended = false;
            const int16_t code = read_key_code(&extended);
            *ordinary = extended ? 0 : 1;
            if (mouse != 0) pointer_hide();
            return code;
        }
        if (mouse == 0) continue;
        MouseState s{};
        pointer_state(&s);
        const bool inside = hold_area && s.x >= x1 && s.x <= x2 && s.y >= y1 && s.y <= y2;
        int16_t result = 1;
        // Inside the hold area the test stops before clicked, which skips its one-tick wait.
        if ((s.buttons & left_down) != 0 && (inside || clicked(left_button))) {
            result = 0;
        } else if ((s.buttons & right_down) != 0 && (inside || clicked(right_button))) {
            result = -1;
        }
        if (result != 1) {
            *x = s.x;
            *y = s.y;
            pointer_hide();
            return result;
        }
    }
}

}  // namespace toolkit
