/*
 * Renders bitmap-font text from one shared state record. The setters change that record and, when
 * direction or scale is set, have the dot routine and the pen step chosen again, so drawing never
 * looks at the direction itself. For each character the glyph routine finds the bitmap, the dot
 * routine runs for every set bit, and the pen moves by the stored step. Code that writes direction
 * or scale into the record directly must call gtext_update_plotter before drawing.
 */
#include "dos/toolkit/gtext.h"

#include "platform/graph/graph.h"
#include "platform/pc/bios_video.h"

namespace toolkit {

namespace {

// These values must agree as the setters would leave them: the step of 8 is 8 x scale 1, and the
// pixel routine fits scale 1 x 1.
constexpr GtextState start_state{0, 0, 1, 1, 8, 0, gtext_left_to_right, 8, 0, &gtext_pixel_upright,
                                 &gtext_glyph_rom, nullptr, nullptr};

int16_t i16(int v) { return static_cast<int16_t>(v); }

int32_t pack_pair(int16_t low, int16_t high) {
    // Each half passes through uint16_t first, so a negative low value does not spread its sign
    // into the high word: (-1, 2) packs to 0x0002FFFF.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(low)) |
                                static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16);
}

void dot(int x, int y) { graph::_setpixel(i16(x), i16(y)); }
void block(int x1, int y1, int x2, int y2) { graph::_rectangle(graph::_GFILLINTERIOR, i16(x1), i16(y1), i16(x2), i16(y2)); }

}  // namespace

GtextState gtext_state = start_state;

void gtext_reset() { gtext_state = start_state; }

// Pen (px, py), scale (sx, sy), glyph column j, glyph row r.
void gtext_pixel_upright(int16_t j, int16_t r) { dot(gtext_state.pen_x + j, gtext_state.pen_y + r); }

void gtext_block_upright(int16_t j, int16_t r) {
    const GtextState& s = gtext_state;
    const int x = s.pen_x + j * s.scale_x, y = s.pen_y + r * s.scale_y;
    // Both corners belong to the rectangle, hence the - 1: neighbouring blocks touch without
    // overlapping.
    block(x, y, x + s.scale_x - 1, y + s.scale_y - 1);
}

void gtext_pixel_ccw(int16_t j, int16_t r) { dot(gtext_state.pen_x + r, gtext_state.pen_y - j); }

void gtext_block_ccw(int16_t j, int16_t r) {
    const GtextState& s = gtext_state;
    // The quarter turn swaps the axes: rows run right and columns run up, so scale_y sets the
    // width and scale_x the height. Pen (100, 50), scale 2 x 3, column 1, row 0 gives the block
    // from (100, 48) to (102, 47).
    const int x = s.pen_x + r * s.scale_y, y = s.pen_y - j * s.scale_x;
    block(x, y, x + s.scale_y - 1, y - s.scale_x + 1);
}

void gtext_pixel_cw(int16_t j, int16_t r) { dot(gtext_state.pen_x - r, gtext_state.pen_y + j); }

void gtext_block_cw(int16_t j, int16_t r) {
    const GtextState& s = gtext_state;
    const int x = s.pen_x - r * s.scale_y, y = s.pen_y + j * s.scale_x;
    block(x, y, x - s.scale_y + 1, y + s.scale_x - 1);
}

void gtext_pixel_inverted(int16_t j, int16_t r) { dot(gtext_state.pen_x - j, gtext_state.pen_y - r); }

void gtext_block_inverted(int16_t j, int16_t r) {
    const GtextState& s = gtext_state;
    const int x = s.pen_x - j * s.scale_x, y = s.pen_y - r * s.scale_y;
    block(x, y, x - s.scale_x + 1, y - s.scale_y + 1);
}

void gtext_update_plotter() {
    GtextState& s = gtext_state;
    const bool unscaled = s.scale_x == 1 && s.scale_y == 1;
    const int advance = 8 * s.scale_x;
    switch (s.direction) {
    case gtext_left_to_right:
    case gtext_stacked:
        s.dot = unscaled ? &gtext_pixel_upright : &gtext_block_upright;
        break;
    case gtext_upwards:
        s.dot = unscaled ? &gtext_pixel_ccw : &gtext_block_ccw;
        break;
    case gtext_downwards:
        s.dot = unscaled ? &gtext_pixel_cw : &gtext_block_cw;
        break;
    case gtext_leftwards:
        s.dot = unscaled ? &gtext_pixel_inverted : &gtext_block_inverted;
        break;
    default:
        return;
    }
    switch (s.direction) {
    case gtext_left_to_right: s.step_x = i16(advance), s.step_y = 0; break;
    case gtext_upwards: s.step_x = 0, s.step_y = i16(-advance); break;
    case gtext_downwards: s.step_x = 0, s.step_y = i16(advance); break;
    case gtext_leftwards: s.step_x = i16(-advance), s.step_y = 0; break;
    // Only the stacked direction gets here, as unknown ones returned above. It steps by the
    // glyph's height: 28 for a 14-dot font at vertical scale 2.
    default: s.step_x = 0, s.step_y = i16(s.font_height * s.scale_y); break;
    }
}

int16_t gtext_set_direction(int16_t direction) {
    if (direction < 0 || direction > gtext_stacked) return -1;
    const int16_t previous = gtext_state.direction;
    gtext_state.direction = direction;
    gtext_update_plotter();
    return previous;
}

BitmapFont gtext_get_font() { return gtext_state.font; }

int16_t gtext_get_font_height() { return gtext_state.font_height; }

BitmapFont gtext_set_font(BitmapFont font, int16_t height) {
    GtextState& s = gtext_state;
    // The result carries no height, so a caller that means to put the font back must read
    // gtext_get_font_height beforehand.
    const BitmapFont previous = s.font;
    s.font = font;
    if (font != nullptr) {
        s.font_height = height;
        s.glyph = &gtext_glyph_user;
    } else {
        s.rom_upper = bios::font_vector_1f();
        s.font_height = 8;
        s.glyph = &gtext_glyph_rom;
    }
    // Only the stacked step depends on the font height; the other directions need no update here.
    if (s.direction == gtext_stacked) s.step_y = i16(s.font_height * s.scale_y);
    return previous;
}

int32_t gtext_set_scale(int16_t scale_x, int16_t scale_y) {
    GtextState& s = gtext_state;
    const int32_t previous = pack_pair(s.scale_x, s.scale_y);
    if (scale_x != 0) s.scale_x = scale_x;
    if (scale_y != 0) s.scale_y = scale_y;
    gtext_update_plotter();
    return previous;
}

// The height is also the glyph's size in bytes: 'A' (65) in a 14-dot font starts at byte 910.
const uint8_t* gtext_glyph_user(uint8_t c) { return gtext_state.font + c * gtext_state.font_height; }

const uint8_t* gtext_glyph_rom(uint8_t c) {
    if (c < 128) return bios::rom_font_8x8() + 8 * c;
    // Before the first selection of the ROM font the table is the one the vector holds now.
    const uint8_t* upper = gtext_state.rom_upper != nullptr ? gtext_state.rom_upper : bios::font_vector_1f();
    return upper + 8 * (c - 128);
}

int32_t gtext_move_to(int16_t x, int16_t y) {
    GtextState& s = gtext_state;
    const int32_t previous = pack_pair(s.pen_x, s.pen_y);
    s.pen_x = x;
    s.pen_y = y;
    s.margin_x = x;
    return previous;
}

void gtext_put_char(char character) {
    GtextState& s = gtext_state;
    const uint8_t* glyph = s.glyph(static_cast<uint8_t>(character));
    for (int16_t r = 0; r < s.font_height; ++r) {
        const uint8_t bits = glyph[r];
        if (bits == 0) continue;
        for (int16_t j = 0; j < 8; ++j) {
            // Bit 7 is column 0, so 0x18 plots columns 3 and 4. Clear bits draw nothing and leave
            // the old background.
            if ((bits & (0x80 >> j)) != 0) s.dot(j, r);
        }
    }
    s.pen_x = i16(s.pen_x + s.step_x);
    s.pen_y = i16(s.pen_y + s.step_y);
}

void gtext_put_string(const char* text) {
    GtextState& s = gtext_state;
    for (; *text != '\0'; ++text) {
        if (*text == '\n') {
            s.pen_x = s.margin_x;
            s.pen_y = i16(s.pen_y + s.font_height);
        } else {
            gtext_put_char(*text);
        }
    }
}

void gtext_draw_string(const char* text, int16_t x, int16_t y) {
    gtext_move_to(x, y);
    gtext_put_string(text);
}

}  // namespace toolkit
