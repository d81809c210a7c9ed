// The framed message box of text lines with a shadow, drawn on a page, and its open/close form that
// saves and restores the cells under it. One box can be open at a time.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"

namespace toolkit {

// Makes the page active, draws text_list_box and, for shadow >= 0, its shadow (shadow x 16 + 7), then
// shows the page.
void text_message_draw(ItemList items, int16_t first, int16_t last, int16_t width, int16_t col, int16_t row,
                       int16_t background, int16_t foreground, int16_t shadow, int16_t page, int16_t table);
// Saves the cells the box and its shadow will cover, then draws it. A box still open is closed first.
// Without memory for the cells the box is drawn all the same and closing restores nothing.
void text_message_open(ItemList items, int16_t first, int16_t last, int16_t width, int16_t col, int16_t row,
                       int16_t background, int16_t foreground, int16_t shadow, int16_t page, int16_t table);
// Restores and frees what text_message_open saved.
void text_message_close();

}  // namespace toolkit
