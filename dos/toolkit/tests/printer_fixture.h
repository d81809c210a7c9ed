// A fresh machine whose printer writes to a file of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dos/toolkit/printer.h"
#include "platform/graph/graph.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/printer.h"

using namespace toolkit;

// The directory carries the name of the running test, so tests do not read each other's output.
class PrinterTest : public ::testing::Test {
protected:
    // The error handler and the abort state belong to the toolkit, not to the machine, so a new
    // machine does not reset them. The directory is emptied before the printer is pointed at it,
    // or bytes of an earlier run could be read.
    void SetUp() override {
        pc::create_process_machine();
        graph::reset_library();
        printer_set_error_handler(nullptr);
        printer_clear_abort();
        dir = std::filesystem::path(TEST_OUTPUT_DIR) / "toolkit_print" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(pc::set_printer_output(pc::machine(), (dir / "printer.out").string()));
    }
    // A handler installed by one test must not answer for the next.
    void TearDown() override { printer_set_error_handler(nullptr); }

    // Flushes first, since bytes may still be buffered. The result holds everything printed since
    // the test began.
    std::vector<uint8_t> printed() const {
        pc::flush_printer_output();
        std::ifstream in(dir / "printer.out", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string bytes = s.str();
        return {bytes.begin(), bytes.end()};
    }
    static void type(const std::string& keys) {
        for (const char c : keys) pc::push_key(pc::machine(), pc::key_for_char(static_cast<unsigned char>(c)));
    }
    // With after_bytes at 0 the status holds at once; with 2, two bytes still get through.
    static void script_status(uint8_t status, uint32_t after_bytes = 0) {
        pc::script_printer_status(pc::machine(), status, after_bytes);
    }

    std::filesystem::path dir;
};
