/*
 * Draws a framed window and its label, then runs the toolkit's line editor on a zero-filled copy
 * of the name. The caller's string is replaced only when the editor's result is not negative, so a
 * cancelled edit cannot leave it half changed.
 */
#include "zeltra/shell/name_prompt.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dos/toolkit/line_editors.h"
#include "dos/toolkit/text_frames.h"
#include "platform/graph/graph.h"

namespace zeltra {

int16_t edit_name(int16_t row, int16_t col, int16_t max_length, std::string& name) {
    // The editor's buffer holds the longest text and its terminators.
    std::vector<char> buffer(static_cast<size_t>(max_length) + 2, '\0');
    // A name longer than `max_length` is cut to fit, and the zero fill behind it ends the text.
    std::memcpy(buffer.data(), name.data(), std::min(name.size(), static_cast<size_t>(max_length)));
    graph::_settextposition(row, col);
    const int16_t edits = toolkit::text_input_string(buffer.data(), max_length, 0);
    if (edits >= 0) name = buffer.data();
    return edits;
}

int16_t prompt_name(const NamePrompt& p, std::string& name) {
    toolkit::text_window(p.col1, p.row1, p.col2, p.row2, p.shadow, p.background, p.foreground, 0, p.table);
    graph::_setbkcolor(p.background);
    graph::_settextcolor(p.label_colour >= 0 ? p.label_colour : p.foreground);
    graph::_settextposition(p.label_row, p.label_col);
    graph::_outtext(p.label);
    graph::_settextcolor(p.foreground);
    // Labels are single-byte CP866, so the byte count is also the number of columns.
    const auto after_label = static_cast<int16_t>(p.label_col + std::strlen(p.label));
    const int16_t row = p.edit_row > 0 ? p.edit_row : p.label_row;
    const int16_t col = p.edit_col > 0 ? p.edit_col : after_label;
    return edit_name(row, col, p.max_length, name);
}

}  // namespace zeltra
