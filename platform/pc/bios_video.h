// Video BIOS services (int 10h), the BIOS data bytes the programs read, the font vectors 1Fh and 43h,
// and the text video memory at B800h, on the process's machine (pc::machine()).
//
// The font vectors are process-local pointers, as a vector pointing into a program's own font table is
// on the PC; everything else lives in the shared machine.
#pragma once

#include <cstdint>

#include "platform/pc/video_state.h"

namespace bios {

// Function 0: sets a mode (rows 0: the mode's default; 43 rows in 640 x 350 and 60 in 640 x 480 load the
// 8 x 8 font) and points int 43h at the mode's ROM font. False when the mode is missing.
bool set_video_mode(uint8_t mode, int rows = 0);
// Function 0Fh: current mode and display page.
uint8_t video_mode();
int display_page();
// Function 5: shows a page; a page the mode lacks is ignored.
void select_display_page(int page);

// Function 10h, subfunction 03h: attribute bit 7 blinks the character (true, as after a mode set) or
// selects the bright backgrounds 8 to 15 (false).
void set_blinking(bool blink);
bool blinking();

// Functions 1 and 3: cursor shape (start line high, end line low; 0x2020 hides it) and position
// (0-based) of a page.
uint16_t cursor_shape();
void set_cursor_shape(uint16_t shape);
pc::CursorPosition cursor_position(int page);
void set_cursor_position(int page, int row, int column);

// Functions 6 and 7: scroll the window (0-based, inclusive) of the page being drawn on up or down by
// lines; 0 lines blanks it. Freed cells get the attribute (in graphics modes: pixels of that colour, the
// window in character cells of the current height).
void scroll_window_up(int lines, uint8_t attribute, int top, int left, int bottom, int right);
void scroll_window_down(int lines, uint8_t attribute, int top, int left, int bottom, int right);

// BIOS data byte 0040:0085: character height of the graphics text.
uint8_t character_height();
void set_character_height(uint8_t height);
// Function 1130h: bytes per character of the current font (CX).
uint16_t font_bytes_per_character();

// The ROM 8 x 8 font at F000:FA6E: characters 0 to 127, 8 bytes each.
const uint8_t* rom_font_8x8();
// Int 1Fh: characters 128 to 255 of the 8 x 8 font (initially the ROM font's CP866 upper half).
const uint8_t* font_vector_1f();
void set_font_vector_1f(const uint8_t* table);
// Int 43h: the graphics font, 256 characters of character_height() bytes; after a mode set the mode's
// ROM font.
const uint8_t* font_vector_43();
void set_font_vector_43(const uint8_t* table);

// Text video memory at B800:offset (8 pages of 4096 bytes, cell = character then attribute). Offsets
// outside it (for a word: not wholly inside it) read 0 and are not written.
uint16_t text_peek(int offset);
void text_poke(int offset, uint16_t word);
uint8_t text_peek_byte(int offset);
void text_poke_byte(int offset, uint8_t value);

}  // namespace bios
