// Video adapter and video BIOS data: text memory as at B800h, graphics pages, mode, cursor, font height.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int text_page_count = 8;
inline constexpr int text_page_bytes = 4096;
inline constexpr int graphics_width = 640;
inline constexpr int graphics_max_height = 480;
inline constexpr int graphics_page_count = 2;

// BIOS mode numbers.
inline constexpr uint8_t mode_text_80x25 = 0x03;
inline constexpr uint8_t mode_ega_640x350 = 0x10;
inline constexpr uint8_t mode_vga_640x480 = 0x12;

struct CursorPosition {
    uint8_t row;     // 0-based, as the BIOS keeps it
    uint8_t column;  // 0-based
};

struct VideoState {
    uint8_t mode;           // current BIOS mode
    uint8_t startup_mode;   // the mode found at start, given back on exit
    uint8_t text_rows;      // 25, 43 or 30
    uint8_t active_page;    // page drawn on
    uint8_t visual_page;    // page shown
    uint8_t char_height;    // BIOS data byte 0040:0085
    uint16_t cursor_shape;  // start line in the high byte, end line in the low byte; 0x2020 hidden
    std::array<CursorPosition, text_page_count> cursor;
    std::array<uint8_t, 16> palette;  // EGA palette registers (colour index -> 6-bit rgbRGB value)
    std::array<uint8_t, text_page_count * text_page_bytes> text;  // character, attribute pairs
    std::array<uint8_t, graphics_page_count * graphics_width * graphics_max_height> pixels;  // colour index per pixel
};

}  // namespace pc
