#include "dos/utils/lesmirok/text_viewer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_message.h"
#include "dos/toolkit/text_region.h"
#include "dos/toolkit/text_video.h"
#include "dos/utils/lesmirok/text_lines.h"
#include "dos/utils/lesmirok/text_search.h"
#include "dos/utils/lesmirok/viewer_screen.h"
#include "platform/dos/files.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/keyboard_state.h"
#include "zeltra/model/data_file.h"
#include "zeltra/shell/file_chooser.h"

namespace lesmirok {

namespace {

// The keys as read_key_code gives them; a plain character of the same code acts alike.
using toolkit::key_f3, toolkit::key_f4, toolkit::key_page_up, toolkit::key_page_down;
constexpr int16_t key_f5 = 63;
constexpr int16_t key_ctrl_end = 117, key_ctrl_home = 119;

constexpr int16_t hint_row = 25;
constexpr int16_t hint_column = 20;
constexpr int16_t failure_row = 18;
constexpr int16_t search_failure_row = 20;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Search {
    std::string pattern;  // folded to upper case
    bool in_force = false;
    std::string last_typed;
};

// The window over the file and the cursor in it.
struct Window {
    TextReader& text;
    LineIndex& index;
    std::vector<std::string>& lines;  // WINDOW_LINES buffers; one not read is empty
    int16_t count = WINDOW_LINES;     // lines in the window; fewer when the file ends inside it
    int64_t top_line = 1;             // the piece shown in the first row, from 1
    int16_t row = WINDOW_FIRST_ROW;   // the cursor
    int16_t column = 1;
    int offset = 0;  // the horizontal offset: the index of the first character shown

    int16_t last_row() const { return static_cast<int16_t>(WINDOW_FIRST_ROW + count - 1); }
    std::string& cursor_line() { return lines[static_cast<std::size_t>(row - WINDOW_FIRST_ROW)]; }
};

void place_cursor(const Window& w) { graph::_settextposition(w.row, w.column); }

void redraw(Window& w) {
    draw_text_lines(w.lines, w.count, WINDOW_FIRST_ROW, w.offset);
    for (int16_t r = static_cast<int16_t>(w.last_row() + 1); r <= WINDOW_LAST_ROW; ++r) paint_row(r, 10, 1);
    place_cursor(w);
}

// The window filled from the text file's position on.
void fill(Window& w) {
    for (std::string& line : w.lines) line.clear();
    w.count = WINDOW_LINES;
    uint16_t bytes = 0;
    for (int16_t i = 0; i < WINDOW_LINES; ++i) {
        std::string& line = w.lines[static_cast<std::size_t>(i)];
        if (!w.text.read_piece(line, bytes)) {
            w.count = static_cast<int16_t>(i + 1);  // the empty line below the last, where the cursor may rest
            break;
        }
        expand_tabs(line);
    }
    w.row = std::min(w.row, w.last_row());
    redraw(w);
}

// The window from piece `line` on: the text file put there by the index, or, when the index cannot
// tell, read again from its start.
void fill_from(Window& w, int64_t line) {
    const std::optional<uint64_t> at = w.index.offset_of(line);
    if (!at || !w.text.seek(*at)) {
        w.text.rewind();
        std::string skipped;
        uint16_t bytes = 0;
        for (int64_t k = 1; k < line && w.text.read_piece(skipped, bytes); ++k) {
        }
    }
    w.top_line = line;
    fill(w);
}

// The next piece enters the window as its last line, the others moving up; false at the end of the file.
bool scroll_one(Window& w) {
    std::string next;
    uint16_t bytes = 0;
    if (!w.text.read_piece(next, bytes)) return false;
    expand_tabs(next);
    const auto end = w.lines.begin() + w.count;
    std::rotate(w.lines.begin(), w.lines.begin() + 1, end);
    *(end - 1) = std::move(next);
    ++w.top_line;
    redraw(w);
    return true;
}

// PgDn and Ctrl+End: the cursor to the last line, then a line at a time until the limit, the file's end
// or a key, which is taken and dropped.
void scroll_run(Window& w, int64_t limit) {
    w.row = w.last_row();
    place_cursor(w);
    for (int64_t n = 0; n < limit; ++n) {
        if (bios::key_waiting_at_work()) {
            toolkit::read_key_code();
            break;
        }
        if (!scroll_one(w)) break;
    }
}

// The cursor to the match at index j of the cursor line, the view scrolled to show it.
void show_match(Window& w, std::size_t j) {
    const int old = w.offset;
    const int at = static_cast<int>(j);
    if (at < w.offset) w.offset = 0;
    if (at - w.offset + 1 > SCREEN_COLUMNS) w.offset = at - 79;
    w.column = static_cast<int16_t>(at - w.offset + 1);
    if (w.offset != old) redraw(w);
    place_cursor(w);
}

void search_down(Window& w, const Search& s) {
    const char* items[] = {" И д е т   п о и с к"_cp866};
    toolkit::text_message_open(items, 0, 0, 21, 28, 20, 2, 15, 0, 0, toolkit::code_table);
    for (int16_t i = static_cast<int16_t>(w.row - WINDOW_FIRST_ROW + 1); i < w.count; ++i) {
        if (const auto j = find_folded(w.lines[static_cast<std::size_t>(i)], s.pattern, toolkit::code_table)) {
            toolkit::text_message_close();
            w.row = static_cast<int16_t>(WINDOW_FIRST_ROW + i);
            show_match(w, *j);
            return;
        }
    }
    toolkit::text_message_close();
    w.row = w.last_row();
    while (scroll_one(w)) {
        if (const auto j = find_folded(w.lines[static_cast<std::size_t>(w.count - 1)], s.pattern, toolkit::code_table)) {
            show_match(w, *j);
            return;
        }
    }
    viewer_message(" Указанный текст при поиске вниз не найден"_cp866, search_failure_row, 15, 4);
    w.row = w.last_row();
    redraw(w);
}

// F4 (and F3 without a pattern): the search box, and the search when a pattern came of it.
void new_search(Window& w, Search& s, uint16_t search_cursor) {
    s.in_force = ask_search_text(s.pattern, s.last_typed, search_cursor) > 0;
    if (s.in_force) search_down(w, s);
    place_cursor(w);
}

// The cells of the cursor row from index `first` to `last` of its line, as far as the view shows them.
void mark_cells(const Window& w, std::size_t first, std::size_t last, uint8_t attribute) {
    const int from = std::max(static_cast<int>(first) - w.offset + 1, 1);
    const int to = std::min(static_cast<int>(last) - w.offset + 1, static_cast<int>(SCREEN_COLUMNS));
    if (to >= from)
        toolkit::text_set_attributes(static_cast<int16_t>(w.row - 1), static_cast<int16_t>(from - 1),
                                     static_cast<int16_t>(to - from + 1), attribute, 0);
}

// Enter: the word under the cursor offered, and a second Enter searches for it.
void word_under_cursor(Window& w, Search& s, uint16_t search_cursor) {
    const std::size_t position = static_cast<std::size_t>(w.column - 1 + w.offset);
    const std::optional<Word> word = word_at_cursor(w.cursor_line(), position);
    if (!word) {
        pc::ring_bell(pc::machine());
        return;
    }
    if (static_cast<int>(word->end) - w.offset > 79) {
        w.offset = static_cast<int>(word->end) - 79;
        redraw(w);
    }
    mark_cells(w, word->start, word->end, WORD_ATTRIBUTE);
    const int16_t key = toolkit::read_key_code();
    mark_cells(w, word->start, word->end, TEXT_ATTRIBUTE);
    if (key != toolkit::key_enter) return;
    s.last_typed = word->text.substr(0, PATTERN_CAPACITY);
    new_search(w, s, search_cursor);
}

void show_key_hint() {
    paint_row(hint_row, 0, 7);
    toolkit::text_put_clipped(hint_row, hint_column, key_hint());
}

// The key loop, until Esc.
void view_keys(Window& w, uint16_t search_cursor) {
    Search s;
    for (;;) {
        toolkit::set_cursor_shape(VIEWER_CURSOR);
        const int16_t key = toolkit::read_key_code();
        // With Ctrl held only Ctrl+Home and Ctrl+End act.
        if ((bios::shift_state() & pc::shift_ctrl) && key != key_ctrl_end && key != key_ctrl_home) continue;
        switch (key) {
            case toolkit::key_escape:
                return;
            case toolkit::key_enter:
                word_under_cursor(w, s, search_cursor);
                break;
            case toolkit::key_right:
                if (w.column < SCREEN_COLUMNS) {
                    ++w.column;
                } else if (w.offset + SCREEN_COLUMNS <= static_cast<int>(w.cursor_line().size())) {
                    ++w.offset;  // up to one place past the line's last character
                    redraw(w);
                }
                break;
            case toolkit::key_left:
                if (w.column > 1) {
                    --w.column;
                } else if (w.offset > 0) {
                    --w.offset;
                    redraw(w);
                }
                break;
            case toolkit::key_up:
                if (w.row > WINDOW_FIRST_ROW) {
                    --w.row;
                } else if (w.top_line > 1) {
                    fill_from(w, w.top_line - 1);
                }
                break;
            case toolkit::key_down:
                if (w.row < w.last_row()) {
                    ++w.row;
                } else {
                    scroll_one(w);
                }
                break;
            case key_page_up:
                if (w.top_line > 1) fill_from(w, w.top_line <= WINDOW_LINES ? 1 : w.top_line - (WINDOW_LINES - 1));
                break;
            case key_page_down:
                scroll_run(w, WINDOW_LINES);
                break;
            case key_ctrl_end:
                scroll_run(w, INT64_MAX);
                break;
            case key_ctrl_home:
                w.row = WINDOW_FIRST_ROW;
                w.column = 1;
                w.offset = 0;
                w.top_line = 1;
                w.text.rewind();
                fill(w);
                break;
            case toolkit::key_home:
                if (w.offset != 0) {
                    w.offset = 0;
                    redraw(w);
                }
                w.column = 1;
                break;
            case toolkit::key_end: {
                const int length = static_cast<int>(w.cursor_line().size());
                if (length - w.offset > 79) {
                    w.offset = length - 79;
                    redraw(w);
                }
                w.column = static_cast<int16_t>(std::max(length - w.offset, 1));
                break;
            }
            case toolkit::key_f1:
                show_help();
                break;
            case key_f3:
                if (s.in_force) {
                    search_down(w, s);
                } else {
                    new_search(w, s, search_cursor);
                }
                break;
            case key_f4:
                new_search(w, s, search_cursor);
                break;
            case key_f5:
                w.text.rewind();
                s.in_force = ask_search_text(s.pattern, s.last_typed, search_cursor) > 0;
                w.top_line = 1;
                w.row = WINDOW_FIRST_ROW;
                w.column = 1;
                fill(w);
                break;
            default:
                break;
        }
        place_cursor(w);
    }
}

}  // namespace

void view_text_file(const std::string& chooser_template, const std::string& index_name, uint16_t search_cursor) {
    paint_row(1, 0, 7);
    paint_row(hint_row, 0, 7);
    toolkit::text_put_clipped(1, 30, "Укажите нужный файл:"_cp866);
    toolkit::text_put_clipped(hint_row, hint_column, choice_hint());
    std::unique_ptr<toolkit::TextRegionSave> under_chooser = toolkit::text_region_save(6, 20, 10, 72);
    std::string chosen;
    const int16_t picked = zeltra::choose_file(zeltra::CHOOSER_FULL_PATH, chooser_template, chosen, 4, 6, 10, 6, 0,
                                               {6, 3, 7, 0, 8, 2}, zeltra::lesmirok_chooser_options);
    toolkit::text_region_restore(under_chooser, 1);
    if (picked != zeltra::CHOOSER_PICKED) return;

    const std::unique_ptr<std::FILE, FileCloser> file(dos::open_file(chosen, "rb"));
    if (!file) {
        viewer_message(zeltra::message_with_name(" Файл '%s' не найден."_cp866, chosen), failure_row, 14, 4);
        return;
    }
    std::vector<std::string> lines;
    try {
        lines.resize(WINDOW_LINES);
        for (std::string& line : lines) line.reserve(LINE_CAPACITY + 1);
    } catch (const std::bad_alloc&) {
        viewer_message(" Нехватает оперативной памяти."_cp866, failure_row, 14, 4);
        return;
    }

    paint_row(24, 7, 1);
    paint_row(1, 0, 7);
    toolkit::text_put_clipped(1, 8, "Просмотр файла: "_cp866 + chosen);
    paint_row(hint_row, 0, 7);

    // The index is written in one pass over the file; without it going back reads the file again.
    const zeltra::ScratchFile scratch(index_name);
    LineIndex index(scratch.stream());
    TextReader text(file.get());
    std::string piece;
    uint16_t bytes = 0;
    while (text.read_piece(piece, bytes)) index.add(bytes);
    index.finish();
    text.rewind();

    show_key_hint();
    toolkit::set_cursor_shape(VIEWER_CURSOR);
    Window w{text, index, lines};
    fill(w);
    view_keys(w, search_cursor);
}

}  // namespace lesmirok
