/*
 * Checks the number cells: variants of one entry routine that differ in accepted characters,
 * range, width and zero text. The first tests hand the variants to enter_number_cell with keys
 * typed ahead and compare result codes and values. The later ones call the text and graphics
 * editing functions, where a scripted user lets the screen be looked at in mid-entry. The rule
 * behind them is that only Enter on a valid number changes the value; arrows, Esc and clicks drop
 * the typing.
 */
#include "zeltra/editor/number_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/graph_number_table.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/tests/text_screen.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/video.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/analysis/number_table.h"

namespace {

using namespace toolkit;
using toolkit_test::key;
using toolkit_test::look;
using toolkit_test::ScriptedUser;

class NumberCells : public toolkit_test::TextScreen {
protected:
    // Keys by name, and texts in quotes typed character by character.
    void feed(const std::vector<std::string>& script) {
        // The keys are queued before the cell runs, so a script has to finish with one that ends
        // the entry, or the cell would go on waiting.
        for (const std::string& s : script) {
            if (s.front() == '"')
                type(s.substr(1, s.size() - 2));
            else
                keys({s});
        }
    }
    // The graphics screen of zeltra1's tables: 640 x 350 with the 8 x 14 BIOS font.
    static void graphics_screen() {
        // A fatal GoogleTest assertion needs a function that returns void, and it leaves only this
        // helper, not the test that called it.
        ASSERT_GT(init_graphics_ega43(false), 0);
    }
    static pc::IndexedImage screen() {
        pc::IndexedImage image;
        image.width = 640;
        image.height = 350;
        const uint8_t* p = pc::graphics_page(m().video, 0);
        // The page is copied, one byte for each pixel, so an image keeps its moment and a new one
        // is needed after each change.
        image.pixels.assign(p, p + 640 * 350);
        return image;
    }
};

// The two groups run separate scripts because the same keys mean different things: "1.5e" keeps
// its point in a real cell but reads as 15 in an integer cell.
const NumberCellVariant* const real_cells[] = {&text_table_cell, &graph_table_cell, &zeltra::builder_real_cell};
const NumberCellVariant* const integer_cells[] = {&zeltra::constant_cell, &zeltra::builder_int_cell};

struct CellCase {
    std::vector<std::string> script;
    int16_t repeat;
    int16_t result;
    double value;  // the cell held 7
};

TEST_F(NumberCells, EveryVariantTakesItsCharactersAndItsRange) {
    // Values are compared exactly, and the cells round to float. So 1.5e-3 is expected through a
    // float cast, and 123456789012 as the nearest float, 123456790528.
    const CellCase real_cases[] = {
        {{"\"1.5e\"", "Backspace", "\".\"", "Enter"}, 0, CELL_ENTER, 1.5},  // the point stays: a second is refused
        {{"\"1.5e-3\"", "Enter"}, 0, CELL_ENTER, static_cast<float>(1.5e-3)},
        {{"\"12\"", "Up"}, 0, CELL_UP, 7},                                 // the typing is dropped
        {{"\"12\"", "Right"}, 0, CELL_RIGHT, 7},
        {{"\"7\"", "Esc"}, 0, CELL_ESC_TYPED, 7},
        {{"Esc"}, 0, CELL_ESC, 7},
        {{"\"1e39\"", "Enter", "Esc"}, 0, CELL_ESC_TYPED, 7},              // beyond the float range: not taken
        {{"\"1-2\"", "Enter", "Esc"}, 0, CELL_ESC_TYPED, 7},               // not one whole number
        {{"Enter", "\"3\"", "Enter"}, 0, CELL_ENTER, 3},                   // Enter with nothing typed is ignored
        {{"\"1234567890123\"", "Enter"}, 0, CELL_ENTER, static_cast<float>(123456789012.0)},  // 12 typed at most
        {{"\"0\"", "Enter", "\"5\"", "Enter"}, 1, CELL_ENTER, 5},          // a zero asks again
        {{"\"0\"", "Enter"}, 0, CELL_ENTER, 0},
        {{"\"4\"", "F10", "\"2\"", "Enter"}, 0, CELL_ENTER, 42},           // no calculator here: the entry goes on
    };
    // The limit of 6 characters includes the sign: +123456 stops at +12345, and -32768 just fits.
    // -32769 fits too, but Enter does not take it, and the typing stays for Esc to drop.
    const CellCase integer_cases[] = {
        {{"\"-1-2\"", "Enter"}, 0, CELL_ENTER, -12},  // a sign only first
        {{"\"1-2\"", "Enter"}, 0, CELL_ENTER, 12},
        {{"\"-\"", "Backspace", "\"+5\"", "Enter"}, 0, CELL_ENTER, 5},  // deleting the sign allows it again
        {{"\"1.5e\"", "Enter"}, 0, CELL_ENTER, 15},                      // no point, no exponent
        {{"\"-32769\"", "Enter", "Esc"}, 0, CELL_ESC_TYPED, 7},          // beyond 16 bits: not taken
        {{"\"-32768\"", "Enter"}, 0, CELL_ENTER, -32768},
        {{"\"+123456\"", "Enter"}, 0, CELL_ENTER, 12345},                // 6 typed at most
        {{"\"12\"", "Up"}, 0, CELL_UP, 7},
        {{"\"7\"", "Esc"}, 0, CELL_ESC_TYPED, 7},
        {{"Tab", "Esc"}, 0, CELL_ESC, 7},
        {{"\"0\"", "Enter", "\"5\"", "Enter"}, 1, CELL_ENTER, 5},
    };
    const auto run = [&](const NumberCellVariant* v, const CellCase& c, int index) {
        feed(c.script);
        // Starting from 7 each time makes a 7 in the tables mean that nothing was stored.
        double value = 7;
        NumberCellPlace at;
        at.column = 10;
        at.row = 5;
        int16_t x = 1, y = 1;
        const int16_t result = enter_number_cell(*v, value, c.repeat, at, x, y);
        EXPECT_EQ(result, c.result) << v->width << " wide cell, case " << index;
        EXPECT_EQ(value, c.value) << v->width << " wide cell, case " << index;
    };
    for (const NumberCellVariant* v : real_cells)
        for (size_t i = 0; i < std::size(real_cases); ++i) run(v, real_cases[i], static_cast<int>(i));
    for (const NumberCellVariant* v : integer_cells)
        for (size_t i = 0; i < std::size(integer_cases); ++i) run(v, integer_cases[i], static_cast<int>(i));
}

TEST_F(NumberCells, TabEndsOnlyTheTextRealCell) {
    for (const NumberCellVariant* v : {&text_table_cell, &graph_table_cell, &zeltra::builder_real_cell,
                                       &zeltra::constant_cell, &zeltra::builder_int_cell}) {
        feed({"\"3\"", "Tab", "Esc"});
        double value = 7;
        int16_t x = 1, y = 1;
        const int16_t result = enter_number_cell(*v, value, 0, NumberCellPlace{}, x, y);
        EXPECT_EQ(result, v == &text_table_cell ? CELL_TAB : CELL_ESC_TYPED) << v->width;
        EXPECT_EQ(value, 7);
        // Left in the buffer, that Esc would reach the next variant ahead of its own keys and give
        // CELL_ESC instead of CELL_ESC_TYPED.
        bios::flush_keyboard();  // the Esc that Tab left unread
    }
}

TEST_F(NumberCells, DisplayTexts) {
    // The graph table cell shows its zero text for small values of either sign: 1e-15 still counts
    // as zero, 2e-15 does not. Five digits are kept, so 12345.678 reads 1.2346E+04.
    const struct {
        const NumberCellVariant* variant;
        double value;
        const char* text;
    } cases[] = {
        {&text_table_cell, 0, "      0.     "},
        {&text_table_cell, 1e-20, "   1.0000e-20"},  // only an exact 0 shows the zero text
        {&text_table_cell, -1.5, "  -1.5000e+00"},
        {&graph_table_cell, 1e-15, "      0.     "},
        {&graph_table_cell, -1e-15, "      0.     "},
        {&graph_table_cell, 2e-15, "   2.0000E-15"},
        {&zeltra::builder_real_cell, 1e-16, "     0.     "},
        {&zeltra::builder_real_cell, 12345.678, "  1.2346E+04"},
        {&zeltra::constant_cell, 42, "    42"},
        {&zeltra::builder_int_cell, -32768, "-32768"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.variant->text(c.value), c.text) << c.value;
    EXPECT_EQ(table_cell_text(2.5), "   2.5000e+00");  // every table's grid
}

TEST_F(NumberCells, TextCellBlanksOnTheFirstCharacterAndShowsTheNewValue) {
    float value = 7;
    ScriptedUser user({
        look([] {
            EXPECT_EQ(cells(5, 10, 13), "   7.0000e+00");
            EXPECT_EQ(attrs(5, 10, 1), "2E");  // entry colours: 14 on green
        }),
        key("1"), key("."),
        look([] { EXPECT_EQ(cells(5, 10, 14), "1.           |"); }),
        key("5"), key("Enter"),
    });
    // The cell covers columns 10 to 22, so a mark in column 23 would vanish if the blanking ran
    // past its end.
    graph::_settextposition(5, 23);
    graph::_outtext("|");
    int16_t column = 1, row = 1;
    // The colours go in as background and text, first for the entry (2, 14), then for the finished
    // cell (1, 14); the attributes 2E and 1E are these pairs.
    EXPECT_EQ(zeltra::number_cell_edit(value, 0, 10, 5, column, row, 2, 14, 1, 14, 0, 0), CELL_ENTER);
    user.finish();
    EXPECT_EQ(value, 1.5f);
    EXPECT_EQ(cells(5, 10, 13), "   1.5000e+00");
    EXPECT_EQ(attrs(5, 10, 1), "1E");
}

TEST_F(NumberCells, IntegerCellsReturnTheIntegerAndTheClick) {
    use_mouse = 1;
    pointer_reset();
    int16_t value = 7;
    ScriptedUser user({key("2"), key("1"), key("Enter")});
    int16_t column = 1, row = 1;
    EXPECT_EQ(zeltra::edit_constant_cell(value, 0, 30, 8, column, row, 4, 14, 7, 0, 1), CELL_ENTER);
    user.finish();
    EXPECT_EQ(value, 21);
    EXPECT_EQ(cells(8, 30, 6), "    21");
    EXPECT_EQ(attrs(8, 30, 1), "70");

    ScriptedUser clicker({key("3"), toolkit_test::click_cell(12, 40)});
    // click_cell takes the row first, so 12 and 40 come back as row 12 and column 40. The value
    // must still be the 21 of the first entry.
    EXPECT_EQ(zeltra::edit_constant_cell(value, 0, 30, 8, column, row, 4, 14, 7, 0, 1), CELL_LEFT_CLICK);
    clicker.finish();
    EXPECT_EQ(value, 21);  // the typing is dropped
    EXPECT_EQ(column, 40);
    EXPECT_EQ(row, 12);
    EXPECT_EQ(cells(8, 30, 6), "    21");
}

TEST_F(NumberCells, GraphicsCellsWriteInTheBiosFontAndGiveClicksInPixels) {
    graphics_screen();
    use_mouse = 1;
    pointer_reset();
    double value = 7;
    ScriptedUser user({
        look([] {
            const auto image = screen();
            EXPECT_TRUE(pcrun_test::text_cells_are(image, 5, 10, "   7.0000E+00", 12));  // entry colour
        }),
        key("2"), key("."), key("5"), key("Enter"),
    });
    int16_t x = 0, y = 0;
    // The resting colour 10 comes before the entry colour 12 here, the reverse of the text cell's
    // order.
    EXPECT_EQ(edit_graph_table_cell(value, 0, 10, 5, x, y, 10, 12, 1, -1, 0, 0, 0), CELL_ENTER);
    user.finish();
    EXPECT_EQ(value, 2.5);
    auto image = screen();
    EXPECT_TRUE(pcrun_test::text_cells_are(image, 5, 10, "   2.5000E+00", 10));

    int16_t count = 3;
    // The click has to be arranged before the call, which blocks until it comes, and the helper is
    // joined before the results are read. The position comes back in pixels, not as a column and
    // row.
    click_when_waiting(0, 300, 200);
    EXPECT_EQ(zeltra::edit_builder_int(count, 0, 20, 3, x, y, 14, 12, 1), CELL_LEFT_CLICK);
    join_runner();
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    image = screen();
    // Colour 14 instead of the entry's 12 shows that the click had the cell redrawn at rest, with
    // its old count.
    EXPECT_TRUE(pcrun_test::text_cells_are(image, 3, 20, "     3", 14));
}

}  // namespace
