// Saving a rectangle of the graphics screen as a BMP file, with the name dialog, the overwrite
// question and the choice of colours.
#pragma once

#include <cstdint>

#include "dos/toolkit/context.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/screen_bmp.h"

namespace toolkit {

// The name panel in the middle of the screen edits bmp_file_name (57 characters; Esc or an empty name
// end it); an existing file asks whether to overwrite it, a name that cannot be created is reported
// (both go back to the name); then the colours (bmp_colour_mode) are chosen and the file written with
// the y resolution of EGA's 350 lines when ega_lines is set. 1 saved, 0 not (bell for a rectangle
// without x1 < x2 and y1 < y2; a file that cannot be written is reported and no file is left).
int16_t save_screen_bmp(int16_t ega_lines, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// What a program's form of the save differs in.
struct BmpSaveForm {
    char* name = bmp_file_name;         // the name edited: 57 characters, in a buffer of at least 58 bytes
    int16_t* name_set = &bmp_name_set;  // set after a save; null: no flag, and always " Введите имя файла ..."
    BmpWriteOptions file{};             // the file's palette and the progress strip
    BitmapFont font_after = nullptr;    // selected at the end when font_after_height > 0
    int16_t font_after_height = 0;
    bool cannot_open_full_stop = false;  // " Файл ... не открылся." with a full stop
};
int16_t save_screen_bmp_with(const BmpSaveForm& form, int16_t ega_lines, int16_t x1, int16_t y1, int16_t x2,
                             int16_t y2);

}  // namespace toolkit
