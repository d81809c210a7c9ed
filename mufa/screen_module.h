// MUFA's screen module: the screen's globals with their EGA and VGA values, the mode selection, the
// status line at the bottom of the graphics screen (messages, the yes/no question, the text position)
// and the wait for a key or a click that the tutor and the toolkit's dialogs share.
#pragma once

#include <array>
#include <cstdint>

#include "dos/toolkit/graph_buttons.h"

namespace mufa {

// 0 before a mode is set, 1 EGA (640 x 350), 2 VGA (640 x 480).
extern int16_t video_class;
// The animation's delay (0..30000) and whether every accepted setting is written at once; both kept in
// the settings file.
extern int16_t slowdown;
extern int16_t save_settings_flag;
// Of the screen set: the BIOS font's height (14, 16), the text rows (25, 30), the top of the status line
// and of the main menu bar (334, 456), and the step that places menus above the bar (16, 24).
extern int16_t character_height;
extern int16_t text_rows;
extern int16_t status_line_y;
extern int16_t menu_row_height;
// The graph the main screen shows: -1 the title not shown yet, 0 none, 3 the amplitude response, 4 Kv.
extern int16_t shown_graph;
// The screen's aspect factors (EGA 1.4, 1.4, 1.4, 1.7, 1.0); the third is screen_aspect, which the
// vector drawing stretches by.
extern std::array<double, 5> aspect_factors;
// Back to the values the program starts with (tests).
void reset_screen_module();

// Mode requests.
inline constexpr int16_t vga_first = 0;  // VGA, else EGA, else the console messages
inline constexpr int16_t ega_only = 1;
inline constexpr int16_t vga_only = 2;
// Sets the mode and the globals of its screen, saves the BIOS font and installs the tutor's (8x14 on
// EGA, 8x16 on VGA) and selects the renderer's (8x8 on EGA, 8x14 on VGA); detects the mouse unless
// keep_mouse is set, and gives it the screen as range. 1 EGA, 2 VGA, 0 no mode (the screen unchanged).
int16_t select_graphics_mode(int16_t request, int16_t keep_mouse);

// The toolkit's dialogs wait and draw as the tutor does: its wait for a key or click and the panels
// without escapes. Called once at start.
void install_screen_services();

// The text on the status line at x in the colour, over the background: the whole line cleared
// (partial 0) or only the text's room. With wait = 1 a bell for colour 12, "Нажмите клавишу." after the
// text, and the key (or click) is returned; otherwise the text stays 8 ticks and 0 is returned.
int16_t show_status_message(int16_t partial, int16_t x, const char* text, int16_t wait, int16_t colour,
                            int16_t background);
// The question on the status line, bracketed by a line in the frame colour, and "  Да  " / "  Нет  "
// beside it, starting on `initial`: 0 yes, 1 no (also Esc and the function keys).
int16_t ask_yes_no(const char* question, int16_t initial, int16_t question_background, int16_t question_colour,
                   int16_t selected_face, int16_t face, int16_t selected_text, int16_t text, int16_t frame_colour);
// On the last text row clears the status line from the column on; the text colour is set and the text
// position left at (row, column_after).
void status_text_line(int16_t column, int16_t row, int16_t background, int16_t colour, int16_t column_after);
// The tutor's wait: a key code, 0 for a left click, -1 for a right click, on the graphics screen.
int16_t wait_key_or_click();
// Redraws two buttons of a button row: old_item plain and new_item selected (the bar's arguments as the
// menu drew it; its selection pointer is not used).
void move_menu_highlight(int16_t new_item, int16_t old_item, toolkit::ButtonBarArgs bar);

}  // namespace mufa
