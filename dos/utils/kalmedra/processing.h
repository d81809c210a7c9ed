// kalmedra's processing of the picture on the screen: lines of one colour made one pixel thicker, one
// colour replaced by another, within a zone of the picture.
#pragma once

#include <cstdint>

#include "dos/toolkit/screen_bmp.h"

namespace kalmedra {

inline constexpr int16_t along_x = 0;
inline constexpr int16_t along_y = 1;

// A zone of the screen, corners included.
using ScreenZone = toolkit::ScreenRect;

// The zone x1, y1, x2, y2 of the picture moved by the offsets onto the screen and cut to it; x1 > x2 or
// y1 > y2 when nothing of it is on the screen.
ScreenZone zone_on_screen(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x_offset, int16_t y_offset);

// Every line of the colour in the zone grows by one pixel to the right (along_x) or downwards
// (along_y): a pixel takes the colour when its left (upper) neighbour in the zone has it. The zone's
// first column (row) is only read. Worked from the far edge back, so the growth is one pixel exactly.
void thicken_zone(int16_t direction, int16_t colour, const ScreenZone& z);
// Every pixel of the old colour in the zone takes the new one.
void replace_in_zone(int16_t old_colour, int16_t new_colour, const ScreenZone& z);

// "Результаты обработки:" on the bar with "Записать" and "  Нет  ": 0 to write the picture, 1 not.
// Without memory for the bar's strip the question is not asked: 0.
int16_t ask_save_results();

// The zone (picture coordinates and the offsets) processed, then the question; its answer.
int16_t thicken_lines(int16_t direction, int16_t colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                      int16_t x_offset, int16_t y_offset);
int16_t replace_colour(int16_t old_colour, int16_t new_colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                       int16_t x_offset, int16_t y_offset);

}  // namespace kalmedra
