// The prompt strip near the bottom of a zeltra5 window, (x0 + 2, y0 + 124) to (x0 + 308, y0 + 155): the
// program's questions stand on it in yellow, its refusals in red for a moment. Its text rows are at
// y0 + 129 and y0 + 139. All in the 8x8 font.
#pragma once

#include <cstdint>

namespace zeltra {

// The strip drawn anew (blue panel, yellow edge); colour 14 stays selected.
void clear_prompt_strip(int16_t x0, int16_t y0);

// An error text at (x, y) in colour 12, colour 14 again, then a wait of that many ticks.
void strip_error(const char* text, int16_t x, int16_t y, uint16_t ticks = 18);

// The text at (text_x, text_y) in the current colour, then an integer typed at (field_x, field_y), a 0
// asked again, erased in colour 1; NO_VALUE_INT on Esc or an empty field.
int16_t prompt_number(const char* text, int16_t text_x, int16_t text_y, int16_t field_x, int16_t field_y);

// The strip's message that a number exceeds a count (word: "узлов", "связей", ...): " Bceгo %s в системе:
// %d !" in red on a fresh strip, then colour 14 and a wait of 22 ticks.
void total_count_message(int16_t x0, int16_t y0, int16_t count, const char* word);

}  // namespace zeltra
