/*
 * Checks the exact text of the run log by logging two starts, their ends and one failure to a
 * fresh file, with the log switched on through an environment variable.
 */
#include "platform/pc/run_log.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/pc/machine.h"

namespace {

TEST(RunLog, LinesOfStartsAndEnds) {
    const auto path = std::filesystem::path(TEST_OUTPUT_DIR) / "run_log.txt";
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    pc::create_process_machine();
    setenv(pc::run_log_variable, path.c_str(), 1);
    // The second argument holds a quote, a newline and a backslash, which must come out escaped so
    // that the entry stays on one line.
    const int first = pc::log_program_start("child", "zeltra4", {"DERFIL.STA", "say \"hi\"\n\\"});
    const int second = pc::log_program_start("chain", "zeltra", {});
    // Ends take a raw wait status: 3 << 8 is exit code 3, a bare SIGKILL is death by signal 9.
    pc::log_program_end(first, 3 << 8);
    pc::log_program_end(second, SIGKILL);
    pc::log_program_failed(3, "not found");
    unsetenv(pc::run_log_variable);
    pc::log_program_start("child", "unlogged", {});  // without the variable nothing is written

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "start 1 child \"zeltra4\" \"DERFIL.STA\" \"say \\\"hi\\\"\\x0A\\\\\"\n"
              "start 2 chain \"zeltra\"\n"
              "end 1 3\n"
              "end 2 signal 9\n"
              "failed 3 \"not found\"\n");
}

}  // namespace
