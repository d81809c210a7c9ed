/*
 * Runs the vertical menu and the menu bar on a simulated machine and checks what they return, draw
 * and leave behind. The selection variable goes in as the start item and comes back as the chosen
 * index, the last index + 1 for Esc, or a key code. Tests that need just the result queue their
 * keys beforehand. Those that look at the waiting menu or use the mouse first build a
 * ScriptedUser, whose thread acts while the menu waits, and call finish() once the menu has
 * returned.
 */
#include <string>
#include <vector>

#include "dos/toolkit/frame_glyphs.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/tests/text_screen.h"
#include "dos/toolkit/text_menu.h"
#include "platform/pc/cp866.h"

using namespace toolkit;
using toolkit_test::click_cell;
using toolkit_test::key;
using toolkit_test::look;
using toolkit_test::ScriptedUser;
using toolkit_test::TextScreen;

namespace {

// Items 3 to 7 in a frame at column 20, row 4, 8 wide: frame rows 4 to 10 and columns 20 to 29, item i on
// row i + 2; shadow in columns 30 and 31 and on row 11.
class TextMenu : public TextScreen {
protected:
    const char* items[8] = {"zero", "one", "two", "Три"_cp866, "Четыре"_cp866, "Пять"_cp866, "Шесть"_cp866, "seven"};
    int16_t run(int16_t start, int16_t shadow = 0, int16_t mouse = 0, int16_t full_screen = 0) {
        int16_t sel = start;
        // The last four arguments are colours: 4 and 14 make 4E for the selected item, 1 and 15
        // make 1F for the rest.
        text_menu(&sel, items, 3, 7, 8, 20, 4, full_screen, 0, shadow, mouse, CODE_TABLE_CP866, 4, 1, 14, 15);
        return sel;
    }
};

// A function key comes back as 1000 plus its scan code: F2 is 60, so 1060. Characters are matched
// against the same numbers, so ; (59) returns 1059 and P (80) moves down.
TEST_F(TextMenu, KeysAndTheCharactersThatShareTheirCodes) {
    const struct {
        std::vector<std::string_view> keys;
        int16_t result;
    } cases[] = {
        {{"Esc"}, 8},
        {{"F2"}, 1060},
        {{"F10"}, 1068},
        {{";"}, 1059},  // the code of F1
        {{"D"}, 1068},  // the code of F10
        {{"Enter"}, 4},
        {{"Down", "Enter"}, 5},
        {{"P", "Enter"}, 5},  // the code of Down
        {{"H", "Enter"}, 3},  // the code of Up
        {{"Up", "Up", "Enter"}, 7},
        {{"Down", "Down", "Down", "Down", "Enter"}, 3},
        {{"x", "Left", "Enter"}, 4},  // ignored
    };
    for (const auto& c : cases) {
        std::string what;
        for (std::string_view k : c.keys) {
            // The keys are queued before the menu starts; an empty queue afterwards shows that it
            // did not return before reading them all.
            keys({k});
            what += std::string(k) + " ";
        }
        // From item 4, two steps up go over 3 to 7, and four steps down go over 7 to 3: the
        // selection wraps within items 3 to 7, not within the whole array.
        EXPECT_EQ(run(4), c.result) << what;
        EXPECT_FALSE(bios::key_waiting()) << what;
    }
}

// A start value outside 3 to 7 is taken to the nearer end, so Enter alone returns that end.
TEST_F(TextMenu, StartSelectionIsMovedIntoTheItems) {
    keys({"Enter"});
    EXPECT_EQ(run(99), 7);
    keys({"Enter"});
    EXPECT_EQ(run(-5), 3);
}

TEST_F(TextMenu, NoItemsReturnsAtOnce) {
    fill_pattern();
    const std::string screen = page_dump();
    int16_t sel = 42;
    // First index 5 lies above last index 4, so the list is empty. No key is queued: the call must
    // return without waiting for one.
    text_menu(&sel, items, 5, 4, 8, 20, 4, 0, 0, 0, 0, CODE_TABLE_CP866, 4, 1, 14, 15);
    EXPECT_EQ(sel, 42);
    EXPECT_EQ(page_dump(), screen);
}

TEST_F(TextMenu, DrawsFrameItemsHighlightAndShadow) {
    ScriptedUser user({
        look([] {
            EXPECT_EQ(cells(4, 20, 10), "┌────────┐");
            EXPECT_EQ(cells(5, 20, 10), "│Три     │");
            EXPECT_EQ(cells(6, 20, 10), "│Четыре  │");
            EXPECT_EQ(cells(9, 20, 10), "│seven   │");
            EXPECT_EQ(cells(10, 20, 10), "└────────┘");
            EXPECT_EQ(attrs(5, 20, 10), "1F1F1F1F1F1F1F1F1F1F");
            EXPECT_EQ(attrs(6, 21, 8), "4E4E4E4E4E4E4E4E");  // item 4 selected
            // Shadow 51: dark grey on blue.
            for (int row = 5; row <= 11; ++row) EXPECT_EQ(attrs(row, 30, 2), "1818") << row;
            EXPECT_EQ(attrs(11, 22, 10), "18181818181818181818");
            // The shadow row begins two columns right of the frame's left edge (20 + 2), so column
            // 21 keeps its pattern.
            EXPECT_NE(attrs(11, 21, 1), "18");
        }),
        key("Down"),
        look([] {
            // Down moves the highlight from row 6 to row 7, and the old row must lose it over the
            // full eight cells.
            EXPECT_EQ(attrs(6, 21, 8), "1F1F1F1F1F1F1F1F");
            EXPECT_EQ(attrs(7, 21, 8), "4E4E4E4E4E4E4E4E");
        }),
        key("Esc"),
    });
    // The page can still be filled here, although the script's thread is running: it takes no step
    // until the menu is held waiting for input.
    fill_pattern();
    EXPECT_EQ(run(4, 51), 8);
    user.finish();
    EXPECT_EQ(cells(7, 20, 10), "│Пять    │");  // the menu stays on the screen
}

TEST_F(TextMenu, NegativeShadowChangesNoShadowCell) {
    fill_pattern();
    const auto shadow_cells = [] {
        std::string s;
        for (int row = 5; row <= 11; ++row) s += attrs(row, 30, 2);
        return s + attrs(11, 22, 10);
    };
    const std::string before = shadow_cells();
    keys({"Esc"});
    run(4, -1);
    EXPECT_EQ(shadow_cells(), before);
}

TEST_F(TextMenu, ClickSelectsTheItemUnderThePointer) {
    for (const int item : {3, 5, 7}) {
        // Column 23 lies inside the frame. The start item 4 is not among those clicked, so the
        // returned index must come from the click.
        ScriptedUser user({click_cell(item + 2, 23)});
        EXPECT_EQ(run(4, 0, 1), item) << item;
        user.finish();
    }
}

// A tap: pressed and released again while the menu is between two polls of the mouse.
TEST_F(TextMenu, QuickClickBetweenTwoPollsChoosesTheItem) {
    ScriptedUser user({look([] {
        // Both button changes happen in one step while the menu is held, so the button is up again
        // when the menu goes on. It cannot rely on finding the button down. In driver units of 8 a
        // cell, column 23 is x = 176 and row 7 is y = 48.
        pc::mouse_moved(m(), (23 - 1) * 8, (5 + 2 - 1) * 8);
        pc::mouse_button(m(), mouse_driver::left_button, true);
        pc::mouse_button(m(), mouse_driver::left_button, false);
    })});
    EXPECT_EQ(run(4, 0, 1), 5);
    user.finish();
}

TEST_F(TextMenu, ClickOutsideTheItemsThenEnterKeepsTheSelection) {
    // This needs the full-screen flag, the last argument of run() below; without it the pointer is
    // confined to the frame and could not get to row 20, column 60.
    ScriptedUser user({click_cell(20, 60), key("Enter")});
    EXPECT_EQ(run(6, 0, 1, 1), 6);
    user.finish();
}

TEST_F(TextMenu, LeavesCursorAndPointerAsTheProgramNeedsThem) {
    set_cursor_shape(cursor_insert);
    ScriptedUser user({
        look([] {
            EXPECT_EQ(get_cursor_shape(), cursor_hidden);
            EXPECT_TRUE(pc::pointer_visible(m().mouse));
            // Column 20 begins at x = 152 and row 10, the frame's bottom line, at y = 72.
            EXPECT_EQ(m().mouse.x_min, 19 * 8);  // kept inside the frame
            EXPECT_EQ(m().mouse.y_max, 9 * 8);
        }),
        key("Esc"),
    });
    run(4, 0, 1);
    user.finish();
    EXPECT_EQ(get_cursor_shape(), cursor_insert);
    EXPECT_FALSE(pc::pointer_visible(m().mouse));
    // The limits must open to the whole 640 by 200 range again, or the program's own pointer would
    // stay caught in the menu's area.
    EXPECT_EQ(m().mouse.x_min, 0);
    EXPECT_EQ(m().mouse.x_max, 639);
    EXPECT_EQ(m().mouse.y_max, 199);
}

TEST_F(TextMenu, SavedFormRestoresWhatItCovered) {
    fill_pattern();
    const std::string screen = page_dump();
    ScriptedUser user({look([] { EXPECT_EQ(cells(4, 20, 10), "┌────────┐"); }), key("F1")});
    int16_t sel = 4;
    // Takes the same arguments as text_menu() but puts the covered cells back before it returns,
    // whereas the plain form leaves the menu standing. F1 still gives 1000 + 59.
    text_menu_saved(&sel, items, 3, 7, 8, 20, 4, 0, 0, 0, 0, CODE_TABLE_CP866, 4, 1, 14, 15);
    user.finish();
    EXPECT_EQ(sel, 1059);
    EXPECT_EQ(page_dump(), screen);
}

// " Да ", " Нет ", " Отмена " from column 10 on row 3: columns 10-13, 14-18, 19-26.
class TextMenuBar : public TextScreen {
protected:
    const char* items[3] = {" Да "_cp866, " Нет "_cp866, " Отмена "_cp866};
    int16_t run(int16_t start, int16_t mouse = 0, int16_t full_screen = 1) {
        int16_t sel = start;
        // Here 4 and 14 make 4E for the selected item, and 7 and 0 make 70 for the others.
        text_menu_bar(&sel, items, 0, 2, 10, 3, full_screen, 0, mouse, 4, 7, 14, 0);
        return sel;
    }
};

// The bar returns the bare scan code, without the 1000 the menu adds. Esc is again the last index
// + 1, here 3, and Left from item 0 wraps to item 2.
TEST_F(TextMenuBar, KeysAndTheCharactersThatShareTheirCodes) {
    const struct {
        std::vector<std::string_view> keys;
        int16_t result;
    } cases[] = {
        {{"F2"}, 60},
        {{"A"}, 65},  // the code of F7
        {{"Esc"}, 3},
        {{"Enter"}, 0},
        {{"Right", "Enter"}, 1},
        {{"Left", "Enter"}, 2},
        {{"M", "Enter"}, 1},  // the code of Right
        {{"K", "Enter"}, 2},  // the code of Left
        {{"Right", "Right", "Right", "Enter"}, 0},
        {{"Down", "Up", "Enter"}, 0},
    };
    for (const auto& c : cases) {
        std::string what;
        for (std::string_view k : c.keys) {
            keys({k});
            what += std::string(k) + " ";
        }
        EXPECT_EQ(run(0), c.result) << what;
    }
}

TEST_F(TextMenuBar, DrawsTheItemsSideBySideAndRedrawsTheSelection) {
    ScriptedUser user({
        look([] {
            EXPECT_EQ(cells(3, 10, 17), " Да  Нет  Отмена ");
            EXPECT_EQ(attrs(3, 10, 4), "70707070");
            // Reads the five cells of item 1 and the first cell of item 2, which shows that the
            // highlight ends at column 18.
            EXPECT_EQ(attrs(3, 14, 6), "4E4E4E4E4E70");  // item 1 selected
        }),
        key("Right"),
        look([] {
            EXPECT_EQ(attrs(3, 14, 5), "7070707070");
            EXPECT_EQ(attrs(3, 19, 8), "4E4E4E4E4E4E4E4E");
        }),
        key("Enter"),
    });
    EXPECT_EQ(run(1), 2);
    user.finish();
}

TEST_F(TextMenuBar, ClicksOnAndBesideTheItems) {
    {
        ScriptedUser user({click_cell(3, 16)});
        EXPECT_EQ(run(0, 1), 1);
        user.finish();
    }
    {
        // Off the bar, and on its row right of the last item: the selection stays.
        ScriptedUser user({click_cell(10, 50), click_cell(3, 27), key("Enter")});
        // Had one of the two clicks ended the bar, the Enter step would be left over and finish()
        // would report it.
        EXPECT_EQ(run(2, 1), 2);
        user.finish();
    }
}

TEST_F(TextMenuBar, PointerKeptOnTheBarWithoutTheFullScreenFlag) {
    ScriptedUser user({
        look([] {
            EXPECT_EQ(m().mouse.x_min, 9 * 8);
            // The bar is one row high, so the pointer may move between y = 16 and y = 23.
            EXPECT_EQ(m().mouse.y_min, 2 * 8);
            EXPECT_EQ(m().mouse.y_max, 3 * 8 - 1);
        }),
        click_cell(3, 20),
    });
    EXPECT_EQ(run(0, 1, 0), 2);
    user.finish();
    EXPECT_EQ(m().mouse.y_max, 199);  // free again afterwards
}

}  // namespace
