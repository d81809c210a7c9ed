#include "dos/toolkit/graph_menus.h"

#include "dos/toolkit/tests/graph_fixture.h"

using namespace toolkit;

namespace {

using GraphMenus = GraphWidgetTest;

const char* const bar_items[] = {" File ", " Edit ", " Help "};  // 6 characters each: 47 pixels apart

int16_t run_bar(int16_t start, int16_t mouse = 0, int16_t full_screen = 0) {
    int16_t sel = start;
    graph_menu_bar(&sel, bar_items, 0, 2, 100, 200, 1, full_screen, 1, mouse, 4, 1, 15, 14);
    return sel;
}

TEST_F(GraphMenus, BarKeys) {
    struct Case {
        std::vector<const char*> keys;
        int16_t start, result;
    } cases[] = {
        {{"F10"}, 0, 68},           {{"F1"}, 1, 59},          {{"Esc"}, 1, 3},
        {{"Right", "Enter"}, 0, 1}, {{"Left", "Enter"}, 0, 2}, {{"Right", "Right", "Right", "Enter"}, 0, 0},
        {{"M", "Enter"}, 0, 1},     // the character 'M' has the code of Right
        {{"Down", "x", "Enter"}, 9, 2},  // other keys are ignored; a start outside the items is moved in
    };
    for (const Case& c : cases) {
        for (const char* k : c.keys) keys({k});
        EXPECT_EQ(run_bar(c.start), c.result) << c.keys.front();
    }
}

TEST_F(GraphMenus, BarDrawsItemsSideBySideAndRedrawsTheSelection) {
    keys({"Right", "Enter"});
    graph::_setcolor(6);
    EXPECT_EQ(run_bar(0), 1);
    const pc::IndexedImage im = dump();
    // Item 0 from 100 to 146, item 1 from 147 to 193, item 2 from 194 to 240; boxes 12 + 1 rows high.
    EXPECT_EQ(count(im, 1, 100, 200, 146, 212) + count(im, 14, 100, 200, 146, 212), area(100, 200, 146, 212));
    EXPECT_GT(count(im, 14, 100, 200, 146, 212), 0);
    EXPECT_EQ(count(im, 4, 147, 200, 193, 212) + count(im, 15, 147, 200, 193, 212), area(147, 200, 193, 212));
    EXPECT_GT(count(im, 15, 147, 200, 193, 212), 0);
    EXPECT_EQ(count(im, 1, 194, 200, 240, 212) + count(im, 14, 194, 200, 240, 212), area(194, 200, 240, 212));
    EXPECT_EQ(im.at(241, 200), background_at(241, 200));
    EXPECT_EQ(im.at(100, 213), background_at(100, 213));
    // The text starts one pixel right of the box and two below its top: nothing of it in the top rows.
    EXPECT_EQ(count(im, 15, 147, 200, 193, 201), 0);
    EXPECT_EQ(graph::_getcolor(), 6);  // the caller's colour is kept
}

TEST_F(GraphMenus, BarClickChoosesAnItemAndAPressBesideItChangesNothing) {
    play({click(160, 205)});
    EXPECT_EQ(run_bar(0, 1), 1);
    TearDown();
    play({click(90, 205), press_key("Enter")});  // left of the bar (the pointer may leave it)
    EXPECT_EQ(run_bar(2, 1, 1), 2);
    // The pointer is hidden and free over the whole EGA screen again.
    EXPECT_EQ(m().mouse.visible_counter, -1);
    EXPECT_EQ(m().mouse.y_max, 349);
    EXPECT_EQ(m().mouse.x_max, 639);
}

TEST_F(GraphMenus, BarMouseRangeAndPointerPlace) {
    play({act([] {
              EXPECT_EQ(m().mouse.x_min, 100);
              EXPECT_EQ(m().mouse.x_max, 100 + 8 * 18);
              EXPECT_EQ(m().mouse.y_min, 200);
              EXPECT_EQ(m().mouse.y_max, 212);
              EXPECT_EQ(m().mouse.x, 100);
              EXPECT_EQ(m().mouse.y, 200);
              EXPECT_TRUE(pc::pointer_visible(m().mouse));
              EXPECT_EQ(m().mouse.graphics_shape[1], 0xFC7F);  // the double arrow
              EXPECT_EQ(m().mouse.hot_x, 8);
          }),
          press_key("Esc")});
    EXPECT_EQ(run_bar(0, 1), 3);
    TearDown();
    // Full screen: the pointer over the bar's middle, 11 above it.
    play({act([] {
              EXPECT_EQ(m().mouse.y_max, 349);
              EXPECT_EQ(m().mouse.x, 100 + 4 * 18);
              EXPECT_EQ(m().mouse.y, 189);
          }),
          press_key("Esc")});
    EXPECT_EQ(run_bar(0, 1, 1), 3);
}

const char* const menu_items[] = {"One", "Two", "Three", "Four", "Five"};

int16_t run_menu(int16_t start, int16_t mouse = 0, int16_t depth = 0) {
    int16_t sel = start;
    graph_menu(&sel, menu_items, 0, 4, 8, 200, 100, 0, 0, 2, depth, mouse, 3, 7, 15, 0);
    return sel;
}

TEST_F(GraphMenus, MenuKeys) {
    struct Case {
        std::vector<const char*> keys;
        int16_t start, result;
    } cases[] = {
        {{"Esc"}, 2, 5},          {{"F2"}, 0, 60},         {{"Down", "Enter"}, 0, 1},
        {{"Up", "Enter"}, 0, 4},  {{"Down", "Enter"}, 4, 0}, {{"P", "Enter"}, 1, 2},  // 'P' acts as Down
        {{"Right", "Enter"}, -3, 0},
    };
    for (const Case& c : cases) {
        for (const char* k : c.keys) keys({k});
        EXPECT_EQ(run_menu(c.start), c.result) << c.keys.front();
    }
}

TEST_F(GraphMenus, MenuPanelAndHighlight) {
    keys({"Down", "Enter"});
    EXPECT_EQ(run_menu(0), 1);
    const pc::IndexedImage im = dump();
    // Panel (200, 100) to (200 + 64 + 18, 100 + 80 + 12), inner outline in the text colour.
    EXPECT_TRUE(outline_is(im, 0, 204, 103, 278, 189));
    EXPECT_EQ(im.at(200, 100), 7);
    EXPECT_EQ(im.at(282, 192), 7);
    EXPECT_EQ(im.at(283, 192), background_at(283, 192));
    // Item 1's highlight box (208, 122) to (276, 138); item 0 repainted in the panel colour.
    EXPECT_EQ(count(im, 3, 208, 122, 276, 138) + count(im, 15, 208, 122, 276, 138), area(208, 122, 276, 138));
    EXPECT_EQ(count(im, 3, 205, 104, 277, 121), 0);
    EXPECT_GT(count(im, 0, 211, 108, 276, 121), 0);  // item 0's text
}

TEST_F(GraphMenus, DeepMenuHasABandAndASlantedEdge) {
    keys({"Enter"});
    EXPECT_EQ(run_menu(0, 0, 4), 0);
    const pc::IndexedImage im = dump();
    EXPECT_TRUE(outline_is(im, 0, 200, 100, 282, 192));
    EXPECT_EQ(im.at(202, 101), 3);  // the band between the outlines
    EXPECT_EQ(im.at(203, 190), 3);
    EXPECT_EQ(im.at(204, 96), 0);  // the edge's corner
    EXPECT_EQ(im.at(240, 98), 7);  // its top face
    EXPECT_EQ(im.at(284, 150), 7); // its right face
}

TEST_F(GraphMenus, MenuClickOnARowChoosesThatItem) {
    // Row 3 is y 100 + 8 + 3 x 16 .. + 15.
    play({click(230, 100 + 8 + 3 * 16 + 2)});
    EXPECT_EQ(run_menu(0, 1), 3);
    TearDown();
    play({click(230, 100 + 3), press_key("Enter")});  // above the first row: nothing
    EXPECT_EQ(run_menu(1, 1), 1);
}

// A tap: pressed and released again while the menu is between two polls of the mouse.
TEST_F(GraphMenus, MenuQuickClickBetweenTwoPollsChoosesTheItem) {
    play({act([] {
        pc::mouse_moved(m(), 230, 100 + 8 + 2 * 16 + 2);
        pc::mouse_button(m(), 0, true);
        pc::mouse_button(m(), 0, false);
    })});
    EXPECT_EQ(run_menu(0, 1), 2);
}

}  // namespace
