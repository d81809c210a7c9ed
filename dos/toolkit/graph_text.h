// Text of the graphics widgets: their font choice and the lines with Greek and font escapes.
#pragma once

#include <cstdint>
#include <string_view>

namespace toolkit {

// The font of the menus, boxes and panels: size 1 or less the 8x8 font, 2 the 8x14, 3 or more the 8x16;
// direction 0. Both stay selected.
void select_widget_font(int16_t font_size);
// The font of the buttons: 2 the 8x14 font, 3 the 8x16, any other size the 8x8; direction 0. Gives the
// buttons' text height: 11, 17 or 19.
int16_t select_button_font(int16_t font_size);

// Escape bytes in a line of text: byte 1 makes the next character a Greek key, byte 2 draws the next
// character on its own, a little lower. Both bytes show as blanks in the line.
inline constexpr char escape_greek = 1;
inline constexpr char escape_char = 2;

// Where a line and its escapes go: the line at (text_x, text_y); the escape in column j of the line at
// (greek_x + 8 j, greek_y) or (char_x + 8 j, char_y).
struct EscapedLinePlaces {
    int16_t text_x, text_y;
    int16_t greek_x, greek_y;
    int16_t char_x, char_y;
};

// Draws a line in the colour, its escapes worked out on a copy (the text itself is never changed). An
// escape in the last place has nothing to draw and shows as a blank.
void draw_escaped_line(std::string_view line, const EscapedLinePlaces& at, int16_t colour);

}  // namespace toolkit
