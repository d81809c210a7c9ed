// zeltra5's menus over a window: the quantity to show and the pair of quantities of a phase plot. Each
// saves the screen under it and puts it back when left without a choice; after a choice the menu stays
// on the screen until the window is drawn anew. F1 to F10 show the menu again. Without memory for the
// saved screen they still work, and nothing is put back.
#pragma once

#include <cstdint>

namespace zeltra {

// "  Ускорение" ... "  Спектр" (0 to 8) and "  Выход", at (x0 + 80, y0 + 14), starting on current. The
// chosen quantity 0 to 8, or -1 for "  Выход" and Esc.
int16_t quantity_menu(int16_t current, int16_t x0, int16_t y0);

// The six pairs "  Ускорение - Скорость" ... "  Перемещение - Сила" (0 to 5), at (x0 + 40, y0 + 18). The
// chosen pair, or -1 for Esc.
int16_t phase_menu(int16_t current, int16_t x0, int16_t y0);
// The menu item of a pair, its two leading blanks included (the phase plot's title); "" outside 0 to 5.
const char* phase_pair_name(int16_t pair);

}  // namespace zeltra
