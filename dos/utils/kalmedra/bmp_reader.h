// kalmedra's reader: an uncompressed Windows bitmap of 1, 4 or 8 bits per pixel drawn on the 16-colour
// screen, its pixel values taken as screen colours (the file's palette is not used).
#pragma once

#include <cstdint>

namespace kalmedra {

// Where a picture lies: its extent in picture coordinates (0, 0)-(width - 1, height - 1) and the screen
// offsets of its top-left corner.
struct PicturePlace {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t x_offset = 0, y_offset = 0;
};

inline constexpr int16_t position_left = 0;
inline constexpr int16_t position_middle = 1;
inline constexpr int16_t position_right = 2;

// Reads the file and draws it, left, in the middle or right (a picture as wide as the screen at 0), 28
// pixels down below the menu bar when it fits. A picture higher than 350 rows or of a Y resolution of
// 2800 (or any on the VGA screen) switches to VGA first. 4- and 8-bit colours follow invert_colours (an
// 8-bit value v is colour v / 16); 1-bit pixels are white and black. Each row is drawn as a line in its
// most frequent colour with its other pixels set; picture_background becomes the colour most frequent
// over the rows. 1 drawn; 0 refused: a missing file, a file that is no BMP or one of another format is
// told in a waiting panel, and the screen, its mode and adapter_class stay as they were.
int16_t read_bmp_to_screen(const char* name, PicturePlace* place, int16_t position_mode);

}  // namespace kalmedra
