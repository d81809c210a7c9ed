/*
 * Runs the small dialogs around the plots (selector bar, quantity and phase menus, prompt strip,
 * title line and the box for short results) and checks what they return and what they leave on the
 * screen. Keys and clicks are queued or scripted before each call that waits for input, since the
 * call does not come back until it has read them. A dump or a copy of the screen is then compared
 * with the expected texts, colours or earlier contents.
 */
#include <string>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/tests/graph_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/viewers/prompt_strip.h"
#include "zeltra/viewers/result_menus.h"
#include "zeltra/viewers/results_short_message.h"
#include "zeltra/viewers/title_line.h"
#include "zeltra/viewers/window_selector_bar.h"

namespace {

using namespace zeltra;
using pcrun_test::graphics_text_is;

using ScreenDialogs = GraphWidgetTest;

// zeltra5's call: item 0 is not part of the bar.
const char* const selector_items[] = {" Окно:"_cp866, "  1  ", "  2  ", "  3  ", "  4  ", "Выход"_cp866};

// sel works both ways: it goes in as the item to start on and comes out as the chosen item or a
// key's code. The return value is the item highlighted at the end. Items 1 to 5 take part; 4 and 3
// are the backgrounds of the highlighted and the other items, 14 the text.
int16_t run_selector(int16_t& sel, int16_t full_screen = 1, int16_t pointer_flag = 0) {
    return window_selector_bar(&sel, selector_items, 1, 5, 52, 337, 1, full_screen, pointer_flag, 4, 3, 14);
}

TEST_F(ScreenDialogs, SelectorBarKeys) {
    // Three ranges share sel without overlapping: 1 to 5 for an item taken with Enter, 6 (one past
    // the last) for Esc, and 59 to 68 for F1 to F10. After Right and Esc from item 2, sel is 6
    // while the highlight has moved to 3.
    struct Case {
        std::vector<const char*> keys;
        int16_t start, sel, highlighted;
    } cases[] = {
        {{";"}, 3, 59, 3},  // the character ';' has the code of F1
        {{"F1"}, 2, 59, 2},           {{"F10"}, 1, 68, 1},
        {{"Right", "Enter"}, 5, 1, 1},  // from "Выход" round to "  1  "
        {{"Left", "Enter"}, 1, 5, 5}, {{"Right", "Esc"}, 2, 6, 3},
        {{"x", "Enter"}, 0, 1, 1},  // other keys are ignored; item 0 is outside the bar
    };
    for (const Case& c : cases) {
        for (const char* k : c.keys) {
            // One-character entries are typed as characters, longer ones are key names; this keeps
            // ";" apart from "F1" although both give 59.
            if (std::string(k).size() == 1)
                type(k);
            else
                keys({k});
        }
        int16_t sel = c.start;
        EXPECT_EQ(run_selector(sel), c.highlighted) << c.keys.front();
        EXPECT_EQ(sel, c.sel) << c.keys.front();
    }
}

TEST_F(ScreenDialogs, SelectorBarLayout) {
    keys({"Enter"});
    // A colour the bar does not use itself, to show at the end that the caller's colour is put
    // back.
    graph::_setcolor(6);
    int16_t sel = 2;
    run_selector(sel);
    const pc::IndexedImage im = dump();
    // Five characters of 9 pixels: boxes 52 to 95, 96 to 139, ...; 12 + 1 rows high.
    EXPECT_EQ(count(im, 3, 52, 337, 95, 349) + count(im, 14, 52, 337, 95, 349), area(52, 337, 95, 349));
    // Item 2 is the one started on, so its box alone has background 4.
    EXPECT_EQ(count(im, 4, 96, 337, 139, 349) + count(im, 14, 96, 337, 139, 349), area(96, 337, 139, 349));
    EXPECT_TRUE(graphics_text_is(im, 53, 339, "  1  ", 14));
    EXPECT_TRUE(graphics_text_is(im, 97, 339, "  2  ", 14));  // one text colour for every item
    EXPECT_TRUE(graphics_text_is(im, 229, 339, "Выход"_cp866, 14));
    // Five boxes of 44 pixels end at column 271; the next column must be untouched.
    EXPECT_EQ(im.at(272, 340), background_at(272, 340));
    EXPECT_EQ(graph::_getcolor(), 6);
}

TEST_F(ScreenDialogs, SelectorBarClickLeavesTheMouseAsItIs) {
    toolkit::use_mouse = 1;
    // The third box covers columns 140 to 183, so this click picks item 3 in one step, without
    // Enter.
    play({click(150, 342)});
    int16_t sel = 1;
    EXPECT_EQ(run_selector(sel, 0, 1), 3);
    EXPECT_EQ(sel, 3);
    // The pointer is hidden; its range (the bar's 25 characters) and shape are not reset.
    EXPECT_LT(m().mouse.visible_counter, 0);
    EXPECT_EQ(m().mouse.x_min, 52);
    EXPECT_EQ(m().mouse.x_max, 52 + 9 * 25);
    EXPECT_EQ(m().mouse.y_max, 349);
    EXPECT_EQ(m().mouse.graphics_shape[1], 0xFC7F);
}

TEST_F(ScreenDialogs, QuantityMenuEscPutsTheScreenBackAndAChoiceLeavesItDrawn) {
    const std::vector<uint8_t> before = screen();
    keys({"Esc"});
    EXPECT_EQ(quantity_menu(2, 0, 12), -1);
    EXPECT_EQ(screen(), before);
    keys({"Up", "Enter"});  // up from the first item to "  Выход"
    // The exit item counts as giving up: it returns -1 and restores the screen, just as Esc does.
    EXPECT_EQ(quantity_menu(0, 0, 12), -1);
    EXPECT_EQ(screen(), before);

    // F5 shows the menu again, on the selection it started with.
    bool shown_again = false;
    // Down moves to item 3 and F5 goes back to the starting item 2, so the Enter in the second
    // step must return 2; without the reset it would be 3. The second step also sees that the menu
    // is on the screen, as both calls above had restored it.
    play({act([] {
              press_now("Down");
              press_now("F5");
          }),
          act([&] {
              shown_again = screen() != before;
              press_now("Enter");
          })});
    EXPECT_EQ(quantity_menu(2, 0, 12), 2);
    EXPECT_TRUE(shown_again);
    const pc::IndexedImage im = dump();
    // Items are 12 rows apart, so item 2 is at 12 + 14 + 8 + 24 = 58.
    EXPECT_TRUE(graphics_text_is(im, 80 + 11, 12 + 14 + 8 + 2 * 12, "  Перемещение   "_cp866, 14));
}

TEST_F(ScreenDialogs, MenusWithoutMemoryStillWork) {
    // The menus now get no memory to save what they cover. Choices and Esc must return the same
    // values as before; only the restoring is lost.
    no_memory();
    const std::vector<uint8_t> before = screen();
    keys({"Down", "Enter"});
    EXPECT_EQ(quantity_menu(7, 321, 180), 8);
    keys({"Esc"});
    EXPECT_EQ(phase_menu(1, 321, 180), -1);
    EXPECT_NE(screen(), before);  // nothing to put back
}

TEST_F(ScreenDialogs, PhaseMenu) {
    const std::vector<uint8_t> before = screen();
    keys({"Esc"});
    EXPECT_EQ(phase_menu(3, 321, 12), -1);  // its saved rectangle reaches past the screen's edge
    EXPECT_EQ(screen(), before);
    // F2 leaves the selection on item 0, and Up from there goes round to the last item, 5.
    keys({"F2", "Up", "Enter"});
    EXPECT_EQ(phase_menu(0, 0, 180), 5);
    const pc::IndexedImage im = dump();
    EXPECT_TRUE(graphics_text_is(im, 40 + 11, 180 + 18 + 8 + 5 * 12, "  Перемещение - Сила      "_cp866, 15));
    EXPECT_EQ(im.at(40 + 6, 180 + 18 + 30), 8);  // the grey panel inside its band
}

TEST_F(ScreenDialogs, PromptStripMessagesAndNumbers) {
    const int16_t x0 = 321, y0 = 180;
    total_count_message(x0, y0, 12, "узлов"_cp866);
    const pc::IndexedImage im = dump();
    EXPECT_TRUE(graphics_text_is(im, x0 + 2, y0 + 129, " Bceгo узлов в системе: 12 !"_cp866, 12));
    EXPECT_EQ(im.at(x0 + 200, y0 + 150), 1);   // the strip: a blue panel
    EXPECT_EQ(im.at(x0 + 6, y0 + 140), 14);    // with its yellow inner line
    EXPECT_EQ(graph::_getcolor(), 14);

    // Removes the count message, which was written at the same place as the prompt.
    clear_prompt_strip(x0, y0);
    type("-17");
    keys({"Enter"});
    EXPECT_EQ(prompt_number(" Номер узла = "_cp866, x0 + 2, y0 + 129, x0 + 130, y0 + 129), -17);
    const pc::IndexedImage typed = dump("_typed");
    // The prompt begins with a space, so its first letter is 8 pixels right of x0 + 2.
    EXPECT_TRUE(graphics_text_is(typed, x0 + 10, y0 + 129, "Номер узла = "_cp866, 14));  // past the strip's edge
    EXPECT_TRUE(graphics_text_is(typed, x0 + 130, y0 + 129, "-17", 14));
    keys({"Esc"});
    // Esc gives NO_VALUE_INT, which callers must test for before using the result as a number.
    EXPECT_EQ(prompt_number("", x0 + 2, y0 + 139, x0 + 130, y0 + 139), toolkit::NO_VALUE_INT);
}

TEST_F(ScreenDialogs, TitleLines) {
    const int16_t x0 = 0, y0 = 180;
    clear_title_line(x0, y0, 10);
    EXPECT_EQ(count(dump(), 0, x0 + 4, y0 - 10, x0 + 315, y0 - 1), area(x0 + 4, y0 - 10, x0 + 315, y0 - 1));
    EXPECT_EQ(graph::_getcolor(), 10);

    // The first argument picks acceleration, velocity or displacement (0, 1, 2). A single node
    // gets the singular wording with its number in the text; several get the plural, with numbers
    // in columns 28 pixels apart.
    const int16_t one[] = {5};
    node_graph_title(0, one, x0, y0);
    EXPECT_TRUE(graphics_text_is(dump("_one"), x0 + 5, y0 - 10, "Ускорение в узле 5"_cp866, 10));

    clear_title_line(x0, y0, 10);
    const int16_t two[] = {3, 15};
    node_graph_title(1, two, x0, y0);
    const pc::IndexedImage im = dump("_two");
    EXPECT_TRUE(graphics_text_is(im, x0 + 5, y0 - 10, "Скорости узлов "_cp866, 10));
    EXPECT_TRUE(graphics_text_is(im, x0 + 115 + 28, y0 - 10, "3", 10));
    EXPECT_TRUE(graphics_text_is(im, x0 + 115 + 56, y0 - 10, "15", 10));

    // Numbers 28 apart from x0 + 167: "16" at x0 + 307 would pass the line's end at x0 + 315.
    clear_title_line(x0, y0, 10);
    // The sixth number does not fit and ends the list: the 7 behind it would fit in that place but
    // must not appear there.
    const int16_t many[] = {1, 2, 3, 4, 5, 16, 7};
    node_graph_title(2, many, x0, y0);
    const pc::IndexedImage full = dump("_many");
    EXPECT_TRUE(graphics_text_is(full, x0 + 5, y0 - 10, "Перемещение узлов "_cp866, 10));
    EXPECT_TRUE(graphics_text_is(full, x0 + 279, y0 - 10, "5", 10));
    EXPECT_EQ(count(full, 10, x0 + 300, y0 - 10, x0 + 315, y0 - 3), 0);
}

TEST_F(ScreenDialogs, ShortResultsBox) {
    // The box waits for a key, so one is queued first.
    keys({"Enter"});
    results_short_message();
    const pc::IndexedImage im = dump();
    const char* const lines[] = {" В файле результатов нехватает данных, "_cp866, " возможно:  неверное имя файла, "_cp866,
                                 "            аврийно закончился расчет, "_cp866, "            нет места на диске. "_cp866,
                                 " Нажмите <Ввод>."_cp866};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(graphics_text_is(im, 173, 140 + 12 * i, lines[i], 14)) << i;
    EXPECT_EQ(im.at(160, 130), 4);
    EXPECT_EQ(im.at(160 + 320 + 38, 130 + 60 + 15), 4);
    EXPECT_EQ(m().keyboard.head, m().keyboard.tail);  // the key was read

    // The same panel with the caller's own last line, in the row of the fifth line above, 140 + 48
    // = 188. The text is filled up with spaces, and no key is queued because this call does not
    // wait.
    results_short_panel(" Нажмите клавишу"_cp866);
    EXPECT_TRUE(graphics_text_is(dump("_zeltra6"), 173, 188, " Нажмите клавишу     "_cp866, 14));
}

}  // namespace
