/*
 * Shows one-line framed boxes on the text screen and waits for the user's answer. A box is sized
 * from its text, moved by place_box so that frame and shadow fit, opened with text_message_open
 * and closed with text_message_close after the wait, so the two calls must stay paired. A message
 * ends after a time or on a key or click, while a question runs a menu bar inside the open box and
 * returns its result. The message and the bare wait prefer a function set in hooks.
 */
#include "dos/toolkit/text_boxes.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dos/toolkit/context.h"
#include "dos/toolkit/hooks.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/menu_input.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_message.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace toolkit {

namespace {

constexpr int screen_columns = 80;
constexpr int screen_rows = 25;
constexpr int default_box_row = 12;
// A one-line box with its shadow: width + 4 columns, four rows.
constexpr int box_extra_columns = 3;
constexpr int box_extra_rows = 3;
constexpr int widest_box = screen_columns - 1 - box_extra_columns;

std::string cut(const char* text, int capacity) {
    return text ? std::string(text, strnlen(text, static_cast<std::size_t>(capacity))) : std::string();
}

// Column and row of a one-line box of that width: centred for col <= 0, row 12 for row <= 0, and moved
// so that the frame and its shadow stay on the screen.
void place_box(int width, int16_t& col, int16_t& row) {
    // 78 is the screen width less the two frame columns: a width of 17 gives column 30, with the
    // text in columns 31 to 47.
    if (col <= 0) col = static_cast<int16_t>((78 - width) / 2);
    if (row <= 0) row = default_box_row;
    // The inner max keeps the upper bound at 1 or more, because std::clamp needs its bounds in
    // order.
    col = static_cast<int16_t>(std::clamp(static_cast<int>(col), 1, std::max(1, screen_columns - width - box_extra_columns)));
    row = static_cast<int16_t>(std::clamp(static_cast<int>(row), 1, screen_rows - box_extra_rows));
}

struct ChoiceColours {
    int16_t background, foreground, selected_background, selected_foreground;
};

ChoiceColours choice_colours(int16_t scheme) {
    switch (scheme) {
        case 1: return {4, 14, 2, 15};
        case 2: return {2, 15, 4, 14};
        default: return {7, 0, 4, 14};
    }
}

}  // namespace

int16_t wait_key_or_click_default(int16_t graphics) {
    if (graphics) {
        int16_t x = 1, y = 1, ordinary = 0;
        return get_key_or_click_graph(use_mouse, &x, &y, &ordinary, -1, 0, 0, 0);
    }
    int16_t col = 1, row = 1;
    return get_key_or_click_text(use_mouse, &col, &row, 0);
}

// A hook that wants the standard wait must call wait_key_or_click_default, since calling this
// function would lead back into the hook.
int16_t wait_key_or_click(int16_t graphics) {
    return hooks.wait_key_or_click ? hooks.wait_key_or_click(graphics) : wait_key_or_click_default(graphics);
}

void message_box_default(const char* text, int16_t ticks, int16_t col, int16_t row, int16_t foreground,
                         int16_t background, int16_t prompt_colour) {
    static constexpr const char* prompt = " Нажмите клавишу "_cp866;
    const int prompt_length = static_cast<int>(std::strlen(prompt));
    set_cursor_shape(cursor_hidden);
    std::string line = cut(text, message_text_capacity);
    const bool wait_for_key = ticks <= 0;
    // A text shorter than the prompt gets a box as wide as the prompt, the text centred in it.
    if (wait_for_key && static_cast<int>(line.size()) < prompt_length)
        line.insert(0, static_cast<std::size_t>(prompt_length - static_cast<int>(line.size())) / 2, ' ');
    // A text of five characters has by now got (17 - 5) / 2 = 6 blanks in front, and the box is 17
    // wide.
    const int width = wait_for_key ? std::max(static_cast<int>(line.size()), prompt_length) : static_cast<int>(line.size());
    place_box(width, col, row);
    const char* items[] = {line.c_str()};
    text_message_open(items, 0, 0, static_cast<int16_t>(width), col, row, background, foreground, 0, 0, code_table);
    if (wait_for_key) {
        graph::_settextcolor(prompt_colour);
        // The prompt overwrites part of the lower frame line, so the box must be open first. The
        // text takes row + 1 and the frame line row + 2; with a 62-character text the prompt
        // starts at col + 23.
        text_put_clipped(row + 2, col + (width - prompt_length) / 2 + 1, prompt, prompt_length);
        wait_key_or_click(0);
    } else {
        wait_ticks(static_cast<uint16_t>(ticks));
    }
    text_message_close();
}

void message_box(const char* text, int16_t ticks, int16_t col, int16_t row, int16_t foreground,
                 int16_t background, int16_t prompt_colour) {
    if (hooks.message_box)
        hooks.message_box(text, ticks, col, row, foreground, background, prompt_colour);
    else
        message_box_default(text, ticks, col, row, foreground, background, prompt_colour);
}

int16_t choice_box(const char* question, ItemList items, int16_t first, int16_t last, int16_t initial,
                   int16_t col, int16_t row, int16_t scheme) {
    std::string line = cut(question, choice_question_capacity);
    int choices = 0;
    for (int i = first; i <= last; ++i) choices += items[i] ? static_cast<int>(std::strlen(items[i])) : 0;
    // A question too long for the line is cut so that the box and its choices stay on the screen.
    const int room = std::max(widest_box - 3 - choices, 0);
    // With 10 characters of choices the room is 76 - 3 - 10 = 63, so a question of 70 loses its
    // last seven.
    if (static_cast<int>(line.size()) > room) line.resize(static_cast<std::size_t>(room));
    const int question_length = static_cast<int>(line.size());
    const int width = question_length + 3 + choices;
    place_box(width, col, row);
    const ChoiceColours c = choice_colours(scheme);
    const char* box_items[] = {line.c_str()};
    text_message_open(box_items, 0, 0, static_cast<int16_t>(width), col, row, c.background, c.foreground, 0, 0,
                      code_table);
    // An initial outside the range falls back to first here; the bar itself would clamp one that
    // is too large to last.
    int16_t selection = initial >= first && initial <= last ? initial : first;
    // The question ends at col + question_length, one blank follows, and the bar starts after it;
    // the 3 in width also covers two blanks behind the bar.
    text_menu_bar(&selection, items, first, last, static_cast<int16_t>(col + question_length + 2),
                  static_cast<int16_t>(row + 1), 1, 0, use_mouse, c.selected_background, c.background,
                  c.selected_foreground, c.foreground);
    text_message_close();
    return selection;
}

}  // namespace toolkit
