// kalmedra's frame over the picture that sets the processing zone or cuts a block.
#pragma once

#include <cstdint>

namespace kalmedra {

inline constexpr int16_t frame_zone = 0;
inline constexpr int16_t frame_block = 1;

// Results of the block frame.
inline constexpr int16_t block_cancelled = 0;
inline constexpr int16_t block_same_file = 1;
inline constexpr int16_t block_other_file = 3;

// The frame over the picture x1, y1, x2, y2 (picture coordinates, shown at the offsets), starting at the
// margins' place, in light red (dark grey on a light red picture). The arrows move its top-left corner,
// Ctrl with Right, Left, Down and Up its right and bottom sides, one pixel a key; a left click in the
// picture puts the top-left corner there, a right click the bottom-right one; the frame never leaves
// the picture and its sides never cross. Enter takes it: the margins are set, and in zone mode the
// zone is said to be set (1); in block mode "В тот же файл" gives 1, "В другой" 3, "Отказываюсь" or
// Esc 0. Esc in the frame gives 0 with the margins as they were. The frame leaves the screen as it
// found it; without memory to save what it covers it is not shown (bell, 0).
int16_t select_rect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t* left_margin, int16_t* top_margin,
                    int16_t* right_margin, int16_t* bottom_margin, int16_t x_offset, int16_t y_offset, int16_t mode);

}  // namespace kalmedra
