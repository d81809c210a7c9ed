// Waiting for a key or a mouse click, in text cells or in pixels.
#pragma once

#include <cstdint>

namespace toolkit {

// Key codes as read_key_code gives them: characters, and the second codes of extended keys.
inline constexpr int16_t key_backspace = 8;
inline constexpr int16_t key_tab = 9;
inline constexpr int16_t key_enter = 13;
inline constexpr int16_t key_escape = 27;
inline constexpr int16_t key_f1 = 59;  // extended: F1 to F10 are 59 to 68
inline constexpr int16_t key_f3 = 61;
inline constexpr int16_t key_f4 = 62;
inline constexpr int16_t key_f10 = 68;
inline constexpr int16_t key_home = 71;
inline constexpr int16_t key_up = 72;
inline constexpr int16_t key_page_up = 73;
inline constexpr int16_t key_left = 75;
inline constexpr int16_t key_right = 77;
inline constexpr int16_t key_end = 79;
inline constexpr int16_t key_down = 80;
inline constexpr int16_t key_page_down = 81;
inline constexpr int16_t key_ins = 82;
inline constexpr int16_t key_del = 83;

// Waits for a key and reads it: its character, or for an extended key (character 0) the second code
// (F1 59, Up 72, Del 83, ...). *extended, when given, tells which of the two it was.
int16_t read_key_code(bool* extended = nullptr);

// Waits for a key or, with the mouse flag, a click: a press and a release within the next tick.
// Result: the key code as read_key_code gives it, 0 for a left click, -1 for a right click. The pointer
// is first put on cell (*col, *row) (1-based) and shown; a click's cell goes to *col and *row. With a
// hold column above 1, the left button held down in that column returns 0 at once.
int16_t get_key_or_click_text(int16_t mouse, int16_t* col, int16_t* row, int16_t hold_column);

// The same in pixels: the pointer first at (*x, *y), a click's position back in *x, *y; *ordinary = 1
// after an ordinary key, 0 after an extended one (left as it was after a click). (x1, y1, x2, y2) is a
// hold area (none when x1 < 0): a button held down inside it returns at once, 0 left, -1 right.
int16_t get_key_or_click_graph(int16_t mouse, int16_t* x, int16_t* y, int16_t* ordinary, int16_t x1, int16_t y1,
                               int16_t x2, int16_t y2);

}  // namespace toolkit
