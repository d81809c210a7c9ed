// The package shell's one-line name prompt: a framed window with a label and the line editor of the
// file chooser (characters 32 to 127, Enter stores, Esc leaves the name as it was). zeltra asks with it
// for data-file and status-file names; plomadu edits its fields with edit_name.
#pragma once

#include <cstdint>
#include <string>

namespace zeltra {

struct NamePrompt {
    int16_t col1, row1, col2, row2;  // the window's corners
    int16_t table;                   // its frame glyphs
    const char* label;               // CP866
    int16_t label_row, label_col;
    int16_t label_colour = -1;       // -1: the window's foreground
    int16_t edit_row = 0, edit_col = 0;  // where the editor starts; 0: right after the label
    int16_t max_length = 44;
    int16_t background = 7, foreground = 0;
    int16_t shadow = 0;
};

// Draws the window (left on the screen) and edits `name` (its text prefills the editor). The result is
// the editor's: the number of edits (0 when Enter came without one) with `name` the text as stored, or
// -1 for Esc with `name` unchanged.
int16_t prompt_name(const NamePrompt& prompt, std::string& name);

// The line editor alone at (row, col) in the current text colours, for at most max_length characters.
int16_t edit_name(int16_t row, int16_t col, int16_t max_length, std::string& name);

}  // namespace zeltra
