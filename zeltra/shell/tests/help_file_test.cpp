// The HelpFile reader on files of the tests' own, and the help file that the build generates.
#include "zeltra/shell/help_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/pc/cp866.h"
#include "tools/help_source.h"
#include "zeltra/shell/tests/help_fixture.h"

namespace {

using help_test::fixture_help_file;
using help_test::fixture_line;
using zeltra::HELP_SECTION_RECORDS;
using zeltra::HelpLineStore;
using zeltra::HelpRead;
using zeltra::read_help_sections;

struct Read {
    HelpRead result;
    uint16_t record_length = 0;
};

// The bytes as an open file.
FILE* file_of(const std::string& bytes) {
    FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    if (f && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    if (f) std::rewind(f);
    return f;
}

// Reads sections 0 to `section` of the bytes into the store.
Read read_bytes(const std::string& bytes, int section, HelpLineStore& store) {
    FILE* in = file_of(bytes);
    Read r;
    r.result = read_help_sections(in, section, store, r.record_length);
    std::fclose(in);
    return r;
}

TEST(HelpFile, SectionsAreReadInOrderIntoTheStore) {
    const std::string file = fixture_help_file(60);
    ASSERT_EQ(file.size(), 2u + 619u * 60u);
    HelpLineStore store;
    // Item 2: sections 0, 1 and 2 (111 records); the store ends with section 2's 23 lines, and after them
    // the lines of section 1 that section 2 did not overwrite.
    const Read r = read_bytes(file, 2, store);
    EXPECT_EQ(r.result, HelpRead::read);
    EXPECT_EQ(r.record_length, 60);
    EXPECT_EQ(store[0], fixture_line(2, 0, 60));
    EXPECT_EQ(store[22], fixture_line(2, 22, 60));
    EXPECT_EQ(store[23], fixture_line(1, 23, 60));
    EXPECT_EQ(store[53], fixture_line(1, 53, 60));
    EXPECT_EQ(store[54], "");
    EXPECT_EQ(store[0].size(), 59u);  // the text ends at its NUL

    for (int section : {5, 11, 3}) {
        SCOPED_TRACE(section);
        EXPECT_EQ(read_bytes(file, section, store).result, HelpRead::read);
        const int last = HELP_SECTION_RECORDS[static_cast<size_t>(section)] - 1;
        EXPECT_EQ(store[0], fixture_line(section, 0, 60));
        EXPECT_EQ(store[static_cast<size_t>(last)], fixture_line(section, last, 60));
    }
}

TEST(HelpFile, ADamagedFileStoresNothing) {
    const std::string whole = fixture_help_file(60);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte", std::string(1, '\x3c')},
        {"the length alone", std::string("\x3c\x00", 2)},
        {"a record cut short", whole.substr(0, 2 + 59)},
        {"length 0", std::string("\x00\x00", 2) + std::string(100, 'x')},
        {"length 78", fixture_help_file(78)},
        {"length 65535", std::string("\xff\xff", 2) + std::string(100, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HelpLineStore store;
        store[0] = "kept";
        uint16_t length = 7;
        FILE* in = file_of(c.bytes);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(read_help_sections(in, 2, store, length), HelpRead::damaged);
        std::fclose(in);
        EXPECT_EQ(store[0], "kept");
        EXPECT_EQ(length, 7);
    }
}

TEST(HelpFile, LinesTheFileDoesNotGiveAreBlank) {
    HelpLineStore store;
    // A long topic first: section 3 fills 116 lines.
    ASSERT_EQ(read_bytes(fixture_help_file(60), 3, store).result, HelpRead::read);
    // A file cut after 10 records of section 7 (and one in the middle of a record): the rest of section
    // 7 is blank, not left over from section 3 or 6.
    const int before_7 = 34 + 54 + 23 + 116 + 80 + 35 + 58;
    std::string cut = fixture_help_file(60, before_7 + 10);
    cut += std::string(30, 'y');
    ASSERT_EQ(read_bytes(cut, 7, store).result, HelpRead::read);
    EXPECT_EQ(store[9], fixture_line(7, 9, 60));
    for (int i = 10; i < 46; ++i) EXPECT_EQ(store[static_cast<size_t>(i)], "") << i;
}

TEST(HelpFile, RecordsOfTheLongestLengthAndControlCharacters) {
    // L = 77: a record without a NUL ends after its 77 bytes; a line feed in a record becomes a blank.
    std::string bytes = {77, 0};
    for (int r = 0; r < 34; ++r) bytes += std::string(77, static_cast<char>('a' + r % 26));
    bytes.replace(2 + 77 + 5, 1, "\n");
    HelpLineStore store;
    EXPECT_EQ(read_bytes(bytes, 0, store).result, HelpRead::read);
    EXPECT_EQ(store[0], std::string(77, 'a'));
    EXPECT_EQ(store[1], "bbbbb" + std::string(" ") + std::string(71, 'b'));
    EXPECT_EQ(store[33], std::string(77, 'h'));
}

// ---- the generated help file --------------------------------------------------------------------

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HelpFile, TheGeneratedFileHoldsTheSourceInCp866) {
    const std::string generated = read_file(std::filesystem::path(PROGRAM_DIR) / zeltra::HELP_FILE_NAME);
    EXPECT_EQ(generated.size(), 2u + 619u * 76u);
    std::string error;
    const auto sections = help_source::parse(read_file(HELP_SOURCE), help_source::RECORD_LENGTH, error);
    ASSERT_EQ(sections.size(), 12u) << error;
    for (int k = 0; k < zeltra::HELP_SECTION_COUNT; ++k) {
        SCOPED_TRACE(k);
        HelpLineStore store;
        const Read r = read_bytes(generated, k, store);
        ASSERT_EQ(r.result, HelpRead::read);
        EXPECT_EQ(r.record_length, 76);
        const auto& lines = sections[static_cast<size_t>(k)].lines;
        EXPECT_FALSE(lines.empty());
        for (int i = 0; i < HELP_SECTION_RECORDS[static_cast<size_t>(k)]; ++i) {
            const std::string expected = static_cast<size_t>(i) < lines.size() ? lines[static_cast<size_t>(i)] : "";
            EXPECT_EQ(store[static_cast<size_t>(i)], expected) << i;
        }
    }
    // The overview above the subtopic bar leaves the bar's row, the section's last, free.
    EXPECT_LE(sections[2].lines.size(), 22u);
    // CP866 as stored: the first line of the purpose topic has Cyrillic capitals.
    EXPECT_NE(sections[0].lines[0].find("НАЗНАЧЕНИЕ"_cp866), std::string::npos);
}

}  // namespace
