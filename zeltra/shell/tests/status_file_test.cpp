/*
 * Feeds short literal texts to the status-file readers and compares the files the writers leave
 * byte for byte. Reading cases pass text through a temporary stream and start from a known status,
 * so a setting the reader left alone can be told from one it replaced. Writing cases work on real
 * files in a directory emptied for the running test, then check the result code, the bytes and
 * what else lies in that directory. Refused names and injected faults share one rule: the old file
 * stays as it was.
 */
#include "zeltra/shell/status_file.h"

#include <gtest/gtest.h>

#include "platform/dos/testing/write_fault_cases.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zeltra {
namespace {

// The order is that of the `expected` array in EveryReaderWithItsDefaultsAndClamps, which is
// indexed with the same number; reordering one without the other compares a reader with another's
// results.
constexpr StatusReader ALL_READERS[] = {StatusReader::zeltra_start, StatusReader::zeltra_replace, StatusReader::zeltra1,
                                        StatusReader::analysis};

// The text goes in by its size, so a zero byte inside it reaches the reader. The rewind is needed
// because the stream stands at its end after the write, and the reader would find no text.
StatusReadResult read_text(const std::string& text, StatusReader reader, StatusFile& status) {
    FILE* in = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), in);
    std::rewind(in);
    const auto result = read_status(in, reader, status);
    std::fclose(in);
    return result;
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Must be called from inside a running test, whose name becomes the directory, and once per test:
// a second call deletes what the test has written there.
std::filesystem::path test_directory() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(TEST_OUTPUT_DIR) / "zeltra_shell" / info->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// What each reader makes of one file, starting from the programs' initial state (mode 0, code 1,
// results 0). The names it keeps are listed; zeltra1 keeps the input-data name only.
struct ReaderExpectation {
    StatusReadResult result;
    StatusSettings settings;
};
// One text with the names it holds and what the four readers make of it. The settings stand in the
// order of the file's line: name entry mode, code table, results to files.
struct FileCase {
    const char* what;
    std::string text;
    StatusNames names;
    ReaderExpectation start, replace, zeltra1, analysis;
};

// The readers differ most where the settings are bad or absent. For "5 3 2" three of them fall
// back to mode 0 while analysis keeps the 5, and its code table is 1 in these cases whatever the
// file says. A missing results setting becomes 1 for zeltra_start and analysis but 0 for the other
// two; a non-numeric first token instead leaves the initial 0 1 0 for all four.
TEST(StatusFile, EveryReaderWithItsDefaultsAndClamps) {
    const StatusNames abc{"A.DAT", "B.NU", "C.RES"};
    // In the case beyond 16 bits, 65537 and 65538 cut to 16 bits would be 1 and 2, both valid. The
    // expected defaults show that such values count as out of range and do not wrap.
    const FileCase cases[] = {
        {"settings line", "A.DAT\nB.NU\nC.RES\n1 2 1\n", abc,
         {STATUS_READ, {1, 2, 1}}, {STATUS_READ, {1, 2, 1}}, {STATUS_READ, {0, 2, 1}}, {STATUS_READ, {1, 1, 1}}},
        {"no settings line", "A.DAT\nB.NU\nC.RES\n", abc,
         {STATUS_READ, {0, 1, 1}}, {STATUS_READ, {0, 1, 0}}, {STATUS_READ, {0, 1, 0}}, {STATUS_READ, {0, 1, 1}}},
        {"out of range", "A.DAT\nB.NU\nC.RES\n5 3 2\n", abc,
         {STATUS_READ, {0, 1, 1}}, {STATUS_READ, {0, 1, 0}}, {STATUS_READ, {0, 1, 0}}, {STATUS_READ, {5, 1, 1}}},
        {"non-numeric first token", "A.DAT\nB.NU\nC.RES\nx 2 1\n", abc,
         {STATUS_READ, {0, 1, 0}}, {STATUS_READ, {0, 1, 0}}, {STATUS_READ, {0, 1, 0}}, {STATUS_READ, {0, 1, 0}}},
        {"two settings only", "A.DAT\nB.NU\nC.RES\n1 0", abc,
         {STATUS_READ, {1, 0, 1}}, {STATUS_READ, {1, 0, 0}}, {STATUS_READ, {0, 0, 0}}, {STATUS_READ, {1, 1, 1}}},
        {"values beyond 16 bits", "A.DAT\nB.NU\nC.RES\n65537 65538 65537\n", abc,
         {STATUS_READ, {0, 1, 1}}, {STATUS_READ, {0, 1, 0}}, {STATUS_READ, {0, 1, 0}}, {STATUS_READ, {INT16_MIN, 1, 1}}},
        {"an empty name does not shift the settings", "A.DAT\n\nC.RES\n 1 0 1\n", {"A.DAT", "", "C.RES"},
         {STATUS_READ, {1, 0, 1}}, {STATUS_READ, {1, 0, 1}}, {STATUS_READ, {0, 0, 1}}, {STATUS_READ, {1, 1, 1}}},
        {"CR LF and blanks around the names", " A.DAT \r\nB.NU\r\n\tC.RES\r\n1 2 1\r\n", abc,
         {STATUS_READ, {1, 2, 1}}, {STATUS_READ, {1, 2, 1}}, {STATUS_READ, {0, 2, 1}}, {STATUS_READ, {1, 1, 1}}},
        {"settings on a later line", "A.DAT\nB.NU\nC.RES\n\n1\n2 1\n", abc,
         {STATUS_READ, {1, 2, 1}}, {STATUS_READ, {1, 2, 1}}, {STATUS_READ, {0, 2, 1}}, {STATUS_READ, {1, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReaderExpectation* expected[] = {&c.start, &c.replace, &c.zeltra1, &c.analysis};
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(r);
            StatusFile status;
            EXPECT_EQ(read_text(c.text, ALL_READERS[r], status), expected[r]->result);
            EXPECT_EQ(status.settings, expected[r]->settings);
            StatusNames names = c.names;
            if (ALL_READERS[r] == StatusReader::zeltra1) names.initial_conditions_name = names.results_name = "";
            EXPECT_EQ(status.names, names);
        }
    }
}

TEST(StatusFile, FileWithoutItsNames) {
    // Names and settings differ from the initial state, so both a partial update and a silent
    // reset would show in the comparison. zeltra_start is all or nothing: two good names change
    // nothing.
    const StatusFile before{{"OLD.DAT", "OLD.NU", "OLD.RES"}, {1, 2, 1}};
    StatusFile status = before;
    EXPECT_EQ(read_text("NEW.DAT\nNEW.NU", StatusReader::zeltra_start, status), STATUS_NAMES_MISSING);
    EXPECT_EQ(status, before);
    EXPECT_EQ(read_text("", StatusReader::zeltra_start, status), STATUS_NAMES_MISSING);
    EXPECT_EQ(status, before);
    // Replace keeps the names read before the missing one.
    EXPECT_EQ(read_text("NEW.DAT\nNEW.NU", StatusReader::zeltra_replace, status), STATUS_NAMES_MISSING);
    // Only the two names found are replaced. The settings stay 1 2 1, since the file ended before
    // the third name.
    EXPECT_EQ(status, (StatusFile{{"NEW.DAT", "NEW.NU", "OLD.RES"}, {1, 2, 1}}));
    // The programs go on with what they have and the end-of-file defaults.
    status = before;
    EXPECT_EQ(read_text("NEW.DAT\n", StatusReader::analysis, status), STATUS_NAMES_MISSING);
    // The code table goes from 2 to 1 although a name is missing; the mode keeps its earlier 1.
    EXPECT_EQ(status, (StatusFile{{"NEW.DAT", "OLD.NU", "OLD.RES"}, {1, 1, 1}}));
}

// The limit is inclusive: STATUS_NAME_MAX characters are accepted and one more is refused.
TEST(StatusFile, NamesLongerThanTheBuffersAreRefused) {
    const std::string longest(STATUS_NAME_MAX, 'N');
    StatusFile status;
    EXPECT_EQ(read_text(longest + "\nB\nC\n0 1 0\n", StatusReader::zeltra_start, status), STATUS_READ);
    EXPECT_EQ(status.names.input_data_name, longest);

    // The status now holds results 0 while the refused texts say 1, so a setting taken over before
    // the refusal would be noticed. It is not reset between readers; each must leave it untouched
    // for the next.
    const StatusFile before = status;
    for (auto reader : ALL_READERS) {
        EXPECT_EQ(read_text(longest + "N\nB\nC\n0 1 1\n", reader, status), STATUS_NAME_TOO_LONG);
        // The explicit length 4 keeps the zero byte and what follows it; without it the string
        // would end after "A". A name with a zero byte inside gets the same result as one that is
        // too long.
        EXPECT_EQ(read_text(std::string("A\0B\n", 4) + "B\nC\n0 1 1\n", reader, status), STATUS_NAME_TOO_LONG);
        EXPECT_EQ(status, before);
    }
    // zeltra1 keeps only the first name and does not mind the others.
    EXPECT_EQ(read_text("A\n" + longest + "NN\nC\n0 2 1\n", StatusReader::zeltra1, status), STATUS_READ);
    EXPECT_EQ(status.names.input_data_name, "A");
}

// lesmirok's layout: nine words, then the code table as the second of the integers after them.
TEST(StatusFile, ViewerLayoutTakesTheCodeTableOnlyAfterNineWords) {
    struct Case {
        std::string text;
        int16_t code_table;
    };
    // In the first case the middle setting is 2, yet the table stays 1: with six words in the
    // file, the nine to be skipped use up the settings. In the second, nine letters are skipped, 0
    // is the first integer and 2 is taken.
    const Case cases[] = {
        {"A.DAT\nA.NU\nA.RES\n0 2 1\n", 1},                       // the package's own file: six words
        {"a b c d e f g h i 0 2 1 5 5\n", 2},                          // the viewer's layout
        {"a b c d e f g h i 7 0 1", 0},                                 // no line end, no further integers
        {"a b c d e f g h i 0 3 1\n", 1},                              // not a code table
        {"a b c d e f g h i 0 99999999999999999999 1\n", 1},           // too large for any setting
        {"a b c d e f g h i 0\n", 1},                                  // ends after the first integer
        {"a b c d e f g h i x 2 1\n", 1},                              // not a number
        {std::string("\x01\xff\x00\x7f\x80", 5), 1},                  // binary
        {"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FILE* in = std::tmpfile();
        std::fwrite(c.text.data(), 1, c.text.size(), in);
        std::rewind(in);
        // Set again for each case, so an expected 1 means that the reader left the caller's value
        // alone.
        int16_t code_table = CODE_TABLE_CP866;
        read_viewer_status(in, code_table);
        std::fclose(in);
        EXPECT_EQ(code_table, c.code_table);
    }
    int16_t code_table = CODE_TABLE_CP866;
    EXPECT_FALSE(read_viewer_status_file((test_directory() / "MISSING.STA").string(), code_table));
    EXPECT_EQ(code_table, CODE_TABLE_CP866);
}

TEST(StatusFile, EachWriterAndTheRewriteReadBack) {
    const auto dir = test_directory();
    const auto path = (dir / "DERFIL.STA").string();
    const StatusFile status{{"IN.DAT", "", "OUT.RES"}, {1, 2, 1}};

    ASSERT_TRUE(write_status_file(path, status, StatusLine::data_files_menu));
    // The empty second name is written as an empty line, which keeps the settings on the fourth.
    // The two line styles differ only in the blank before the settings.
    EXPECT_EQ(file_bytes(path), "IN.DAT\n\nOUT.RES\n 1 2 1\n");
    ASSERT_TRUE(write_status_file(path, status, StatusLine::copy));
    EXPECT_EQ(file_bytes(path), "IN.DAT\n\nOUT.RES\n1 2 1\n");
    ASSERT_TRUE(write_new_status_file(path, {"A.DAT", "A.NU", "A.RES"}, CODE_TABLE_CP866));
    EXPECT_EQ(file_bytes(path), "A.DAT\nA.NU\nA.RES\n0 1 1\n");

    // The rewrite keeps the file's mode and code table and writes the names in memory.
    std::ofstream(path) << "A.DAT\nA.NU\nA.RES\n1 5 0\n";
    EXPECT_EQ(rewrite_output_destination(path, status.names, 1), OUTPUT_SETTING_WRITTEN);
    // The 5 is no valid code table and is written as 1; the mode 1 is kept and the results setting
    // goes from 0 to 1. This writer ends without a line feed, so the loop below also proves that
    // the readers accept such a file.
    EXPECT_EQ(file_bytes(path), "IN.DAT\n\nOUT.RES\n1 1 1");
    for (auto reader : ALL_READERS) {
        StatusFile read;
        EXPECT_EQ(read_status_file(path, reader, read), STATUS_READ);
        EXPECT_EQ(read.names.input_data_name, "IN.DAT");
        EXPECT_EQ(read.settings.results_to_files, 1);
    }
    // No temporary file may stay beside the status file after the writes.
    for (const auto& e : std::filesystem::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "DERFIL.STA");

    const auto missing = (dir / "NONE.STA").string();
    EXPECT_EQ(rewrite_output_destination(missing, status.names, 1), OUTPUT_SETTING_NOT_OPENED);
    EXPECT_FALSE(std::filesystem::exists(missing));
    StatusFile untouched;
    EXPECT_EQ(read_status_file(missing, StatusReader::zeltra_start, untouched), STATUS_NOT_OPENED);
    EXPECT_FALSE(write_status_file((dir / "no" / "X.STA").string(), status, StatusLine::copy));
}

TEST(StatusFile, NoWriterLeavesAFileTheReadersRefuse) {
    const auto dir = test_directory();
    const auto path = (dir / "DERFIL.STA").string();
    const std::string old_text = "A.DAT\nA.NU\nA.RES\n0 1 0\n";
    const std::string longest(STATUS_NAME_MAX, 'N');
    // One name is a character too long, one holds a line feed and one a tab. Written out, "B\nC"
    // would take two lines, making C the third name and D the start of the settings.
    const StatusNames refused[] = {{longest + "N", "B", "C"}, {"A", "B\nC", "D"}, {"A", "B", "C\tD"}};
    for (const StatusNames& names : refused) {
        std::ofstream(path, std::ios::binary) << old_text;
        EXPECT_FALSE(write_status_file(path, {names, {}}, StatusLine::copy));
        EXPECT_FALSE(write_new_status_file(path, names, CODE_TABLE_CP866));
        EXPECT_EQ(rewrite_output_destination(path, names, 1), OUTPUT_SETTING_NOT_WRITTEN);
        EXPECT_EQ(file_bytes(path), old_text);
    }
    EXPECT_TRUE(write_status_file(path, {{longest, "", "C"}, {}}, StatusLine::copy));
}

// The names to be written come from memory, but the file must still hold three readable ones
// before it is touched. One text lacks the third name, the other has a second name one character
// over the limit.
TEST(StatusFile, RewriteRefusesAFileWithoutItsNames) {
    const auto dir = test_directory();
    const auto path = (dir / "TWO.STA").string();
    const std::string cases[] = {"A.DAT\nA.NU\n", "A.DAT\n" + std::string(STATUS_NAME_MAX + 1, 'N') + "\nC\n0 1 0\n"};
    for (const std::string& text : cases) {
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_EQ(rewrite_output_destination(path, {"X", "Y", "Z"}, 1), OUTPUT_SETTING_NOT_STATUS);
        EXPECT_EQ(file_bytes(path), text);
    }
}

TEST(StatusFile, EachFailingStepOfAWriteKeepsTheOldFile) {
    const auto dir = test_directory();
    const auto path = (dir / "DERFIL.STA").string();
    const std::string old = "A.DAT\nA.NU\nA.RES\n1 1 0\n";
    const StatusFile status{{"IN.DAT", "", "OUT.RES"}, {1, 2, 1}};
    for (const std::string& fault : write_fault_test::step_faults) {
        SCOPED_TRACE(fault);
        std::ofstream(path) << old;
        // Created after the old file is in place and alive to the end of the pass, so the three
        // writers below meet the same fault.
        write_fault_test::InjectedFault injected(fault);
        EXPECT_FALSE(write_status_file(path, status, StatusLine::data_files_menu));
        EXPECT_FALSE(write_new_status_file(path, status.names, CODE_TABLE_CP866));
        EXPECT_EQ(rewrite_output_destination(path, status.names, 1), OUTPUT_SETTING_NOT_WRITTEN);
        EXPECT_EQ(file_bytes(path), old);
        // A count of one means that the failed writes left no partial file beside the old one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    }
}

}  // namespace
}  // namespace zeltra
