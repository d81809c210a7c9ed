/*
 * Tests how DOS names are split, joined and compared, how they resolve to host paths, and how
 * files are opened, renamed, removed and replaced through them. Most tests use a fixture that
 * fills a scratch directory and makes it the current directory, so relative DOS names resolve
 * inside it and the expected host paths are built from the same directory. Names with Cyrillic
 * letters are passed as CP866 bytes, while the host names they must find are unconverted. The
 * current directory and the drive variables belong to the whole process, so the fixture sets them
 * up again before its tests.
 */
#include "platform/dos/names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/dos/files.h"
#include "platform/dos/tests/test_files.h"
#include "platform/pc/cp866.h"

namespace {

using dos_test::ScratchDir;
using dos_test::upper_ascii;

// The scratch directory as a DOS path in upper case: "C:\TMP\DOSTEST-AB12CD".
std::string dos_upper(const ScratchDir& dir) {
    std::string out = "C:" + upper_ascii(dir.path());
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

// Reads until fread returns 0 and then closes the stream, so the caller must pass a non-null
// stream and must not use or close it afterwards.
std::string read_all(std::FILE* f) {
    std::string out;
    char buffer[256];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, f)) out.append(buffer, n);
    std::fclose(f);
    return out;
}

// A test may change the current directory without changing back, since the next SetUp enters its
// own scratch directory.
class DosNames : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // scratch directory.
        ASSERT_FALSE(dir.path().empty());
        // Mappings inherited from the environment would break the expected values, which take C:
        // as the host's root directory.
        unsetenv("PC_DRIVE_C");
        unsetenv("PC_DRIVE_D");
        dir.write("x/data.d");
        dir.write("Sub/Файл.txt");
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    void TearDown() override { unsetenv("PC_DRIVE_D"); }
    ScratchDir dir;
};

TEST_F(DosNames, FindsExistingNamesWithoutRegardToCaseOrSeparator) {
    const std::string data = dir / "x/data.d";
    const std::string cyrillic = dir / "Sub/Файл.txt";
    // The found rows vary case, separators, "." and "..", doubled backslashes, and a path from the
    // root of the current drive without a letter. The nullopt rows cover a missing file, a missing
    // directory, a file used as a directory, an empty name and a drive that the test does not map.
    const struct {
        std::string dos_name;
        std::optional<std::string> host;
    } cases[] = {
        {dos_upper(dir) + "\\X\\DATA.D", data},
        {"c:" + dir.path() + "/x/Data.D", data},
        {"X\\DATA.D", data},
        {".\\x\\.\\data.d", data},
        {"x\\..\\X\\\\data.d", data},
        {"\\" + upper_ascii(dir.path().substr(1)) + "\\X\\DATA.D", data},
        {"SUB\\ФАЙЛ.TXT"_cp866, cyrillic},
        {"sub\\файл.TXT"_cp866, cyrillic},
        {"x\\missing.d", std::nullopt},
        {"nosuch\\data.d", std::nullopt},
        {"x\\data.d\\more", std::nullopt},
        {"", std::nullopt},
        {"Q:\\X", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(dos::existing_host_path(c.dos_name), c.host) << c.dos_name;
}

TEST_F(DosNames, ParentDirectoryStopsAtTheDriveRoot) {
    ASSERT_EQ(chdir((dir / "x").c_str()), 0);
    // Six parents are more than the depth: from /tmp/dostest-AB12CD/x, for example, three reach
    // the root and the other three must stay there.
    EXPECT_EQ(dos::existing_host_path("..\\..\\..\\..\\..\\.."), "/");
    EXPECT_EQ(dos::existing_host_path("..\\..\\..\\..\\..\\..\\TMP"), "/tmp");

    // A drive set to the scratch directory: ".." above its root stays at its root.
    setenv("PC_DRIVE_D", (dir.path() + "/").c_str(), 1);
    // X goes down one level, the first ".." returns to the drive's root, the next two stay there,
    // and X\DATA.D is then found from the root.
    EXPECT_EQ(dos::existing_host_path("D:\\X\\..\\..\\..\\X\\DATA.D"), dir / "x/data.d");
    EXPECT_EQ(dos::existing_host_path("..\\..\\..\\x\\data.d"), dir / "x/data.d");  // cwd lies on D:
    // Without a backslash after the colon the name is relative, so it is looked up in x, where the
    // test still stands.
    EXPECT_EQ(dos::existing_host_path("d:data.d"), dir / "x/data.d");              // D:'s current directory
}

TEST_F(DosNames, ExactMatchComesBeforeCaseBlindMatch) {
    dir.write("ab.d", "lower");
    dir.write("AB.D", "upper");
    EXPECT_EQ(dos::existing_host_path("ab.d"), dir / "ab.d");
    EXPECT_EQ(dos::existing_host_path("AB.D"), dir / "AB.D");
    // Both files match without regard to case; "AB.D" wins because 'A' (0x41) sorts before 'a'
    // (0x61). The test needs a host file system that tells the two names apart.
    EXPECT_EQ(dos::existing_host_path("Ab.d"), dir / "AB.D");  // of several, the first in byte order
}

TEST_F(DosNames, RefusesToCreateWildcardsControlCharactersAndDevices) {
    // Device names are refused in any case and also with an extension, as "nul.txt" shows. Other
    // rows have no usable last component, such as "x\\" and "..", or name a directory that does
    // not exist.
    for (const std::string name : {"*.BMP", "A?.D", "CON", "nul.txt", "Lpt1", "clock$", "a:b", "x\x01y", "",
                                   "x\\", "..", ".", "x\\.", ".STA", "nosuchdir\\a.d"}) {
        EXPECT_EQ(dos::host_path_to_create(name), std::nullopt) << name;
        EXPECT_EQ(dos::open_file(name, "w"), nullptr) << name;
    }
    // Beginning like a device is not enough to be refused: CONFIG.SYS and con1.d merely start with
    // CON. The last name passes because its directory x exists, though new.d does not.
    for (const std::string name : {"CONFIG.SYS", "COM5", "con1.d", "x\\new.d"})
        EXPECT_TRUE(dos::host_path_to_create(name).has_value()) << name;
}

TEST_F(DosNames, CreatedFileKeepsItsCaseAndIsFoundInAnyCase) {
    std::FILE* f = dos::open_file("New.D", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("first", f);
    ASSERT_EQ(std::fclose(f), 0);
    EXPECT_EQ(dos::existing_host_path("NEW.D"), dir / "New.D");

    // Writing it again under another case replaces that file rather than making a second one.
    f = dos::open_file("NEW.D", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("second", f);
    ASSERT_EQ(std::fclose(f), 0);
    f = dos::open_file("new.d", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_all(f), "second");
    // This asks the host for the exact spelling, whereas dos::file_exists would find New.D and
    // hide the difference.
    EXPECT_FALSE(std::filesystem::exists(dir / "NEW.D"));

    // The source is found in any case, while the new name is stored as spelled here.
    EXPECT_TRUE(dos::rename_file("NEW.D", "Other.D"));
    EXPECT_TRUE(dos::file_exists("OTHER.D"));
    EXPECT_FALSE(dos::file_exists("New.D"));
    EXPECT_TRUE(dos::remove_file("other.d"));
    EXPECT_FALSE(dos::file_exists("Other.D"));
    EXPECT_EQ(dos::open_file("Other.D", "r"), nullptr);
}

TEST_F(DosNames, AReadOnlyFileIsOpenedForReadingOnly) {
    dir.write("ro.txt", "kept");
    std::filesystem::permissions(dir / "ro.txt", std::filesystem::perms::owner_read);
    // Truncating, appending and updating all need write access, so each mode must fail.
    for (const char* mode : {"w", "ab", "r+"}) {
        EXPECT_EQ(dos::open_file("RO.TXT", mode), nullptr) << mode;
        EXPECT_EQ(errno, EACCES) << mode;
    }
    // Reading "kept" afterwards also shows that the refused "w" did not empty the file first.
    std::FILE* f = dos::open_file("RO.TXT", "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_all(f), "kept");
}

TEST_F(DosNames, RenameReplacesAnExistingTarget) {
    dir.write("TMP.TMP", "new status");
    dir.write("derfil.sta", "old status");
    // The target exists as derfil.sta, so the replacement has to find it under another case.
    EXPECT_TRUE(dos::rename_file("TMP.TMP", "DERFIL.STA"));
    std::FILE* f = dos::open_file("DERFIL.STA", "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_all(f), "new status");
    EXPECT_FALSE(dos::file_exists("TMP.TMP"));
    // The first rename used up the source, so there is nothing left to rename.
    EXPECT_FALSE(dos::rename_file("TMP.TMP", "X.STA"));
}

TEST_F(DosNames, ReplacingFileTakesThePlaceOnlyWhenCommitted) {
    dir.write("pic.bmp", "old");
    {
        // Leaving the scope without commit must drop what was written: the read further down still
        // expects "old", not "half".
        dos::ReplacingFile abandoned("PIC.BMP");
        ASSERT_NE(abandoned.stream(), nullptr);
        std::fputs("half", abandoned.stream());
    }
    dos::ReplacingFile file("PIC.BMP");
    ASSERT_NE(file.stream(), nullptr);
    std::fputs("new", file.stream());
    // The second writer is open and has "new" pending, yet a reader still gets the old file until
    // commit.
    std::FILE* f = dos::open_file("pic.bmp", "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_all(f), "old");
    EXPECT_TRUE(file.commit());
    f = dos::open_file("pic.bmp", "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(read_all(f), "new");
    // Nothing else is left in the directory; a name that cannot be created gives no stream.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 3);  // x, Sub, pic.bmp
    EXPECT_EQ(dos::ReplacingFile("A*.BMP").stream(), nullptr);
    EXPECT_FALSE(dos::ReplacingFile("PRN").commit());
}

TEST(DosNameParts, SplitAndJoin) {
    // The drive keeps its colon, the directory its last separator and the extension its dot. The
    // extension starts at the last dot, so a.b.c gives "a.b" and ".c", but ".." is wholly a name.
    const struct {
        std::string name;
        dos::NameParts parts;
    } cases[] = {
        {"C:\\TMP\\X\\DATA.D", {"C:", "\\TMP\\X\\", "DATA", ".D"}},
        {"data", {"", "", "data", ""}},
        {"..\\a.b.c", {"", "..\\", "a.b", ".c"}},
        {"C:x.d", {"C:", "", "x", ".d"}},
        {"dir/sub/", {"", "dir/sub/", "", ""}},
        {"..", {"", "", "..", ""}},
        {"C:\\", {"C:", "\\", "", ""}},
    };
    for (const auto& c : cases) {
        const dos::NameParts p = dos::split_name(c.name);
        EXPECT_EQ(p.drive, c.parts.drive) << c.name;
        EXPECT_EQ(p.dir, c.parts.dir) << c.name;
        EXPECT_EQ(p.name, c.parts.name) << c.name;
        EXPECT_EQ(p.ext, c.parts.ext) << c.name;
        // Since the parts keep their punctuation, joining them must give back the same text.
        EXPECT_EQ(dos::join_name(p.drive, p.dir, p.name, p.ext), c.name);
    }
    // Missing punctuation is added: "C" gets a colon, "\\WORK" a closing backslash and "BMP" a
    // dot. Empty drive and directory parts add nothing.
    EXPECT_EQ(dos::join_name("C", "\\WORK", "*", "BMP"), "C:\\WORK\\*.BMP");
    EXPECT_EQ(dos::join_name("", "", "*", "*"), "*.*");
}

TEST(DosNameCase, LatinAndCyrillicLettersFold) {
    EXPECT_TRUE(dos::same_name("абвгдежзийклмнопрстуфхцчшщъыьэюяёєїў"_cp866,
                               "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁЄЇЎ"_cp866));
    EXPECT_TRUE(dos::same_name("Data.D", "DATA.d"));
    EXPECT_FALSE(dos::same_name("DATA.D", "DATA.DD"));
    EXPECT_FALSE(dos::same_name("░"_cp866, "а"_cp866));  // graphics characters are not letters
}

TEST_F(DosNames, CurrentDirectoryIsShownAsDosPath) {
    dir.make_dir("Каталог");
    dir.make_dir("café");
    ASSERT_EQ(chdir((dir / "Каталог").c_str()), 0);
    // The DOS side shows the name in CP866, so the expected text needs the converted bytes, not
    // the host's spelling.
    std::string expected = "C:" + dir.path() + "/" + "Каталог"_cp866;
    for (char& c : expected)
        if (c == '/') c = '\\';
    EXPECT_EQ(dos::current_directory(), expected);  // the host's case, in CP866

    // The é has no CP866 code, so the name can only be given with '?' in its place, just as
    // current_directory shows it.
    ASSERT_TRUE(dos::change_directory("..\\CAF?"));
    EXPECT_TRUE(dos::current_directory().ends_with("\\caf?"));  // what CP866 lacks shows as '?'

    ASSERT_TRUE(dos::change_directory("\\"));
    EXPECT_EQ(dos::current_directory(), "C:\\");

    setenv("PC_DRIVE_D", dir.path().c_str(), 1);
    // Entered through C:, the directory is shown under D: because it lies below that drive's root,
    // and "SUB" appears in the host's spelling.
    ASSERT_TRUE(dos::change_directory(dos_upper(dir) + "\\SUB"));
    EXPECT_EQ(dos::current_directory(), "D:\\Sub");
    ASSERT_TRUE(dos::change_directory(".."));
    EXPECT_EQ(dos::current_directory(), "D:\\");
    EXPECT_FALSE(dos::change_directory("nosuch"));
}

TEST(DosProgramPath, NamesTheRunningExecutable) {
    const std::string path = dos::program_path();
    ASSERT_TRUE(path.starts_with("C:\\")) << path;
    EXPECT_EQ(dos::split_name(path).name, "dos_tests");
    char exe[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    const std::string host(exe, static_cast<std::size_t>(n));
    EXPECT_EQ(dos::existing_host_path(path), host);
}

}  // namespace
