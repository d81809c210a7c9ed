// Rectangles of the 16-colour graphics screen written as Windows bitmaps (ScreenBmpFile): 14-byte file
// header, 40-byte information header, 16-entry palette, then 4 bits per pixel from offset 118, rows
// bottom-up, the width a multiple of 32 pixels. A two-colour form (black and white palette, 1 bit per
// pixel from offset 62) is written the same way.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace toolkit {

inline constexpr int32_t screen_bmp_data_offset = 118;
inline constexpr int32_t screen_bmp_1bit_data_offset = 62;

struct BmpRgb {
    uint8_t red, green, blue;
};
using BmpPalette = std::array<BmpRgb, 16>;

// The toolkit's palette (light grey 7 is 144, 144, 144).
inline constexpr BmpPalette screen_bmp_palette = {{
    {0, 0, 0}, {0, 0, 128}, {0, 128, 0}, {0, 128, 128}, {128, 0, 0}, {128, 0, 128}, {128, 128, 0}, {144, 144, 144},
    {32, 32, 32}, {0, 0, 255}, {0, 255, 0}, {0, 255, 255}, {255, 0, 0}, {240, 0, 240}, {255, 255, 0}, {255, 255, 255},
}};
// The palette of kalmedra's and MUFA's pictures: the toolkit's, but light grey 7 is 170, 170, 170.
inline constexpr BmpPalette screen_bmp_palette_grey170 = [] {
    BmpPalette p = screen_bmp_palette;
    p[7] = {170, 170, 170};
    return p;
}();

// BmpColourMode: how screen colours go into the file. Kept between saves; the start value 0 maps as 1.
inline constexpr int16_t bmp_as_on_screen = 1;
inline constexpr int16_t bmp_inverted = 2;
inline constexpr int16_t bmp_black_white = 3;  // dark colours black, bright white
inline constexpr int16_t bmp_white_black = 4;
extern int16_t bmp_colour_mode;

// The file colour of screen colour 0 to 15 under a colour mode, and under bmp_colour_mode.
int16_t bmp_colour_map_in(int16_t mode, int16_t colour);
int16_t bmp_colour_map(int16_t colour);

struct ScreenRect {
    int16_t x1, y1, x2, y2;
};

// Widens the rectangle to a multiple of 32 pixels: x2 grows, and once it has reached max_x, x1 shrinks.
ScreenRect bmp_round_width(ScreenRect r, int16_t max_x);

// Headers and palette of a width x height picture; pixels per metre down 2000 for EGA's 350 lines,
// else 2800.
std::array<uint8_t, screen_bmp_data_offset> screen_bmp_header(int32_t width, int32_t height, bool ega_lines,
                                                              const BmpPalette& palette = screen_bmp_palette);
// The same for the two-colour form: 1 bit per pixel, palette black (0) and white (1).
std::array<uint8_t, screen_bmp_1bit_data_offset> screen_bmp_header_1bit(int32_t width, int32_t height,
                                                                        bool ega_lines);

// Where the progress bar of a save of `picture` goes: the bottom three screen rows (or the top three)
// under the picture's columns, beside a full-height picture, or the right part of the last row for the
// full screen. x2 < x1 when there is no room.
ScreenRect bmp_progress_strip(ScreenRect picture, int16_t max_x, int16_t max_y);

// How a program writes its pictures: the toolkit's are the defaults.
struct BmpWriteOptions {
    const BmpPalette* palette = &screen_bmp_palette;  // of the 4-bit form
    int16_t (*colour_map)(int16_t colour) = bmp_colour_map;
    // 4, or 1 for the two-colour form: a pixel is white where the colour map gives 1, else black.
    int16_t bits = 4;
    // Where the progress bar goes (as bmp_progress_strip); null for none.
    ScreenRect (*progress_strip)(ScreenRect picture, int16_t max_x, int16_t max_y) = bmp_progress_strip;
};

// Writes the rectangle (already checked: x1 <= x2, y1 <= y2), widened by bmp_round_width, to the file
// `dos_name` through the colour map, with a progress bar on the screen (none without memory for the
// screen under it); the picture is read before the bar is drawn, and the screen under the bar is put
// back at the end. The file replaces an old one only
// when complete: after a failed write or close no new file is left.
enum class BmpWriteResult { written, cannot_create, write_failed };
BmpWriteResult write_screen_bmp(std::string_view dos_name, bool ega_lines, ScreenRect r, int16_t max_x, int16_t max_y,
                                const BmpWriteOptions& options = {});

}  // namespace toolkit
