// Program starts end to end: a parent and the programs it starts share one machine under pcrun, its
// screen and the keys of one script.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/screen/testing/pcrun_session.h"

namespace {

namespace fs = std::filesystem;

using pcrun_test::lines_of;
using pcrun_test::read_text;

// A text row of a dump (UTF-8), without its trailing blanks.
std::string dump_row(const fs::path& dir, const std::string& dump, int row) {
    std::string text = lines_of(read_text(dir / (dump + ".txt"))).at(static_cast<std::size_t>(row - 1));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

TEST(ProgramStartUnderPcrun, ParentChildAndStartInPlaceShareScreenAndScript) {
    const fs::path dir = fs::path(TEST_OUTPUT_DIR) / "dos_start_pcrun";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir.parent_path() / "dos_start_pcrun.script";
    std::ofstream(script) << "\"a\"\n"
                             "\"b\"   # read by the child\n"
                             "\"c\"\n"
                             "dump before\n"
                             "\"d\"   # the parent tries two missing programs\n"
                             "dump after\n"
                             "\"e\"   # the parent starts itself in place\n"
                             "\"f\"\n"
                             "dump final\n"
                             "Esc\n";
    const std::string program = DOS_TEST_PROGRAM_DIR "/start_demo";
    const fs::path out = dir.parent_path() / "dos_start_pcrun.out";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!freopen(out.c_str(), "w", stdout)) _exit(99);
        execl(PROGRAM_DIR "/pcrun", "pcrun", "--script", script.c_str(), "--dump", dir.c_str(), "--timeout", "60",
              "--", program.c_str(), static_cast<char*>(nullptr));
        _exit(98);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(dump_row(dir, "before", 1), "Родитель");
    EXPECT_EQ(dump_row(dir, "before", 2), "Клавиша 1: a");
    EXPECT_EQ(dump_row(dir, "before", 3), "Потомок: b");                 // the child drew on the parent's screen
    EXPECT_EQ(dump_row(dir, "before", 4), "Видит: Потомок: b 0");        // and the parent sees it
    EXPECT_EQ(dump_row(dir, "before", 5), "Клавиша 3: c");               // the next key of the script
    EXPECT_EQ(read_text(dir / "after.txt"), read_text(dir / "before.txt"));  // missing programs change nothing
    EXPECT_EQ(read_text(dir / "after.attr"), read_text(dir / "before.attr"));
    EXPECT_EQ(dump_row(dir, "final", 6), "Нет программы: 1 1");
    EXPECT_EQ(dump_row(dir, "final", 8), "[chained][][два слова][x]");  // the argument vector exactly
    EXPECT_EQ(dump_row(dir, "final", 9), "Клавиша 6: f");
    EXPECT_EQ(dump_row(dir, "final", 3), "Потомок: b");                  // the screen kept through the start

    const auto printed = lines_of(read_text(out));
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].substr(printed[0].find(' ')), printed[1].substr(printed[1].find(' ')));  // one process
    EXPECT_TRUE(printed[0].starts_with("parent ") && printed[1].starts_with("chained ")) << printed[0];

    const std::string cp866_words = "два слова"_cp866;  // the log keeps the bytes the program passed
    EXPECT_EQ(lines_of(read_text(dir / "programs.log")),
              (std::vector<std::string>{"start 1 run \"" + program + "\"",
                                        "start 2 child \"start_demo\" \"child\"",
                                        "end 2 4",
                                        "start 3 child \"no_such_program\"",
                                        "failed 3 \"not found\"",
                                        "start 4 chain \"no_such_program\"",
                                        "failed 4 \"not found\"",
                                        "start 5 chain \"START_DEMO.EXE\" \"chained\" \"\" \"" + cp866_words + "\" \"x\"",
                                        "end 1 0"}));
}

}  // namespace
