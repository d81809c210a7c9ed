// Direct access to the text video memory at B800h and the text output that the text widgets share.
//
// Offsets are relative to B800:0000; page p (0 to 3) starts at text_page_base[p], and cell (row, column),
// both 1-based, is the word at (row - 1) x 160 + (column - 1) x 2 of its page: character, then attribute
// (background x 16 + foreground).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace toolkit {

// Offsets of the four text pages the toolkit addresses.
inline constexpr std::array<int32_t, 4> text_page_base = {0x0000, 0x1000, 0x2000, 0x3000};

// Attribute of the lines that scroll_text_window frees.
extern int16_t scroll_fill_attribute;

uint16_t text_cell_peek(int32_t offset);
void text_cell_poke(int32_t offset, uint16_t word);

// Attribute byte of count cells from (row, column), both 0-based, on a page (0 to 3). Addressing is
// linear (a column past 80 goes on at the next row) but stops at the page's last cell; another page
// writes nothing.
void text_set_attributes(int16_t row, int16_t column, int16_t count, uint8_t attribute, int16_t page);

inline constexpr int16_t scroll_up_function = 6;
inline constexpr int16_t scroll_down_function = 7;
// BIOS scroll (function 6 up, 7 down) of the window (1-based, inclusive) of the active page by lines;
// the freed lines get scroll_fill_attribute. Another function does nothing.
void scroll_text_window(int16_t col1, int16_t row1, int16_t col2, int16_t row2, int16_t function, int16_t lines);

// The text colours of the next text output: foreground 0 to 15 (16 to 31 blinking) and background.
void text_set_colours(int16_t foreground, int32_t background);

// Writes text at (row, column), 1-based, with the graphics library's text output as it stands: in the
// current text window and colours, wrapping and scrolling as the library's settings say.
void text_put(int row, int column, const char* text);
inline void text_put(int row, int column, const std::string& text) { text_put(row, column, text.c_str()); }

// Writes count characters of text at (row, column), 1-based, in the current text colours on the active
// page, clipped to the 80 x 25 screen. Nothing wraps to the next row and nothing scrolls, not even when the
// screen's last cell is written.
void text_put_clipped(int row, int column, const char* text, int count);
// The same for the whole text.
inline void text_put_clipped(int row, int column, std::string_view text) {
    text_put_clipped(row, column, text.data(), static_cast<int>(text.size()));
}
// A field of width cells at (row, column): the text cut to width characters and padded with blanks.
void text_put_field(int row, int column, const char* text, int width);
// The same for count copies of one character.
void text_put_repeated(int row, int column, char c, int count);

// Shadow or highlight: the attribute of count cells of one row from (row, column), 1-based, on a page,
// clipped to the screen (a row never spills into the next).
void text_shade_row(int row, int column, int count, uint8_t attribute, int page);

}  // namespace toolkit
