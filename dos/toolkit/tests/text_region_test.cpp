/*
 * Checks that screen cells can be saved, overwritten and put back without harm to their
 * neighbours, first with the save and restore calls and then with the message box, which returns
 * what it covered when it closes. The usual path is to fill the page with a pattern, save or open,
 * scribble, restore or close, and compare. The caller owns a saved block and passes it to the
 * restore by reference, which lets the restore empty the pointer. text_message_close() takes no
 * argument, so the open box is remembered between calls.
 */
#include <string>

#include "dos/toolkit/tests/text_screen.h"
#include "dos/toolkit/text_message.h"
#include "dos/toolkit/text_region.h"
#include "dos/toolkit/text_video.h"
#include "dos/toolkit/frame_glyphs.h"
#include "platform/graph/graph.h"

using namespace toolkit;
using toolkit_test::TextScreen;

namespace {

// Marks cells with a character that the pattern, made of lower-case letters, does not contain.
void scribble(int row, int col, int count) { text_put_repeated(row, col, '#', count); }

class TextRegion : public TextScreen {};

TEST_F(TextRegion, WidthWordSavesOneColumnLessAndRestoresTwice) {
    fill_pattern();
    const std::string saved = cells(3, 10, 4) + cells(4, 10, 4);
    // The arguments are first row, last row, first column and width. Width 5 stands for the four
    // columns 10 to 13, and the stored width stays 5, so it is not the row length of the saved
    // cells.
    std::unique_ptr<TextRegionSave> region = text_region_save(3, 4, 10, 5);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->first_row, 3);
    EXPECT_EQ(region->last_row, 4);
    EXPECT_EQ(region->first_column, 10);
    EXPECT_EQ(region->width, 5);
    EXPECT_EQ(region->cells.size(), 2u * 4u);
    // Covers columns 9 to 14, one more on each side than was saved, to show a restore that reaches
    // too far.
    scribble(3, 9, 6);
    scribble(4, 9, 6);
    text_region_restore(region, 0);
    EXPECT_EQ(cells(3, 10, 4) + cells(4, 10, 4), saved);
    EXPECT_EQ(cells(3, 9, 1) + cells(3, 14, 1) + cells(4, 14, 1), "###");  // only columns 10 to 13 come back
    ASSERT_TRUE(region);  // flag 0 keeps the block for another restore
    scribble(3, 10, 4);
    // Flag 1 restores once more and then frees the block, leaving the pointer null.
    text_region_restore(region, 1);
    EXPECT_EQ(cells(3, 10, 4) + cells(4, 10, 4), saved);
    EXPECT_FALSE(region);
    const std::string screen = page_dump();
    text_region_restore(region, 1);  // a null block restores nothing
    EXPECT_EQ(page_dump(), screen);
}

TEST_F(TextRegion, RestoresExactlyTheCellsItSaved) {
    fill_pattern();
    const std::string screen = page_dump();
    std::unique_ptr<TextRegionSave> region = text_region_save(5, 7, 20, 9);
    // Width 9 saved the eight columns 20 to 27, and the scribbles fill just these, so the whole
    // page must match after the restore.
    scribble(5, 20, 8);
    scribble(6, 20, 8);
    scribble(7, 20, 8);
    text_region_restore(region, 1);
    EXPECT_EQ(page_dump(), screen);
}

TEST_F(TextRegion, ClippedToTheScreen) {
    fill_pattern();
    // Columns 78 to 85 and rows 24 to 27 asked for: only 78 to 80 of rows 24 and 25 exist.
    std::unique_ptr<TextRegionSave> region = text_region_save(24, 27, 78, 9);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->cells.size(), 2u * 3u);
    scribble(24, 78, 3);
    scribble(25, 1, 5);  // drawn meanwhile on what column 81 and on would be
    // Unclipped, columns 81 to 85 of row 24 would be written back over these five cells.
    const std::string row_25_start = cells(25, 1, 5);
    text_region_restore(region, 1);
    EXPECT_EQ(cells(25, 1, 5), row_25_start);
    EXPECT_NE(cells(24, 78, 3), "###");
}

TEST_F(TextRegion, ActivePageIsSavedAndRestored) {
    fill_pattern(2);
    // The save and restore calls take no page; with page 2 active they work there and leave page 0
    // alone.
    graph::_setactivepage(2);
    const std::string page_2 = page_dump(2);
    const std::string page_0 = page_dump(0);
    std::unique_ptr<TextRegionSave> region = text_region_save(1, 2, 1, 4);
    scribble(1, 1, 3);
    text_region_restore(region, 1);
    EXPECT_EQ(page_dump(2), page_2);
    EXPECT_EQ(page_dump(0), page_0);
}

class MessageOpen : public TextScreen {
protected:
    const char* items[3] = {"first", "second", "third"};
    void open(int16_t col, int16_t row, int16_t width = 8) {
        text_message_open(items, 0, 2, width, col, row, 1, 15, 0, 0, CODE_TABLE_CP866);
    }
};

TEST_F(MessageOpen, DrawsBoxAndShadowAndCloseRestoresEveryCell) {
    fill_pattern();
    const std::string screen = page_dump();
    // The frame covers columns 10 to 19 and rows 5 to 9. Its shadow adds columns 20 and 21 on rows
    // 6 to 10, and row 10 from column 12.
    open(10, 5);
    EXPECT_EQ(cells(5, 10, 10), "╔════════╗");
    EXPECT_EQ(cells(7, 10, 10), "║second  ║");
    EXPECT_EQ(cells(9, 10, 10), "╚════════╝");
    for (int row = 6; row <= 10; ++row) EXPECT_EQ(attrs(row, 20, 2), "0707") << row;
    EXPECT_EQ(attrs(10, 12, 10), "07070707070707070707");
    text_message_close();
    EXPECT_EQ(page_dump(), screen);
}

TEST_F(MessageOpen, CloseLeavesTheNeighbouringCellsAlone) {
    fill_pattern();
    open(10, 5);
    // Drawn while the box is open, right beside its shadow and below it.
    scribble(5, 22, 3);
    // Row 11 is the first below the shadow, as column 22 is the first beside it. A close that
    // restored one row or column too many would bring the pattern back over these signs.
    scribble(11, 10, 14);
    scribble(12, 10, 14);
    const std::string beside = cells(5, 22, 3);
    const std::string below = cells(11, 10, 14) + cells(12, 10, 14);
    text_message_close();
    EXPECT_EQ(cells(5, 22, 3), beside);
    EXPECT_EQ(cells(11, 10, 14) + cells(12, 10, 14), below);
}

TEST_F(MessageOpen, SecondOpenRestoresTheFirst) {
    fill_pattern();
    const std::string screen = page_dump();
    open(10, 5);
    open(40, 12);
    // One close is enough after two opens: there is no stack of boxes to be closed one by one.
    text_message_close();
    EXPECT_EQ(page_dump(), screen);
    text_message_close();  // nothing open: nothing happens
    EXPECT_EQ(page_dump(), screen);
}

TEST_F(MessageOpen, BoxAtTheScreensCornerWrapsNothing) {
    fill_pattern();
    const std::string screen = page_dump();
    std::string first_columns;
    // Three columns are watched because columns 81 to 83 of the box and its shadow would wrap to
    // columns 1 to 3 of the next row.
    for (int row = 1; row <= 25; ++row) first_columns += cells(row, 1, 3) + attrs(row, 1, 3);
    open(72, 20);  // frame to column 81 and row 24, shadow to column 83 and row 25
    std::string after;
    for (int row = 1; row <= 25; ++row) after += cells(row, 1, 3) + attrs(row, 1, 3);
    EXPECT_EQ(after, first_columns);
    EXPECT_EQ(cells(20, 72, 9), "╔════════");
    EXPECT_EQ(attrs(25, 74, 7), "07070707070707");
    text_message_close();
    EXPECT_EQ(page_dump(), screen);
}

TEST_F(MessageOpen, DrawsOnItsPageAndShowsIt) {
    fill_pattern(0);
    const std::string page_0 = page_dump(0);
    fill_pattern(1);
    const std::string page_1 = page_dump(1);
    // The argument before the code table is the page, here 1, which the call also makes the
    // visible one.
    text_message_open(items, 0, 0, 5, 3, 3, 1, 15, 0, 1, CODE_TABLE_CP866);
    EXPECT_EQ(page_dump(0), page_0);
    EXPECT_EQ(cells(4, 3, 7, 1), "║first║");
    EXPECT_EQ(graph::_getvisualpage(), 1);
    text_message_close();
    EXPECT_EQ(page_dump(1), page_1);
}

}  // namespace
