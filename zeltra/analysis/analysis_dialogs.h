// The analysis programs' own forms of toolkit routines (zeltra2, zeltra3 and zeltra4; the same forms
// serve zeltra, plomadu and zeltras): the one-line message box and the wait for a key or click, which
// always take the text form, and two real-number fields at the text position with a float64 result;
// and their failure box, the lines that end a computation.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace zeltra {

// The toolkit's key-or-click wait in its text form, with use_mouse and no holding column: the key code
// (the second code of an extended key), 0 for a left click, -1 for a right click.
int16_t wait_key_or_click();

// The toolkit's one-line message box, waiting (ticks <= 0) with the wait above.
void message_box(const char* text, int16_t ticks, int16_t col, int16_t row, int16_t foreground, int16_t background,
                 int16_t prompt_colour);
// The analysis programs' message: the box above centred on row 12, yellow on red, waiting for a key or a
// click.
void show_message(const std::string& text);

// Where a failure box stands: the inner width and the top-left cell of its frame, and where its prompt
// " Нажмите клавишу " goes (prompt_col 0: none, the lines carry their own).
struct FailureBoxPlace {
    int16_t width = 0;
    int16_t col = 0;
    int16_t row = 0;
    int16_t prompt_col = 0;
    int16_t prompt_row = 0;
};

// The lines (CP866) in yellow on red, drawn over the screen without saving it, the prompt in colour 7 when
// the place has one, then the wait above.
void failure_box(std::initializer_list<const char*> lines, const FailureBoxPlace& place);

// Makes the toolkit's dialogs use the two forms above. Every analysis program calls it once at start.
void install_analysis_dialogs();

// The toolkit's real text field with a float64 result, converted without narrowing to float; Esc gives
// toolkit::NO_VALUE_DOUBLE. With repeat_flag, a value of 0 is asked again.
double text_input_double(int16_t repeat_flag);
// The same, Esc giving default_value; a non-zero default also has a value of 0 asked again.
double text_input_double_default(int16_t default_value);

}  // namespace zeltra
