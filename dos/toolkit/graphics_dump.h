// Hardcopy of a rectangle of the graphics screen on an 8-pin dot-matrix printer (ESC/P bit images).
#pragma once

#include <cstdint>

#include "dos/toolkit/dot_predicates.h"

namespace toolkit {

// Density modes 0 to 3: ESC K, L, Y, Z (60, 120, 120 double-speed, 240 dots per inch); 4 to 7: ESC * mode.
// passes 1 to 3 interleave that many rows per 1/72 inch. Bands of 8 x passes rows, each ended by CR LF;
// Esc between bands stops after the current one. The line spacing is set back to 1/6 inch at the end.
// 0 done (also after Esc), 1 bad arguments (nothing sent), -1 aborted by the printer error handler.
int16_t print_graphics_region(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t mode, int16_t passes,
                              DotPredicate predicate);

}  // namespace toolkit
