// The video adapter: modes, memory and the operations that the BIOS and the graphics library share.
// Everything here works on a VideoState passed in; the BIOS services (bios_video.h) and the graphics
// library (platform/graph) work on the process's machine.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc/video_state.h"

namespace pc {

struct ModeInfo {
    uint8_t mode;
    bool graphics;
    int width;          // pixels (graphics) or columns (text)
    int height;         // pixels (graphics) or rows (text)
    int pages;          // display pages
    int default_rows;   // text rows after a plain mode set
};

// The mode's description, or null when the machine has no such mode.
const ModeInfo* mode_info(uint8_t mode);
// Whether the adapter offers the mode (an EGA lacks 640 x 480).
bool mode_available(const VideoState& v, uint8_t mode);
inline bool graphics_mode(const VideoState& v) { return v.mode != mode_text_80x25; }
// Screen height in pixels of the current graphics mode (0 in text mode).
int graphics_height(const VideoState& v);
// Character height of a mode with that many text rows, or 0 when the mode cannot have them
// (text 25; 640 x 350: 25 or 43; 640 x 480: 30 or 60).
int character_height_for_rows(uint8_t mode, int rows);

// Sets a mode as the BIOS does: memory cleared, pages 0, cursors home, the mode's font height and the
// cursor shape of a fresh text screen. rows 0 gives the mode's default. False (and nothing changed) when
// the mode or the row count is not offered.
bool set_video_mode(VideoState& v, uint8_t mode, int rows = 0);
// Power-on state: text mode 3, standard palette, VGA adapter.
void reset_video(VideoState& v);

// Text memory, addressed as at B800:0000 (8 pages of 4096 bytes). Offsets outside it (for a word: a
// word not wholly inside it) read 0 and are not written.
constexpr int text_cell_offset(int page, int row, int column) {  // row and column 1-based
    return page * text_page_bytes + (row - 1) * 160 + (column - 1) * 2;
}
uint8_t text_peek_byte(const VideoState& v, int offset);
void text_poke_byte(VideoState& v, int offset, uint8_t value);
uint16_t text_peek(const VideoState& v, int offset);  // character in the low byte, attribute in the high
void text_poke(VideoState& v, int offset, uint16_t word);

// Graphics page memory: 640 pixels a row, one colour index a pixel. Page numbers are taken modulo the
// two pages that exist.
inline uint8_t* graphics_page(VideoState& v, int page) {
    return v.pixels.data() + static_cast<std::size_t>(page & 1) * graphics_page_pixels;
}
inline const uint8_t* graphics_page(const VideoState& v, int page) {
    return v.pixels.data() + static_cast<std::size_t>(page & 1) * graphics_page_pixels;
}

// Scrolls a window of a text page up or down by lines (0, or more than the window holds, blanks it); the
// freed rows get blanks in the attribute. Rows and columns are 0-based and inclusive, clipped to the
// 80 x 25 page.
void scroll_text_page(VideoState& v, int page, int top, int left, int bottom, int right, int lines,
                      uint8_t attribute, bool up);
// The same for a graphics page, in character cells of 8 x cell_height pixels; freed pixels get the colour.
void scroll_graphics_page(VideoState& v, int page, int top, int left, int bottom, int right, int lines,
                          int cell_height, uint8_t colour, bool up);

// Counts a change of what the screen shows (memory of a page, mode, palette, pages, cursor), so that the
// window redraws only then. Only the program's side writes video state, so a plain increment published
// by a release store keeps the drawing paths free of locked instructions; the window reads the count from
// another process. Every write of video state is followed by it.
void note_video_change(VideoState& v);
// The count as the window reads it.
uint32_t video_changes(const VideoState& v);

// The standard 16 colours as EGA palette register values, and the colour a register value shows.
extern const std::array<uint8_t, 16> standard_palette;
struct Rgb {
    uint8_t r, g, b;
};
Rgb palette_rgb(uint8_t register_value);

}  // namespace pc
