/*
 * Edits one line of text in a private copy and writes to the caller's buffer only on Enter. Each
 * editor loops over read_key_code, changes its copy, redraws from the changed cell on, and counts
 * the edits. The graphics editor keeps a string of varying length and draws it through GraphLine
 * and the gtext renderer. The text-mode editor keeps a blank-padded field of fixed width, and its
 * options decide where the text ends and which keys count as text.
 */
#include "dos/toolkit/line_editors.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "platform/graph/graph.h"

namespace toolkit {

namespace {

bool typeable(int16_t key, int16_t cyrillic) { return key >= 32 && (key < 128 || cyrillic != 0); }

std::string initial_text(const char* buffer, int16_t max) {
    // The bounded search reads at most max bytes, so longer text is cut and a missing NUL within
    // max does no harm. A negative max gives an empty string.
    return std::string(buffer, strnlen(buffer, static_cast<std::size_t>(max < 0 ? 0 : max)));
}

int16_t i16(int v) { return static_cast<int16_t>(v); }

// The graphics editor's screen: cells of 8 pixels from x, h dots high.
class GraphLine {
public:
    GraphLine(int16_t x, int16_t y, int16_t h, int16_t text_colour, int16_t background)
        : x_(x), y_(y), h_(h), text_(text_colour), background_(background) {}

    void show_text(const std::string& text) const {
        // The box starts 2 dots above the text and ends one pixel past the last cell, since the
        // right edge is inclusive: 5 characters at x = 100 fill 100 to 139, the box reaches 140.
        fill(x_, i16(y_ - 2), i16(x_ + 8 * static_cast<int>(text.size())));
        graph::_setcolor(text_);
        gtext_draw_string(text.c_str(), x_, y_);
    }
    // Clears the cells from `from` to `to` (exclusive) and draws the text's characters there.
    void redraw(const std::string& text, int from, int to) const {
        for (int i = from; i < to; ++i) {
            // Cells past the end of the text are cleared and left empty, which is how the cell
            // freed by a deletion goes blank.
            fill(cell(i), y_, i16(cell(i) + 7));
            if (i < static_cast<int>(text.size())) {
                const char c[2] = {text[static_cast<std::size_t>(i)], '\0'};
                graph::_setcolor(text_);
                gtext_draw_string(c, cell(i), y_);
            }
        }
    }
    void caret(int cursor, bool insert, bool shown) const {
        // The caret lies on the row just below the glyphs. Hiding it means drawing the same lines
        // in the background colour, so cursor and insert must still have the values it was drawn
        // with.
        graph_input_caret(insert ? 1 : 0, cell(cursor), i16(y_ + h_), shown ? text_ : background_, text_);
    }

private:
    int16_t cell(int i) const { return i16(x_ + 8 * i); }
    void fill(int16_t x1, int16_t y1, int16_t x2) const {
        graph::_setcolor(background_);
        graph::_rectangle(graph::_GFILLINTERIOR, x1, y1, x2, i16(y_ + h_));
    }

    int16_t x_, y_, h_, text_, background_;
};

}  // namespace

void graph_input_caret(int16_t insert, int16_t x, int16_t y, int16_t colour, int16_t leave_colour) {
    graph::_setcolor(colour);
    // The line keeps one dot free at each side of the 8-pixel cell, so carets of neighbouring
    // cells do not join.
    graph::_moveto(i16(x + 1), y);
    graph::_lineto(i16(x + 6), y);
    if (insert == 0) {
        graph::_moveto(i16(x + 1), i16(y + 1));
        graph::_lineto(i16(x + 6), i16(y + 1));
    }
    graph::_setcolor(leave_colour);
}

int16_t graph_input_string(char* buffer, int16_t max, int16_t x, int16_t y, int16_t text_colour, int16_t background,
                           int16_t font_height, int16_t cyrillic) {
    // The chosen font stays selected in gtext_state after the return. For another height the line
    // takes its measure from the font already there.
    if (font_height == 8) gtext_set_font(font_8x8, 8);
    if (font_height == 14) gtext_set_font(font_8x14, 14);
    if (font_height == 16) gtext_set_font(font_8x16, 16);
    const GraphLine line(x, y, gtext_get_font_height(), text_colour, background);
    std::string text = initial_text(buffer, max);
    line.show_text(text);
    int cursor = static_cast<int>(text.size());
    bool insert = true;
    int16_t edits = 0;
    line.caret(cursor, insert, true);
    for (;;) {
        bool extended = false;
        const int16_t key = read_key_code(&extended);
        const int length = static_cast<int>(text.size());
        // The old caret goes before any key is handled, because the key may change the cursor or
        // the mode. Both returns below thus leave no caret on the screen.
        line.caret(cursor, insert, false);
        if (!extended && key == key_escape) return -1;
        if (!extended && key == key_enter) {
            // With no edits the buffer is not written at all. The text never grows past max, so
            // the NUL fits into max + 1 bytes.
            if (edits > 0) {
                std::memcpy(buffer, text.data(), text.size());
                buffer[text.size()] = '\0';
            }
            return edits;
        }
        if (!extended && key == key_backspace) {
            if (cursor > 0) {
                --cursor;
                text.erase(static_cast<std::size_t>(cursor), 1);
                // The old length is the end of the redraw, so the last cell is blanked too. In
                // "ABCD" with the cursor at 2, Backspace leaves "ACD" and redraws cells 1 to 3,
                // the last one empty.
                line.redraw(text, cursor, length);
                ++edits;
            }
        } else if (extended) {
            switch (key) {
            case key_del:
                if (cursor < length) {
                    text.erase(static_cast<std::size_t>(cursor), 1);
                    line.redraw(text, cursor, length);
                    ++edits;
                }
                break;
            case key_left: cursor = cursor > 0 ? cursor - 1 : 0; break;
            case key_right: cursor = cursor < length ? cursor + 1 : length; break;
            case key_home: cursor = 0; break;
            case key_end: cursor = length; break;
            case key_ins: insert = !insert; break;
            default: break;
            }
        } else if (typeable(key, cyrillic)) {
            const char c = static_cast<char>(key);
            // At the end of the text there is nothing to overwrite, so overwrite mode appends
            // there, under the same length limit.
            if (insert || cursor == length) {
                if (length < max) {
                    text.insert(static_cast<std::size_t>(cursor), 1, c);
                    line.redraw(text, cursor, length + 1);
                    ++cursor;
                    ++edits;
                }
            } else {
                // Replacing keeps the length, so it also works when the text is full.
                text[static_cast<std::size_t>(cursor)] = c;
                line.redraw(text, cursor, cursor + 1);
                ++cursor;
                ++edits;
            }
        }
        line.caret(cursor, insert, true);
    }
}

int16_t text_line_editor(char* buffer, int16_t max, const TextLineOptions& options) {
    if (max < 0) max = 0;
    const graph::rccoord start = graph::_gettextposition();
    const uint16_t saved_shape = set_cursor_shape(cursor_insert);
    const std::size_t cells = static_cast<std::size_t>(max);
    // The field holds exactly max cells throughout: each insertion drops the last cell and each
    // removal adds a blank.
    std::string field(cells, ' ');
    const std::string text = initial_text(buffer, max);
    field.replace(0, text.size(), text);
    graph::_outtext(text.c_str());

    // The text ends after its last non-blank cell, or with typed blanks kept after its last typed cell.
    int typed_length = static_cast<int>(text.size());
    auto length = [&] {
        // After "AB" and a typed blank the length is 3 with this option, otherwise 2.
        if (options.keep_typed_blanks) return typed_length;
        const std::size_t last = field.find_last_not_of(' ');
        return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
    };
    auto write_from = [&](int from) {
        graph::_settextposition(start.row, i16(start.col + from));
        // The whole tail is written, padding included, so characters left over from a longer text
        // are covered by blanks.
        graph::_outtext(field.substr(static_cast<std::size_t>(from)).c_str());
    };
    auto remove_at = [&](int at) {
        field.erase(static_cast<std::size_t>(at), 1);
        field.push_back(' ');
        write_from(at);
        // A removal behind the end of the text takes away padding only and must not shorten it.
        if (typed_length > at) --typed_length;
    };
    auto accepted = [&](int16_t key) {
        // Esc, Enter and Backspace are handled before this test; other control codes such as Tab
        // (9) do become text. Code 0 is out, as it would end the stored string.
        if (options.any_character) return key >= 1 && key <= 255;
        return typeable(key, options.cyrillic ? 1 : 0);
    };
    // The last cell of the text, or the cell after it.
    auto end_cell = [&](int len) {
        if (options.cursor_after_text) return len;
        return len > 0 ? len - 1 : 0;
    };

    // The cursor stands on a cell of the field, or after the last one once it is filled.
    int cursor = text.empty() ? 0 : end_cell(static_cast<int>(text.size()));
    bool insert = true;
    int16_t edits = 0;
    for (;;) {
        // Writing the field moves the text position, so it is set again before each key.
        graph::_settextposition(start.row, i16(start.col + cursor));
        bool extended = false;
        const int16_t key = read_key_code(&extended);
        const int len = length();
        if (!extended && key == key_escape) {
            set_cursor_shape(saved_shape);
            return -1;
        }
        if (!extended && key == key_enter) {
            std::memcpy(buffer, field.data(), static_cast<std::size_t>(len));
            // Clears from the end of the text through index max: with max 10 and length 3, the 8
            // bytes 3 to 10. Unlike the graphics editor, this one stores even without edits.
            std::memset(buffer + len, 0, cells + 1 - static_cast<std::size_t>(len));
            set_cursor_shape(saved_shape);
            return edits;
        }
        if (!extended && key == key_backspace) {
            if (cursor > 0) {
                --cursor;
                // The cursor has already moved back, so this removes the character before its old
                // place.
                remove_at(cursor);
                ++edits;
            }
        } else if (extended) {
            switch (key) {
            case key_del:
                if (cursor < len) {
                    remove_at(cursor);
                    ++edits;
                }
                break;
            case key_left: cursor = cursor > 0 ? cursor - 1 : 0; break;
            case key_right: cursor = cursor < len ? cursor + 1 : len; break;
            case key_home: cursor = 0; break;
            case key_end: cursor = end_cell(len); break;
            case key_ins:
                insert = !insert;
                set_cursor_shape(insert ? cursor_insert : cursor_overwrite);
                break;
            default: break;
            }
        } else if (accepted(key) && cursor < max) {
            // The cursor is below max here, so the index lies within the field in both modes.
            const char c = static_cast<char>(key);
            if (insert) {
                // The refused key skips the redraw, the cursor move and the edit count.
                if (options.full_line_refuses && len >= max) continue;
                field.insert(static_cast<std::size_t>(cursor), 1, c);
                field.pop_back();  // a full field drops its last character
                // The larger of length and cursor counts any blanks between the text and the
                // cursor. The cap covers a full field, where the insertion pushed a character out:
                // length 10 of 10 stays 10.
                typed_length = std::min(std::max(typed_length, cursor) + 1, static_cast<int>(max));
            } else {
                field[static_cast<std::size_t>(cursor)] = c;
                typed_length = std::max(typed_length, cursor + 1);
            }
            write_from(cursor);
            ++cursor;
            ++edits;
        }
    }
}

int16_t text_input_string(char* buffer, int16_t max, int16_t cyrillic) {
    TextLineOptions options;
    options.cyrillic = cyrillic != 0;
    return text_line_editor(buffer, max, options);
}

int16_t text_input_string(char* buffer, int16_t max) {
    // The overloads differ only in the third argument, so leaving it out selects other editing
    // rules, not a default for the Cyrillic flag.
    TextLineOptions options;
    options.any_character = true;
    options.cursor_after_text = true;
    options.full_line_refuses = true;
    options.keep_typed_blanks = true;
    return text_line_editor(buffer, max, options);
}

}  // namespace toolkit
