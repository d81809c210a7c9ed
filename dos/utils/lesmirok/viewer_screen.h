// lesmirok's screen: the rows it paints, the window of text lines, its one-line message, the search box
// and the help box. 80 x 25 text mode; rows and columns 1-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lesmirok {

// The window of text lines: 22 rows from row 2, light green on blue.
inline constexpr int16_t WINDOW_LINES = 22;
inline constexpr int16_t WINDOW_FIRST_ROW = 2;
inline constexpr int16_t WINDOW_LAST_ROW = WINDOW_FIRST_ROW + WINDOW_LINES - 1;
inline constexpr int16_t SCREEN_COLUMNS = 80;
inline constexpr uint8_t TEXT_ATTRIBUTE = 0x1A;
inline constexpr uint8_t WORD_ATTRIBUTE = 0x5F;  // the word Enter offers, white on magenta
// The cursor in the window and in the search box.
inline constexpr uint16_t VIEWER_CURSOR = 0x050C;

// The hints of row 25, with their arrows (down, up, left, right).
std::string choice_hint();
std::string key_hint();

// Blanks the whole row in these colours: 80 blanks, 79 on row 25 (so that the screen never scrolls).
void paint_row(int16_t row, int16_t foreground, int16_t background);

// Repaints the rows of the window's first `count` lines from first_row, each from column 1 as the
// horizontal offset shows it: unscrolled, a line longer than 78 characters first loses its trailing
// blanks (in `lines` itself, down to its second character) and shows its first 80; scrolled, the 80
// characters from the offset. The cursor is hidden meanwhile.
void draw_text_lines(std::vector<std::string>& lines, int16_t count, int16_t first_row, int offset);

// A one-line box on the row given, centred, as wide as the text (at most 71 characters) and one more,
// " Нажмите клавишу " on its lower frame line in colour 7 (8 on a grey box), then a key; a yellow-on-red
// box rings the bell first.
void viewer_message(std::string_view text, int16_t row, int16_t foreground, int16_t background);

// The search box " Найти строку:", its field filled with last_typed (at most 33 characters, Cyrillic
// allowed) and the cursor in the shape given. A text becomes last_typed and, folded to upper case by the
// code table, the pattern; the result is its length, or 0 after Esc or an empty entry (pattern and
// last_typed then as they were).
int16_t ask_search_text(std::string& pattern, std::string& last_typed, uint16_t cursor_shape);

// The help box of 13 lines with its hint on row 25, until a key; then the key hint again.
void show_help();

}  // namespace lesmirok
