/*
 * Shows a window of 23 lines onto a longer text and moves it by keys. The index of the first line
 * shown is the one piece of state: the keys change it, and the indicators and row contents are
 * worked out from it. One-line steps scroll the screen and write just the uncovered row, while
 * larger jumps rewrite all rows.
 */
#include "zeltra/shell/pager.h"

#include <algorithm>
#include <array>

#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_message.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/shell/code_table.h"

namespace zeltra {

namespace {

constexpr int16_t TOP_ROW = 2;  // the text rows, inside the frame
constexpr int16_t BOTTOM_ROW = TOP_ROW + PAGER_ROWS - 1;
constexpr int16_t INDICATOR_COL = 38;
// Text attribute byte: background 7 in the high four bits, foreground 0 in the low four.
constexpr uint8_t TEXT_ATTRIBUTE = 7 * 16 + 0;

struct Window {
    toolkit::ItemList lines;
    int16_t last;        // index of the last line
    int16_t text_col;    // first text column
    int16_t text_width;  // the box's inner width
    int16_t first;       // first line shown

    int16_t last_shown() const { return static_cast<int16_t>(first + PAGER_ROWS - 1); }
    bool lines_precede() const { return first > 0; }
    // For a text shorter than the box this is false from the start: with last 9 and first 0, row
    // 22 is already past the end, so the downward keys do nothing.
    bool lines_follow() const { return last_shown() < last; }

    void write_line(int16_t row, int16_t index) const {
        const char* text = index >= 0 && index <= last && lines[index] ? lines[index] : "";
        toolkit::text_put_field(row, text_col, text, text_width);
    }
    void write_all() const {
        for (int16_t r = 0; r < PAGER_ROWS; ++r) write_line(static_cast<int16_t>(TOP_ROW + r), static_cast<int16_t>(first + r));
    }
    // The fill attribute is shared toolkit state, so it is set for this one call and then put
    // back. The rectangle spans the text columns only, which keeps the frame from moving.
    void scroll(int16_t function) const {
        const int16_t kept = toolkit::scroll_fill_attribute;
        toolkit::scroll_fill_attribute = TEXT_ATTRIBUTE;
        toolkit::scroll_text_window(text_col, TOP_ROW, static_cast<int16_t>(text_col + text_width - 1), BOTTOM_ROW,
                                    function, 1);
        toolkit::scroll_fill_attribute = kept;
    }
};

// " < ↑ > " (or with the down arrow) while there is more that way, else the frame's line.
void draw_indicator(int16_t row, bool more, char arrow) {
    // There is no terminating NUL here; the explicit length 7 in the call below bounds the output.
    const std::array<char, 7> indicator = {' ', '<', ' ', arrow, ' ', '>', ' '};
    const std::string frame_line(7, "═"_cp866[0]);
    toolkit::text_put_clipped(row, INDICATOR_COL, more ? indicator.data() : frame_line.c_str(), 7);
}

int16_t frame_column(int16_t width) { return width > 71 ? 2 : width == 71 ? 4 : 5; }

}  // namespace

int16_t page_text(int16_t interactive, toolkit::ItemList lines, int16_t last, int16_t width, int16_t first,
                  int16_t page, PagerForm form) {
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    const int16_t frame_col = frame_column(width);
    const auto box_width = static_cast<int16_t>(width + 1);
    Window w{lines, last, static_cast<int16_t>(frame_col + 1), box_width, 0};
    // Keeps the last page full: with last 100, a requested first line of 90 becomes 78, showing 78
    // to 100. The inner maximum keeps the upper bound from going negative for short texts.
    if (form == PagerForm::standard) w.first = std::clamp<int16_t>(first, 0, std::max<int16_t>(0, last - PAGER_ROWS + 1));

    // The box of 23 rows, blank where the text has no line.
    std::array<const char*, PAGER_ROWS> shown{};
    for (int16_t r = 0; r < PAGER_ROWS; ++r) {
        const int16_t index = static_cast<int16_t>(w.first + r);
        shown[static_cast<size_t>(r)] = index <= last && lines[index] ? lines[index] : "";
    }
    toolkit::text_message_draw(shown.data(), 0, PAGER_ROWS - 1, box_width, frame_col, 1, 7, 0, -1, page,
                               CODE_TABLE_CP866);
    if (!interactive) return 0;

    graph::_settextcolor(0);
    graph::_setbkcolor(7);
    toolkit::text_put_clipped(25, 55, " < Esc > - выход "_cp866, 17);
    for (;;) {
        // Codes 24 and 25 are the up and down arrow glyphs. Both indicators are redrawn before
        // each key, since any move may change them.
        draw_indicator(1, w.lines_precede(), 24);
        draw_indicator(25, w.lines_follow(), 25);
        const int16_t key = toolkit::read_key_code();
        if (key == toolkit::key_escape) break;
        if (key == toolkit::key_down && w.lines_follow()) {
            // The screen moves first, then the index, because `last_shown()` must already give the
            // new bottom line: from first 0 the line written at row 24 is 23.
            w.scroll(toolkit::scroll_up_function);
            ++w.first;
            w.write_line(BOTTOM_ROW, w.last_shown());
        } else if (key == toolkit::key_up && w.lines_precede()) {
            w.scroll(toolkit::scroll_down_function);
            --w.first;
            w.write_line(TOP_ROW, w.first);
        } else if (form == PagerForm::older) {
            continue;  // the older pager knows no other key
        } else if (key == toolkit::key_page_down && w.lines_follow()) {
            // A page is 22 lines, so the old bottom line becomes the new top one: from first 0 the
            // target bottom is 44 and first becomes 22. With last 30 the bottom stops at 30 and
            // first is 8.
            w.first = static_cast<int16_t>(std::min<int16_t>(static_cast<int16_t>(w.last_shown() + PAGER_ROWS - 1), last) -
                                           (PAGER_ROWS - 1));
            w.write_all();
        } else if (key == toolkit::key_page_up && w.lines_precede()) {
            w.first = std::max<int16_t>(static_cast<int16_t>(w.first - (PAGER_ROWS - 1)), 0);
            w.write_all();
        } else if (key == toolkit::key_end && w.lines_follow()) {
            // Cannot go negative: `lines_follow()` holds here, so `last` is above first + 22.
            w.first = static_cast<int16_t>(last - (PAGER_ROWS - 1));
            w.write_all();
        } else if (key == toolkit::key_home && w.lines_precede()) {
            w.first = 0;
            w.write_all();
        }
    }
    if (form == PagerForm::standard) {
        graph::_setactivepage(0);
        graph::_setvisualpage(0);
    }
    return w.first;
}

}  // namespace zeltra
