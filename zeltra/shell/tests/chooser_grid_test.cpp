/*
 * Checks the file chooser's grid logic without a screen, keyboard or mouse: plain windows, keys
 * and positions go in, and the new selection and the requested action are compared. The grid
 * functions keep no state between calls; each takes the window and the selection and hands back a
 * GridStep. Scrolling is split in two: a key or a press only asks for GRID_FORWARD or GRID_BACK,
 * and scroll_first works out the new first name. Most cases use 30 names, which overflow the 24
 * cells, or 10, which fit, because the two behave differently at the ends.
 */
#include "zeltra/shell/chooser_grid.h"

#include <gtest/gtest.h>

#include "dos/toolkit/key_wait.h"

namespace zeltra {
namespace {

using namespace toolkit;

constexpr int16_t TAB = 9;
constexpr int16_t NONE = 99;  // the grid goes on

// `last` is the index of the last name in the whole list, not of the last one shown, so -1 stands
// for an empty list. With 4 columns of 6 rows the window shows at most 24 names from `first`.
GridWindow window(int16_t first, int16_t last) { return {first, last, 4, 6}; }

// `result` counts only when `returns` is set. Folding the two into one number lets a table row
// hold a single expectation; NONE must therefore differ from every GRID_ code.
int16_t outcome(const GridStep& s) { return s.returns ? s.result : NONE; }

TEST(ChooserGrid, WindowShowsTwentyFourNamesColumnMajor) {
    const GridWindow w = window(1, 29);
    EXPECT_EQ(w.last_shown(), 24);
    EXPECT_FALSE(w.all_visible());
    EXPECT_TRUE(w.names_follow());
    EXPECT_EQ(w.index_at(0, 0), 1);
    // The index is first + column * 6 + row: here 1 + 6 + 0 = 7, and for the last cell 1 + 18 + 5
    // = 24. A fifth column does not exist and gives -1.
    EXPECT_EQ(w.index_at(1, 0), 7);
    EXPECT_EQ(w.index_at(3, 5), 24);
    EXPECT_EQ(w.index_at(4, 0), -1);

    const GridWindow ten = window(0, 9);
    EXPECT_TRUE(ten.all_visible());
    EXPECT_EQ(ten.index_at(1, 3), 9);
    EXPECT_EQ(ten.index_at(1, 4), -1);  // blank cells past the last name
    EXPECT_EQ(ten.clamp(30), 9);

    const GridWindow none = window(0, -1);
    EXPECT_TRUE(none.all_visible());
    EXPECT_EQ(none.index_at(0, 0), -1);
    // With no names the clamp gives 0 and not -1, so a selection stays a non-negative number even
    // in an empty grid.
    EXPECT_EQ(none.clamp(5), 0);
}

// With 30 names the highest first index is 30 - 24 = 6. A step that would pass either end returns
// the old value, which a caller can compare to see that nothing moved.
TEST(ChooserGrid, ScrollMovesByOneAndIsUndoneAtTheEnds) {
    EXPECT_EQ(scroll_first(window(0, 29), 1), 1);
    EXPECT_EQ(scroll_first(window(6, 29), 1), 6);   // 6..29 already shows the last name
    EXPECT_EQ(scroll_first(window(6, 29), -1), 5);
    EXPECT_EQ(scroll_first(window(0, 29), -1), 0);  // never below 0
    EXPECT_EQ(scroll_first(window(0, 9), 1), 0);    // everything is visible
}

// At the window's edge the selection already moves to the hidden name, 23 to 24, and the step asks
// for the scroll that brings it into view. Wrapping happens only when all names are visible; in a
// longer list the ends hold. Right and Left move by 6 and stop at the names shown: 20 + 6 is cut
// to 23, and 9 - 6 is raised to 6.
TEST(ChooserGrid, KeysMoveWrapAndAskForScrolls) {
    struct Case {
        const char* what;
        int16_t first, last, sel, key;
        int16_t sel_after, result;
    };
    // The letters P, H, M and K have the same codes as the scan codes of the Down, Up, Right and
    // Left arrows, and the grid takes them as such.
    const Case cases[] = {
        // 30 names, window 0..23
        {"Down within the window", 0, 29, 5, key_down, 6, NONE},
        {"Down on the 24th asks for the next name", 0, 29, 23, key_down, 24, GRID_FORWARD},
        {"Up on the first shown goes back when names lie before", 6, 29, 6, key_up, 5, GRID_BACK},
        {"Up on the very first stays", 0, 29, 0, key_up, 0, NONE},
        {"Down on the last of all stays", 6, 29, 29, key_down, 29, NONE},
        {"Right by a column", 0, 29, 2, key_right, 8, NONE},
        {"Right at most to the last shown", 0, 29, 20, key_right, 23, NONE},
        {"Left by a column", 0, 29, 8, key_left, 2, NONE},
        {"Left at least to the first shown", 6, 29, 9, key_left, 6, NONE},
        // 10 names, all visible: Down and Up wrap
        {"Down on the last wraps", 0, 9, 9, key_down, 0, NONE},
        {"Up on the first wraps", 0, 9, 0, key_up, 9, NONE},
        {"P is Down", 0, 9, 3, 'P', 4, NONE},
        {"H is Up", 0, 9, 3, 'H', 2, NONE},
        {"M is Right", 0, 9, 0, 'M', 6, NONE},
        {"K is Left", 0, 9, 7, 'K', 1, NONE},
        {"Enter picks", 0, 9, 4, key_enter, 4, GRID_PICK},
        {"Tab edits the path", 0, 9, 4, TAB, 4, GRID_EDIT_PATH},
        {"Esc leaves", 0, 9, 4, key_escape, 4, GRID_LEAVE},
        {"other keys do nothing", 0, 9, 4, 'x', 4, NONE},
        // an empty grid: only Tab and Esc
        {"empty: Enter does nothing", 0, -1, 0, key_enter, 0, NONE},
        {"empty: Down does nothing", 0, -1, 0, key_down, 0, NONE},
        {"empty: Tab", 0, -1, 0, TAB, 0, GRID_EDIT_PATH},
        {"empty: Esc", 0, -1, 0, key_escape, 0, GRID_LEAVE},
    };
    for (const Case& c : cases) {
        // The case text is printed on failure, since the loop would otherwise not tell which row
        // went wrong.
        const GridStep s = grid_key(window(c.first, c.last), c.sel, c.key);
        EXPECT_EQ(s.sel, c.sel_after) << c.what;
        EXPECT_EQ(outcome(s), c.result) << c.what;
    }
}

TEST(ChooserGrid, MouseSpotsAroundTheGrid) {
    // zeltra's panel at column 10, row 6: the grid frame at (11, 8) with its right side at column 68,
    // cells on rows 9..14 from column 12, the scroll column 69, the path line row 7, message 16, Tab 17,
    // Esc 18.
    const GridLayout l{4, 6, 14, 11, 8};
    EXPECT_EQ(l.scroll_column(), 69);
    struct Case {
        int column, row;
        GridSpot spot;
        int16_t cell_column, cell_row;
    };
    // The points come in pairs on either side of a border. Cells are 14 wide from column 12, so
    // (25 - 12) / 14 gives column 0 and (26 - 12) / 14 gives column 1. The scroll column is
    // divided in the middle: rows 9 to 11 go forward, 12 to 14 back. Outside the cells both cell
    // numbers must be -1.
    const Case cases[] = {
        {12, 9, GridSpot::cell, 0, 0},          {25, 9, GridSpot::cell, 0, 0},
        {26, 9, GridSpot::cell, 1, 0},          {67, 14, GridSpot::cell, 3, 5},
        {68, 14, GridSpot::elsewhere, -1, -1},  // the grid's right frame
        {11, 10, GridSpot::elsewhere, -1, -1},  // its left frame
        {69, 9, GridSpot::scroll_forward, -1, -1}, {69, 11, GridSpot::scroll_forward, -1, -1},
        {69, 12, GridSpot::scroll_back, -1, -1},   {69, 14, GridSpot::scroll_back, -1, -1},
        {69, 8, GridSpot::elsewhere, -1, -1},      {69, 15, GridSpot::elsewhere, -1, -1},
        {30, 7, GridSpot::path_line, -1, -1},      {69, 7, GridSpot::path_line, -1, -1},
        {11, 17, GridSpot::tab_line, -1, -1},      {40, 18, GridSpot::esc_line, -1, -1},
        {20, 16, GridSpot::elsewhere, -1, -1},     {20, 15, GridSpot::elsewhere, -1, -1},
        {10, 12, GridSpot::outside, -1, -1},       {70, 12, GridSpot::outside, -1, -1},
        {30, 6, GridSpot::outside, -1, -1},        {30, 19, GridSpot::outside, -1, -1},
    };
    for (const Case& c : cases) {
        const GridHit h = grid_hit(l, c.column, c.row);
        EXPECT_EQ(h.spot, c.spot) << c.column << "," << c.row;
        EXPECT_EQ(h.column, c.cell_column) << c.column << "," << c.row;
        EXPECT_EQ(h.row, c.cell_row) << c.column << "," << c.row;
    }
}

TEST(ChooserGrid, PressSelectsOrScrollsAndTheReleaseDecides) {
    // In column 1, row 2 of a window starting at 0 lies name 1 * 6 + 2 = 8. The blank cell would
    // be name 23, which a list of ten does not have.
    const GridHit cell{GridSpot::cell, 1, 2};
    const GridHit blank{GridSpot::cell, 3, 5};
    const GridHit forward{GridSpot::scroll_forward};
    const GridHit back{GridSpot::scroll_back};

    // A press over a name selects it; over a blank cell it changes nothing.
    EXPECT_EQ(grid_press(window(0, 9), cell, 0).sel, 8);
    EXPECT_EQ(outcome(grid_press(window(0, 9), cell, 0)), NONE);
    EXPECT_EQ(grid_press(window(0, 9), blank, 4).sel, 4);
    // The scroll column acts only where the window can move.
    EXPECT_EQ(outcome(grid_press(window(0, 29), forward, 0)), GRID_FORWARD);
    EXPECT_EQ(outcome(grid_press(window(6, 29), forward, 6)), NONE);
    EXPECT_EQ(outcome(grid_press(window(6, 29), back, 6)), GRID_BACK);
    EXPECT_EQ(outcome(grid_press(window(0, 29), back, 0)), NONE);
    EXPECT_EQ(outcome(grid_press(window(0, 9), forward, 0)), NONE);

    // The release finds its name from its own position and not from the selection passed in: 0
    // goes in and 8 is picked. A button pressed on one name and let go on another therefore picks
    // the second.
    EXPECT_EQ(outcome(grid_release(window(0, 9), cell, 0)), GRID_PICK);
    EXPECT_EQ(grid_release(window(0, 9), cell, 0).sel, 8);
    EXPECT_EQ(outcome(grid_release(window(0, 9), blank, 4)), NONE);
    EXPECT_EQ(outcome(grid_release(window(0, 9), GridHit{GridSpot::path_line}, 4)), GRID_EDIT_PATH);
    EXPECT_EQ(outcome(grid_release(window(0, 9), GridHit{GridSpot::tab_line}, 4)), GRID_EDIT_PATH);
    EXPECT_EQ(outcome(grid_release(window(0, 9), GridHit{GridSpot::esc_line}, 4)), GRID_LEAVE);
    EXPECT_EQ(outcome(grid_release(window(0, 9), GridHit{GridSpot::elsewhere}, 4)), NONE);
    EXPECT_EQ(outcome(grid_release(window(0, -1), cell, 0)), NONE);  // an empty grid picks nothing
}

}  // namespace
}  // namespace zeltra
