/*
 * Drives the message box and the choice box on the emulated text screen and checks their place,
 * frame, colours and results. A scripted user looks at the open box and then answers it, or keys
 * are queued beforehand when the result alone matters. Several tests fill the page with a pattern
 * and compare it afterwards, to see that the box and its shadow were taken away completely. The
 * box tests also replace the toolkit's wait and message box through its hooks.
 */
#include <string>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/hooks.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/tests/text_screen.h"
#include "dos/toolkit/text_boxes.h"
#include "platform/pc/cp866.h"
#include "platform/pc/poll.h"

using namespace toolkit;
using toolkit_test::click_cell;
using toolkit_test::key;
using toolkit_test::look;
using toolkit_test::ScriptedUser;
using toolkit_test::TextScreen;

namespace {

// The glyph is a string because a frame character takes several bytes in UTF-8; n counts glyphs,
// and 0 or less gives an empty string.
std::string repeated(const char* glyph, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += glyph;
    return s;
}

class MessageBox : public TextScreen {};

// With column and row 0 the box is centred: 20 characters put the frame at column (78 - 20) / 2 =
// 29. The shadow falls two columns to the right and one row down, hence row 15 from column 31.
TEST_F(MessageBox, CentredWithThePromptOnItsLowerFrameLine) {
    fill_pattern();
    const std::string screen = page_dump();
    ScriptedUser user({
        look([] {
            EXPECT_EQ(cells(12, 29, 22), "╔" + repeated("═", 20) + "╗");
            EXPECT_EQ(cells(13, 29, 22), "║Ошибка чтения файла!║");
            EXPECT_EQ(cells(14, 29, 22), "╚═ Нажмите клавишу ══╝");
            // Background times 16 plus foreground: text colour 15 on 1 gives 1F, and prompt colour
            // 14 on 1 gives 1E.
            EXPECT_EQ(attrs(13, 30, 2), "1F1F");
            EXPECT_EQ(attrs(14, 31, 2), "1E1E");  // the prompt colour on the box's background
            EXPECT_EQ(attrs(15, 31, 22), repeated("07", 22));
        }),
        key("Enter"),
    });
    message_box("Ошибка чтения файла!"_cp866, 0, 0, 0, 15, 1, 14);
    user.finish();
    EXPECT_EQ(page_dump(), screen);
    EXPECT_EQ(get_cursor_shape(), cursor_hidden);  // left hidden
}

// The prompt with its blanks is 17 characters long and sets the least inner width. The two letters
// are centred in it with 7 blanks before and 8 after.
TEST_F(MessageBox, ShortTextGetsABoxAroundThePrompt) {
    ScriptedUser user({
        look([] {
            EXPECT_EQ(cells(12, 30, 19), "╔" + repeated("═", 17) + "╗");
            EXPECT_EQ(cells(13, 30, 19), "║       Ok        ║");
            EXPECT_EQ(cells(14, 30, 19), "╚ Нажмите клавишу ╝");
        }),
        key("Esc"),
    });
    message_box("Ok", 0, 0, 0, 15, 1, 14);
    user.finish();
}

TEST_F(MessageBox, StaysOnTheScreen) {
    fill_pattern();
    const std::string screen = page_dump();
    ScriptedUser user({
        look([] {
            // 17 wide with the shadow: frame columns 60 to 78, rows 22 to 24, shadow to column 80, row 25.
            EXPECT_EQ(cells(22, 60, 19), "╔" + repeated("═", 17) + "╗");
            EXPECT_EQ(cells(24, 60, 19), "╚ Нажмите клавишу ╝");
            EXPECT_EQ(attrs(25, 62, 19), repeated("07", 19));
        }),
        key("Enter"),
    });
    // Column 75, row 24 is asked for, but frame and shadow need 19 + 2 columns and 3 + 1 rows, so
    // the box moves to column 60 and row 22.
    message_box("far right", 0, 75, 24, 15, 1, 14);
    user.finish();
    EXPECT_EQ(page_dump(), screen);
}

TEST_F(MessageBox, LongTextIsCutTo62Characters) {
    const std::string text(70, 'x');
    ScriptedUser user({
        look([] {
            // The frame brings the 62 characters to 64 cells, columns 8 to 71.
            EXPECT_EQ(cells(13, 8, 64), "║" + std::string(62, 'x') + "║");  // (78 - 62) / 2 = 8
        }),
        key("Enter"),
    });
    message_box(text.c_str(), 0, 0, 0, 15, 1, 14);
    user.finish();
}

TEST_F(MessageBox, TimedMessageWaitsItsTicksWithoutAKey) {
    fill_pattern();
    const std::string screen = page_dump();
    const uint64_t start = m().timer.virtual_ns;
    ScriptedUser user({});
    message_box("Wait", 3, 5, 5, 15, 1, 14);
    user.finish();
    // Three ticks are asked for but two are required, as the first may already be partly over when
    // the wait begins.
    EXPECT_GE(m().timer.virtual_ns - start, 2 * pc::ns_per_tick);
    EXPECT_EQ(page_dump(), screen);
}

TEST_F(MessageBox, ClickEndsTheWait) {
    use_mouse = 1;
    // The cell lies outside the centred box, so a click anywhere on the screen will do.
    ScriptedUser user({click_cell(3, 3)});
    message_box("Click", 0, 0, 0, 15, 1, 14);
    user.finish();
}

int waits = 0;
// Gives a different value for each mode, so the test can tell that the argument was passed on and
// the result handed back.
int16_t program_wait(int16_t graphics) {
    ++waits;
    return graphics ? 1 : 2;
}
std::string program_message;
void program_message_box(const char* text, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {
    program_message = text;
}

// One wait comes from the direct call and one from the toolkit's box, which makes 2. The replaced
// message box does not wait, so the count stays at 2.
TEST_F(MessageBox, ProgramVariantsReplaceTheToolkitsForms) {
    waits = 0;
    hooks.wait_key_or_click = program_wait;
    EXPECT_EQ(wait_key_or_click(1), 1);
    message_box("Ok", 0, 0, 0, 15, 1, 14);  // the toolkit's box waits through the program's wait
    EXPECT_EQ(waits, 2);
    hooks.message_box = program_message_box;
    message_box("mine", 0, 0, 0, 15, 1, 14);
    EXPECT_EQ(program_message, "mine");
    EXPECT_EQ(waits, 2);
}

TEST_F(MessageBox, ToolkitWaitGivesKeysAndClicks) {
    keys({"F3"});
    // Function keys are given by scan code: F1 is 59, so F3 is 61. Characters are given as
    // themselves.
    EXPECT_EQ(wait_key_or_click(0), 59 + 2);
    keys({"a"});
    EXPECT_EQ(wait_key_or_click(1), 'a');
}

// "Сохранить?" with " Да ", " Нет ": width 10 + 3 + 9 = 22, frame at column 28 of row 12, the items from
// column 40 on row 13.
class ChoiceBox : public TextScreen {
protected:
    const char* items[2] = {" Да "_cp866, " Нет "_cp866};
    // Items 0 to 1 are offered, and the zeros for the position centre the box.
    int16_t ask(int16_t initial, int16_t scheme = 0) {
        return choice_box("Сохранить?"_cp866, items, 0, 1, initial, 0, 0, scheme);
    }
};

TEST_F(ChoiceBox, InitialOutsideTheItemsStartsOnTheFirst) {
    fill_pattern();
    const std::string screen = page_dump();
    ScriptedUser user({
        look([] {
            EXPECT_EQ(cells(12, 28, 24), "╔" + repeated("═", 22) + "╗");
            EXPECT_EQ(cells(13, 28, 24), "║Сохранить?  Да  Нет   ║");
            EXPECT_EQ(attrs(13, 40, 4), "4E4E4E4E");  // item 0 selected
            EXPECT_EQ(attrs(13, 44, 5), "7070707070");
        }),
        key("Enter"),
    });
    EXPECT_EQ(ask(9), 0);
    user.finish();
    EXPECT_EQ(page_dump(), screen);
}

// Enter gives the index of the item and F3 its scan code, 61. Esc gives 2, which is no item's
// index here. An initial -1 starts on item 0, from where Left wraps round to item 1.
TEST_F(ChoiceBox, KeysGiveItemEscapeOrFunctionKey) {
    const struct {
        std::vector<std::string_view> keys;
        int16_t initial, result;
    } cases[] = {
        {{"Enter"}, 1, 1}, {{"Right", "Enter"}, 0, 1}, {{"Esc"}, 0, 2}, {{"F3"}, 1, 61}, {{"Left", "Enter"}, -1, 1},
    };
    for (const auto& c : cases) {
        for (std::string_view k : c.keys) keys({k});
        EXPECT_EQ(ask(c.initial), c.result) << c.keys.front();
    }
}

// An unknown scheme such as 7 gets the colours of scheme 0.
TEST_F(ChoiceBox, ColourSchemes) {
    const struct {
        int16_t scheme;
        const char* box;
        const char* selected;
    } cases[] = {{0, "70", "4E"}, {1, "4E", "2F"}, {2, "2F", "4E"}, {7, "70", "4E"}};
    for (const auto& c : cases) {
        ScriptedUser user({
            look([&] {
                EXPECT_EQ(attrs(13, 29, 1), c.box) << c.scheme;
                EXPECT_EQ(attrs(13, 40, 1), c.selected) << c.scheme;
            }),
            key("Esc"),
        });
        ask(0, c.scheme);
        user.finish();
    }
}

// The question gives way, not the items: 70 + 3 + 9 = 82 is more than 76, so 76 - 12 = 64
// characters of it remain. The frame makes that 78 columns, and the shadow fills the last two of
// the screen.
TEST_F(ChoiceBox, LongQuestionIsCutToKeepTheChoicesOnTheScreen) {
    const std::string question(70, 'q');
    ScriptedUser user({
        look([] {
            // At most 76 wide: frame columns 1 to 78, the question cut to 64 characters.
            EXPECT_EQ(cells(12, 1, 78), "╔" + repeated("═", 76) + "╗");
            EXPECT_EQ(cells(13, 1, 78), "║" + std::string(64, 'q') + "  Да  Нет   ║");
            EXPECT_EQ(attrs(14, 80, 1), "07");
        }),
        key("Right"),
        key("Enter"),
    });
    EXPECT_EQ(choice_box(question.c_str(), items, 0, 1, 0, 0, 0, 0), 1);
    user.finish();
}

}  // namespace
