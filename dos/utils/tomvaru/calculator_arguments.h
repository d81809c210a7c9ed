// The calculator's eleven positional arguments, each taken only when present; an absent or out-of-range
// value gives the default.
#pragma once

#include <cstdint>

namespace tomvaru {

struct CalculatorArguments {
    int16_t set_text_mode = 0;      // 1: 80-column colour text with 25 rows at start
    int16_t top_row = 1;            // row of the window's top frame line, 1..9
    int16_t text_colour = 7;        // label, input, messages, unselected menu items
    int16_t window_background = 0;  // window, messages, result
    int16_t frame_colour = 7;       // frame and title
    int16_t menu_colour = 7;        // background of the selected menu item
    int16_t help_text_colour = 7;
    int16_t help_background = 0;
    int16_t code_table = 1;         // the screen's code table (0 basic, 1 CP866, 2 MIK)
    int16_t text_page = 0;          // page passed to text_window
    int16_t exit_mode = 2;          // 0 cursor back; 1 covered cells and cursor back; 2 the start mode back
};

// argv[1] is the first argument. Each is read as the C run time reads a decimal integer (leading blanks,
// a sign, digits up to the first other character; no digit gives 0); a value beyond 16 bits is out of
// range like any other.
CalculatorArguments read_calculator_arguments(int argc, const char* const* argv);

}  // namespace tomvaru
