#include "dos/toolkit/printer.h"

#include "dos/toolkit/tests/printer_fixture.h"
#include "platform/dos/testing/write_fault_cases.h"
#include "platform/pc/dump.h"

#include <chrono>
#include <thread>

namespace {

using namespace toolkit;

using Printer = PrinterTest;

int handler_calls = 0;
int16_t answer_ignore(uint8_t) {
    ++handler_calls;
    return 1;
}
// Loads the paper, as a user would before answering Retry.
int16_t make_ready_and_retry(uint8_t) {
    ++handler_calls;
    pc::script_printer_status(pc::machine(), pc::printer_ready, 0);
    return 2;
}

std::string row_25() {
    std::istringstream page(pc::text_page_utf8(pc::machine(), 0));
    std::string line;
    for (int row = 1; row <= 25; ++row) std::getline(page, line);
    return line;
}

TEST_F(Printer, NotReadyClassesTheStatus) {
    const struct {
        uint8_t status;
        int16_t not_ready;
    } cases[] = {
        {0x90, 0},  // selected, not busy
        {0x00, 1},  // nothing answers
        {0x29, 0},  // time-out and paper out with an I/O error
        {0x01, 1},  // time-out alone
        {0x30, 1},  // paper out
        {0x38, 0},  // paper out with I/O error
        {0x08, 0},  // off line
    };
    for (const auto& c : cases) {
        script_status(c.status);
        EXPECT_EQ(printer_not_ready(0), c.not_ready) << std::hex << int(c.status);
    }
}

TEST_F(Printer, BytesAndStringsReachThePrinter) {
    EXPECT_EQ(printer_put_byte(0x1B), printer_sent);
    EXPECT_EQ(printer_put_string("AB\n"), printer_sent);
    EXPECT_EQ(printed(), (std::vector<uint8_t>{0x1B, 'A', 'B', '\n'}));
}

TEST_F(Printer, HandlerAnswersIgnoreAndRetry) {
    handler_calls = 0;
    printer_set_error_handler(answer_ignore);
    script_status(pc::printer_timeout, 2);
    EXPECT_EQ(printer_put_string("ABCD"), printer_sent);
    EXPECT_EQ(handler_calls, 2);  // C and D dropped, each asked once
    EXPECT_EQ(printed(), (std::vector<uint8_t>{'A', 'B'}));

    handler_calls = 0;
    EXPECT_EQ(printer_set_error_handler(make_ready_and_retry), answer_ignore);
    script_status(*pc::printer_status_by_name("paper-out"));
    EXPECT_EQ(printer_put_string("XY"), printer_sent);
    EXPECT_EQ(handler_calls, 1);
    EXPECT_EQ(printed(), (std::vector<uint8_t>{'A', 'B', 'X', 'Y'}));
}

TEST_F(Printer, AFailingPrinterFileAbandonsTheOutput) {
    for (const char* fault : {"write:1:ENOSPC", "write:3:EIO"}) {
        SCOPED_TRACE(fault);
        std::ofstream(dir / "printer.out", std::ios::binary | std::ios::trunc) << "old";
        printer_clear_abort();
        write_fault_test::InjectedFault injected(fault);
        // The port reports an I/O error, which the default handler takes for an abort: the report ends.
        EXPECT_EQ(printer_put_string("ABCD\n"), printer_aborted);
        EXPECT_TRUE(printer_output_aborted());
        const std::string kept = std::string(fault) == "write:1:ENOSPC" ? "old" : "oldAB";
        EXPECT_EQ(printed(), std::vector<uint8_t>(kept.begin(), kept.end()));
    }
}

TEST_F(Printer, AbortOutsideAJobEndsTheTextInOrder) {
    // The default handler aborts a time-out at once; the rest of the report is dropped without asking.
    script_status(pc::printer_timeout, 3);
    EXPECT_EQ(printer_put_string("line 1\n"), printer_aborted);
    EXPECT_TRUE(printer_output_aborted());
    handler_calls = 0;
    printer_set_error_handler(answer_ignore);
    script_status(pc::printer_ready);
    EXPECT_EQ(printer_put_string("line 2\n"), printer_aborted);
    EXPECT_EQ(handler_calls, 0);
    EXPECT_EQ(printed(), (std::vector<uint8_t>{'l', 'i', 'n'}));
    // A new output starts afresh.
    printer_clear_abort();
    EXPECT_EQ(printer_put_string("ok"), printer_sent);
    EXPECT_EQ(printed().size(), 5u);
}

TEST_F(Printer, AbortInsideAJobUnwindsToIt) {
    script_status(pc::printer_timeout, 2);
    bool after_failure = false;
    const bool finished = printer_run_job([&] {
        printer_put_string("ABC");
        after_failure = true;
    });
    EXPECT_FALSE(finished);
    EXPECT_FALSE(after_failure);
    EXPECT_FALSE(printer_output_aborted());
    EXPECT_TRUE(printer_run_job([] {}));
}

TEST_F(Printer, PaperOutAsksAbortOrRetry) {
    // Without the prompt the default handler would retry for ever; here other keys are waited over and
    // 'a' aborts.
    script_status(*pc::printer_status_by_name("paper-out"));
    pc::push_key(pc::machine(), *pc::key_by_name("Esc"));
    pc::push_key(pc::machine(), *pc::key_by_name("F7"));
    type("xa");
    graph::_settextposition(25, 1);
    graph::_outtext(std::string(79, '#').c_str());
    EXPECT_EQ(printer_put_byte('Q'), printer_aborted);
    EXPECT_FALSE(bios::key_waiting());
    EXPECT_EQ(row_25(), std::string(75, ' ') + "#### ");  // the prompt is cleared again
    EXPECT_EQ(graph::_gettextcolor(), 14);
    EXPECT_TRUE(printed().empty());
}

TEST_F(Printer, PromptShowsOnRow25AndRetries) {
    // A second thread plays the user: it waits for the prompt, loads paper and answers r.
    script_status(pc::printer_timeout);
    printer_set_error_handler(printer_error_prompt);
    std::string shown, attributes;
    std::thread user([&] {
        for (int i = 0; i < 2000 && shown.find("(R)etry") == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            pc::MachineLock lock(pc::machine());
            shown = row_25();
            attributes = pc::text_page_attributes(pc::machine(), 0).substr(24 * 161, 160);
        }
        script_status(pc::printer_ready);
        type("r");
    });
    EXPECT_EQ(printer_put_byte('Q'), printer_sent);
    user.join();
    EXPECT_EQ(shown, "Пpинтep нe гoтoв. (A)bort, (R)etry" + std::string(80 - 34, ' '));
    EXPECT_EQ(attributes.substr(0, 2), "0C");  // light red
    EXPECT_EQ(printed(), std::vector<uint8_t>{'Q'});
    EXPECT_EQ(row_25(), std::string(80, ' '));
}

TEST_F(Printer, StatusLineClearBlanksColumns1To75) {
    graph::_settextposition(25, 1);
    graph::_outtext(std::string(79, 'x').c_str());
    graph::_settextposition(3, 7);
    status_line_clear();
    EXPECT_EQ(row_25(), std::string(75, ' ') + "xxxx ");
    EXPECT_EQ(graph::_gettextposition().row, 25);
    EXPECT_EQ(graph::_gettextposition().col, 1);
}

}  // namespace
