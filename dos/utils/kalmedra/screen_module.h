// kalmedra's small graphics UI: its wait for a key or a click, the title screen, the menus' bar and
// column, the prompt on the bar, and the name dialog.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"

namespace kalmedra {

// The menu bar's height: 16 on EGA, 24 on VGA.
int16_t bar_height();

// Makes kalmedra's wait the toolkit's wait for a key or a click: always the graphics form (the pointer
// first at (1, 1), no hold area), also inside the toolkit's dialogs.
void install_wait_key_or_click();

// The pattern of green dots over black, framed, the three title lines large and yellow over black
// shadows, and the two lines of the prompt; then a key or a click, and the screen cleared. What ended
// the wait (27 for Esc).
int16_t bmp_title_screen();

// The style of kalmedra's menus: white selection on blue with yellow texts, in the bar's font; the
// pointer free over the screen, no side exits. A column with its background put back (the frame line
// blue) and a row (frame line black) that holds its background for graph_button_row_restore (save
// mode 1) or saves nothing (2); the row's width 0 spans the screen. The chosen item as the bars give it.
int16_t menu_column(int16_t sel, toolkit::ItemList items, int16_t first, int16_t last, int16_t x, int16_t y);
int16_t menu_row(int16_t sel, toolkit::ItemList items, int16_t first, int16_t last, int16_t x, int16_t width,
                 int16_t save_mode);

// The same column in colours of its own: selected face, face, selected text, text, and the frame line.
struct ColumnColours {
    int16_t selected_face, face, selected_text, text, frame_line;
};
int16_t coloured_column(int16_t sel, toolkit::ItemList items, int16_t first, int16_t last, int16_t x, int16_t y,
                        const ColumnColours& colours);

// The menu bar made a prompt: black, a blue box from the left edge to x2 and the text in yellow at x, in
// the 8x14 font (8x16 on VGA).
void bar_prompt(const char* text, int16_t x, int16_t x2);
// Only the text of such a prompt, at (x, adapter_class).
void prompt_text(const char* text, int16_t x);

// kalmedra's wait for a key or a click that tells where the click was: the pointer first at (*x, *y),
// a click's place back in *x, *y; after a key they follow the pointer, so that the next wait leaves it
// where it stands. The key code, 0 for a left click, -1 for a right one.
int16_t wait_key_or_click_at(int16_t* x, int16_t* y);

// " Имя файла =" in a panel at y: the buffer (capacity bytes) cleared and preset to ".BMP", edited up to
// 40 characters. 1 when it was edited and is not empty, else 0.
int16_t ask_bmp_file_name(char* buffer, int16_t capacity, int16_t y);

}  // namespace kalmedra
