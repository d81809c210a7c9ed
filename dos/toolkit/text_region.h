// Saving and restoring a rectangle of text cells of the active page, under the boxes and menus.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace toolkit {

// The saved cells (character and attribute words) row by row, width - 1 columns from first_column per
// row; the rectangle is clipped to the 80 x 25 screen when it is saved.
struct TextRegionSave {
    int16_t first_row = 0;
    int16_t last_row = 0;
    int16_t first_column = 0;
    int16_t width = 0;  // the width word: width - 1 columns are saved
    std::vector<uint16_t> cells;
};

// The cells of rows first_row to last_row and of w - 1 columns from first_column on the active page, or
// null when there is no memory for them.
std::unique_ptr<TextRegionSave> text_region_save(int16_t first_row, int16_t last_row, int16_t first_column,
                                                 int16_t w);
// Writes the cells back to the same places of the active page; with free_block 1 the block is freed
// (region becomes null). A null region does nothing.
void text_region_restore(std::unique_ptr<TextRegionSave>& region, int16_t free_block);

}  // namespace toolkit
