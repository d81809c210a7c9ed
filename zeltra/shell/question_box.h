// The package shell's yes/no question: a one-line box with the bar "  Да  " "  Нет  " one row below
// its top frame, the cells under the box saved and put back. zeltra asks with it whether to leave the
// package and whether to save the data-file names.
#pragma once

#include <cstdint>

namespace zeltra {

struct QuestionBox {
    const char* question;  // CP866, the box's one line
    int16_t width;         // inner width of the box
    int16_t col, row;      // upper-left frame corner
    int16_t background, foreground;  // of the box and of the bar's other item
    int16_t bar_col;       // the bar stands at (bar_col, row + 1)
    int16_t selected_background, selected_foreground;
};

inline constexpr int16_t ANSWER_YES = 0;
inline constexpr int16_t ANSWER_NO = 1;
inline constexpr int16_t ANSWER_ESC = 2;

// Asks with "  Нет  " selected first. The result is ANSWER_YES, ANSWER_NO, ANSWER_ESC, or the scan code
// 59 to 68 of a function key. The box frame takes the code table of the screen (toolkit::code_table).
int16_t ask_yes_no(const QuestionBox& box);

}  // namespace zeltra
