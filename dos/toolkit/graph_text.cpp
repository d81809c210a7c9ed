/*
 * Chooses the bitmap font of the graphics widgets and draws lines with escapes, each escaped
 * character singly and the rest of the line in one go.
 */
#include "dos/toolkit/graph_text.h"

#include <string>

#include "dos/toolkit/greek.h"
#include "dos/toolkit/gtext.h"
#include "platform/graph/graph.h"

namespace toolkit {

void select_widget_font(int16_t font_size) {
    if (font_size <= 1)
        gtext_set_font(font_8x8, 8);
    else if (font_size == 2)
        gtext_set_font(font_8x14, 14);
    else
        gtext_set_font(font_8x16, 16);
    gtext_set_direction(0);
}

int16_t select_button_font(int16_t font_size) {
    const int16_t size = font_size == 2 || font_size == 3 ? font_size : 1;
    select_widget_font(size);
    return size == 1 ? 11 : size == 2 ? 17 : 19;
}

void draw_escaped_line(std::string_view line, const EscapedLinePlaces& at, int16_t colour) {
    std::string copy(line);
    for (std::size_t j = 0; j < copy.size(); ++j) {
        const char escape = copy[j];
        if (escape != escape_greek && escape != escape_char) continue;
        // Blanks instead of removal keep the later characters in their columns; the escape and its
        // character still take two places.
        copy[j] = ' ';
        if (j + 1 >= copy.size()) break;
        const char shown[2] = {copy[j + 1], 0};
        copy[j + 1] = ' ';
        // Columns are 8 dots wide in every font used here: an escape at j = 3 is drawn 24 dots to
        // the right.
        const auto dx = static_cast<int16_t>(8 * j);
        if (escape == escape_greek) {
            draw_greek(shown, 2, static_cast<int16_t>(at.greek_x + dx), at.greek_y, 10, colour);
        } else {
            graph::_setcolor(colour);
            gtext_draw_string(shown, static_cast<int16_t>(at.char_x + dx), at.char_y);
        }
        ++j;
    }
    // Needed for a line without escapes, where nothing above has set the colour.
    graph::_setcolor(colour);
    gtext_draw_string(copy.c_str(), at.text_x, at.text_y);
}

}  // namespace toolkit
