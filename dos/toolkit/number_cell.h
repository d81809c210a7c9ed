// The number cell: a value shown in a fixed-width cell at a text position and typed over in place. One
// routine serves every cell of the programs; a variant record says what differs between them (where the
// keys come from, which characters and how many, how the value is shown, its range, F10 and Tab).
//
// The text is kept by NumberText: real cells take ".eE+-0123456789" (after '.' no second point, after an
// exponent letter only signs and digits), integer cells a sign first and then digits. Enter takes the
// text only when it is one whole number within the cell's range; otherwise the typing stays for
// correction. The cell writes with the graphics library's text output, so the same cell serves the text
// screens and the graphics screens (there in the BIOS graphics font, on colour 0).
#pragma once

#include <cstdint>
#include <string>

#include "dos/toolkit/number_text.h"

namespace toolkit {

// What ended an entry.
enum NumberCellKey : int16_t {
    CELL_RIGHT_CLICK = -1,
    CELL_LEFT_CLICK = 0,   // the click's position went to the caller's mouse position
    CELL_ESC_TYPED = 1,    // Esc after typing: the typing is dropped
    CELL_TAB = 9,
    CELL_ENTER = 13,       // a new value was stored
    CELL_ESC = 27,         // Esc with nothing typed
    CELL_UP = 72,
    CELL_LEFT = 75,
    CELL_RIGHT = 77,
    CELL_DOWN = 80,
};

enum class CellKeys : int8_t {
    text,      // get_key_or_click_text: the mouse position in text cells
    graphics,  // get_key_or_click_graph: the mouse position in pixels
};

// The values a cell takes: a typed number outside them is not taken.
enum class CellRange : int8_t {
    single,  // a float (the typed number rounded to it)
    real,    // a double
    int16,   // a 16-bit integer
};

struct NumberCellVariant {
    CellKeys keys;
    NumberKind characters;
    int16_t typed_max;                 // characters typed at most
    int16_t width;                     // cells the value takes; the first typed character blanks them
    std::string (*text)(double value); // the value as shown
    CellRange range;
    void (*calculator)();              // started by F10; null: F10 does nothing
    bool tab;                          // Tab ends the entry (CELL_TAB); otherwise it is ignored
};

// Where a cell stands and how it looks.
struct NumberCellPlace {
    int16_t column = 1;  // text position of its first character
    int16_t row = 1;
    int16_t entry_foreground = 15;  // while it is entered
    int16_t entry_background = 0;
    int16_t normal_foreground = 15;
    int16_t normal_background = 0;
    int16_t mouse = 0;
    // A button held down here answers at once (for a scroll bar): text keys in hold_column when it is
    // above 1; graphics keys inside the area, none when hold_x1 < 0.
    int16_t hold_column = 0;
    int16_t hold_x1 = -1, hold_y1 = 0, hold_x2 = 0, hold_y2 = 0;
};

// A text cell's place: entry and normal colours as background and foreground, the hold column.
NumberCellPlace text_cell_place(int16_t column, int16_t row, int16_t entry_background, int16_t entry_foreground,
                                int16_t normal_background, int16_t normal_foreground, int16_t mouse,
                                int16_t hold_column = 0);
// A graphics cell's place: drawn in `colour`, entered in `entry_colour`, the hold area (none when x1 < 0).
NumberCellPlace graph_cell_place(int16_t column, int16_t row, int16_t colour, int16_t entry_colour, int16_t mouse,
                                 int16_t x1 = -1, int16_t y1 = 0, int16_t x2 = 0, int16_t y2 = 0);

// The value in the given colours at (column, row), the mouse pointer hidden meanwhile when mouse is set.
void show_number_cell(const NumberCellVariant& variant, double value, int16_t column, int16_t row, int16_t foreground,
                      int16_t background, int16_t mouse);

// Shows the value in the entry colours and lets the user type a new one; keys that the cell does not know
// are ignored. Result: a NumberCellKey. On every result but CELL_ENTER the old value is shown again in the normal
// colours and `value` is unchanged; CELL_ENTER shows the new value in the normal colours. With
// repeat_flag a typed 0 blanks the cell and asks again. (mouse_x, mouse_y) is where the pointer starts,
// and where a click was on CELL_LEFT_CLICK and CELL_RIGHT_CLICK: text cells or pixels, as the variant's
// keys count.
int16_t enter_number_cell(const NumberCellVariant& variant, double& value, int16_t repeat_flag,
                          const NumberCellPlace& place, int16_t& mouse_x, int16_t& mouse_y);

// The cells of the number tables: "%13.4e" with exactly 0 as "      0.     " (the text table's cell and
// every table's grid), and "%13.4E" with |value| <= 1e-15 as "      0.     " (the graphics table's cell).
std::string table_cell_text(double value);
std::string graph_table_cell_text(double value);

// The text table's cell: text keys, a float, tomvaru on F10, Tab.
extern const NumberCellVariant text_table_cell;
// The graphics table's cell: graphics keys, zeltra1's tomvirla on F10. Its values are copies of a
// model's floats, so it takes the float range.
extern const NumberCellVariant graph_table_cell;

}  // namespace toolkit
