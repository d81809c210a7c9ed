/*
 * Starts the start_probe program, as a waited child or in place of the running one, and checks
 * what passes between the programs. The probe writes what it saw to a file named by an environment
 * variable, and the starts are logged to a second file; the tests read both once run_child has
 * returned. Screen and keyboard live in a shared machine, so the parent checks the child's effects
 * there directly. The remaining tests cover how a program is found and what a failed start or an
 * abnormal end leaves behind.
 */
#include "platform/dos/program_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/dos/names.h"
#include "platform/dos/tests/test_files.h"
#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "platform/pc/program.h"
#include "platform/pc/run_log.h"

namespace {

using dos_test::ScratchDir;

// What start_probe recorded: every value of each key, in order.
std::map<std::string, std::vector<std::string>> probe_records(const std::string& file) {
    // A file that cannot be opened gives an empty map, so a probe that never wrote shows up as
    // missing records.
    std::map<std::string, std::vector<std::string>> records;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        // The split is at the first space, so a value may hold spaces itself: "arg two words"
        // gives key "arg" and value "two words". A line without a space is a key with an empty
        // value.
        records[line.substr(0, space)].push_back(space == std::string::npos ? "" : line.substr(space + 1));
    }
    return records;
}

std::vector<std::string> lines_of(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const std::string probe_path = pc::program_directory() + "/start_probe";

// The two variables reach the probe through the inherited environment, so they must be set before
// a test starts anything.
class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        ASSERT_TRUE(pc::create_shared_machine());
        setenv("START_PROBE_OUT", out.c_str(), 1);
        setenv(pc::run_log_variable, log.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("START_PROBE_OUT");
        unsetenv(pc::run_log_variable);
    }
    // Appends at the tail under the machine's lock, because the buffer is shared with other
    // processes. Queue fewer keys than keyboard_buffer_size, since head equal to tail reads as an
    // empty buffer.
    static void queue_keys(std::initializer_list<uint16_t> keys) {
        pc::Machine& m = pc::machine();
        pc::MachineLock lock(m);
        for (const uint16_t key : keys) {
            m.keyboard.buffer[m.keyboard.tail] = key;
            m.keyboard.tail = static_cast<uint8_t>((m.keyboard.tail + 1) % pc::keyboard_buffer_size);
        }
    }
    // Walks from head to tail, wrapping at the end of the buffer, and takes nothing out, so it can
    // be checked repeatedly.
    static std::vector<uint16_t> queued_keys() {
        std::vector<uint16_t> keys;
        const pc::KeyboardState& k = pc::machine().keyboard;
        for (uint8_t i = k.head; i != k.tail; i = static_cast<uint8_t>((i + 1) % pc::keyboard_buffer_size))
            keys.push_back(k.buffer[i]);
        return keys;
    }
    // A text cell takes two bytes with the character first, so cell 3 is read from byte 6.
    static char cell(int index) { return static_cast<char>(pc::machine().video.text[static_cast<std::size_t>(index) * 2]); }

    // Must stay declared before out and log, whose initializers use it; members are initialized in
    // order of declaration.
    ScratchDir dir;
    std::string out = dir / "probe.out";
    std::string log = dir / "starts.log";
};

TEST_F(ProgramStart, ChildSharesTheScreenAndTheKeysAndGetsItsArgumentsExactly) {
    pc::machine().video.text[0] = 'P';
    // Two keys are queued and the child reads one, so the other must still be waiting for the
    // parent.
    queue_keys({0x1C0D, 0x011B});
    // An empty argument, inner spaces, a lone space and CP866 bytes would be lost or split if the
    // arguments were passed as one unquoted command line.
    const std::vector<std::string> arguments = {"child", "", "two words", "Имя"_cp866, " "};
    ASSERT_EQ(dos::run_child("start_probe", false, arguments), dos::StartResult::ran);

    auto records = probe_records(out);
    EXPECT_EQ(records["argv0"], std::vector<std::string>{probe_path});
    EXPECT_EQ(records["arg"], arguments);
    EXPECT_EQ(records["cell0"], std::vector<std::string>{"P"});  // the child sees the parent's screen
    EXPECT_EQ(records["key"], std::vector<std::string>{"1c0d"});
    EXPECT_EQ(cell(1), 'C');  // and the parent the child's
    EXPECT_EQ(queued_keys(), std::vector<uint16_t>{0x011B});

    EXPECT_EQ(lines_of(log), (std::vector<std::string>{
                                 std::string("start 1 child \"start_probe\" \"child\" \"\" \"two words\" \"") + "Имя"_cp866 + "\" \" \"",
                                 "end 1 0"}));
}

TEST_F(ProgramStart, StartInPlaceKeepsProcessScreenAndKeys) {
    queue_keys({0x3B00, 0x011B});
    // The child starts as "chain" and passes the arguments after the program name on to the
    // program it starts in its place.
    ASSERT_EQ(dos::run_child("START_PROBE.EXE", false, {"chain", "Start_Probe", "report", "", "x y"}),
              dos::StartResult::ran);

    auto records = probe_records(out);
    // Without exactly one recorded value, the comparison of process ids below could pass with both
    // lists empty.
    ASSERT_EQ(records["before"].size(), 1u);
    EXPECT_EQ(records["pid"], records["before"]);  // the same process runs the new program
    EXPECT_EQ(records["arg"], (std::vector<std::string>{"report", "", "x y"}));
    EXPECT_EQ(records["cell2"], std::vector<std::string>{"A"});
    EXPECT_EQ(records["key"], std::vector<std::string>{"3b00"});
    EXPECT_TRUE(records["chain-returned"].empty());
    EXPECT_EQ(cell(3), 'B');
    EXPECT_EQ(pc::machine().host.programs_attached, 0);  // one process, counted once, gone
    EXPECT_EQ(queued_keys(), std::vector<uint16_t>{0x011B});

    // The start in place gets number 2, but the end is logged under 1, because the parent waited
    // for one process throughout.
    EXPECT_EQ(lines_of(log), (std::vector<std::string>{
                                 "start 1 child \"START_PROBE.EXE\" \"chain\" \"Start_Probe\" \"report\" \"\" \"x y\"",
                                 "start 2 chain \"Start_Probe\" \"report\" \"\" \"x y\"", "end 1 0"}));
}

TEST_F(ProgramStart, MissingProgramReturnsAtOnceWithTheScreenUnchanged) {
    pc::machine().video.text[0] = 'P';
    queue_keys({0x1C0D});
    const auto screen = pc::machine().video.text;
    EXPECT_EQ(dos::run_child("no_such_program", false, {"x"}), dos::StartResult::not_found);
    EXPECT_EQ(dos::run_child("no_such_program", true, {}), dos::StartResult::not_found);
    EXPECT_EQ(dos::chain_program("no_such_program.exe", false, {}), dos::StartResult::not_found);
    EXPECT_EQ(dos::chain_program("no_such_program", true, {}), dos::StartResult::not_found);
    EXPECT_TRUE(pc::machine().video.text == screen);
    EXPECT_EQ(queued_keys(), std::vector<uint16_t>{0x1C0D});
    const auto starts = lines_of(log);
    // Four attempts write two lines each, a start and a failure, so attempt 3 has entries 4 and 5.
    ASSERT_EQ(starts.size(), 8u);
    EXPECT_EQ(starts[0], "start 1 child \"no_such_program\" \"x\"");
    EXPECT_EQ(starts[1], "failed 1 \"not found\"");
    EXPECT_EQ(starts[5], "failed 3 \"not found\"");
}

TEST_F(ProgramStart, ProgramIsNamedWithOrWithoutExeInAnyCase) {
    for (const char* name : {"start_probe", "START_PROBE", "start_probe.exe", "Start_Probe.EXE"})
        EXPECT_EQ(dos::find_program(name, false), probe_path) << name;
    // One complete ".exe" may be left off or added, no more: a part of it, a doubled one, or an
    // extension with no name before it finds nothing.
    for (const char* name : {"start_prob", "start_probe.ex", "start_probe.exe.exe", ".exe", ""})
        EXPECT_EQ(dos::find_program(name, false), std::nullopt) << name;
}

TEST_F(ProgramStart, PathIsSearchedOnlyWhenAsked) {
    dir.make_dir("bin");
    dir.make_dir("work");
    std::filesystem::copy_file(probe_path, dir / "bin/Tomvirla");
    std::filesystem::copy_file(probe_path, dir / "work/calc");
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The / binds before the +, so the value is "/nonexistent::" followed by the bin folder. The
    // search must get past a folder that does not exist and an empty entry.
    setenv("PATH", ("/nonexistent::" + dir / "bin").c_str(), 1);
    ASSERT_EQ(chdir((dir / "work").c_str()), 0);

    EXPECT_EQ(dos::find_program("tomvirla.exe", false), std::nullopt);
    EXPECT_EQ(dos::find_program("TOMVIRLA.EXE", true), dir / "bin/Tomvirla");
    // Even the current directory, where calc lies, is not searched unless the path is asked for.
    EXPECT_EQ(dos::find_program("calc", false), std::nullopt);
    EXPECT_EQ(dos::find_program("calc", true), dir / "work/calc");  // the current directory before the path
    EXPECT_EQ(dos::run_child("tomvirla", false, {"exit", "5"}), dos::StartResult::not_found);
    EXPECT_EQ(dos::run_child("tomvirla", true, {"exit", "5"}), dos::StartResult::ran);  // its code is not used
    setenv("PATH", old_path.c_str(), 1);
}

TEST_F(ProgramStart, FileThatCannotRunIsAFailedStart) {
    dir.write("junk", "not a program");
    // With the execute bit set the file is found as a program and fails at the start itself, which
    // gives start_failed rather than not_found.
    ASSERT_EQ(chmod((dir / "junk").c_str(), 0755), 0);
    const std::string dos_name = "C:" + dir.path() + "\\JUNK.EXE";
    EXPECT_EQ(dos::find_program(dos_name, false), dir / "junk");
    EXPECT_EQ(dos::run_child(dos_name, false, {}), dos::StartResult::start_failed);
    // A failed start in place has to return here, with this test process still running.
    EXPECT_EQ(dos::chain_program(dos_name, false, {}), dos::StartResult::start_failed);
}

TEST_F(ProgramStart, VideoModeIsPutBackOnlyAfterAnAbnormalEnd) {
    // A reference into the shared machine, so it shows what the children change without being
    // fetched again.
    const pc::VideoState& video = pc::machine().video;
    // The result is still "ran", because the program did start. Signal 9 cannot be caught, so the
    // child could not restore the mode or detach itself, and that falls to the parent.
    ASSERT_EQ(dos::run_child("start_probe", false, {"crash"}), dos::StartResult::ran);
    EXPECT_EQ(video.mode, pc::mode_text_80x25);
    EXPECT_EQ(video.visual_page, 0);
    EXPECT_EQ(lines_of(log).back(), "end 1 signal 9");
    EXPECT_EQ(pc::machine().host.programs_attached, 0);  // taken off the machine for it

    ASSERT_EQ(dos::run_child("start_probe", false, {"setmode"}), dos::StartResult::ran);
    EXPECT_EQ(video.mode, pc::mode_vga_640x480);  // a program that ends normally restores its own mode
    EXPECT_EQ(video.visual_page, 1);
}

}  // namespace
