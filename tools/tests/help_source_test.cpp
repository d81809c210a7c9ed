// The help file's source: what the generator takes, what it refuses, and the bytes it writes.
#include "tools/help_source.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pc/cp866.h"
#include "zeltra/shell/help_file.h"

namespace {

// A source of the twelve section lines, with `text` as section k's lines.
std::string source_with(int k, const std::string& text) {
    std::string s;
    for (int i = 0; i < zeltra::HELP_SECTION_COUNT; ++i) {
        s += "@@ " + std::to_string(i) + " title\n";
        // With k = -1 no section matches, which leaves the twelve bare section lines.
        if (i == k) s += text;
    }
    return s;
}

std::string lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "x\n";
    return s;
}

TEST(HelpSource, TakesTheSectionsInCp866) {
    std::string error;
    // One string covers three rules: the blank line is kept, leading spaces survive, and the '\r'
    // before the last newline is removed.
    const auto sections = help_source::parse(source_with(3, "Начало ввода\n\n  C:\\ZELTRA\r\n"), 76, error);
    ASSERT_EQ(sections.size(), 12u) << error;
    EXPECT_EQ(sections[3].lines, (std::vector<std::string>{"Начало ввода"_cp866, "", "  C:\\ZELTRA"}));
    EXPECT_TRUE(sections[0].lines.empty());
    // A section as long as its records, and a line as long as a record.
    EXPECT_EQ(help_source::parse(source_with(9, lines(23)), 76, error).size(), 12u) << error;
    EXPECT_EQ(help_source::parse(source_with(0, std::string(76, 'y') + "\n"), 76, error).size(), 12u) << error;
}

TEST(HelpSource, RefusesWhatTheFileCannotHold) {
    const struct {
        const char* what;
        std::string source;
        std::string error;
    } cases[] = {
        {"text before the first section", "x\n" + source_with(-1, ""), "line 1: text before"},
        {"a section out of order", "@@ 0 a\n@@ 2 b\n", "line 2: section 1 expected"},
        {"a section number run on", "@@ 01 a\n", "line 1: section 0 expected"},
        {"a section missing at the end", source_with(-1, "").substr(0, source_with(-1, "").rfind("@@")),
         "line 12: the source ends before section 11"},
        {"a thirteenth section", source_with(-1, "") + "@@ 12 more\n", "line 13: only sections 0 to 11 exist"},
        {"too many lines", source_with(9, lines(24)), "line 34: section 9 has room for 23 lines only"},
        {"a line too long", source_with(0, std::string(77, 'y') + "\n"), "line 2: 77 characters"},
        {"a character CP866 lacks", source_with(0, "a — b\n"), "line 2: a character that CP866 lacks"},
        {"a tab", source_with(0, "a\tb\n"), "line 2: a character that CP866 lacks, or a control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_TRUE(help_source::parse(c.source, 76, error).empty());
        // rfind from position 0 can match only at the start, so this is a prefix test and the
        // cases may give shortened messages.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// Uses a record length of 4 to keep the offsets easy to follow: 2 bytes of length, then 619
// records, 2478 bytes in total.
TEST(HelpSource, TheFileIsTheLengthThenPaddedRecords) {
    std::string error;
    const auto sections = help_source::parse(source_with(1, "ab\nЖ\n"), 4, error);
    ASSERT_EQ(sections.size(), 12u) << error;
    const std::string bytes = help_source::help_file_bytes(sections, 4);
    ASSERT_EQ(bytes.size(), 2u + 619u * 4u);
    // The explicit count is needed because the literal contains a NUL, at which a plain C string
    // would end.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x04\x00", 2));
    // Section 1 starts after the two length bytes and the 34 records of section 0, at byte 138.
    const size_t section_1 = 2 + 34 * 4;
    // "Ж" takes two bytes in the UTF-8 source but one in CP866, so three NUL bytes fill its
    // record.
    EXPECT_EQ(bytes.substr(section_1, 8), std::string("ab\0\0", 4) + "Ж"_cp866 + std::string(3, '\0'));
    // The records after the two used ones must be present and consist of NUL bytes.
    EXPECT_EQ(bytes.substr(section_1 + 8, 52 * 4), std::string(52 * 4, '\0'));
}

}  // namespace
