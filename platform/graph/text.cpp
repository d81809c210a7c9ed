// Text window, text position, colours and text output in text and graphics modes.
#include <algorithm>
#include <cstring>

#include "platform/graph/graph.h"
#include "platform/graph/library_state.h"
#include "platform/pc/bios_video.h"

namespace graph {

namespace {

// The BIOS graphics font height, with a sane value should a program have stored a wrong one.
int cell_height() {
    const int h = bios::character_height();
    // Heights outside 1 to 32 fall back to 8, which also keeps usable_window() from dividing by
    // zero.
    return h > 0 && h <= 32 ? h : 8;
}

// The text window as it can be used now, 1-based inclusive: in graphics modes the rows end where the
// screen ends in the current font height.
struct Window {
    int top, left, bottom, right;
};

// The stored window stays as it is and is narrowed anew on each call. With 350 lines and a stored
// bottom of 43, a 14-line font gives 350 / 14 = 25 usable rows, and going back to 8 lines gives 43
// again.
Window usable_window() {
    const LibraryState& s = state();
    const pc::VideoState& v = video();
    const int screen_rows = pc::graphics_mode(v) ? pc::graphics_height(v) / cell_height() : pc::text_page_rows;
    Window w{s.window_top, s.window_left, std::min<int>(s.window_bottom, screen_rows), s.window_right};
    // A window lying wholly below the screen shrinks to the last row: rows 30 to 40 on a 25-row
    // screen become 25 to 25. The top never exceeds the bottom, which clamped() relies on.
    w.top = std::min(w.top, std::max(screen_rows, 1));
    w.bottom = std::max(w.bottom, w.top);
    return w;
}

uint8_t text_attribute() {
    const LibraryState& s = state();
    // Background 1 with colour 14 gives 0x1E. Bit 4 of the colour becomes attribute bit 7, so
    // colour 20 on background 1 gives 0x94.
    uint8_t a = static_cast<uint8_t>(((s.background & 0x0F) << 4) | (s.text_colour & 0x0F));
    if (s.text_colour & 0x10) a |= 0x80;
    return a;
}

// Screen position (1-based) kept in the BIOS cursor of the active page.
struct Position {
    int row, col;
};

// The BIOS counts rows and columns from 0, this file from 1; cursor() and set_cursor() convert
// between them.
Position cursor() {
    const pc::CursorPosition c = bios::cursor_position(video().active_page);
    return {c.row + 1, c.column + 1};
}

void set_cursor(Position p) { bios::set_cursor_position(video().active_page, p.row - 1, p.col - 1); }

Position clamped(Position p, const Window& w) {
    return {std::clamp(p.row, w.top, w.bottom), std::clamp(p.col, w.left, w.right)};
}

void draw_glyph_cell(const Surface& s, int row, int col, uint8_t code) {
    const int h = cell_height();
    // The table holds h bytes per character, so it must match the current height: at 14 lines
    // character 0x41 starts at byte 910.
    const uint8_t* glyph = bios::font_vector_43() + static_cast<std::size_t>(code) * h;
    const uint8_t ink = static_cast<uint8_t>(state().text_colour & 0x0F);
    const int x0 = (col - 1) * 8;
    const int y0 = (row - 1) * h;
    for (int r = 0; r < h; ++r) {
        const int y = y0 + r;
        // Only rows are clipped. Columns rely on the window staying within the text columns:
        // column 80 covers x 632 to 639.
        if (y < 0 || y >= s.height) continue;
        uint8_t* p = s.row(y) + x0;
        const uint8_t bits = glyph[r];
        // The top bit is the leftmost pixel. Unset bits write 0, not the background colour, which
        // erases what was there before.
        for (int j = 0; j < 8; ++j) p[j] = (bits & (0x80 >> j)) ? ink : 0;
    }
}

void put_cell(int row, int col, uint8_t code) {
    Surface s{};
    if (active_surface(s)) {
        draw_glyph_cell(s, row, col, code);
        return;
    }
    const int offset = pc::text_cell_offset(video().active_page, row, col);
    // The attribute goes in the high byte and the character in the low one, so 0x1E and 0x41 give
    // 0x1E41.
    pc::text_poke(video(), offset, static_cast<uint16_t>(text_attribute() << 8 | code));
}

// Scrolls the text window of the active page up by lines (0 blanks it): blanks in the current attribute
// in text mode, colour 0 in graphics modes.
void scroll_window_up(const Window& w, int lines) {
    pc::VideoState& v = video();
    if (pc::graphics_mode(v))
        pc::scroll_graphics_page(v, v.active_page, w.top - 1, w.left - 1, w.bottom - 1, w.right - 1, lines,
                                 cell_height(), 0, true);
    else
        pc::scroll_text_page(v, v.active_page, w.top - 1, w.left - 1, w.bottom - 1, w.right - 1, lines,
                             text_attribute(), true);
}

}  // namespace

rccoord _settextposition(short row, short col) {
    const Window w = usable_window();
    const Position old = clamped(cursor(), w);
    const rccoord previous{static_cast<short>(old.row - w.top + 1), static_cast<short>(old.col - w.left + 1)};
    // Row and column count from the window's corner. In a window of rows 5 to 6 and columns 10 to
    // 12, (9, 9) leads to screen row 13, column 18, and is held to row 6, column 12.
    set_cursor(clamped({w.top + row - 1, w.left + col - 1}, w));
    return previous;
}

rccoord _gettextposition() {
    const Window w = usable_window();
    const Position p = clamped(cursor(), w);
    return {static_cast<short>(p.row - w.top + 1), static_cast<short>(p.col - w.left + 1)};
}

void _settextwindow(short row1, short col1, short row2, short col2) {
    LibraryState& s = state();
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
    // The limit comes from the tallest graphics screen, not the current one, so a window may be
    // stored larger than now fits; usable_window() cuts it when it is used.
    constexpr short most_rows = pc::graphics_max_height / 8;
    s.window_top = std::clamp<short>(row1, 1, most_rows);
    s.window_bottom = std::clamp<short>(row2, 1, most_rows);
    s.window_left = std::clamp<short>(col1, 1, pc::text_columns);
    s.window_right = std::clamp<short>(col2, 1, pc::text_columns);
    const Window w = usable_window();
    set_cursor({w.top, w.left});
}

void _outtext(const char* text) {
    if (!text) return;
    // Window and cursor are read once, and the BIOS cursor is written only after the last
    // character; in between, p is the true position.
    const Window w = usable_window();
    Position p = clamped(cursor(), w);
    const bool wrap = state().wrap;
    bool past_edge = false;  // wrap off: the rest of the row is dropped
    auto next_row = [&] {
        p.col = w.left;
        if (p.row < w.bottom) {
            ++p.row;
        } else {
            // On the bottom row the text moves up and p.row stays, so the next character lands on
            // the blanked row.
            scroll_window_up(w, 1);
        }
    };
    for (const char* c = text; *c; ++c) {
        // Tested before past_edge, so with wrap off a newline still ends the dropped part and
        // output resumes on the next row.
        if (*c == '\n') {
            next_row();
            past_edge = false;
            continue;
        }
        if (past_edge) continue;
        put_cell(p.row, p.col, static_cast<uint8_t>(*c));
        // The move follows the write at once, so filling the window's last cell scrolls it even if
        // no more text comes.
        if (p.col < w.right) {
            ++p.col;
        } else if (wrap) {
            next_row();
        } else {
            // The column stays at the right edge: "abcdef" from column 78 of 80 writes "abc" and
            // leaves the cursor on column 80.
            past_edge = true;
        }
    }
    set_cursor(p);
}

short _wrapon(short option) {
    LibraryState& s = state();
    const short previous = s.wrap ? _GWRAPON : _GWRAPOFF;
    s.wrap = option != _GWRAPOFF;
    return previous;
}

short _settextcolor(short colour) {
    LibraryState& s = state();
    const short previous = s.text_colour;
    // Five bits are kept: four for the colour and bit 4 for blinking, which graphics text ignores.
    s.text_colour = static_cast<short>(colour & 0x1F);
    return previous;
}

short _gettextcolor() { return state().text_colour; }

long _setbkcolor(long colour) {
    LibraryState& s = state();
    const long previous = s.background;
    s.background = colour & 0x0F;
    return previous;
}

long _getbkcolor() { return state().background; }

void _clearscreen(short area) {
    const Window w = usable_window();
    Surface s{};
    if (area == _GWINDOW) {
        scroll_window_up(w, 0);
    } else if (active_surface(s)) {
        // Clears the whole active page in one go, at one byte per pixel with the rows lying end to
        // end.
        std::memset(s.pixels, 0, static_cast<std::size_t>(s.width) * s.height);
    } else {
        scroll_window_up({1, 1, pc::text_page_rows, pc::text_columns}, 0);
    }
    // The cursor goes to the window's corner even when the whole screen was cleared.
    set_cursor({w.top, w.left});
}

}  // namespace graph
