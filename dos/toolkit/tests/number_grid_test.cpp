/*
 * Checks the two calculations behind a number table without drawing anything: which columns and
 * rows fit between its edges, and which data element belongs to a cell. Both work from the table
 * description, so the tests fill in a NumberTableOf and compare plain results.
 */
#include "dos/toolkit/number_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace toolkit;

TEST(NumberGrid, ColumnsRowsAndScrollBar) {
    struct Case {
        int16_t columns, rows, left, top, bottom;
        int shown, right, visible;
        bool header, scroll_bar;
    };
    // The right edge is left + 13 per shown column + 8, so 2 columns at column 1 end at 35. Rows 1
    // to 25 leave 23 inner rows, and a header takes one of them.
    const Case cases[] = {
        {2, 22, 1, 1, 25, 2, 35, 22, false, false},  // 23 inner rows hold 22
        {2, 23, 1, 1, 25, 2, 35, 23, false, false},
        {2, 24, 1, 1, 25, 2, 35, 23, false, true},
        {5, 3, 1, 1, 25, 5, 74, 3, false, false},    // five columns fit at column 1
        {7, 30, 1, 1, 25, 5, 74, 22, true, true},    // the header row takes an inner row
        {7, 3, 20, 5, 15, 3, 67, 3, true, false},
        {2, 30, 1, 1, 16, 2, 35, 14, false, false},  // too low for a scroll bar
    };
    for (const Case& c : cases) {
        NumberTableOf<float> t;
        t.columns = c.columns;
        t.rows = c.rows;
        t.left_column = c.left;
        t.top_row = c.top;
        t.bottom_row = c.bottom;
        const NumberTableGeometry g = number_table_geometry(t);
        SCOPED_TRACE(testing::Message() << c.columns << " columns, " << c.rows << " rows");
        EXPECT_EQ(g.shown_columns, c.shown);
        EXPECT_EQ(g.right_column, c.right);
        EXPECT_EQ(g.visible_rows, c.visible);
        EXPECT_EQ(g.header_row, c.header);
        EXPECT_EQ(g.scroll_bar, c.scroll_bar);
        EXPECT_EQ(g.first_cell_row, c.top + (c.header ? 2 : 1));
    }
}

TEST(NumberGrid, ElementsOfBothLayoutsStayInsideTheData) {
    // The result is first_index plus the cell's offset, so with base 1 element 0 stays unused and
    // 2 x 3 cells need seven elements: row 3, column 2 gives 1 + 3 + 2 = 6. Columns count from 1
    // under either base.
    std::vector<float> data(7);
    NumberTableOf<float> t;
    t.columns = 2;
    t.rows = 3;
    t.data = data;
    t.layout = TABLE_COLUMN_MAJOR;
    EXPECT_EQ(number_table_element(t, 1, 1), 1);
    EXPECT_EQ(number_table_element(t, 3, 2), 6);
    t.first_index = 0;
    EXPECT_EQ(number_table_element(t, 0, 2), 3);
    t.layout = TABLE_ROW_MAJOR;
    EXPECT_EQ(number_table_element(t, 0, 2), 1);
    EXPECT_EQ(number_table_element(t, 2, 1), 4);
    t.first_index = 1;
    EXPECT_EQ(number_table_element(t, 3, 2), 6);
    EXPECT_EQ(number_table_element(t, 4, 1), -1);  // beyond the last row
    // Row by row this would be element 3, which is inside the data but belongs to row 2, so the
    // column has to be checked by itself.
    EXPECT_EQ(number_table_element(t, 1, 3), -1);
    t.data = std::span<float>(data).first(5);
    EXPECT_EQ(number_table_element(t, 3, 2), -1);  // the data are shorter than the table
}

}  // namespace
