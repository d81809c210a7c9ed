/*
 * Draws the viewer's rows, hints and boxes through the toolkit's text calls. The viewer passes in
 * its lines and horizontal offset, and draw_text_lines may shorten those lines while drawing. The
 * message and the help box each open a box, wait for a key and close it; the search box runs an
 * input field instead and hands back the typed text together with its folded form. The boxes leave
 * the cursor hidden, except that show_help ends by setting the viewer's shape.
 */
#include "dos/utils/lesmirok/viewer_screen.h"

#include <array>
#include <cstring>

#include "dos/toolkit/context.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/line_editors.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_message.h"
#include "dos/toolkit/text_video.h"
#include "dos/utils/lesmirok/text_search.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"

namespace lesmirok {

namespace {

constexpr int16_t hint_row = 25;
constexpr int16_t hint_column = 20;
constexpr char arrows[] = {25, 24, 27, 26};  // down, up, left, right
// With one more column for the box the width is at most 72, which viewer_message puts at column
// (78 - 72) / 2 = 3.
constexpr int message_capacity = 71;

// The text with the four arrows put at `place`.
std::string with_arrows(const char* text, std::size_t place) {
    std::string s = text;
    // Overwrites four characters, so the text needs four blanks at `place`. The count holds
    // because CP866 has one byte a character: "Выбор: <" takes indexes 0 to 7, and the arrows
    // start at 8.
    s.replace(place, 4, arrows, 4);
    return s;
}

}  // namespace

std::string choice_hint() { return with_arrows("Выбор: <    >, <Enter>.  Выход: <Esc>."_cp866, 8); }
std::string key_hint() { return with_arrows("<    >.  Выход: <Esc>.  < F1 >: помощь."_cp866, 1); }

void paint_row(int16_t row, int16_t foreground, int16_t background) {
    toolkit::text_set_colours(foreground, background);
    toolkit::text_put_repeated(row, 1, ' ', row == 25 ? SCREEN_COLUMNS - 1 : SCREEN_COLUMNS);
}

void draw_text_lines(std::vector<std::string>& lines, int16_t count, int16_t first_row, int offset) {
    // The call returns the shape in force before, which is put back after the last row.
    const uint16_t shape = toolkit::set_cursor_shape(toolkit::cursor_hidden);
    for (int16_t i = 0; i < count && static_cast<std::size_t>(i) < lines.size(); ++i) {
        std::string& line = lines[static_cast<std::size_t>(i)];
        std::string shown;
        if (offset <= 0) {
            // The cut is made in the caller's line, so the End key and the limit of scrolling
            // right then go by the shortened length. A line of 100 characters ending in 90 blanks
            // becomes 10 long; one of 78 or fewer keeps its blanks.
            if (line.size() > 78)
                while (line.size() > 1 && line.back() == ' ') line.pop_back();
            shown = line.substr(0, SCREEN_COLUMNS);
        } else {
            // Both ends are inclusive: offset 5 takes characters 5 to 84. An offset past the end
            // of a short line gives an empty text, and its row stays blank.
            shown = substring_folded(line, static_cast<std::size_t>(offset), static_cast<std::size_t>(offset) + 79, false,
                                     toolkit::code_table);
        }
        const int16_t row = static_cast<int16_t>(first_row + i);
        // Blanking comes first because the new text may be shorter than the old one; it also sets
        // the colours in which the text is put.
        paint_row(row, 10, 1);
        toolkit::text_put_clipped(row, 1, shown);
    }
    toolkit::set_cursor_shape(shape);
}

void viewer_message(std::string_view text, int16_t row, int16_t foreground, int16_t background) {
    static constexpr const char* prompt = " Нажмите клавишу "_cp866;
    // A copy of its own gives the terminated string that `items` points to, which a string_view
    // does not promise.
    const std::string line(text.substr(0, message_capacity));
    const auto width = static_cast<int16_t>(line.size() + 1);
    const auto col = static_cast<int16_t>((78 - width) / 2);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    const char* items[] = {line.c_str()};
    toolkit::text_message_open(items, 0, 0, width, col, row, background, foreground, 0, 0, toolkit::code_table);
    if (foreground == 14 && background == 4) pc::ring_bell(pc::machine());
    toolkit::text_set_colours(background == 7 ? 8 : 7, background);
    toolkit::text_put_clipped(row + 2, col + (width - 15) / 2, prompt);
    toolkit::read_key_code();
    toolkit::text_message_close();
}

int16_t ask_search_text(std::string& pattern, std::string& last_typed, uint16_t cursor_shape) {
    const char* items[] = {" Найти строку:"_cp866};
    toolkit::text_message_open(items, 0, 0, 50, 14, 20, 7, 0, 0, 0, toolkit::code_table);
    // copy writes no terminator; the zeros already in the buffer end the text, even when all 33
    // characters are used.
    std::array<char, PATTERN_CAPACITY + 2> buffer{};
    last_typed.copy(buffer.data(), PATTERN_CAPACITY);
    toolkit::text_set_colours(0, 7);
    graph::_settextposition(21, 30);
    toolkit::set_cursor_shape(cursor_shape);
    const int16_t edits = toolkit::text_input_string(buffer.data(), static_cast<int16_t>(PATTERN_CAPACITY), 1);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    toolkit::text_message_close();
    const std::string typed = buffer.data();
    // Leaving before either string is assigned keeps the earlier pattern and entry after Esc or an
    // empty field.
    if (edits < 0 || typed.empty()) return 0;
    last_typed = typed;
    // Only the pattern is folded; last_typed keeps its case, so the next search box offers the
    // text as it was entered.
    pattern = substring_folded(typed, 0, typed.size() - 1, true, toolkit::code_table);
    return static_cast<int16_t>(pattern.size());
}

void show_help() {
    // Static, since the static array below keeps a pointer into this string for the rest of the
    // run.
    static const std::string first_line = with_arrows(" <    > - перемещение курсора и прокрутка текста,"_cp866, 2);
    static const char* const lines[] = {
        first_line.c_str(),
        " <Home> - перевод курсора на начало строки,"_cp866,
        " <End>  - перевод курсора в конец строки,"_cp866,
        " <Ctrl>+<Home> - установить текст на начало файла,"_cp866,
        " <Ctrl>+<End>  - прокрутить текст до конца  файла,"_cp866,
        "     прокрутка прерывается нажатием любой клавиши,"_cp866,
        " <Page Down>   - листать страницы вниз,"_cp866,
        " <Page Up>     - листать страницы вверх,"_cp866,
        " <F3> - повторить последний поиск вниз по тексту,"_cp866,
        " <F4> - поиск по новому образцу вниз по тексту,"_cp866,
        " <F5> - новый образец и установка начала файла,"_cp866,
        "      Для ввода образца из текста подведите к нему"_cp866,
        " курсор и дважды нажмите <Enter>."_cp866,
    };
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    paint_row(hint_row, 0, 7);
    toolkit::text_put_clipped(hint_row, 21, "Для продолжения нажмите любую клавишу."_cp866);
    // 12 is the index of the last of the thirteen lines and has to follow the array when lines are
    // added or removed.
    toolkit::text_message_open(lines, 0, 12, 51, 13, 6, 7, 0, 0, 0, toolkit::code_table);
    toolkit::read_key_code();
    toolkit::text_message_close();
    paint_row(hint_row, 0, 7);
    toolkit::text_put_clipped(hint_row, hint_column, key_hint());
    toolkit::set_cursor_shape(VIEWER_CURSOR);
}

}  // namespace lesmirok
