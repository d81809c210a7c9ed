/*
 * Offers BIOS-style video calls as thin functions over the VideoState of the current machine,
 * which holds the mode, pages, cursors and character height. Only the two font pointers are kept
 * here, so they belong to the process and not to the machine. Setters that write the state
 * directly report the change afterwards through pc::note_video_change(). Character height and
 * graphics font are set separately, and a program that installs its own table has to keep the two
 * in step.
 */
#include "platform/pc/bios_video.h"

#include "platform/pc/fonts.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"

namespace bios {

namespace {

// Starts at character 128, 8 bytes per character, so it covers the upper half of the 8 x 8 font.
const uint8_t* vector_1f = pc::font_8x8.data() + 128 * 8;
const uint8_t* vector_43 = nullptr;  // null: the ROM font of the current character height

pc::VideoState& video() { return pc::machine().video; }

// Works on the active page, not the visible one, with 0-based inclusive bounds. In graphics modes
// the attribute is passed on as the fill colour and the character height gives the pixel rows per
// line.
void scroll(int lines, uint8_t attribute, int top, int left, int bottom, int right, bool up) {
    pc::VideoState& v = video();
    if (pc::graphics_mode(v))
        pc::scroll_graphics_page(v, v.active_page, top, left, bottom, right, lines, v.char_height, attribute, up);
    else
        pc::scroll_text_page(v, v.active_page, top, left, bottom, right, lines, attribute, up);
}

}  // namespace

bool set_video_mode(uint8_t mode, int rows) {
    if (!pc::set_video_mode(video(), mode, rows)) return false;
    // Dropped only once the mode set has succeeded, so a refused mode keeps the program's font.
    // Afterwards the ROM font matching the new height applies.
    vector_43 = nullptr;
    return true;
}

uint8_t video_mode() { return video().mode; }

int display_page() { return video().visual_page; }

void select_display_page(int page) {
    pc::VideoState& v = video();
    const pc::ModeInfo* m = pc::mode_info(v.mode);
    // A bad page is ignored without a result, so a caller that must report it checks the page
    // first, as graph::_setvisualpage() does.
    if (!m || page < 0 || page >= m->pages) return;
    v.visual_page = static_cast<uint8_t>(page);
    pc::note_video_change(v);
}

void set_blinking(bool blink) {
    video().bright_backgrounds = blink ? 0 : 1;
    pc::note_video_change(video());
}

bool blinking() { return video().bright_backgrounds == 0; }

uint16_t cursor_shape() { return video().cursor_shape; }

void set_cursor_shape(uint16_t shape) {
    video().cursor_shape = shape;
    pc::note_video_change(video());
}

pc::CursorPosition cursor_position(int page) {
    // A page out of range reads as the top left corner.
    if (page < 0 || page >= pc::text_page_count) return {0, 0};
    return video().cursor[static_cast<std::size_t>(page)];
}

void set_cursor_position(int page, int row, int column) {
    if (page < 0 || page >= pc::text_page_count) return;
    // Both values are cut to 8 bits, so callers must pass 0-based positions from 0 to 255.
    video().cursor[static_cast<std::size_t>(page)] = {static_cast<uint8_t>(row), static_cast<uint8_t>(column)};
    pc::note_video_change(video());
}

void scroll_window_up(int lines, uint8_t attribute, int top, int left, int bottom, int right) {
    scroll(lines, attribute, top, left, bottom, right, true);
}

void scroll_window_down(int lines, uint8_t attribute, int top, int left, int bottom, int right) {
    scroll(lines, attribute, top, left, bottom, right, false);
}

uint8_t character_height() { return video().char_height; }

// Changes the height alone. With no table installed, font_vector_43() then picks the ROM font of
// the new height; an installed table stays and must suit it.
void set_character_height(uint8_t height) {
    video().char_height = height;
    pc::note_video_change(video());
}

// A character is 8 dots wide, one byte per row, so its size in bytes equals its height.
uint16_t font_bytes_per_character() { return video().char_height; }

const uint8_t* rom_font_8x8() { return pc::font_8x8.data(); }

const uint8_t* font_vector_1f() { return vector_1f; }

void set_font_vector_1f(const uint8_t* table) { vector_1f = table; }

const uint8_t* font_vector_43() { return vector_43 ? vector_43 : pc::font_of_height(video().char_height); }

// Only the pointer is kept, so the table must outlive its use. Null brings back the ROM font.
void set_font_vector_43(const uint8_t* table) { vector_43 = table; }

uint16_t text_peek(int offset) { return pc::text_peek(video(), offset); }

void text_poke(int offset, uint16_t word) { pc::text_poke(video(), offset, word); }

uint8_t text_peek_byte(int offset) { return pc::text_peek_byte(video(), offset); }

void text_poke_byte(int offset, uint8_t value) { pc::text_poke_byte(video(), offset, value); }

}  // namespace bios
