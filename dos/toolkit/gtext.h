// Text on the 16-colour graphics screen in bitmap fonts: any of the three CP866 fonts or the BIOS ROM
// font, five writing directions, dots magnified by a scale. Glyphs are drawn dot by dot in the current
// colour of the graphics library; nothing is clipped here.
#pragma once

#include <cstdint>

#include "platform/pc/fonts.h"

namespace toolkit {

// A bitmap font: 256 CP866 glyphs of `height` bytes, one byte per dot row from the top, bit 7 the left
// dot; glyph c starts at byte c x height. A null font stands for the BIOS ROM font (height 8).
using BitmapFont = const uint8_t*;

inline constexpr BitmapFont font_8x8 = pc::font_8x8.data();
inline constexpr BitmapFont font_8x14 = pc::font_8x14.data();
inline constexpr BitmapFont font_8x16 = pc::font_8x16.data();

// Writing directions.
inline constexpr int16_t gtext_left_to_right = 0;
inline constexpr int16_t gtext_upwards = 1;    // glyphs turned 90 degrees counter-clockwise
inline constexpr int16_t gtext_downwards = 2;  // glyphs turned 90 degrees clockwise
inline constexpr int16_t gtext_leftwards = 3;  // glyphs upside down
inline constexpr int16_t gtext_stacked = 4;    // upright glyphs stacked downwards

using GtextDotRoutine = void (*)(int16_t column, int16_t row);
using GtextGlyphRoutine = const uint8_t* (*)(uint8_t character);

struct GtextState {
    int16_t pen_x, pen_y;
    int16_t scale_x, scale_y;  // dot magnification
    int16_t step_x, step_y;    // pen advance per character
    int16_t direction;
    int16_t font_height;
    int16_t margin_x;          // where a line break returns to
    GtextDotRoutine dot;
    GtextGlyphRoutine glyph;
    BitmapFont font;           // null: the ROM font
    const uint8_t* rom_upper;  // the int 1Fh table of ROM characters 128 to 255, read when the ROM font is selected
};

// The one renderer of the program: ROM font, direction 0, scale 1 x 1, pen at (0, 0) at start.
extern GtextState gtext_state;
// Back to the start state (tests).
void gtext_reset();

// Stores a direction of 0 to 4 and returns the previous one; any other value is refused with -1.
int16_t gtext_set_direction(int16_t direction);
BitmapFont gtext_get_font();
int16_t gtext_get_font_height();
// Selects a font (null: the ROM font, height 8, its upper half from the int 1Fh vector as it is now) and
// returns the previous one.
BitmapFont gtext_set_font(BitmapFont font, int16_t height);
// Sets the pen and the margin; returns the previous pen, x in the low word and y in the high word.
int32_t gtext_move_to(int16_t x, int16_t y);
// Draws one glyph at the pen and advances the pen.
void gtext_put_char(char character);
// Draws from the pen; '\n' returns to the margin one font height (unscaled) lower.
void gtext_put_string(const char* text);
// Pen and margin to (x, y), then the text: the text routine of the graphics widgets.
void gtext_draw_string(const char* text, int16_t x, int16_t y);
// Chooses the dot routine and the per-character step from direction and scale.
void gtext_update_plotter();
// A non-zero argument becomes the scale on that axis (0 keeps it); returns the previous pair, x in the
// low word and y in the high word.
int32_t gtext_set_scale(int16_t scale_x, int16_t scale_y);

const uint8_t* gtext_glyph_user(uint8_t character);
const uint8_t* gtext_glyph_rom(uint8_t character);

// The dot routines, one pair per orientation: a pixel at scale 1 x 1, else a filled block.
void gtext_pixel_upright(int16_t column, int16_t row);
void gtext_block_upright(int16_t column, int16_t row);
void gtext_pixel_ccw(int16_t column, int16_t row);
void gtext_block_ccw(int16_t column, int16_t row);
void gtext_pixel_cw(int16_t column, int16_t row);
void gtext_block_cw(int16_t column, int16_t row);
void gtext_pixel_inverted(int16_t column, int16_t row);
void gtext_block_inverted(int16_t column, int16_t row);

}  // namespace toolkit
