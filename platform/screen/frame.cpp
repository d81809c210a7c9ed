/*
 * Turns the machine's video state and mouse state into a picture of 32-bit pixels, and finds what
 * changed between two pictures. compose_frame picks the text or the graphics path; both take the
 * size from picture_size, fill the caller's Frame and lay the pointer on last. Text is built cell
 * by cell from character and attribute words, graphics from a copy of the page's colour indexes,
 * and both get their colours through the palette registers. screen_changes tells when composing
 * again is worthwhile, and frame_to_driver maps a point of the picture back to mouse units.
 */
#include "platform/screen/frame.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/fonts.h"
#include "platform/pc/mouse.h"
#include "platform/pc/video.h"
#include "platform/screen/window_fit.h"

namespace screen {

namespace {

uint32_t colour(const pc::VideoState& v, int index) {
    const pc::Rgb c = pc::palette_rgb(v.palette[static_cast<std::size_t>(index & 15)]);
    return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

// Only the height is clipped here, so the caller must keep column within 0 to 79. The font holds h
// bytes a character, one a line with the leftmost pixel in bit 7: word 0x1F41 at height 16 takes
// the glyph at byte 65 * 16 = 1040 and draws colour 15 on colour 1.
void draw_cell(const pc::VideoState& v, Frame& f, int row, int column, uint16_t word, bool blink_on) {
    const int h = v.char_height > 0 ? v.char_height : 16;
    const uint8_t* glyph = pc::font_of_height(h) + static_cast<std::size_t>(word & 0xFF) * static_cast<std::size_t>(h);
    const uint8_t attribute = static_cast<uint8_t>(word >> 8);
    // Bit 7 blinks the character (the adapter's default), showing the background in the off phase, or
    // selects a bright background.
    const bool bright = v.bright_backgrounds != 0;
    const uint32_t back = colour(v, (attribute >> 4) & (bright ? 15 : 7));
    const uint32_t fore = (attribute & 0x80) && !bright && !blink_on ? back : colour(v, attribute & 15);
    for (int r = 0; r < h && row * h + r < f.height; ++r) {
        uint32_t* out = &f.pixels[static_cast<std::size_t>(row * h + r) * f.width + column * 8];
        for (int c = 0; c < 8; ++c) out[c] = (glyph[r] & (0x80 >> c)) ? fore : back;
    }
}

// Whether the text cursor shows (in its on phase): a shape that is not hidden, on the screen.
bool cursor_shown(const pc::VideoState& v) {
    const int start = v.cursor_shape >> 8, end = v.cursor_shape & 0x1F;
    // Bit 5 of the start line hides the cursor, as in 0x2020; a start below the end line shows
    // nothing either.
    if ((start & 0x20) || (start & 0x1F) > end) return false;
    const pc::CursorPosition pos = v.cursor[v.visual_page % pc::text_page_count];
    return pos.row < v.text_rows && pos.column < pc::text_columns;
}

// The text cursor: its start and end lines, given for an 8-line cell, stretched to the character height.
void draw_cursor(const pc::VideoState& v, Frame& f) {
    if (!cursor_shown(v)) return;
    const int start = v.cursor_shape >> 8, end = v.cursor_shape & 0x1F;
    const int h = v.char_height > 0 ? v.char_height : 16;
    const pc::CursorPosition pos = v.cursor[v.visual_page % pc::text_page_count];
    int first = start & 0x1F, last = end;
    if (last < 8 && h > 8) {
        first = first * h / 8;
        last = (last + 1) * h / 8 - 1;
    }
    last = std::min(last, h - 1);
    const int offset = v.visual_page % pc::text_page_count * pc::text_page_bytes + pos.row * 160 + pos.column * 2;
    const uint32_t fore = colour(v, v.text[static_cast<std::size_t>(offset) + 1] & 15);
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < 8; ++c) f.pixels[static_cast<std::size_t>(pos.row * h + r) * f.width + pos.column * 8 + c] = fore;
}

void compose_text(const pc::Machine& m, bool blink_on, Frame& f) {
    const pc::VideoState& v = m.video;
    // At most 25 rows of 160 bytes are read, 4000 in all, which keeps word_at inside the page's
    // 4096 bytes.
    const int rows = std::clamp<int>(v.text_rows, 1, pc::text_page_rows);
    const Size size = picture_size(v);
    f.width = size.width;
    f.height = size.height;
    f.pixels.assign(static_cast<std::size_t>(f.width) * f.height, 0);
    const int page = v.visual_page % pc::text_page_count * pc::text_page_bytes;
    const auto word_at = [&](int row, int column) {
        const std::size_t o = static_cast<std::size_t>(page + row * 160 + column * 2);
        return static_cast<uint16_t>(v.text[o] | v.text[o + 1] << 8);
    };
    // Found without regard to blink_on: a frame composed in the off phase must still report that
    // it blinks, or the cursor would not come back.
    f.blinks = cursor_shown(v);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < pc::text_columns; ++column) {
            const uint16_t word = word_at(row, column);
            f.blinks = f.blinks || ((word & 0x8000) && !v.bright_backgrounds);
            draw_cell(v, f, row, column, word, blink_on);
        }
    }
    if (blink_on) draw_cursor(v, f);

    const pc::MouseState& mouse = m.mouse;
    if (!pc::pointer_visible(mouse)) return;
    const int column = std::clamp(mouse.x / 8, 0, pc::text_columns - 1);
    const int row = std::clamp(mouse.y / 8, 0, rows - 1);
    uint16_t word = word_at(row, column);
    if (mouse.text_hardware) {
        // Bit 15 is left alone, so the blink or bright background bit survives: attribute 0x1F
        // becomes 0x60.
        word = static_cast<uint16_t>(word ^ 0x7F00);  // a hardware cursor block: shown as the cell inverted
    } else {
        // The AND mask picks what stays of the cell, then the XOR mask changes it: 0x0741 with
        // masks 0x77FF and 0x7700 gives 0x7041, the same letter with its colours swapped.
        word = static_cast<uint16_t>((word & mouse.text_screen_mask) ^ mouse.text_cursor_mask);
    }
    // Drawn after the cursor and always in the on phase, so the pointer's cell covers the cursor
    // and does not blink.
    draw_cell(v, f, row, column, word, true);
}

void compose_graphics(const pc::Machine& m, Frame& f) {
    const pc::VideoState& v = m.video;
    f.blinks = false;
    const Size size = picture_size(v);
    f.width = size.width;
    f.height = size.height;
    // The pointer is drawn into this copy. One straight run of width * height bytes is right only
    // while the width equals the page's 640-pixel rows.
    std::vector<uint8_t> index(pc::graphics_page(v, v.visual_page),
                               pc::graphics_page(v, v.visual_page) + static_cast<std::size_t>(f.width) * f.height);

    const pc::MouseState& mouse = m.mouse;
    if (pc::pointer_visible(mouse)) {
        for (int r = 0; r < 16; ++r) {
            const int y = mouse.y - mouse.hot_y + r;
            if (y < 0 || y >= f.height) continue;
            for (int c = 0; c < 16; ++c) {
                const int x = mouse.x - mouse.hot_x + c;
                if (x < 0 || x >= f.width) continue;
                const uint16_t bit = static_cast<uint16_t>(0x8000 >> c);
                uint8_t& p = index[static_cast<std::size_t>(y) * f.width + x];
                // The first 16 words keep a pixel where their bit is set and clear it to 0
                // elsewhere; the next 16 then flip it. Kept and flipped together invert what lies
                // below: index 1 becomes 14.
                if (!(mouse.graphics_shape[static_cast<std::size_t>(r)] & bit)) p = 0;
                if (mouse.graphics_shape[static_cast<std::size_t>(16 + r)] & bit) p ^= 15;
            }
        }
    }
    f.pixels.resize(index.size());
    std::array<uint32_t, 16> rgb{};
    for (int i = 0; i < 16; ++i) rgb[static_cast<std::size_t>(i)] = colour(v, i);
    for (std::size_t i = 0; i < index.size(); ++i) f.pixels[i] = rgb[index[i] & 15];
}

}  // namespace

void compose_frame(const pc::Machine& m, bool blink_on, Frame& frame) {
    if (pc::graphics_mode(m.video))
        compose_graphics(m, frame);
    else
        compose_text(m, blink_on, frame);
}

std::vector<FrameRect> changed_rects(const Frame& before, const Frame& after) {
    constexpr std::size_t most_rects = 8;
    std::vector<FrameRect> rects;
    // Sizes that differ make the whole new frame one rectangle; the row comparison below relies on
    // equal widths and heights.
    if (before.width != after.width || before.height != after.height) return {{0, 0, after.width, after.height}};
    for (int y = 0; y < after.height; ++y) {
        const uint32_t* a = &before.pixels[static_cast<std::size_t>(y) * after.width];
        const uint32_t* b = &after.pixels[static_cast<std::size_t>(y) * after.width];
        if (std::memcmp(a, b, static_cast<std::size_t>(after.width) * sizeof *a) == 0) continue;
        int left = 0, right = after.width - 1;
        while (left <= right && a[left] == b[left]) ++left;
        if (left > right) continue;
        while (a[right] == b[right]) --right;
        FrameRect* last = rects.empty() ? nullptr : &rects.back();
        // Row 10 changed in columns 5 to 9 and row 11 in columns 3 to 7 give one rectangle: x 3, y
        // 10, width 7, height 2.
        if (last && last->y + last->height == y) {  // the run of changed rows goes on
            const int x2 = std::max(last->x + last->width - 1, right);
            last->x = std::min(last->x, left);
            last->width = x2 - last->x + 1;
            ++last->height;
        } else {
            rects.push_back({left, y, right - left + 1, 1});
        }
    }
    // Rectangles were added from top to bottom, so the first gives the upper edge and the last the
    // lower; only the columns need a search.
    if (rects.size() > most_rects) {
        FrameRect all = rects.front();
        int x2 = all.x + all.width - 1;
        for (const FrameRect& r : rects) {
            all.x = std::min(all.x, r.x);
            x2 = std::max(x2, r.x + r.width - 1);
        }
        all.width = x2 - all.x + 1;
        all.height = rects.back().y + rects.back().height - all.y;
        rects = {all};
    }
    return rects;
}

uint32_t screen_changes(pc::Machine& m) {
    uint32_t pointer = 0;
    {
        pc::MachineLock lock(m);
        pointer = m.mouse.changes;
    }
    // The sum is good only for telling whether it differs from an earlier one, as it may wrap
    // round. The video count is read without the lock, being published by a release store.
    return pc::video_changes(m.video) + pointer;
}

std::pair<int, int> frame_to_driver(const pc::Machine& m, const Frame& frame, int x, int y) {
    if (pc::graphics_mode(m.video) || frame.height == 0) return {x, y};
    // In text mode the driver counts in whole cells of 8 x 8 units, as the PC's did.
    const int rows = std::clamp<int>(m.video.text_rows, 1, pc::text_page_rows);
    // Multiplying before dividing keeps the precision: with 25 rows in 400 lines, y 200 gives 100
    // units, rounded down to 96, the top of row 12. compose_text divides by 8 to find the same
    // cell.
    return {x / 8 * 8, y * rows * 8 / frame.height / 8 * 8};
}

}  // namespace screen
