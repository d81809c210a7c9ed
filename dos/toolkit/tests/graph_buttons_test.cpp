#include "dos/toolkit/graph_buttons.h"

#include "dos/toolkit/tests/graph_fixture.h"

using namespace toolkit;

namespace {

using GraphButtons = GraphWidgetTest;

const char* const column_items[] = {"Open", "Save as...", "Print", "Exit"};  // the longest 10 characters

// A bar in the 8x8 font on EGA: faces 9 (selected 15), texts 14 (selected 0), frame lines 12.
ButtonBarArgs bar_args(int16_t* sel, ItemList items, int16_t last, int16_t x, int16_t y, int16_t width,
                       int16_t save_mode) {
    ButtonBarArgs a;
    a.sel = sel;
    a.items = items;
    a.first = 0;
    a.last = last;
    a.x = x;
    a.y = y;
    a.font_size = 1;
    a.selected_face = 15;
    a.face = 9;
    a.selected_text = 0;
    a.text = 14;
    a.frame_line_colour = 12;
    a.width = width;
    a.save_mode = save_mode;
    return a;
}

// The column at (100, 50), automatic width, nothing saved.
ButtonBarArgs column_args(int16_t* sel) { return bar_args(sel, column_items, 3, 100, 50, -1, 2); }

// Pixels of a colour in the text area of column button i (the face inside the bevel).
int column_text_pixels(const pc::IndexedImage& im, int i, int colour) {
    const int top = 51 + 17 * i;
    return GraphWidgetTest::count(im, colour, 105, top + 2, 207, top + 13);
}

TEST_F(GraphButtons, ColumnGeometry) {
    int16_t sel = 1;
    ButtonBarArgs a = column_args(&sel);
    keys({"Enter"});
    EXPECT_EQ(graph_button_column(a), 0);
    EXPECT_EQ(sel, 1);
    const pc::IndexedImage im = dump();
    // Buttons 15 high, 17 apart, from x 101 to 211; the frame lines at 100 and 212 (frame colour) and the
    // black outline of (101, 51) to (211, 51 + 4 x 15 + 6).
    const int y2 = 51 + 4 * 15 + 2 * 3;
    EXPECT_TRUE(outline_is(im, 12, 100, 50, 212, y2 + 1));
    EXPECT_EQ(im.at(101, 51), 0);
    EXPECT_EQ(im.at(211, y2), 0);
    for (int i = 0; i < 4; ++i) {
        const int top = 51 + 17 * i;
        const int face = i == 1 ? 15 : 9, shade = i == 1 ? 7 : 1;
        EXPECT_EQ(im.at(102, top + 1), shade) << i;          // the shade left of the bevel
        EXPECT_EQ(im.at(105, top + 2), face) << i;           // the face from bevel + 1 and pad
        EXPECT_EQ(im.at(207, top + 13), face) << i;
        EXPECT_EQ(im.at(208, top + 7), shade) << i;
        EXPECT_EQ(im.at(150, top + 15), shade) << i;  // the last one covers the outline's bottom
        if (i < 3) {
            EXPECT_EQ(im.at(150, top + 16), 12) << i;  // horizontal separator in the frame colour
        }
        EXPECT_GT(column_text_pixels(im, i, i == 1 ? 0 : 14), 10) << i;
    }
    // The separators at the column's edges are black.
    EXPECT_EQ(im.at(101, 60), 0);
    EXPECT_EQ(im.at(211, 60), 0);
    EXPECT_EQ(im.at(213, 60), background_at(213, 60));
}

TEST_F(GraphButtons, ColumnOnVgaHasTallerButtonsAndFillsToTheGivenWidth) {
    set_mode(graph::_VRES16COLOR);
    int16_t sel = 0;
    ButtonBarArgs a = column_args(&sel);
    a.extent = make_screen_extent(639, 479);
    a.width = 400;
    a.x = 0;
    a.y = -7;  // the column starts at (1, 1)
    keys({"Enter"});
    EXPECT_EQ(graph_button_column(a), 0);
    const pc::IndexedImage im = dump();
    // Pad 3: buttons 17 high, 19 apart; faces from top + 3; right edge 400.
    for (int i = 0; i < 4; ++i) {
        const int top = 1 + 19 * i;
        EXPECT_EQ(im.at(5, top + 2), i == 0 ? 7 : 1) << i;
        EXPECT_EQ(im.at(5, top + 3), i == 0 ? 15 : 9) << i;
        EXPECT_EQ(im.at(396, top + 14), i == 0 ? 15 : 9) << i;
    }
    EXPECT_EQ(im.at(400, 30), 0);
    EXPECT_EQ(im.at(401, 30), 12);
}

TEST_F(GraphButtons, ColumnKeys) {
    struct Case {
        std::vector<const char*> keys;
        int16_t start, result;
    } cases[] = {
        {{"Esc"}, 0, 4},     {{"F3"}, 2, 61},         {{"Down", "Enter"}, 3, 0},
        {{"Up", "Enter"}, 0, 3}, {{"Enter"}, 7, 0},   {{"Right", "Tab", "Enter"}, 2, 2},  // exits disabled
    };
    for (const Case& c : cases) {
        int16_t sel = c.start;
        for (const char* k : c.keys) keys({k});
        EXPECT_EQ(graph_button_column(column_args(&sel)), 0) << c.keys.front();
        EXPECT_EQ(sel, c.result) << c.keys.front();
    }
}

TEST_F(GraphButtons, ColumnCrossAndTabExitsMarkTheButtonLeftFrom) {
    struct Case {
        int16_t cross, tab;
        const char* key;
        int16_t exit, result;
        int marked_text;
    } cases[] = {
        {5, -20, "Left", 1, 2, 4},    // current button 2, text colour 5 - 1
        {-5, -20, "Left", 1, 0, 4},   // the entry selection instead
        {5, -20, "Right", 2, 2, 4},
        {-20, 8, "Tab", 3, 2, 7},
        {20, -20, "Left", 0, 2, -1},  // 20 disables Left and Right: ignored, then Enter
        {0, 0, "Tab", 0, 2, -1},      // so does 0
    };
    for (const Case& c : cases) {
        paint_background();
        int16_t sel = 0;
        ButtonBarArgs a = column_args(&sel);
        a.cross_word = c.cross;
        a.tab_word = c.tab;
        keys({"Down", "Down", c.key});
        if (c.exit == 0) keys({"Enter"});
        EXPECT_EQ(graph_button_column(a), c.exit) << c.key << c.cross;
        EXPECT_EQ(sel, c.result) << c.key << c.cross;
        const pc::IndexedImage im = dump(std::to_string(c.cross) + c.key);
        if (c.marked_text >= 0) {
            // The reported button in face colour 1 with the word's text colour; the shown one plain.
            EXPECT_EQ(im.at(105, 51 + 17 * c.result + 2), 15);
            EXPECT_GT(column_text_pixels(im, c.result, c.marked_text), 10);
            EXPECT_EQ(column_text_pixels(im, c.result, 0), 0);
            if (c.result != 2) {
                EXPECT_EQ(im.at(105, 51 + 34 + 2), 9);
            }
        }
    }
}

TEST_F(GraphButtons, ColumnMouse) {
    int16_t sel = 0;
    ButtonBarArgs a = column_args(&sel);
    a.mouse = 1;
    play({click(150, 51 + 17 * 2 + 5)});
    EXPECT_EQ(graph_button_column(a), 0);
    EXPECT_EQ(sel, 2);
    TearDown();
    // A press outside the column ends it like Esc, without waiting for the release.
    sel = 1;
    play({click(400, 300)});
    EXPECT_EQ(graph_button_column(a), 0);
    EXPECT_EQ(sel, 4);
    EXPECT_EQ(m().mouse.visible_counter, -1);
    EXPECT_EQ(m().mouse.y_max, 349);
}

TEST_F(GraphButtons, SaveModes) {
    const std::vector<uint8_t> before = screen();
    int16_t sel = 0;
    ButtonBarArgs a = column_args(&sel);
    a.save_mode = 0;
    keys({"Enter"});
    graph_button_column(a);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(graph_button_column_restore(100, 50), 1);

    a.save_mode = 1;
    keys({"Enter"});
    graph_button_column(a);
    EXPECT_NE(screen(), before);
    // A second held column puts the first one's background back before it saves its own.
    a.x = 300;
    keys({"Enter"});
    graph_button_column(a);
    EXPECT_EQ(graph_button_column_restore(300, 50), 0);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(graph_button_column_restore(300, 50), 1);

    a.save_mode = 2;
    keys({"Enter"});
    graph_button_column(a);
    EXPECT_NE(screen(), before);
    EXPECT_EQ(graph_button_column_restore(300, 50), 1);
}

TEST_F(GraphButtons, NoMemoryRingsTheBellAndLeavesEverything) {
    const std::vector<uint8_t> before = screen();
    no_memory();
    for (int16_t mode : {0, 1}) {
        int16_t sel = 2;
        ButtonBarArgs a = column_args(&sel);
        a.save_mode = mode;
        const uint32_t bells = m().keyboard.bell_count;
        EXPECT_EQ(graph_button_column(a), 0);
        EXPECT_EQ(graph_button_row(a), 0);
        EXPECT_EQ(sel, 2);
        EXPECT_EQ(m().keyboard.bell_count, bells + 2);
    }
    EXPECT_EQ(screen(), before);
}

const char* const row_items[] = {"A", "BC"};

// The row at (0, 100), its background restored.
ButtonBarArgs row_args(int16_t* sel, int16_t width) { return bar_args(sel, row_items, 1, 0, 100, width, 0); }

TEST_F(GraphButtons, RowWidthsAutomaticAndProportional) {
    struct Case {
        int16_t width;
        int split, right;  // the line between the buttons, the last one's right edge
    } cases[] = {
        {-1, 40, 88},         // 8 (1 + 4) and 8 (2 + 4)
        {0, 640 / 3, 639},    // the screen's width in proportion 1 : 2
        {300, 301 / 3, 300},  // up to the given right edge
        {10, 640 / 3, 639},   // not above x + 14: the screen's
    };
    for (const Case& c : cases) {
        paint_background();
        int16_t sel = -101;  // draws button 0 plain and returns at once
        EXPECT_EQ(graph_button_row(row_args(&sel, c.width)), 0);
        sel = -2;  // button 1 selected
        EXPECT_EQ(graph_button_row(row_args(&sel, c.width)), 0);
        EXPECT_EQ(sel, -2);
        const pc::IndexedImage im = dump(std::to_string(c.width));
        EXPECT_EQ(im.at(c.split, 104), 12) << c.width;  // the frame line between them
        EXPECT_EQ(im.at(c.split - 1, 101), 1) << c.width;
        EXPECT_EQ(im.at(c.split + 1, 101), 7) << c.width;
        EXPECT_EQ(im.at(c.right - 1, 101), 7) << c.width;
        EXPECT_EQ(im.at(c.right, 101), background_at(c.right, 101)) << c.width;  // no line after the last
    }
}

TEST_F(GraphButtons, EmptyAndOverlongTextsStayInsideTheirButtons) {
    // Proportional widths of texts that are all empty: equal shares.
    const char* const empty[] = {"", nullptr};
    int16_t sel = 0;
    ButtonBarArgs a = bar_args(&sel, empty, 1, 0, 100, 0, 2);
    keys({"Enter"});
    EXPECT_EQ(graph_button_row(a), 0);
    EXPECT_EQ(pixel(320, 104), 12);
    EXPECT_EQ(pixel(319, 101), 7);
    EXPECT_EQ(pixel(321, 101), 1);
    // A text longer than 80 characters is shown as its first 80.
    const std::string eighty(80, 'w'), longer = eighty + std::string(40, '.');
    std::vector<uint8_t> shown[2];
    for (int k = 0; k < 2; ++k) {
        paint_background();
        const char* const items[] = {k == 0 ? eighty.c_str() : longer.c_str()};
        a = bar_args(&sel, items, 0, 0, 150, -1, 2);
        keys({"Enter"});
        EXPECT_EQ(graph_button_column(a), 0);
        shown[k] = screen();
    }
    EXPECT_EQ(shown[0], shown[1]);
}

TEST_F(GraphButtons, RowWithNegativeSelectionDrawsOneButtonOnly) {
    const char* const three[] = {"One", "Two", "Three"};
    struct Case {
        int16_t sel;
        int drawn;  // -1: none
        int face;
    } cases[] = {{-3, 2, 15}, {-102, 1, 9}, {-1, 0, 15}, {-100, -1, 0}, {-9, -1, 0}, {-150, -1, 0}};
    for (const Case& c : cases) {
        paint_background();
        int16_t sel = c.sel;
        ButtonBarArgs a = row_args(&sel, -1);
        a.items = three;
        a.last = 2;
        EXPECT_EQ(graph_button_row(a), 0);
        EXPECT_EQ(sel, c.sel);
        // Buttons of 56, 56 and 72 pixels from x 0.
        const int left[] = {0, 56, 112};
        int changed = 0;
        for (int i = 0; i < 3; ++i) {
            const uint8_t p = pixel(left[i] + 5, 103);
            if (p != background_at(left[i] + 5, 103)) {
                ++changed;
                EXPECT_EQ(i, c.drawn) << c.sel;
                EXPECT_EQ(p, c.face) << c.sel;
            }
        }
        EXPECT_EQ(changed, c.drawn >= 0 ? 1 : 0) << c.sel;
    }
}

TEST_F(GraphButtons, RowKeysExitsAndMouse) {
    struct Case {
        int16_t cross, tab;
        std::vector<const char*> keys;
        int16_t exit, result;
    } cases[] = {
        {-20, -20, {"Right", "Enter"}, 0, 1}, {-20, -20, {"Left", "Enter"}, 0, 1},
        {-20, -20, {"Esc"}, 0, 2},            {-20, -20, {"Up", "F10"}, 0, 68},
        {3, -20, {"Right", "Up"}, 1, 1},      {-3, -20, {"Right", "Down"}, 2, 0},
        {-20, 4, {"Right", "Tab"}, 3, 1},
    };
    for (const Case& c : cases) {
        paint_background();
        int16_t sel = 0;
        ButtonBarArgs a = row_args(&sel, -1);
        a.cross_word = c.cross;
        a.tab_word = c.tab;
        for (const char* k : c.keys) keys({k});
        EXPECT_EQ(graph_button_row(a), c.exit) << c.keys.back();
        EXPECT_EQ(sel, c.result) << c.keys.back();
    }
    // The marked button of a row takes face colour 2.
    int16_t sel = 0;
    ButtonBarArgs a = row_args(&sel, -1);
    a.save_mode = 2;
    a.cross_word = 3;
    keys({"Right", "Up"});
    EXPECT_EQ(graph_button_row(a), 1);
    EXPECT_EQ(pixel(45, 103), 9);
    EXPECT_GT(count(dump(), 2, 44, 102, 84, 112), 5);  // text colour 3 - 1

    paint_background();
    sel = 0;
    a.save_mode = 0;
    a.mouse = 1;
    play({click(60, 105)});
    EXPECT_EQ(graph_button_row(a), 0);
    EXPECT_EQ(sel, 1);
}

TEST_F(GraphButtons, RowMouseRangeAndPointer) {
    graph_button_row_mouse(100, 200, 300, 15, 0, 1, 349);
    EXPECT_EQ(m().mouse.x_min, 100);
    EXPECT_EQ(m().mouse.x_max, 300);
    EXPECT_EQ(m().mouse.y_min, 200);
    EXPECT_EQ(m().mouse.y_max, 215);
    EXPECT_EQ(m().mouse.x, 100);
    EXPECT_EQ(m().mouse.y, 200);
    EXPECT_EQ(m().mouse.graphics_shape[16 + 2], 0x0100);
    graph_button_row_mouse(100, 340, 300, 15, 0, 0, 349);
    EXPECT_EQ(m().mouse.y_max, 349);
    graph_button_row_mouse(100, 200, 300, 15, 1, 0, 349);
    EXPECT_EQ(m().mouse.y_max, 349);
    EXPECT_EQ(m().mouse.x, 200);
    EXPECT_EQ(m().mouse.y, 189);
    set_mode(graph::_VRES16COLOR);
    graph_button_row_mouse(100, 20, 300, 15, 1, 0, 479);
    EXPECT_EQ(m().mouse.y_max, 479);
    EXPECT_EQ(m().mouse.y, 43);
}

TEST_F(GraphButtons, ButtonShadesAndEscapes) {
    const char* const items[] = {"\x01p=3", "x"};
    for (auto [face, alternate, shade] : {std::tuple{14, 2, 10}, {14, 12, 4}, {3, 5, 11}, {12, 5, 4}}) {
        graph_button_draw(0, items, 1, 0, 1, 0, 60, 10, 14, 19, 3, 3, static_cast<int16_t>(face), 0,
                          static_cast<int16_t>(alternate), 99);
        EXPECT_EQ(pixel(1, 10), shade) << face << "," << alternate;
        EXPECT_EQ(pixel(5, 13), face) << face;
    }
    // The Greek key is drawn in the text colour; the text itself is left as it was.
    graph_button_draw(0, items, 0, 0, 1, 100, 200, 10, 14, 19, 3, 3, 9, 15, 9, 99);
    EXPECT_EQ(std::string(items[0]), "\x01p=3");
    // Text of 4 characters centred: tx = 100 + (100 - 32) / 2 = 134; pi at 134 + 3 + 1 .. + 10, rows 13..22.
    EXPECT_GT(count(dump(), 15, 138, 13, 147, 22), 5);
}

}  // namespace
