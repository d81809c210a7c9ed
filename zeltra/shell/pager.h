// The package's text pager: a framed box of 23 text rows over the whole screen height, scrolled line by
// line and page by page. zeltras shows its help topics in it, converter its help text (in the older
// pager's form).
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"

namespace zeltra {

inline constexpr int16_t PAGER_ROWS = 23;

enum class PagerForm : int16_t {
    // zeltras: the keys Down, Up, PgDn, PgUp, End, Home and Esc; Esc makes video page 0 active and visible.
    standard,
    // converter's older pager: always from line 0, only Down, Up and Esc, and no page change on Esc.
    older,
};

// Shows lines 0 to `last` of `lines` (CP866) in a box of width + 1 columns at row 1, in colour 0 on 7 on
// video page `page`, the window's first line `first`. The frame stands at column 2 for a width above 71,
// at column 4 for 71 and at column 5 below it; rows past the last line are blank. The cursor is hidden.
//
// Not interactive (interactive 0): the box is drawn and the result is 0. Interactive: " < Esc > - выход "
// at row 25, column 55, the indicators at column 38 of rows 1 and 25 (" < ↑ > " while lines precede the
// window, " < ↓ > " while lines follow it, else the frame line), the keys (as their codes: 'P' acts as
// Down, 'Q' as PgDn, ...) until Esc, and the result is the index of the first line shown then.
int16_t page_text(int16_t interactive, toolkit::ItemList lines, int16_t last, int16_t width, int16_t first,
                  int16_t page, PagerForm form = PagerForm::standard);

}  // namespace zeltra
