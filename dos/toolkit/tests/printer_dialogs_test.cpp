/*
 * Checks the printer-ready question and the screen hardcopy that asks it first, on an emulated
 * machine whose printer writes to printer.out. Keys are queued before a dialog is called, because
 * the call does not return until the dialog is answered; where the screen must be seen while the
 * question is open, a scripted user looks and types during the wait. The tests then compare the
 * return value, the bytes printed, the screen left behind and the installed error handler.
 */
#include "dos/toolkit/printer_dialogs.h"

#include <algorithm>

#include "dos/toolkit/context.h"
#include "dos/toolkit/printer.h"
#include "dos/toolkit/tests/dialog_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/timer.h"

using namespace toolkit;

namespace {

class PrinterDialogs : public DialogTest {
protected:
    // Unsigned bytes, so that values from 0x80 up compare equal to the hex lists in the tests.
    std::vector<uint8_t> printed() const {
        const std::string bytes = file("printer.out");
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(PrinterDialogs, ReadinessQuestionAnswers) {
    const struct {
        std::vector<std::string_view> keys;
        int16_t answer;
    } cases[] = {
        {{"Enter"}, 1},          // "  Нет  " is selected first
        {{"Left", "Enter"}, 0},  // "  Да  "
        {{"Right", "Enter"}, 0},
        {{"Esc"}, 1},
        {{"F3"}, 1},
    };
    // Text mode has to come first: graphics_screen() switches the machine over and nothing in the
    // loop switches it back.
    for (int16_t text_mode : {1, 0}) {
        if (!text_mode) graphics_screen();
        for (const auto& c : cases) {
            for (std::string_view k : c.keys) keys({k});
            EXPECT_EQ(ask_printer_ready(text_mode), c.answer) << text_mode << " " << c.keys.front();
        }
    }
}

TEST_F(PrinterDialogs, TextQuestionLayoutAndRestore) {
    fill_pattern();
    const std::string before = page_dump();
    ScriptedUser user({
        look([] {
            EXPECT_EQ(cells(13, 23, 18), "║ Принтер готов ? ");
            // The two items take 6 + 7 = 13 cells from column 42, so the second one begins at
            // column 48, where its colour is read below.
            EXPECT_EQ(cells(13, 42, 13), "  Да    Нет  ");
            EXPECT_EQ(attrs(13, 42, 1), "70");  // "  Да  " plain
            EXPECT_EQ(attrs(13, 48, 1), "6F");  // "  Нет  " selected
        }),
        key("Left"),
        key("Enter"),
    });
    EXPECT_EQ(ask_printer_ready(1), 0);
    user.finish();
    EXPECT_EQ(page_dump(), before);
}

TEST_F(PrinterDialogs, HardcopyAfterYes) {
    graphics_screen();
    const std::vector<uint8_t> screen = graphics();
    keys({"Left", "Enter"});
    EXPECT_EQ(print_screen_region(0, 0, 10, 5), 1);
    // The leading and trailing line feeds around the dump of one 6-row band, 11 columns wide.
    const std::vector<uint8_t> out = printed();
    // 28 bytes in all. The abort test below relies on this count: letting 27 through makes the
    // final line feed the byte that fails.
    ASSERT_EQ(out.size(), 1u + 3 + 3 + (4 + 11 + 2) + 3 + 1);
    EXPECT_EQ(out.front(), 0x0A);
    // ESC 3 n sets the line spacing: 24, then 18 for the band, and 36 once the dump is over.
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 1, out.begin() + 7), (std::vector<uint8_t>{0x1B, 0x33, 0x18, 0x1B, 0x33, 0x12}));
    EXPECT_EQ(std::vector<uint8_t>(out.end() - 4, out.end()), (std::vector<uint8_t>{0x1B, 0x33, 0x24, 0x0A}));
    EXPECT_EQ(printer_error_handler, &printer_default_error_handler);
    // The question must be gone from the screen, and printing must not have changed a pixel.
    EXPECT_EQ(graphics(), screen);
}

TEST_F(PrinterDialogs, NothingPrintedWithoutYesOrPrinter) {
    graphics_screen();
    keys({"Enter"});
    EXPECT_EQ(print_screen_region(0, 0, 100, 100), 0);

    // Not connected: the light red message on row 25 for 33 ticks.
    pc::script_printer_status(m(), 0x00, 0);
    keys({"Left", "Enter"});
    const uint32_t start = bios::tick_count();
    EXPECT_EQ(print_screen_region(0, 0, 100, 100), 0);
    EXPECT_GE(bios::tick_count() - start, 33u);
    const std::vector<uint8_t> after = graphics();
    EXPECT_GT(std::count(after.begin() + 336 * 640, after.end(), 12), 100);
    EXPECT_TRUE(printed().empty());
}

TEST_F(PrinterDialogs, AbortReachesTheJobAtAnyByte) {
    // The printer fails at once (off line, which the status test still takes for connected), fails at the
    // trailing line feed, or in the middle of the dump; each time the prompt is answered with a.
    const struct {
        uint32_t after_bytes;
        std::size_t printed;
    } cases[] = {{0, 0}, {27, 27}, {10, 10}};
    graphics_screen();
    // The threshold counts all bytes printed so far, not those since the script call, and
    // printer.out keeps growing. The second case thus fails after 0 + 27 bytes and the third after
    // 27 + 10 = 37.
    std::size_t total = 0;
    for (const auto& c : cases) {
        // Back to ready first, as the failure scripted in the previous round is still in force.
        pc::script_printer_status(m(), pc::printer_ready, 0);
        pc::script_printer_status(m(), *pc::printer_status_by_name("not-selected"),
                                  static_cast<uint32_t>(total + c.after_bytes));
        keys({"Left", "Enter", "a"});
        EXPECT_EQ(print_screen_region(0, 0, 10, 5), 0) << c.after_bytes;
        total += c.printed;
        EXPECT_EQ(printed().size(), total) << c.after_bytes;
        // The a was consumed, which shows that the error prompt really was asked.
        EXPECT_FALSE(bios::key_waiting());
        EXPECT_EQ(printer_error_handler, &printer_default_error_handler);
    }
}

// An abort outside a job keeps dropping output even when the printer is ready again. Answering yes
// to the question ends that state, so only the third string arrives.
TEST_F(PrinterDialogs, QuestionTakesUpAbandonedOutput) {
    pc::script_printer_status(m(), pc::printer_timeout, 0);
    EXPECT_EQ(printer_put_string("report"), printer_aborted);
    pc::script_printer_status(m(), pc::printer_ready, 0);
    EXPECT_EQ(printer_put_string("more"), printer_aborted);
    keys({"Left", "Enter"});
    ASSERT_EQ(ask_printer_ready(1), 0);
    EXPECT_EQ(printer_put_string("next"), printer_sent);
    EXPECT_EQ(file("printer.out"), "next");
}

}  // namespace
