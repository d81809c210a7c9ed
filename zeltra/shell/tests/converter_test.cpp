// converter under pcrun, in a folder of its own that stands for drive C: and is the current directory,
// with the old files of tests/data/legacy_corpus copied in.
//
// The menu's item i stands on row 10 + i; the chooser (left 10, top 6) lists the folder's files sorted,
// the first one selected, so Enter picks the first name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/testing/write_fault_cases.h"
#include "platform/screen/testing/pcrun_session.h"

namespace {

namespace fs = std::filesystem;
using pcrun_test::PcrunSession;

const fs::path data = TEST_DATA_DIR;

// Source OLD.DAT picked (the first name), output NAME typed (an existing file overwritten); the menu then
// stands on "   Преобразование".
std::string names_given(const std::string& output, bool output_exists) {
    return "Enter Enter\nEnter " + pcrun_test::script_text(output) + " Enter\n" + (output_exists ? "Enter\n" : "");
}
// "   Преобразование" and "  Да  " to its question.
const std::string convert = "Enter Enter\n";

struct ConverterSession : PcrunSession {
    explicit ConverterSession(const std::string& name) : PcrunSession("converter_" + name) {}
    void old_file(const std::string& fixture, const std::string& as = "OLD.DAT") const {
        copy_in(data / "legacy_corpus" / fixture, as);
    }
    int go(const std::string& script) {
        setenv("PC_DRIVE_C", fs::canonical(dir).c_str(), 1);
        const int result = run("wait-idle\n" + script, CONVERTER_PROGRAM, {});
        unsetenv("PC_DRIVE_C");
        return result;
    }
    std::string row(const std::string& dump, int r, int col = 1, int count = 80) const { return cells(dump, r, col, count); }
    // The attribute of the cell (row, col) as two hexadecimal digits.
    std::string attribute(const std::string& dump, int r, int col) const {
        return attributes(dump, r).substr(static_cast<size_t>(2 * (col - 1)), 2);
    }
};

const std::string loads_dat = pcrun_test::read_text(data / "LOADS.DAT");

TEST(Converter, ConvertsAnOldFileAndThenOneIntoItself) {
    ConverterSession s("golden");
    s.old_file("LOADS.OLD", "LOADS.OLD");
    const std::string script =
        "dump desktop\n"
        "Enter\ndump chooser\nEnter\n"                   // the chooser; LOADS.OLD picked
        "Enter\ndump name\n\"NEW.DAT\" Enter\n"          // the output name, a new file
        "Enter\ndump confirm\nEnter\ndump converted\n"   // converted
        "Enter\ndump names_again\nSpace\ndump menu_again\n"  // the names are asked for again
        "Enter Enter\nEnter \"LOADS.OLD\" Enter\ndump overwrite\nEnter\n"  // LOADS.OLD into itself
        "Enter Enter\nEsc\n";
    ASSERT_EQ(s.go(script), 0) << s.file("dumps/stderr.txt");

    EXPECT_EQ(s.row("desktop", 1, 3, 2), "╔═");
    EXPECT_EQ(s.row("desktop", 1, 78, 1), "╗");
    EXPECT_CELLS(s, "desktop", 2, 4, "                             = Z E L T R A =");
    EXPECT_CELLS(s, "desktop", 3, 4, " Преобразование файлов исходных данных версий 2.90 - 4.91 для версии 6.91");
    EXPECT_CELLS(s, "desktop", 24, 4, "          Динамика одномерной дискретной модели с нелинейными связями");
    EXPECT_EQ(s.attribute("desktop", 2, 4), "1A");
    EXPECT_EQ(s.attribute("desktop", 12, 2), "2A");  // the cleared screen
    EXPECT_EQ(s.row("desktop", 9, 26, 2), "┌─");
    EXPECT_CELLS(s, "desktop", 10, 27, "   Преобразуемый файл   ");
    EXPECT_CELLS(s, "desktop", 12, 27, "   Преобразование       ");
    EXPECT_CELLS(s, "desktop", 14, 27, "   В ы х о д            ");
    EXPECT_EQ(s.attribute("desktop", 10, 27), "4E");
    EXPECT_EQ(s.attribute("desktop", 11, 27), "1E");

    EXPECT_EQ(s.row("chooser", 6, 10, 2), "┌─");
    EXPECT_CELLS(s, "chooser", 7, 12, "C:\\*.*");
    EXPECT_CELLS(s, "chooser", 9, 12, "LOADS.OLD");
    EXPECT_CELLS(s, "chooser", 18, 35, "   ");  // fewer than 181 names
    EXPECT_CELLS(s, "name", 19, 5, "Имя файла: ");
    EXPECT_EQ(s.row("name", 18, 3, 1), "╔");
    EXPECT_EQ(s.attribute("name", 19, 5), "70");
    EXPECT_EQ(s.attribute("name", 11, 27), "4E");  // the menu went on to the output item

    EXPECT_CELLS(s, "confirm", 16, 5, "Преобразуем:");
    EXPECT_CELLS(s, "confirm", 17, 5, "C:\\LOADS.OLD");
    EXPECT_CELLS(s, "confirm", 18, 5, "NEW.DAT");
    EXPECT_CELLS(s, "confirm", 19, 5, "Подтверждаете ?");
    EXPECT_CELLS(s, "confirm", 19, 22, "  Да   Нет ");
    EXPECT_EQ(s.attribute("confirm", 19, 22), "2E");
    EXPECT_EQ(s.attribute("confirm", 19, 28), "5E");
    EXPECT_EQ(s.attribute("converted", 12, 27), "4E");

    EXPECT_CELLS(s, "names_again", 13, 17, "  Задайте имена файлов.  Нажмите клавишу.");
    EXPECT_EQ(s.attribute("names_again", 13, 17), "4E");
    EXPECT_EQ(s.attribute("menu_again", 10, 27), "4E");  // no source: the menu on its first item
    EXPECT_CELLS(s, "overwrite", 21, 7, "Файл существует.  Переписываем ?");
    EXPECT_CELLS(s, "overwrite", 21, 42, "  Да   Нет ");
    EXPECT_EQ(s.attribute("overwrite", 21, 42), "2E");
    EXPECT_EQ(s.attribute("overwrite", 21, 7), "4E");

    EXPECT_EQ(s.file("NEW.DAT"), loads_dat);
    EXPECT_EQ(s.file("LOADS.OLD"), loads_dat);
    EXPECT_TRUE(write_fault_test::temporaries_in(s.dir).empty());
}

TEST(Converter, ASourceThatIsNoModelIsRefusedAndNoFileChanges) {
    const std::string old = pcrun_test::read_text(data / "legacy_corpus" / "LOADS.OLD");
    auto with_header = [&](const std::string& header) { return header + old.substr(old.find('\n')); };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"Nn = 0", with_header("0 2 2 1 2 2 2 3")},
        {"R = 0", with_header("3 2 0 1 2 2 2 3")},
        {"Ds = -1", with_header("3 2 2 -1 2 2 2 3")},
        {"Nn = 101", with_header("101 2 2 1 2 2 2 3")},
        {"cut inside the coefficients", old.substr(0, old.find("2.000004999"))},
        {"nan as a mass", old.substr(0, old.find("2.5")) + "nan" + old.substr(old.find("2.5") + 3)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConverterSession s("refused_" + std::to_string(n++));
        s.write("OLD.DAT", c.text);
        s.write("OUT.DAT", "the old output\n");
        // Into OUT.DAT, then into OLD.DAT itself.
        const std::string script = names_given("OUT.DAT", true) + convert + "dump refused\nSpace\ndump back\n" +
                                   "Up Enter \"OLD.DAT\" Enter Enter\n" + convert + "dump refused_self\nSpace\nEsc\n";
        ASSERT_EQ(s.go(script), 0) << s.file("dumps/stderr.txt");
        for (const char* dump : {"refused", "refused_self"}) {
            SCOPED_TRACE(dump);
            EXPECT_NE(s.row(dump, 20).find("  Данные в преобразуемом файле не для ZELTRA."), std::string::npos)
                << s.row(dump, 20);
            EXPECT_NE(s.row(dump, 21).find("  Нажмите клавишу."), std::string::npos);
            EXPECT_EQ(s.attribute(dump, 20, 40), "4E");
        }
        EXPECT_EQ(s.attribute("back", 12, 27), "4E");
        EXPECT_EQ(s.file("OUT.DAT"), "the old output\n");
        EXPECT_EQ(s.file("OLD.DAT"), c.text);
    }
}

TEST(Converter, AFileCutBeforeItsCoordinatesConvertsWithZerosThere) {
    ConverterSession s("cut_coordinates");
    const std::string old = pcrun_test::read_text(data / "legacy_corpus" / "LOADS.OLD");
    s.write("OLD.DAT", old.substr(0, old.find("0 0 0 0 0 -0.3")));
    ASSERT_EQ(s.go(names_given("OUT.DAT", false) + convert + "Esc\n"), 0);
    std::string expected = loads_dat;
    expected.replace(expected.find("0 0 0 0 0 -0.3 0.1 0 -0.65"), 26, "0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(s.file("OUT.DAT"), expected);
}

TEST(Converter, NoToTheOverwriteQuestionKeepsTheOutputAsItWas) {
    ConverterSession s("no_overwrite");
    s.old_file("PLAIN.OLD");
    s.write("OUT.DAT", "kept\n");
    const std::string script =
        names_given("OUT.DAT", false) + "Right Enter\ndump declined\n"  // " Нет "
        "Down Enter\ndump no_output\nSpace\n"                            // no output name yet
        "Enter \"NEW\" Up Tab F2 \".DAT\" Enter\n"                         // a new name given; keys no text
        "Up Enter \"OUT.DAT\" Enter Right Enter\n"                       // and OUT.DAT declined again
        "Down Enter\ndump confirm\nRight Enter\nEsc\n";
    ASSERT_EQ(s.go(script), 0) << s.file("dumps/stderr.txt");
    EXPECT_EQ(s.attribute("declined", 11, 27), "4E");
    EXPECT_CELLS(s, "no_output", 13, 17, "  Задайте имена файлов.  Нажмите клавишу.");
    EXPECT_CELLS(s, "confirm", 18, 5, "NEW.DAT ");  // the declined name was not taken, no key's code stored
    EXPECT_EQ(s.file("OUT.DAT"), "kept\n");
    EXPECT_FALSE(s.exists("NEW.DAT"));
}

TEST(Converter, AnOutputThatCannotBeWrittenIsReportedAndTheOldFileKept) {
    std::vector<std::string> faults = write_fault_test::step_faults;
    faults.push_back("");  // no fault: an output in a folder that does not exist
    int n = 0;
    for (const std::string& fault : faults) {
        SCOPED_TRACE(fault);
        ConverterSession s("unwritten_" + std::to_string(n++));
        s.old_file("LOADS.OLD");
        s.write("OUT.DAT", "old bytes\n");
        const std::string output = fault.empty() ? "NODIR\\OUT.DAT" : "OUT.DAT";
        std::optional<write_fault_test::FaultForPrograms> injected;
        if (!fault.empty()) injected.emplace(fault);
        ASSERT_EQ(s.go(names_given(output, !fault.empty()) + convert + "dump failed\nSpace\ndump back\nEsc\n"), 0);
        EXPECT_NE(s.row("failed", 18).find("  Файл '" + output + "' не открылся."), std::string::npos)
            << s.row("failed", 18);
        EXPECT_NE(s.row("failed", 19).find("  Нажмите клавишу."), std::string::npos);
        EXPECT_EQ(s.attribute("back", 11, 27), "4E");
        EXPECT_EQ(s.file("OUT.DAT"), "old bytes\n");
        EXPECT_TRUE(write_fault_test::temporaries_in(s.dir).empty());
    }
}

TEST(Converter, HelpIsTheOlderPagerAndTheMenuThenFollowsTheNames) {
    ConverterSession s("help");
    s.old_file("PLAIN.OLD");
    const std::string script =
        "F1\ndump help\nPgDn End\ndump keys\n"
        "Down Down Down Down Down Down Down Down Down Down Down\ndump bottom\nEsc\ndump after\n"
        "Enter Enter\n"                                           // a source given
        "Down Down Enter\ndump item\nEsc\ndump after_source\nEsc\n";  // "   П о м о щ ь" from item 1
    ASSERT_EQ(s.go(script), 0) << s.file("dumps/stderr.txt");
    EXPECT_EQ(s.row("help", 1, 4, 1), "╔");
    EXPECT_EQ(s.row("help", 1, 77, 1), "╗");
    EXPECT_CELLS(s, "help", 2, 5, "                 Преобразование файлов исходных данных");
    EXPECT_CELLS(s, "help", 25, 38, " < ↓ > ");
    EXPECT_CELLS(s, "help", 25, 55, " < Esc > - выход ");
    EXPECT_EQ(s.file("dumps/keys.txt"), s.file("dumps/help.txt"));  // the older pager knows no page keys
    // Eleven Downs: ten lines on, the last line at the bottom, the eleventh does nothing.
    EXPECT_CELLS(s, "bottom", 2, 5, "                      преобразования оба имени задаются снова.");
    EXPECT_CELLS(s, "bottom", 24, 5, "                 Для выхода из помощи нажмите <Esc>");
    EXPECT_CELLS(s, "bottom", 1, 38, " < ↑ > ");
    EXPECT_CELLS(s, "bottom", 25, 38, "═══════");
    EXPECT_EQ(s.attribute("after", 10, 27), "4E");  // no source given
    EXPECT_CELLS(s, "item", 2, 5, "                 Преобразование файлов исходных данных");
    EXPECT_EQ(s.attribute("after_source", 11, 27), "4E");  // a source, no output
}

TEST(Converter, EndsWithEscTheExitItemOrAFunctionKey) {
    for (const char* keys : {"Esc\n", "F5\n", "Up Enter\n", "F10\n"}) {
        SCOPED_TRACE(keys);
        ConverterSession s("end");
        EXPECT_EQ(s.go(keys), 0);  // 3 when it still waits
        EXPECT_EQ(s.later_log_lines(), std::vector<std::string>{"end 1 0"});
    }
}

TEST(Converter, TheChooserMarksMoreThan180Names) {
    for (const int count : {180, 181}) {
        SCOPED_TRACE(count);
        ConverterSession s("names_" + std::to_string(count));
        for (int i = 0; i < count; ++i) s.write("F" + std::to_string(1000 + i) + ".DAT", "");
        ASSERT_EQ(s.go("Enter\ndump chooser\nEsc\nEsc\n"), 0);
        EXPECT_CELLS(s, "chooser", 18, 35, count > 180 ? "***" : "   ");
        EXPECT_CELLS(s, "chooser", 9, 12, "F1000.DAT");
        EXPECT_EQ(s.row("chooser", 16).find("Первые"), std::string::npos);
    }
}

}  // namespace
