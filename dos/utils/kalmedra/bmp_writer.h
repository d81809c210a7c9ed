// kalmedra's writer: a rectangle of the screen as a 16-colour picture (the toolkit's file with light
// grey 170) or as a two-colour one, through the colours chosen in its dialog.
#pragma once

#include <cstdint>

#include "dos/toolkit/screen_bmp.h"

namespace kalmedra {

// Writer modes.
inline constexpr int16_t write_same_file = 0;
inline constexpr int16_t write_new_name = 1;
inline constexpr int16_t write_asking = 2;  // a new name whose existing file is asked about first

// The file colour of a screen colour under bmp_colour_mode: the toolkit's map, or for black-white (3)
// and white-black (4) without shades 0 or 1 (dark colours and dark grey 8 black in mode 3, white in 4).
int16_t bmp_colour_map(int16_t colour);

// Asks the colours (" Цвета в файле: ", then for black-white and white-black with or without shades),
// tells the user to wait, and writes the screen rectangle, cut to the screen and widened to a multiple
// of 32 pixels, in the 4-bit or the 1-bit form, with the Y resolution of the screen in use. In mode 2 an
// existing file is offered for overwriting first. The file replaces an old one only when complete. 1
// written (then "  З а п и с а н о  "); 0 after Esc or a refusal in a dialog, or after " Файл %s не
// открылся." for a file that cannot be written.
int16_t write_bmp_from_screen(int16_t mode, const char* name, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// The file work of the writer, without its dialogs: the rectangle (already cut to the screen) in the
// form that bmp_colour_mode and bmp_without_shades choose.
toolkit::BmpWriteResult write_screen_picture(const char* name, toolkit::ScreenRect r);

// "  З а п и с а н о  " in the middle of the screen for 18 ticks.
void show_notice();

}  // namespace kalmedra
