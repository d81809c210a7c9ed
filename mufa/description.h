// The description of the program in the 80 x 25 text mode: its lines and the pager that shows them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dos/toolkit/item_list.h"

namespace mufa {

// The description as the pager shows it: its apostrophes shown as double quotes, the placeholders of
// the selection keys (each "!" of "<!>,<!>") as the arrow glyphs 24 and 25.
std::vector<std::string> description_lines();
// Every apostrophe of the first `count` lines becomes a double quote.
void quote_apostrophes(std::vector<std::string>& lines, std::size_t count);

// The description in text mode, then the EGA screen again with the mouse kept; the caller rebuilds its
// screen.
void show_description();

// Lines first.. of lines[0..last] in a box of the width at the top left of the page, 23 at a time, with
// " < Esc >: выход " under them when flag is set and a scroll bar in column 80 when they do not all fit.
// Up, Down, PgUp, PgDn, Home and End move (and the bar with the mouse); Esc, or a click on the exit
// text, ends. Returns the first line shown at the end; page 0 is left active and visible.
int16_t view_text_lines(int16_t flag, toolkit::ItemList lines, int16_t last, int16_t width, int16_t first,
                        int16_t page);

}  // namespace mufa
