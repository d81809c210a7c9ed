#include "dos/toolkit/text_message.h"

#include <memory>

#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_region.h"
#include "platform/graph/graph.h"

namespace toolkit {

namespace {

// The cells under the open message box (null: none open, or no memory for them).
std::unique_ptr<TextRegionSave> message_region;

}  // namespace

void text_message_draw(ItemList items, int16_t first, int16_t last, int16_t width, int16_t col, int16_t row,
                       int16_t background, int16_t foreground, int16_t shadow, int16_t page, int16_t table) {
    graph::_setactivepage(page);
    text_list_box(items, first, last, width, col, row, background, foreground, table);
    if (shadow >= 0 && last >= first)
        text_box_shadow(col, row, width, last - first + 1, shadow_attribute(shadow), page);
    graph::_setvisualpage(page);
}

void text_message_open(ItemList items, int16_t first, int16_t last, int16_t width, int16_t col, int16_t row,
                       int16_t background, int16_t foreground, int16_t shadow, int16_t page, int16_t table) {
    text_message_close();
    // The frame (width + 2 columns, n + 2 rows) and the shadow (two columns right, one row below), saved
    // from the page the box goes on.
    graph::_setactivepage(page);
    const int rows = last - first + 1;
    message_region = text_region_save(row, static_cast<int16_t>(row + rows + 2), col, static_cast<int16_t>(width + 5));
    text_message_draw(items, first, last, width, col, row, background, foreground, shadow, page, table);
}

void text_message_close() { text_region_restore(message_region, 1); }

}  // namespace toolkit
