// The one-line message box, the question with a horizontal choice, and the wait for a key or a click.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"

namespace toolkit {

inline constexpr int message_text_capacity = 62;
inline constexpr int choice_question_capacity = 70;

// The toolkit's wait for a key or a click, with use_mouse: a key code (the second code of an extended
// key), 0 for a left click, -1 for a right click; the pointer is first put at pixel (1, 1) (graphics flag
// set) or on cell (1, 1).
int16_t wait_key_or_click_default(int16_t graphics);
// The program's variant when it set hooks.wait_key_or_click, else the toolkit's.
int16_t wait_key_or_click(int16_t graphics);

// A framed one-line message (at most 62 characters) with a shadow, centred when col <= 0, on row 12
// when row <= 0; the cells under it are restored afterwards. ticks > 0: shown that long; otherwise
// " Нажмите клавишу " in the prompt colour on its lower frame line and a wait for a key or a click. The
// cursor is left hidden. Its wait is wait_key_or_click (the program's variant when there is one).
void message_box_default(const char* text, int16_t ticks, int16_t col, int16_t row, int16_t foreground,
                         int16_t background, int16_t prompt_colour);
// The program's variant when it set hooks.message_box, else the toolkit's.
void message_box(const char* text, int16_t ticks, int16_t col, int16_t row, int16_t foreground,
                 int16_t background, int16_t prompt_colour);

// A framed question (at most 70 characters) followed by the items as a menu bar; the selection starts at
// initial, or at first when initial is outside first..last. Colour schemes: 0 (and any other) grey box
// with red selection, 1 red box with green selection, 2 green box with red selection. The result is the
// item, last + 1 for Esc, 59 to 68 for F1 to F10.
int16_t choice_box(const char* question, ItemList items, int16_t first, int16_t last, int16_t initial,
                   int16_t col, int16_t row, int16_t scheme);

}  // namespace toolkit
