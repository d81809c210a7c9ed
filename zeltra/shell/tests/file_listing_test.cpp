#include "zeltra/shell/file_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/tests/test_files.h"
#include "platform/pc/cp866.h"

namespace zeltra {
namespace {

using Names = std::vector<std::string>;

// A folder that stands for drive C: and is the current directory, so that "C:\" is its root.
class FileListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        ASSERT_EQ(setenv("PC_DRIVE_C", dir.path().c_str(), 1), 0);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    void TearDown() override { unsetenv("PC_DRIVE_C"); }
    dos_test::ScratchDir dir;
};

TEST_F(FileListingTest, ListsOrdinaryAndReadOnlyFilesOnly) {
    for (const char* name : {"b.d", "A.D", "c.txt", ".hidden.d", "SUB/X.D"}) dir.write(name);
    dir.make_dir("folder.d");
    dir.write("ro.d");
    ASSERT_EQ(chmod((dir / "ro.d").c_str(), 0444), 0);
    ASSERT_EQ(symlink("/dev/null", (dir / "dev.d").c_str()), 0);  // a system entry

    EXPECT_EQ(list_files("C:\\*.D", 200).names, (Names{"A.D", "b.d", "ro.d"}));
    EXPECT_EQ(list_files("C:\\SUB\\*.D", 200).names, Names{"X.D"});
    EXPECT_EQ(list_files("*.TXT", 200).names, Names{"c.txt"});
}

TEST_F(FileListingTest, KeepsLongNamesWholeAndLeavesOutNamesCp866CannotShow) {
    dir.write("LONGFILENAME1234.DAT");
    dir.write(cp866::to_utf8("ЖУРНАЛ.D"_cp866));
    dir.write("caf\xC3\xA9.d");         // é: shown as '?'
    dir.write("\xE6\x97\xA5.d");        // a CJK letter
    dir.write("what?.d");               // a real question mark opens as it is shown
    EXPECT_EQ(list_files("C:\\*.*", 200).names,
              (Names{"LONGFILENAME1234.DAT", "what?.d", "ЖУРНАЛ.D"_cp866}));
}

TEST_F(FileListingTest, StopsAtTheLimitAndTellsThatMoreExist) {
    for (const char* name : {"1.d", "2.d", "3.d"}) dir.write(name);
    const FileListing two = list_files("C:\\*.d", 2);
    EXPECT_EQ(two.names, (Names{"1.d", "2.d"}));
    EXPECT_TRUE(two.more);
    const FileListing three = list_files("C:\\*.d", 3);
    EXPECT_EQ(three.names.size(), 3u);
    EXPECT_FALSE(three.more);
    // A limit of 0 only asks whether anything is there.
    EXPECT_FALSE(list_files("C:\\*.d", 0).empty());
    EXPECT_TRUE(list_files("C:\\*.bmp", 0).empty());
}

TEST_F(FileListingTest, MissingDriveOrDirectoryListsNothing) {
    dir.write("a.d");
    EXPECT_TRUE(list_files("Q:\\*.D", 200).empty());
    EXPECT_TRUE(list_files("C:\\NOSUCH\\*.D", 200).empty());
    EXPECT_TRUE(list_files("C:\\a.d\\*.*", 200).empty());  // a file is no directory
    EXPECT_TRUE(list_files("C:\\", 200).empty());           // no template
}

TEST(FileListing, SortsInByteOrderOfCp866) {
    // Host order puts Ё before the other capitals; CP866 puts it after every letter.
    Names names = {"ЁЖ.D"_cp866, "Жа.D"_cp866, "ЖА.D"_cp866, "zz.d", "A10.D", "A9.D", "a.d", "ж.D"_cp866};
    sort_names(names);
    EXPECT_EQ(names, (Names{"A10.D", "A9.D", "a.d", "zz.d", "ЖА.D"_cp866, "Жа.D"_cp866, "ж.D"_cp866, "ЁЖ.D"_cp866}));
}

TEST(FileListing, PathsOfTheListingAndOfThePick) {
    EXPECT_EQ(directory_check_path("C:\\"), "C:\\*.*");
    EXPECT_EQ(directory_check_path("C:\\WORK"), "C:\\WORK\\*.*");

    struct Case {
        int16_t mode;
        const char* template_text;
        const char* current;
        const char* path;
    };
    for (const Case& c : {Case{0, "\\*.d", "C:\\", "C:\\*.d"}, Case{0, "\\*.d", "C:\\WORK", "C:\\WORK\\*.d"},
                          Case{0, "*.d", "C:\\", "C:\\*.d"}, Case{1, "D:\\X\\*.STA", "C:\\WORK", "D:\\X\\*.STA"}}) {
        EXPECT_EQ(listing_path(c.mode, c.template_text, c.current), c.path) << c.template_text << " in " << c.current;
    }

    EXPECT_EQ(picked_file_name("C:\\*.d", "A.D"), "C:\\A.D");
    EXPECT_EQ(picked_file_name("C:\\SUB\\*.D", "NAME.D"), "C:\\SUB\\NAME.D");
    EXPECT_EQ(picked_file_name("C:/SUB/*.D", "NAME.D"), "C:/SUB/NAME.D");  // not "C:NAME.D", another file
    EXPECT_EQ(picked_file_name("C:\\SUB/DEEP\\*.D", "NAME.D"), "C:\\SUB/DEEP\\NAME.D");
    EXPECT_EQ(picked_file_name("C:*.D", "NAME.D"), "C:NAME.D");
    EXPECT_EQ(picked_file_name("*.D", "NAME.D"), "NAME.D");
    // Held whole: a directory near the old 80-character limit and a long host name.
    const std::string deep = "C:\\" + std::string(69, 'D') + "\\*.sta";
    EXPECT_EQ(picked_file_name(deep, "LONGFILENAME1234.STA"), "C:\\" + std::string(69, 'D') + "\\LONGFILENAME1234.STA");

    EXPECT_TRUE(names_a_drive("C:\\SUB\\*.D"));
    EXPECT_TRUE(names_a_drive("d:*.*"));
    EXPECT_FALSE(names_a_drive("\\SUB\\*.D"));
    EXPECT_FALSE(names_a_drive("C"));

    EXPECT_EQ(path_line_text("C:\\*.d", 59), "C:\\*.d");
    EXPECT_EQ(path_line_text("C:\\" + std::string(60, 'X') + "\\*.d", 10), std::string(6, 'X') + "\\*.d");
}

}  // namespace
}  // namespace zeltra
