// The scattered-dot fill of the programs' title screens (kalmedra's, MUFA's).
#pragma once

#include <cstdint>

namespace toolkit {

// The pattern: one byte per row of an 8 x 8 cell, bit 7 the left pixel.
inline constexpr unsigned char title_fill_mask[8] = {0x25, 0x9A, 0x04, 0x1A, 0xC7, 0x20, 0x68, 0x49};
inline constexpr int16_t no_prefill = -1;

// Mode 0 sets the solid fill mask, any other mode the pattern, and the colour is selected. Mode 2 also
// fills the whole screen through the pattern in the colour, after filling it solid in `prefill` (unless
// that is no_prefill), so that the pattern shows over that colour. The mask stays set: the caller puts
// the solid one back.
void fill_screen_pattern(int16_t mode, int16_t colour, int16_t prefill);

}  // namespace toolkit
