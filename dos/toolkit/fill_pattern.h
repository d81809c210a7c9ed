// The scattered-dot fill of the programs' title screens.
#pragma once

#include <cstdint>

namespace toolkit {

// The pattern: one byte per row of an 8 x 8 cell, bit 7 the left pixel.
inline constexpr unsigned char title_fill_mask[8] = {0x25, 0x9A, 0x04, 0x1A, 0xC7, 0x20, 0x68, 0x49};
inline constexpr int16_t no_prefill = -1;

// Mode 0 sets the solid fill mask, mode 1 (and any other) the pattern; mode 2 also fills the whole
// screen through the pattern in the colour, after filling it solid in `prefill` unless that is
// no_prefill (so the pattern shows over that colour, or over what was there). The colour stays
// selected and the mask set: the caller sets the solid mask back.
void fill_screen_pattern(int16_t mode, int16_t colour, int16_t prefill);

}  // namespace toolkit
