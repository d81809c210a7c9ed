// The tutor's 3-D popup list with its scroll bar, chosen with the keys or the mouse.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"

namespace mufa {

// Items first..last in a box at (x, y), `visible` rows at a time (a scroll bar when there are more),
// font size 1 (8x8), 2 (8x14) or 3 (8x16), starting on `current` (the first item when it is not among
// the rows shown first). Up and Down move (and scroll), Enter or a right click on an item chooses, a
// left click on an item selects it, the bar's halves scroll; Esc or a right click elsewhere cancels.
// The chosen index, last + 1 when cancelled (and, undrawn, for an empty list). The background comes
// back; without memory for it "Мало оперативной памяти" is shown and the list works all the same.
int16_t popup_list(toolkit::ItemList items, int16_t current, int16_t visible, int16_t first, int16_t last, int16_t x,
                   int16_t y, int16_t font_size, int16_t box_colour, int16_t text_colour, int16_t highlight_colour);

}  // namespace mufa
