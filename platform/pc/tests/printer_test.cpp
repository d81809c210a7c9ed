/*
 * Tests the emulated printer port through the BIOS calls a program would make: bytes go out with
 * printer_write, a status comes back for each, and the output file is compared with what was sent.
 * The fixture gives every test a new process machine and an empty directory of its own. Scripted
 * statuses stand in for a printer that stops, either at once or after some bytes. Accepted bytes
 * may still wait in the port's buffer, so the file is read after a flush or a poll for a key.
 */
#include "platform/pc/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/pc/keyboard.h"

namespace {

namespace fs = std::filesystem;

// What reached the file, the port's buffer included.
std::string read_file(const fs::path& p) {
    pc::flush_printer_output();
    // A missing file gives an empty string here, the same as an empty file, so tests that care use
    // fs::exists.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Printer : public ::testing::Test {
protected:
    void SetUp() override {
        pc::create_process_machine();
        dir = fs::path(TEST_OUTPUT_DIR) / "printer" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files left by an earlier run would upset the checks that no file was made.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    fs::path dir;
};

TEST_F(Printer, BytesGoToTheFileUntilScriptedPaperOut) {
    pc::Machine& m = pc::machine();
    ASSERT_TRUE(pc::set_printer_output(m, (dir / "out.prn").string()));
    EXPECT_EQ(bios::printer_status(0), 0x90);
    // The count is the number of bytes still accepted: A, B and C return 0x90 (144), then D and E
    // return 0x38 (56) and never reach the file.
    pc::script_printer_status(m, *pc::printer_status_by_name("paper-out"), 3);
    std::string statuses;
    for (char c : std::string("ABCDE")) statuses += std::to_string(bios::printer_write(0, static_cast<uint8_t>(c))) + " ";
    EXPECT_EQ(statuses, "144 144 144 56 56 ");
    EXPECT_EQ(bios::printer_status(0), 0x38);
    pc::script_printer_status(m, pc::printer_ready, 0);
    EXPECT_EQ(bios::printer_write(0, 'F'), 0x90);
    EXPECT_EQ(read_file(dir / "out.prn"), "ABCF");
    EXPECT_EQ(m.printer.bytes_written, 4u);
}

// The port writes its file in blocks; a program that goes on to wait for a key has every byte in the file,
// so a user (or a test) looking at it then sees all that was printed.
TEST_F(Printer, PrintedBytesAreInTheFileOnceTheProgramLooksForAKey) {
    pc::Machine& m = pc::machine();
    ASSERT_TRUE(pc::set_printer_output(m, (dir / "out.prn").string()));
    std::string sent;
    for (int i = 0; i < 5000; ++i) sent.push_back(static_cast<char>('a' + i % 26));
    for (char c : sent) ASSERT_EQ(bios::printer_write(0, static_cast<uint8_t>(c)), 0x90);
    EXPECT_FALSE(bios::key_waiting());
    std::ifstream in(dir / "out.prn", std::ios::binary);  // the file as it stands, not through read_file
    std::stringstream on_disk;
    on_disk << in.rdbuf();
    EXPECT_EQ(on_disk.str(), sent);
}

TEST_F(Printer, ScriptedStatusesStopOutput) {
    pc::Machine& m = pc::machine();
    ASSERT_TRUE(pc::set_printer_output(m, (dir / "out.prn").string()));
    for (const char* name : {"timeout", "not-selected"}) {
        pc::script_printer_status(m, *pc::printer_status_by_name(name), 0);
        EXPECT_EQ(bios::printer_write(0, 'x'), *pc::printer_status_by_name(name)) << name;
    }
    // Naming the output does not create the file, and a refused byte does not either.
    EXPECT_FALSE(fs::exists(dir / "out.prn"));
    // Only LPT1 exists.
    pc::script_printer_status(m, pc::printer_ready, 0);
    EXPECT_EQ(bios::printer_status(1), pc::printer_timeout);
    EXPECT_EQ(bios::printer_write(2, 'y'), pc::printer_timeout);
    EXPECT_FALSE(fs::exists(dir / "out.prn"));
}

TEST_F(Printer, DefaultFileIsInTheCurrentDirectory) {
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    EXPECT_EQ(bios::printer_write(0, 'Z'), 0x90);
    // The directory is restored before read_file flushes, so the relative default name has to be
    // resolved during the write.
    fs::current_path(old);
    EXPECT_EQ(read_file(dir / pc::default_printer_file), "Z");
}

TEST_F(Printer, FileThatCannotBeWrittenIsAnError) {
    // A missing directory is reported by the first write, while an overlong name is refused at
    // once.
    ASSERT_TRUE(pc::set_printer_output(pc::machine(), (dir / "no-such-dir" / "out.prn").string()));
    EXPECT_EQ(bios::printer_write(0, 'Z'), pc::printer_io_error);
    EXPECT_EQ(pc::machine().printer.bytes_written, 0u);
    EXPECT_FALSE(pc::set_printer_output(pc::machine(), std::string(300, 'a')));
}

TEST_F(Printer, StatusNames) {
    EXPECT_EQ(pc::printer_status_by_name("ready"), 0x90);
    EXPECT_EQ(pc::printer_status_by_name("0x29"), 0x29);
    EXPECT_EQ(pc::printer_status_by_name("16"), 16);
    for (const char* bad : {"", "0x", "256", "0x1FF", "busy", "12a"}) EXPECT_FALSE(pc::printer_status_by_name(bad)) << bad;
}

}  // namespace
