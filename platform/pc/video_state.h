// Video adapter and video BIOS data: text memory as at B800h, graphics pages, mode, cursor, font height.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int text_page_count = 8;
inline constexpr int text_page_bytes = 4096;
inline constexpr int text_memory_bytes = text_page_count * text_page_bytes;
inline constexpr int text_columns = 80;
inline constexpr int text_page_rows = 25;
inline constexpr int graphics_width = 640;
inline constexpr int graphics_max_height = 480;
inline constexpr int graphics_page_count = 2;
inline constexpr int graphics_page_pixels = graphics_width * graphics_max_height;

// BIOS mode numbers.
inline constexpr uint8_t mode_text_80x25 = 0x03;
inline constexpr uint8_t mode_ega_640x350 = 0x10;
inline constexpr uint8_t mode_vga_640x480 = 0x12;

// What the adapter offers: a VGA has every mode, an EGA lacks the 640 x 480 mode.
inline constexpr uint8_t adapter_vga = 0;
inline constexpr uint8_t adapter_ega = 1;

struct CursorPosition {
    uint8_t row;     // 0-based, as the BIOS keeps it
    uint8_t column;  // 0-based
};

struct VideoState {
    uint32_t changes;       // counts every change of what the screen shows (see note_video_change)
    uint8_t mode;           // current BIOS mode (0040:0049)
    uint8_t text_rows;      // text rows of the mode: 25, 43 or 30
    uint8_t active_page;    // page drawn on
    uint8_t visual_page;    // page shown (0040:0062)
    uint8_t char_height;    // BIOS data byte 0040:0085
    uint8_t adapter;        // adapter_vga or adapter_ega
    uint8_t bright_backgrounds;  // 0: attribute bit 7 blinks (after every mode set); 1: bright backgrounds
    uint16_t cursor_shape;  // start line in the high byte, end line in the low byte; 0x2020 hidden
    std::array<CursorPosition, text_page_count> cursor;  // per page; also the graphics text position
    std::array<uint8_t, 16> palette;  // EGA palette registers (colour index -> 6-bit rgbRGB value)
    std::array<uint8_t, text_memory_bytes> text;  // character, attribute pairs
    std::array<uint8_t, graphics_page_count * graphics_page_pixels> pixels;  // colour index per pixel, 640 a row
};

}  // namespace pc
