// What zeltra1's graphics screens over the model picture share (the coordinate screen and the editors of
// a model): the picture drawn anew at every turn, their bar of buttons in the bottom strip, their menu
// bars, the small input panels at the top left with their texts, the messages that stand in a panel for
// some timer ticks, and the waiting message box.
#pragma once

#include <cstdint>
#include <string>

#include "dos/toolkit/item_list.h"
#include "zeltra/model/model_storage.h"
#include "zeltra/model/structure_picture.h"

namespace zeltra {

// The bottom 15 pixel rows hold the editors' bars.
inline constexpr int16_t EDITOR_STRIP_TOP = 335;
// The input panels: filled in colour 2 with an outline in 14; their texts in 14.
inline constexpr int16_t PANEL_FILL = 2;
inline constexpr int16_t PANEL_LINE = 14;
inline constexpr int16_t PANEL_TEXT = 14;
inline constexpr int16_t ERROR_TEXT = 12;

// printf into a string (the editors' texts are short).
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The model picture at `view`, over a cleared screen.
void draw_editor_picture(const PictureView& view, const EditorModel& model);

// The bar of buttons items[0..last] from (x, y) to the right edge of the screen, `selection` selected
// first; the button chosen, last + 1 for Esc, 59..68 for F1..F10.
int16_t editor_button_bar(int16_t selection, toolkit::ItemList items, int16_t last, int16_t x, int16_t y);

// The graphics menu bar of items[0..last] at (x, y), `selection` selected first: the item chosen, or
// last + 1 for Esc and the function keys.
int16_t editor_menu_bar(toolkit::ItemList items, int16_t last, int16_t x, int16_t y, int16_t selection);

// An input panel (x1, y1)-(x2, y2).
void input_panel(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Text in the 8x8 font at (x, y).
void panel_text(const char* text, int16_t x, int16_t y, int16_t colour = PANEL_TEXT);
void panel_text(const std::string& text, int16_t x, int16_t y, int16_t colour = PANEL_TEXT);
// The text in the panel for `ticks` timer ticks, then wiped to the panel's fill.
void show_for_ticks(const std::string& text, int16_t x, int16_t y, int16_t colour, uint16_t ticks);
// "Сохранено старое значение" at (12, 48) for 12 ticks: the value stays as it was.
void show_kept_message();

// A one-line graphics message box in the middle of the screen that waits for a key or a click and, with
// `keep_background`, puts the picture under it back.
void editor_message(const std::string& text, bool keep_background = true);

// The graphics integer field of the panels at (x, y), asked again on 0: the number, or NO_VALUE_INT on
// Esc. Numbers beyond 16 bits are not taken.
int16_t panel_input_int(int16_t x, int16_t y);
// The graphics real field of the panels: a float (beyond the float range it is not taken), or
// NO_VALUE_FLOAT on Esc.
double panel_input_float(int16_t x, int16_t y, int16_t repeat_while_zero);
// Whether a real field's result is its Esc.
bool is_no_value(double v);

// Text row 25 blanked.
void blank_row_25();

}  // namespace zeltra
