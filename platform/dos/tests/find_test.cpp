/*
 * Exercises the DOS file search against real files in a scratch directory, and the template
 * matching on its own with plain strings. The fixture makes that directory current, so relative
 * patterns start there. A search lives in one FileSearch object: find_first begins it, find_next
 * goes on from it, and its file member holds the current match.
 */
#include "platform/dos/find.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <vector>

#include "platform/dos/tests/test_files.h"
#include "platform/pc/cp866.h"

namespace {

using dos_test::ScratchDir;

// The names keep the order of the search, so the comparisons also fix the sorting: "B.D" comes
// before "a.d" because capitals have the lower codes.
std::vector<std::string> listing(const std::string& pattern, uint8_t attributes = 0) {
    std::vector<std::string> names;
    dos::FileSearch search;
    for (bool found = dos::find_first(pattern, attributes, search); found; found = dos::find_next(search))
        names.push_back(search.file.name);
    return names;
}

class DosFind : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        for (const char* name : {"a.d", "B.D", "c.txt", ".hidden.d"}) dir.write(name);
        dir.make_dir("sub.d");
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    ScratchDir dir;
};

TEST_F(DosFind, TemplateSelectsFilesWithoutRegardToCase) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(listing("*.d"), (Names{"B.D", "a.d"}));
    EXPECT_EQ(listing("*.D"), (Names{"B.D", "a.d"}));
    EXPECT_EQ(listing("*.*"), (Names{"B.D", "a.d", "c.txt"}));
    EXPECT_EQ(listing("*.d", dos::attr_hidden | dos::attr_directory), (Names{".hidden.d", "B.D", "a.d", "sub.d"}));
    EXPECT_EQ(listing("*.*", dos::attr_directory), (Names{"B.D", "a.d", "c.txt", "sub.d"}));
    EXPECT_EQ(listing("C:" + dir.path() + "\\*.TXT"), (Names{"c.txt"}));
    EXPECT_EQ(listing("sub.d\\..\\?.d"), (Names{"B.D", "a.d"}));
    EXPECT_EQ(listing("*.bmp"), Names{});
}

TEST_F(DosFind, NothingFromAMissingDirectoryOrAnEmptyTemplate) {
    dos::FileSearch search;
    EXPECT_FALSE(dos::find_first("nosuch\\*.*", 0, search));
    // The path ends in a backslash, which leaves no template after the directory.
    EXPECT_FALSE(dos::find_first("C:" + dir.path() + "\\", 0, search));
    EXPECT_FALSE(dos::find_first("sub.d\\*.*", 0, search));  // empty directory
    ASSERT_TRUE(dos::find_first("c.*", 0, search));
    EXPECT_FALSE(dos::find_next(search));
    // An ended search stays ended when asked again.
    EXPECT_FALSE(dos::find_next(search));
}

TEST(DosTemplate, MatchesAsTheDosSearchDoes) {
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"DATA", "*.*", true},       {"data", "*", true},        {"data.d", "*", false},
        {"a.d", "?.D", true},        {"ab.d", "?.D", false},     {"a", "?", true},
        {"ab", "?", false},          {"ab", "???", true},        {"a.bmp", "*.BMP", true},
        {"a.bm", "*.BMP", false},    {"x.tar.gz", "*.gz", true}, {"abc.d", "a*z.d", true},
        {"README.", "*.", true},     {"data.d", "DATA.D", true}, {"data.dd", "data.d", false},
    };
    for (const auto& c : cases) EXPECT_EQ(dos::matches_template(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
    EXPECT_TRUE(dos::matches_template("Файл.д"_cp866, "ФАЙЛ.Д"_cp866));
}

TEST_F(DosFind, ReportsAttributesSizeTimeAndTheShownName) {
    dir.write("Отчёт.txt", "12345");
    dir.write("café.txt");
    ASSERT_EQ(chmod((dir / "Отчёт.txt").c_str(), 0444), 0);
    std::tm t{};
    t.tm_year = 2001 - 1900;
    t.tm_mon = 1;
    t.tm_mday = 3;
    t.tm_hour = 4;
    t.tm_min = 5;
    t.tm_sec = 6;
    t.tm_isdst = -1;
    const utimbuf times{std::mktime(&t), std::mktime(&t)};
    ASSERT_EQ(utime((dir / "Отчёт.txt").c_str(), &times), 0);

    dos::FileSearch search;
    ASSERT_TRUE(dos::find_first("ОТЧЁТ.*"_cp866, 0, search));
    EXPECT_EQ(search.file.name, "Отчёт.txt"_cp866);
    EXPECT_EQ(search.file.host_name, "Отчёт.txt");
    EXPECT_EQ(search.file.size, 5u);
    EXPECT_EQ(search.file.attributes, dos::attr_read_only | dos::attr_archive);
    // Years count from 1980, so 2001 gives 21; months count from 1, so February is 2 here but 1 in
    // tm_mon.
    EXPECT_EQ(search.file.date, (21 << 9) | (2 << 5) | 3);
    // DOS keeps seconds in steps of two: 6 is stored as 3.
    EXPECT_EQ(search.file.time, (4 << 11) | (5 << 5) | 3);

    ASSERT_TRUE(dos::find_first("caf*.txt", 0, search));
    // CP866 has no é, so the shown name gets a question mark in its place.
    EXPECT_EQ(search.file.name, "caf?.txt");

    ASSERT_TRUE(dos::find_first("sub.*", dos::attr_directory, search));
    EXPECT_EQ(search.file.attributes, dos::attr_directory);
    ASSERT_TRUE(dos::find_first(".hidden.*", dos::attr_hidden, search));
    EXPECT_EQ(search.file.attributes, dos::attr_hidden | dos::attr_archive);
}

}  // namespace
