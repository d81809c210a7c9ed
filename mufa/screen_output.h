// The tutor's print of a screen region and its BMP save: the toolkit's, with the tutor's printer
// messages, its own name buffer and the file's palette of the EGA's grey.
#pragma once

#include <cstdint>

#include "dos/toolkit/screen_bmp.h"

namespace mufa {

// Asks whether the printer is ready and prints the rectangle with the dots of colour 7 and the bright
// colours; a printer that is off shows "  Принтер не готов  " for 22 ticks. 1 printed, 0 not.
int16_t print_screen_region(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The tutor's answer to a printer error: " Принтер не готов. (A)bort, (R)etry " in a red panel until A
// (0, abort) or R (2, retry).
int16_t printer_error_prompt(uint8_t status);

// The name typed into the tutor's own buffer, which starts as ".BMP" at every call; the file has light
// grey (170, 170, 170) and its progress strip takes four rows. 1 saved, 0 not.
int16_t save_screen_bmp(int16_t ega_lines, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The progress strip of the tutor's save: the last four rows of the screen under the picture's columns,
// or the first four when the picture reaches into them.
toolkit::ScreenRect tutor_bmp_strip(toolkit::ScreenRect picture, int16_t max_x, int16_t max_y);

}  // namespace mufa
