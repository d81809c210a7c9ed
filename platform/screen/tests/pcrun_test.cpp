/*
 * Runs pcrun as a child process on the demo program and judges it from outside: by its exit
 * status, its captured output streams and the files in its dump folder. Most tests go through the
 * pcrun helper, which writes the script to disk, forks, waits for the end and returns a RunResult
 * whose accessors read the dumps when asked. Paths are built from the running test's name plus a
 * tag, so runs whose files are compared with each other need different tags. An expected status
 * may come from the demo or from pcrun itself, and programs.log tells which.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/screen/testing/pcrun_session.h"
#include "platform/pc/dump.h"

namespace {

namespace fs = std::filesystem;

using pcrun_test::lines_of;
using pcrun_test::read_text;

// Holds the folder, not the dumps: they are read on each call, so a later run with the same test
// name and tag replaces what an earlier result would show.
struct RunResult {
    // Stays -1 for a pcrun that was ended by a signal, which no expected status matches.
    int status = -1;
    std::string out;  // the program's standard output
    std::string err;
    fs::path dir;
    std::string page(const std::string& dump) const { return read_text(dir / (dump + ".txt")); }
    // Cells of a row of a text dump, from a 1-based column, as UTF-8.
    std::string cells(const std::string& dump, int r, int column, int count) const {
        // Converted to CP866 first, where a cell is one byte; in UTF-8 a Cyrillic letter takes
        // two, and substr would count wrongly. A row beyond the dump makes at() throw.
        const std::string row = cp866::from_utf8(lines_of(page(dump)).at(static_cast<std::size_t>(r - 1)));
        return cp866::to_utf8(row.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(count)));
    }
    std::string attributes(const std::string& dump, int r) const {
        // Two hex digits stand for each cell, so column c starts at offset 2 * (c - 1): column 10
        // is at 18, and 20 cells take 40 digits.
        return lines_of(read_text(dir / (dump + ".attr"))).at(static_cast<std::size_t>(r - 1));
    }
};

// Runs pcrun on the demo program with the script; the dump folder is named after the test and the tag.
// Without a dump folder pcrun runs in the test's folder, as in a task folder of the user's.
RunResult pcrun(const std::string& script, std::vector<std::string> demo_args = {}, const std::string& tag = "",
          double timeout = 30, bool dump_folder = true) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    RunResult run;
    run.dir = fs::path(TEST_OUTPUT_DIR) / "pcrun" / (std::string(info->name()) + tag);
    // Dumps left by an earlier test run must go, or the checks could pass on old files.
    fs::remove_all(run.dir);
    fs::create_directories(run.dir);
    // The script and both captured streams lie beside the run's folder, not in it, so that tests
    // can require the folder to stay empty.
    const fs::path script_file = run.dir.parent_path() / (std::string(info->name()) + tag + ".script");
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the fork.
    std::ofstream(script_file) << script;
    std::vector<std::string> args = {PROGRAM_DIR "/pcrun", "--script", script_file.string(), "--timeout",
                                     std::to_string(timeout)};
    if (dump_folder) args.insert(args.end(), {"--dump", run.dir.string()});
    args.insert(args.end(), {"--", DEMO_PROGRAM});
    args.insert(args.end(), demo_args.begin(), demo_args.end());
    const fs::path out = run.dir.parent_path() / (std::string(info->name()) + tag + ".out");
    const fs::path err = run.dir.parent_path() / (std::string(info->name()) + tag + ".err");
    const pid_t pid = fork();
    if (pid == 0) {
        // The child leaves by _exit, so it neither runs the test program's exit handlers nor
        // flushes its copied buffers. The numbers 97, 98 and 99 show up as the status and tell
        // which step failed.
        if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(99);
        if (!dump_folder && chdir(run.dir.c_str()) != 0) _exit(97);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Returns only on failure; otherwise the strings that argv points into are needed just
        // until the new program is loaded.
        execv(argv[0], argv.data());
        _exit(98);
    }
    int status = 0;
    // This wait has no limit of its own and relies on pcrun's --timeout. The output files are read
    // only after it, when they are complete.
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read_text(out);
    run.err = read_text(err);
    return run;
}

TEST(Pcrun, MenuDrivenByKeysGivesTheExpectedDumps) {
    const RunResult r = pcrun(
        "dump start\n"
        "Down Enter\n"
        "dump second\n"
        "Down Enter   # the graphics panel\n"
        "dump panel\n"
        "Esc\n"
        "wait-text \"Графика\"\n"
        "dump back\n"
        "Esc\n");
    // Asserted before any dump is read, since the accessors throw when rows are missing; pcrun's
    // own message is printed with the failure.
    ASSERT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.cells("start", 1, 1, 14), " Демонстрация ");
    EXPECT_EQ(r.cells("start", 5, 10, 20), " Первый             ");
    EXPECT_EQ(r.cells("start", 8, 10, 20), " Выход              ");
    // The selected item is 1E and the others 70. The first Down moves the bar from row 5 to row 6,
    // the second to row 7, the graphics item.
    EXPECT_EQ(r.attributes("start", 5).substr(18, 40), "1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E");
    EXPECT_EQ(r.attributes("start", 6).substr(18, 40), "7070707070707070707070707070707070707070");
    EXPECT_EQ(r.cells("second", 20, 1, 15), "Выбрано: Второй");
    EXPECT_EQ(r.attributes("second", 6).substr(18, 4), "1E1E");

    pc::IndexedImage panel;
    // In graphics mode the dump is a PNG of colour indexes, and no text file is written for it.
    ASSERT_TRUE(pc::read_indexed_png((r.dir / "panel.png").string(), panel));
    EXPECT_EQ(panel.width, 640);
    EXPECT_EQ(panel.height, 480);
    EXPECT_EQ(panel.at(150, 150), 1);
    EXPECT_EQ(panel.at(100, 100), 14);
    // Colour 14 reaches x = 299 and the background begins at 300, which pins the right edge to the
    // dot.
    EXPECT_EQ(panel.at(299, 150), 14);
    EXPECT_EQ(panel.at(300, 150), 0);
    EXPECT_FALSE(fs::exists(r.dir / "panel.txt"));
    EXPECT_EQ(r.attributes("back", 7).substr(18, 4), "1E1E");  // the menu again, on the graphics item

    EXPECT_EQ(lines_of(read_text(r.dir / "programs.log")),
              (std::vector<std::string>{"start 1 run \"" DEMO_PROGRAM "\"", "end 1 3"}));
}

TEST(Pcrun, ClickCountsOneReleaseAndLongPressNone) {
    const RunResult r = pcrun(
        "click cell 50 15\n"
        "dump click\n"
        "press cell 50 15\n"
        "wait-ticks 5\n"
        "dump long\n"
        "release cell 50 15\n"
        "click cell 12 6\n"
        "dump item\n"
        "click cell 12 8    # Выход\n");
    // The exit item on row 8 ends the demo with 0, whereas Esc in the menu ends it with 3.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.cells("click", 20, 1, 9), "Щелчок: 1");
    // Dumped while the button is still down, so the message comes from the time held and not from
    // the release.
    EXPECT_EQ(r.cells("long", 20, 1, 14), "Долгое нажатие");
    EXPECT_EQ(r.cells("item", 20, 1, 15), "Выбрано: Второй");
}

TEST(Pcrun, SameScriptGivesTheSameDumpsByteForByte) {
    const std::string script =
        "wait-ticks 3\n"
        "Down\n"
        "dump a\n"
        "press cell 40 12\n"
        "wait-ticks 2\n"
        "release cell 40 12\n"
        "Up Up\n"
        "dump b\n"
        "Down Down Down Enter\n"
        "dump c\n"
        "Esc Esc\n";
    // Different tags keep both folders on disk for the comparison. In the script, Up Up passes the
    // first item and wraps to the last, so three Downs reach the graphics item and c is a PNG.
    const RunResult first = pcrun(script, {}, "-1");
    const RunResult second = pcrun(script, {}, "-2");
    ASSERT_EQ(first.status, 3) << first.err;
    ASSERT_EQ(second.status, 3) << second.err;
    EXPECT_EQ(first.cells("a", 25, 1, 4), "Такт");  // the dumps show the virtual time
    for (const char* name : {"a.txt", "a.attr", "b.txt", "b.attr", "c.png", "programs.log"}) {
        // Checked first, so that a dump missing from both runs is not taken for an equal one.
        ASSERT_TRUE(fs::exists(first.dir / name)) << name;
        EXPECT_EQ(read_text(first.dir / name), read_text(second.dir / name)) << name;
    }
}

TEST(Pcrun, WaitTicksEndsFastUnderTheVirtualClock) {
    const RunResult r = pcrun("", {"ticks"});
    ASSERT_EQ(r.status, 0) << r.err;
    int ticks = 0;
    long ms = 0;
    // Without both numbers ms would keep its 0 and pass the limit below.
    ASSERT_EQ(std::sscanf(r.out.c_str(), "ticks=%d ms=%ld", &ticks, &ms), 2) << r.out;
    EXPECT_EQ(ticks, 18);
    EXPECT_LT(ms, 500);  // 18 real ticks would take 989 ms
}

TEST(Pcrun, LogsChildStartsAndEnds) {
    const RunResult r = pcrun("", {"child"});
    ASSERT_EQ(r.status, 5) << r.err;
    // The child starts and ends inside its parent's run, hence the nesting. Its status 0 is logged
    // apart from the parent's 5, which is what pcrun returns.
    EXPECT_EQ(lines_of(read_text(r.dir / "programs.log")),
              (std::vector<std::string>{"start 1 run \"" DEMO_PROGRAM "\" \"child\"", "start 2 child \"pcdemo\" \"ticks\"",
                                        "end 2 0", "end 1 5"}));
}

TEST(Pcrun, PrinterBytesAndScriptedStatuses) {
    const RunResult r = pcrun(
        "printer not-selected after 3\n"
        "Enter\n"
        "dump error\n"
        "printer ready\n"
        "wait-text \"Напечатано\"\n"
        "Enter\n",
        {"print"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.cells("error", 20, 1, 18), "Ошибка принтера 08");
    // The text is 8 bytes in CP866, so the fault after 3 strikes in the middle of it. The file
    // must still hold it once, with nothing lost or repeated across the retry.
    EXPECT_EQ(read_text(r.dir / "printer.out"), "Печать\r\n"_cp866);
}

TEST(Pcrun, FailuresHaveTheirOwnStatuses) {
    const auto start = std::chrono::steady_clock::now();
    const RunResult timeout = pcrun("wait-text \"никогда\"\n", {}, "-timeout", 1);
    EXPECT_EQ(timeout.status, 124);
    // A loose bound over the 1 second timeout, leaving room for a slow host.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_NE(timeout.err.find("timeout"), std::string::npos);
    EXPECT_TRUE(fs::exists(timeout.dir / "timeout.txt"));

    const RunResult ended = pcrun("Esc\nDown\n", {}, "-ended");
    EXPECT_EQ(ended.status, 125);
    EXPECT_NE(ended.err.find("line 2: the program has ended"), std::string::npos) << ended.err;

    const RunResult bad = pcrun("Frobnicate\n", {}, "-bad");
    EXPECT_EQ(bad.status, 125);
    EXPECT_NE(bad.err.find("line 1: unknown key"), std::string::npos) << bad.err;

    // Without a dump folder the screen at the timeout is not dumped among the program's files.
    const RunResult quiet = pcrun("wait-text \"никогда\"\n", {}, "-timeout-quiet", 1, false);
    EXPECT_EQ(quiet.status, 124);
    EXPECT_TRUE(fs::is_empty(quiet.dir));
}

TEST(Pcrun, AScriptThatEndsWhileTheProgramWaitsForInputEndsTheRunAtOnce) {
    for (const bool dump_folder : {true, false}) {
        const auto start = std::chrono::steady_clock::now();
        const RunResult r = pcrun("Down\n", {}, dump_folder ? "" : "-quiet", 30, dump_folder);
        const auto took = std::chrono::steady_clock::now() - start;
        // This 3 is pcrun's: the log below gives 0 for the program. In the menu test the same
        // number is the demo's own, logged as "end 1 3".
        EXPECT_EQ(r.status, 3);
        // Far below the 30 second timeout, so the run cannot have ended by waiting for it.
        EXPECT_LT(took, std::chrono::milliseconds(900));
        EXPECT_EQ(r.err, "pcrun: the script ended while " DEMO_PROGRAM " waits for input\n");
        if (dump_folder) {
            EXPECT_EQ(r.cells("script-ended", 6, 10, 8), " Второй ");  // the screen it waits on
            EXPECT_EQ(r.attributes("script-ended", 6).substr(2 * 9, 2), "1E");
            EXPECT_EQ(lines_of(read_text(r.dir / "programs.log")).back(), "end 1 0");  // ended by the quit flag
        } else {
            EXPECT_TRUE(fs::is_empty(r.dir));
        }
    }
}

TEST(Pcrun, HelpSummarisesOptionsCommandsAndStatuses) {
    FILE* out = popen(PROGRAM_DIR "/pcrun --help", "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    for (char buffer[512]; std::fgets(buffer, sizeof buffer, out);) text += buffer;
    // pclose gives a wait status, not an exit code, so it is unpacked as after waitpid. Only
    // standard output comes through the pipe, so the help must be printed there.
    const int status = pclose(out);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(text.starts_with("usage: pcrun [--script FILE]")) << text;
    for (const char* word : {"--script", "--dump", "--timeout", "key CHAR SCAN", "shift", "move", "press", "release",
                             "click", "wait-idle", "wait-ticks", "wait-text", "dump NAME", "printer", "124", "125", "127"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

}  // namespace
