/*
 * Copies a rectangle of text cells out of video memory into a heap block and later pokes them
 * back. Saving clips the rectangle and records the clipped bounds, so restoring needs no clipping
 * of its own. Both take the page that is active at the time of the call, so the same page has to
 * be active again for the cells to return where they came from.
 */
#include "dos/toolkit/text_region.h"

#include <algorithm>
#include <new>

#include "platform/graph/graph.h"
#include "platform/pc/bios_video.h"
#include "platform/pc/video.h"

namespace toolkit {

namespace {

int cell_offset(int row, int column) { return pc::text_cell_offset(graph::_getactivepage(), row, column); }

}  // namespace

std::unique_ptr<TextRegionSave> text_region_save(int16_t first_row, int16_t last_row, int16_t first_column,
                                                 int16_t w) {
    // Clipped to the screen: a column past 80 would be the next row's, and restoring it would overwrite
    // whatever was drawn there meanwhile.
    const int top = std::max<int>(first_row, 1);
    const int bottom = std::min<int>(last_row, pc::text_page_rows);
    const int left = std::max<int>(first_column, 1);
    // w is one more than the columns saved: first_column 70 with w 12 ends at 70 + 12 - 2 = 80,
    // which is 11 columns.
    const int right = std::min<int>(first_column + w - 2, pc::text_columns);
    const int rows = std::max(bottom - top + 1, 0);
    const int columns = std::max(right - left + 1, 0);
    std::unique_ptr<TextRegionSave> region(new (std::nothrow) TextRegionSave);
    if (!region) return nullptr;
    try {
        region->cells.resize(static_cast<std::size_t>(rows) * columns);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    region->first_row = static_cast<int16_t>(top);
    // With no rows left after clipping this is first_row - 1, so the loop in text_region_restore
    // does not run.
    region->last_row = static_cast<int16_t>(top + rows - 1);
    region->first_column = static_cast<int16_t>(left);
    region->width = static_cast<int16_t>(columns + 1);
    auto cell = region->cells.begin();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) *cell++ = bios::text_peek(cell_offset(top + r, left + c));
    return region;
}

void text_region_restore(std::unique_ptr<TextRegionSave>& region, int16_t free_block) {
    if (!region) return;
    const int columns = region->width - 1;
    const int rows = region->last_row - region->first_row + 1;
    // The loops below advance through the cells without testing for their end, so the count has to
    // match the bounds.
    if (columns < 0 || rows < 0 || region->cells.size() != static_cast<std::size_t>(rows) * columns) return;
    auto cell = region->cells.cbegin();
    for (int row = region->first_row; row <= region->last_row; ++row)
        for (int c = 0; c < columns; ++c) bios::text_poke(cell_offset(row, region->first_column + c), *cell++);
    if (free_block == 1) region.reset();
}

}  // namespace toolkit
