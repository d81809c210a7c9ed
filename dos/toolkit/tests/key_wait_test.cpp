/*
 * Tests the two waits that end with either a key or a mouse button. Both return the key's code, 0
 * for the left button or -1 for the right, and write the place of a click through pointers: the
 * text form as a cell counted from 1, the graphics form in pixels. Keys are queued and mouse
 * actions arranged before the call that receives them.
 */
#include "dos/toolkit/key_wait.h"

#include "dos/toolkit/low_level.h"
#include "dos/toolkit/tests/toolkit_fixture.h"

namespace {

using namespace toolkit;

using KeyWait = ToolkitTest;

TEST_F(KeyWait, KeysGiveTheirCodeAndExtendedKeysTheirSecondCode) {
    // F1 and the character ';' share the code 59; only the graphics form tells them apart.
    keys({"F1", ";", "Esc"});
    int16_t col = 1, row = 1;
    EXPECT_EQ(get_key_or_click_text(1, &col, &row, 0), 59);
    int16_t x = 1, y = 1, ordinary = -5;
    EXPECT_EQ(get_key_or_click_graph(1, &x, &y, &ordinary, -1, 0, 0, 0), 59);
    EXPECT_EQ(ordinary, 1);
    // Esc from the first script is still queued, so its 27 comes out before the 72 of Up.
    keys({"Up"});
    EXPECT_EQ(get_key_or_click_graph(0, &x, &y, &ordinary, -1, 0, 0, 0), 27);
    EXPECT_EQ(ordinary, 1);
    EXPECT_EQ(get_key_or_click_graph(0, &x, &y, &ordinary, -1, 0, 0, 0), 72);
    EXPECT_EQ(ordinary, 0);
    // The pointer shown for the wait is hidden again.
    EXPECT_FALSE(pc::pointer_visible(m().mouse));
    EXPECT_EQ(m().mouse.visible_counter, -1);
}

TEST_F(KeyWait, TextClickGivesTheCellOfThePress) {
    int16_t col = 3, row = 2;
    // The pixel (75, 39) lies in cell 75 / 8 + 1 = 10, 39 / 8 + 1 = 5.
    click_when_waiting(0, 8 * 9 + 3, 8 * 4 + 7);  // cell (10, 5)
    EXPECT_EQ(get_key_or_click_text(1, &col, &row, 0), 0);
    EXPECT_EQ(col, 10);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(m().mouse.visible_counter, -1);
}

TEST_F(KeyWait, TextRightClickGivesMinusOne) {
    int16_t col = 1, row = 1;
    click_when_waiting(1, 8 * 79, 8 * 24);
    EXPECT_EQ(get_key_or_click_text(1, &col, &row, 0), -1);
    EXPECT_EQ(col, 80);
    EXPECT_EQ(row, 25);
}

TEST_F(KeyWait, LeftButtonHeldInTheHoldColumnReturnsAtOnce) {
    int16_t col = 1, row = 1;
    hold_when_waiting(0, 8 * 2 + 5, 8 * 6);  // column 3, row 7; never released
    // The last argument names column 3, where a press alone ends the wait; waiting for the release
    // would never return.
    EXPECT_EQ(get_key_or_click_text(1, &col, &row, 3), 0);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 7);
}

TEST_F(KeyWait, GraphicsClickAnywhereAndHoldInsideTheArea) {
    graph::_setvideomode(graph::_ERESCOLOR);
    pointer_reset();  // the driver takes the graphics screen's range
    int16_t x = 1, y = 1, ordinary = 7;
    click_when_waiting(1, 300, 200);
    EXPECT_EQ(get_key_or_click_graph(1, &x, &y, &ordinary, -1, 0, 0, 0), -1);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(ordinary, 7);  // a click leaves it alone

    hold_when_waiting(1, 50, 60);
    EXPECT_EQ(get_key_or_click_graph(1, &x, &y, &ordinary, 40, 50, 60, 70), -1);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    // The right button is let go so that only the left one is down in the next wait.
    pc::mouse_button(m(), 1, false);

    // The area runs from (40, 50) to (60, 70), and this far corner still belongs to it.
    hold_when_waiting(0, 60, 70);
    EXPECT_EQ(get_key_or_click_graph(1, &x, &y, &ordinary, 40, 50, 60, 70), 0);
}

}  // namespace
