// Line editors for a string, in graphics and in text mode. Keys: characters (32 to 127, and 128 to 255
// with the Cyrillic flag), Backspace, Del, Left, Right, Home, End, Ins (insert or overwrite), Enter and
// Esc. Extended keys are told apart from typed characters, so typing 'K' or 'S' enters the letter.
// The caller's buffer holds max + 1 bytes; its text is used up to max characters and it stays
// NUL-terminated.
#pragma once

#include <cstdint>

namespace toolkit {

// At pixel (x, y) in the font of that height (8, 14 or 16; another height keeps the selected font): the
// text is shown on a box of the background colour, the cursor stands after it, insert mode is on.
// Enter stores the text (when anything was edited) and returns the number of edits; Esc returns -1 and
// leaves the buffer as it was.
int16_t graph_input_string(char* buffer, int16_t max, int16_t x, int16_t y, int16_t text_colour, int16_t background,
                           int16_t font_height, int16_t cyrillic);
// The editor's caret, a line from (x + 1, y) to (x + 6, y), with a second line below it in overwrite
// mode; then the colour to leave selected. Drawn in the background colour it is removed.
void graph_input_caret(int16_t insert, int16_t x, int16_t y, int16_t colour, int16_t leave_colour);

// At the text position, a field of max cells with the cursor on the text's last character; the cursor
// shape shows the mode (underline insert, block overwrite) and is put back at the end. A full field in
// insert mode drops its last character to make room. Enter stores the text without its trailing blanks,
// zero bytes after it up to index max, and returns the number of edits; Esc returns -1 and leaves the
// buffer as it was.
int16_t text_input_string(char* buffer, int16_t max, int16_t cyrillic);

// The calculator's form of the text editor: every character 1 to 255 that is no command key is text, the
// cursor starts after the text and End goes after the last character, a full field in insert mode takes
// nothing more, and Enter stores the text up to its last typed character (typed blanks kept).
int16_t text_input_string(char* buffer, int16_t max);

// The text editor's differences between its forms.
struct TextLineOptions {
    bool cyrillic = false;           // characters 128 to 255 are text (32 to 127 always are)
    bool any_character = false;      // every code 1 to 255 that is no command key is text
    bool cursor_after_text = false;  // the cursor starts, and End puts it, after the last character
    bool full_line_refuses = false;  // in insert mode a full field takes no further characters
    bool keep_typed_blanks = false;  // the text ends after its last typed cell, not at its last non-blank
};
int16_t text_line_editor(char* buffer, int16_t max, const TextLineOptions& options);

}  // namespace toolkit
