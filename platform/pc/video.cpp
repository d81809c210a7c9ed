/*
 * Keeps the state of an emulated EGA or VGA adapter: mode, text cells, one byte per pixel for
 * graphics, palette and cursor. A mode set checks the request against a small table and the
 * adapter, then resets the display and clears both memories. Text access and scrolling clip to
 * valid memory or do nothing. Changes made here end by raising a counter, which lets a reader on
 * another thread notice them and see the data written before.
 */
#include "platform/pc/video.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace pc {

namespace {

// Width and height are in cells for the text mode and in pixels for the others; then come the page
// count and the rows used when a caller passes 0.
constexpr std::array<ModeInfo, 3> modes = {{
    {mode_text_80x25, false, text_columns, text_page_rows, text_page_count, 25},
    {mode_ega_640x350, true, graphics_width, 350, 2, 25},
    {mode_vga_640x480, true, graphics_width, 480, 1, 30},
}};

void clear_memory(VideoState& v) {
    for (std::size_t i = 0; i < v.text.size(); i += 2) {
        v.text[i] = ' ';
        v.text[i + 1] = 0x07;
    }
    v.pixels.fill(0);
}

}  // namespace

// Entries 8 to 15 are 0x38 plus the low three bits, which adds a third to every colour part. Entry
// 6 is 0x14, not 0x06, to give brown instead of dark yellow.
const std::array<uint8_t, 16> standard_palette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                  0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

const ModeInfo* mode_info(uint8_t mode) {
    for (const ModeInfo& m : modes)
        if (m.mode == mode) return &m;
    return nullptr;
}

bool mode_available(const VideoState& v, uint8_t mode) {
    if (!mode_info(mode)) return false;
    return !(mode == mode_vga_640x480 && v.adapter == adapter_ega);
}

// Returns 0 in text mode, which turns scroll_graphics_page into a no-op there.
int graphics_height(const VideoState& v) {
    const ModeInfo* m = mode_info(v.mode);
    return m && m->graphics ? m->height : 0;
}

// Returns 0 for a row count the mode lacks. The rows need not fill the screen: 43 rows of 8 lines
// use 344 of 350.
int character_height_for_rows(uint8_t mode, int rows) {
    switch (mode) {
        case mode_text_80x25: return rows == 25 ? 16 : 0;
        case mode_ega_640x350: return rows == 25 ? 14 : rows == 43 ? 8 : 0;
        case mode_vga_640x480: return rows == 30 ? 16 : rows == 60 ? 8 : 0;
        default: return 0;
    }
}

// All checks come before the first assignment, so a refused mode leaves the state as it was.
bool set_video_mode(VideoState& v, uint8_t mode, int rows) {
    const ModeInfo* m = mode_info(mode);
    if (!m || !mode_available(v, mode)) return false;
    if (rows == 0) rows = m->default_rows;
    const int height = character_height_for_rows(mode, rows);
    if (height == 0) return false;
    v.mode = mode;
    v.text_rows = static_cast<uint8_t>(rows);
    v.char_height = static_cast<uint8_t>(height);
    v.active_page = 0;
    v.visual_page = 0;
    v.cursor_shape = 0x0607;
    v.bright_backgrounds = 0;
    v.cursor = {};
    v.palette = standard_palette;
    clear_memory(v);
    note_video_change(v);
    return true;
}

void reset_video(VideoState& v) {
    v.adapter = adapter_vga;
    set_video_mode(v, mode_text_80x25);
}

uint8_t text_peek_byte(const VideoState& v, int offset) {
    return offset >= 0 && offset < text_memory_bytes ? v.text[static_cast<std::size_t>(offset)] : 0;
}

void text_poke_byte(VideoState& v, int offset, uint8_t value) {
    if (offset < 0 || offset >= text_memory_bytes) return;
    v.text[static_cast<std::size_t>(offset)] = value;
    note_video_change(v);
}

uint16_t text_peek(const VideoState& v, int offset) {
    // The limit is one lower than for a byte, because the word also reads offset + 1.
    if (offset < 0 || offset >= text_memory_bytes - 1) return 0;
    return static_cast<uint16_t>(v.text[static_cast<std::size_t>(offset)] |
                                 (v.text[static_cast<std::size_t>(offset) + 1] << 8));
}

void text_poke(VideoState& v, int offset, uint16_t word) {
    if (offset < 0 || offset >= text_memory_bytes - 1) return;
    v.text[static_cast<std::size_t>(offset)] = static_cast<uint8_t>(word & 0xFF);
    v.text[static_cast<std::size_t>(offset) + 1] = static_cast<uint8_t>(word >> 8);
    note_video_change(v);
}

void scroll_text_page(VideoState& v, int page, int top, int left, int bottom, int right, int lines,
                      uint8_t attribute, bool up) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, text_page_rows - 1);
    right = std::min(right, text_columns - 1);
    if (page < 0 || page >= text_page_count || top > bottom || left > right) return;
    const int height = bottom - top + 1;
    // Zero, negative or too many lines blank the whole window: no row is left to move and all are
    // freed.
    if (lines <= 0 || lines > height) lines = height;
    uint8_t* base = v.text.data() + static_cast<std::size_t>(page) * text_page_bytes;
    const std::size_t row_bytes = static_cast<std::size_t>(right - left + 1) * 2;
    auto row_at = [&](int row) { return base + row * 160 + left * 2; };
    if (up) {
        // Rows are copied starting at the edge they move towards, so each is read before it is
        // overwritten. With rows 4 to 9 and 2 lines up, 6 goes to 4 and so on to 9 to 7, and rows
        // 8 and 9 are freed.
        for (int row = top; row + lines <= bottom; ++row) std::memmove(row_at(row), row_at(row + lines), row_bytes);
    } else {
        for (int row = bottom; row - lines >= top; --row) std::memmove(row_at(row), row_at(row - lines), row_bytes);
    }
    const int first_freed = up ? bottom - lines + 1 : top;
    for (int row = first_freed; row < first_freed + lines; ++row) {
        uint8_t* cell = row_at(row);
        for (std::size_t i = 0; i < row_bytes; i += 2) {
            cell[i] = ' ';
            cell[i + 1] = attribute;
        }
    }
    note_video_change(v);
}

void scroll_graphics_page(VideoState& v, int page, int top, int left, int bottom, int right, int lines,
                          int cell_height, uint8_t colour, bool up) {
    const int screen_height = graphics_height(v);
    if (cell_height <= 0 || screen_height == 0) return;
    // The window comes in character cells and is turned into inclusive pixel bounds, cut to the
    // screen: rows 0 to 24 at 14 lines each give y 0 to 349.
    const int x1 = std::max(left, 0) * 8;
    const int x2 = std::min(right * 8 + 7, graphics_width - 1);
    const int y1 = std::max(top, 0) * cell_height;
    const int y2 = std::min(bottom * cell_height + cell_height - 1, screen_height - 1);
    if (x1 > x2 || y1 > y2) return;
    const int height = y2 - y1 + 1;
    int shift = lines * cell_height;
    if (lines <= 0 || shift > height) shift = height;
    uint8_t* base = graphics_page(v, page);
    const std::size_t width = static_cast<std::size_t>(x2 - x1 + 1);
    auto row_at = [&](int y) { return base + static_cast<std::ptrdiff_t>(y) * graphics_width + x1; };
    if (up) {
        // memcpy will do, since shift is at least 1 and two different scan lines never overlap.
        for (int y = y1; y + shift <= y2; ++y) std::memcpy(row_at(y), row_at(y + shift), width);
    } else {
        for (int y = y2; y - shift >= y1; --y) std::memcpy(row_at(y), row_at(y - shift), width);
    }
    const int first_freed = up ? y2 - shift + 1 : y1;
    for (int y = first_freed; y < first_freed + shift; ++y) std::memset(row_at(y), colour & 0x0F, width);
    note_video_change(v);
}

void note_video_change(VideoState& v) {
    std::atomic_ref<uint32_t> count(v.changes);
    // The release store pairs with the acquire load in video_changes. Load and store are separate
    // steps, so the count is exact only while writers take turns.
    count.store(count.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

uint32_t video_changes(const VideoState& v) {
    return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(v.changes)).load(std::memory_order_acquire);
}

Rgb palette_rgb(uint8_t value) {
    // rgbRGB: bits 2, 1, 0 give two thirds of red, green and blue, bits 5, 4, 3 the other third.
    auto level = [&](int high_bit, int low_bit) {
        // For 0x14, bit 2 gives red 0xAA and bit 4 gives green 0x55, with blue 0: the brown of
        // entry 6.
        return static_cast<uint8_t>(((value >> high_bit) & 1) * 0xAA + ((value >> low_bit) & 1) * 0x55);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

}  // namespace pc
