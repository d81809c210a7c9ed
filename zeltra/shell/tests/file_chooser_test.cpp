// zeltra's file chooser under pcrun: the probe runs choose_file in a folder that stands for drive C: and
// is its current directory, so that every path is "C:\..." and short.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/screen/testing/pcrun_session.h"
#include "zeltra/shell/code_table.h"

namespace {

namespace fs = std::filesystem;
using pcrun_test::PcrunSession;

const std::string probe = FILE_CHOOSER_PROBE;

// Panel at column 10, row 6 with 4 columns and 6 rows: frame columns 10..72, rows 6..19; path line row 7;
// grid frame columns 11..68, rows 8..15; cells rows 9..14 from columns 12, 26, 40, 54; scroll column 69;
// message row 16, Tab hint 17, Esc hint 18; text from column 12.
constexpr int PATH_ROW = 7, FIRST_ROW = 9, LAST_ROW = 14, MESSAGE_ROW = 16, TAB_ROW = 17, ESC_ROW = 18;
constexpr int TEXT = 12, SCROLL = 69;
constexpr int cell_column(int k) { return TEXT + 14 * k; }

std::string repeated(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// A quoted text of the script language, typed into the program.
std::string typed(const std::string& text) { return pcrun_test::script_text(text); }

std::string keys(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key + " ";
    return s + "\n";
}

// Clears the path editor's text (the path "C:\*.D" has 6 characters) and types another.
std::string edit_path(const std::string& text) { return "Tab Home " + keys("Del", 6) + typed(text) + " Enter\n"; }

struct ChooserSession : PcrunSession {
    explicit ChooserSession(const std::string& name) : PcrunSession(name) {}

    void files(const std::vector<std::string>& names) const {
        for (const std::string& n : names) {
            fs::create_directories((dir / n).parent_path());
            write(n, "x");
        }
    }
    // Runs the probe; its lines "code text cursor-shape" are in results().
    void go(const std::string& script, const std::vector<std::string>& args) {
        setenv("PC_DRIVE_C", fs::canonical(dir).c_str(), 1);
        run("wait-idle\n" + script, probe, args);
        unsetenv("PC_DRIVE_C");
    }
    std::vector<std::string> results() const { return pcrun_test::lines_of(file("dumps/chooser.out")); }
    // The attribute of one cell (two hexadecimal digits).
    std::string attribute(const std::string& dump, int row, int column) const {
        return attributes(dump, row).substr(static_cast<size_t>(column - 1) * 2, 2);
    }
    // CP866 bytes of a dumped row's cells.
    std::string bytes(const std::string& dump, int row, int column, int count) const {
        return page(dump)[static_cast<size_t>(row - 1)].substr(static_cast<size_t>(column - 1), static_cast<size_t>(count));
    }
};

std::vector<std::string> numbered(const std::string& prefix, int from, int to, const char* format = "%02d") {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) {
        char digits[8];
        std::snprintf(digits, sizeof digits, format, i);
        names.push_back(prefix + digits + ".D");
    }
    return names;
}

const std::string CURSOR_KEPT = "0607";  // the probe's cursor shape, back after every return

TEST(FileChooser, ThirtyNamesScrollByOneAndThePickComesBackWithItsDirectory) {
    ChooserSession s("thirty");
    s.files(numbered("F", 1, 30));
    s.files({"NOTE.TXT"});
    s.go("dump first\n" + keys("Down", 23) + "dump at24\nDown\ndump scrolled\n" + keys("Down", 10) +
             "dump end\nEnter\n",
         {"0", "\\*.D"});
    EXPECT_EQ(s.status, 0);
    ASSERT_EQ(s.results(), std::vector<std::string>{"0 C:\\F30.D " + CURSOR_KEPT});

    // The first grid: names 1 to 24 column by column, the first selected.
    for (int r = 0; r < 6; ++r) EXPECT_EQ(s.cells("first", FIRST_ROW + r, TEXT, 14), numbered("F", r + 1, r + 1)[0] + "         ");
    EXPECT_EQ(s.cells("first", LAST_ROW, cell_column(3), 14), "F24.D         ");
    EXPECT_EQ(s.attribute("first", FIRST_ROW, TEXT), "60");
    EXPECT_EQ(s.attribute("first", FIRST_ROW + 1, TEXT), "70");
    EXPECT_EQ(s.attribute("at24", LAST_ROW, cell_column(3) + 13), "60");
    EXPECT_EQ(s.attribute("at24", FIRST_ROW, TEXT), "70");
    // Down on the 24th: names 2 to 25 with the 25th selected.
    EXPECT_EQ(s.cells("scrolled", FIRST_ROW, TEXT, 5), "F02.D");
    EXPECT_EQ(s.cells("scrolled", LAST_ROW, cell_column(3), 5), "F25.D");
    EXPECT_EQ(s.attribute("scrolled", LAST_ROW, cell_column(3)), "60");
    // At the end the window shows 7 to 30 and Down on the last stays.
    EXPECT_EQ(s.cells("end", FIRST_ROW, TEXT, 5), "F07.D");
    EXPECT_EQ(s.cells("end", LAST_ROW, cell_column(3), 5), "F30.D");
    EXPECT_EQ(s.attribute("end", LAST_ROW, cell_column(3)), "60");

    // The geometry of the first screen.
    EXPECT_EQ(s.cells("first", 6, 10, 63), "┌" + repeated("─", 61) + "┐");
    EXPECT_EQ(s.cells("first", 19, 10, 63), "└" + repeated("─", 61) + "┘");
    EXPECT_EQ(s.cells("first", PATH_ROW, 10, 63), "│ C:\\*.D" + std::string(54, ' ') + "│");
    EXPECT_EQ(s.cells("first", 8, 11, 58), "┌" + repeated("─", 56) + "┐");
    EXPECT_EQ(s.cells("first", 15, 11, 58), "└" + repeated("─", 56) + "┘");
    EXPECT_EQ(s.cells("first", FIRST_ROW, 11, 1), "│");
    EXPECT_EQ(s.cells("first", FIRST_ROW, 68, 1), "│");
    EXPECT_EQ(s.cells("first", FIRST_ROW, SCROLL, 1), "↑");
    for (int r = FIRST_ROW + 1; r < LAST_ROW; ++r) EXPECT_EQ(s.cells("first", r, SCROLL, 1), "▒") << r;
    EXPECT_EQ(s.cells("first", LAST_ROW, SCROLL, 1), "↓");
    EXPECT_EQ(s.cells("first", MESSAGE_ROW, TEXT, 59), std::string(59, ' '));
    EXPECT_EQ(s.cells("first", TAB_ROW, TEXT, 23), "< Tab > - путь, шаблон.");
    EXPECT_EQ(s.cells("first", ESC_ROW, TEXT, 16), "< Esc > - выход.");
    // Colours: frame 0 on 7, hints and path line 8 on 7, the shadow 07 right of the frame and below it,
    // the blue screen around.
    EXPECT_EQ(s.attribute("first", 6, 10), "70");
    EXPECT_EQ(s.attribute("first", PATH_ROW, TEXT), "78");
    EXPECT_EQ(s.attribute("first", TAB_ROW, TEXT), "78");
    EXPECT_EQ(s.attribute("first", FIRST_ROW, SCROLL), "78");
    EXPECT_EQ(s.attribute("first", 6, 73), "17");
    for (int r = 7; r <= 19; ++r) EXPECT_EQ(s.attribute("first", r, 73) + s.attribute("first", r, 74), "0707") << r;
    EXPECT_EQ(s.attributes("first", 20).substr(2 * 11, 2 * 63), repeated("07", 63));
    EXPECT_EQ(s.attribute("first", 20, 11), "17");
    EXPECT_EQ(s.attribute("first", 20, 75), "17");
}

TEST(FileChooser, TenNamesWrapAndMoveByRows) {
    ChooserSession s("ten");
    s.files(numbered("N", 1, 9));
    s.files({"ZLONGFILENAME1234.D"});
    s.go("dump grid\nUp Enter\nUp Down Enter\nRight Enter\nRight Right Left Enter\nP P Enter\n",
         {"0", "\\*.D", "--times", "5"});
    EXPECT_EQ(s.results(), (std::vector<std::string>{"0 C:\\ZLONGFILENAME1234.D " + CURSOR_KEPT,  // Up on the first
                                                     "0 C:\\N01.D " + CURSOR_KEPT,   // Down on the last
                                                     "0 C:\\N07.D " + CURSOR_KEPT,   // Right by a column
                                                     "0 C:\\N04.D " + CURSOR_KEPT,   // at most the last, back
                                                     "0 C:\\N03.D " + CURSOR_KEPT}));  // P acts as Down
    // A long host name shows 13 characters and a blank; the scroll column is blank when all is shown.
    EXPECT_EQ(s.cells("grid", FIRST_ROW + 3, cell_column(1), 14), "ZLONGFILENAME ");
    for (int r = FIRST_ROW; r <= LAST_ROW; ++r) EXPECT_EQ(s.cells("grid", r, SCROLL, 1), " ") << r;
}

TEST(FileChooser, TwoHundredNamesAllAndTheTwoHundredFirstCut) {
    // Host order puts "Ё.D" first; the sort puts it after the others.
    const std::vector<std::string> two_hundred = numbered("Ж", 0, 199, "%03d");

    ChooserSession all("names_200");
    all.files(two_hundred);
    all.go("dump grid\n" + keys("Down", 199) + "dump end\nDown\ndump after\nEnter\n", {"0", "\\*.D"});
    EXPECT_EQ(all.results(), std::vector<std::string>{"0 C:\\" + std::string("Ж199.D"_cp866) + " " + CURSOR_KEPT});
    EXPECT_EQ(all.cells("grid", MESSAGE_ROW, TEXT, 35), std::string(35, ' '));
    EXPECT_EQ(all.page("after"), all.page("end"));

    ChooserSession cut("names_201");
    cut.files(two_hundred);
    cut.files({"Ё.D"});
    cut.go("dump grid\n" + keys("Down", 199) + "dump end\nDown\ndump after\nEnter\n", {"0", "\\*.D"});
    EXPECT_EQ(cut.results(), std::vector<std::string>{"0 C:\\" + std::string("Ё.D"_cp866) + " " + CURSOR_KEPT});
    EXPECT_EQ(cut.cells("grid", MESSAGE_ROW, TEXT, 35), " Первые 200 имен.                  ");
    EXPECT_EQ(cut.attribute("grid", MESSAGE_ROW, TEXT), "20");
    EXPECT_EQ(cut.cells("grid", FIRST_ROW, TEXT, 6), "Ж000.D");
    EXPECT_EQ(cut.cells("end", LAST_ROW - 1, cell_column(3), 6), "Ж198.D");
    EXPECT_EQ(cut.page("after"), cut.page("end"));
}

TEST(FileChooser, TypedPathsListOtherDirectoriesOrGoBackToTheTemplate) {
    ChooserSession s("paths");
    s.files({"ROOT.D", "SUB/NAME.D"});
    s.go(edit_path("C:\\SUB\\*.D") + "dump sub\nEnter\n" +   // a full path lists that directory
             edit_path("\\SUB\\*.D") + "dump dropped\nEnter\n" +  // without a drive: the caller's template
             edit_path("Q:\\*.D") + "dump no_drive\nHome " + keys("Del", 6) + typed("C:\\NOSUCH\\*.D") +
             " Enter\ndump no_directory\nEsc\n" +  // a bad path: the message and the editor
             "Tab Esc\n" +                         // Esc in the editor
             "Esc\n" +                             // Esc in the grid
             edit_path("C:*.D") + "Enter\n",       // a drive without a directory
         {"0", "\\*.D", "--times", "6"});
    EXPECT_EQ(s.results(), (std::vector<std::string>{"0 C:\\SUB\\NAME.D " + CURSOR_KEPT, "0 C:\\ROOT.D " + CURSOR_KEPT,
                                                     "2  " + CURSOR_KEPT, "2  " + CURSOR_KEPT, "1  " + CURSOR_KEPT,
                                                     "0 C:ROOT.D " + CURSOR_KEPT}));
    EXPECT_EQ(s.cells("sub", PATH_ROW, TEXT, 12), "C:\\SUB\\*.D  ");
    EXPECT_EQ(s.cells("sub", FIRST_ROW, TEXT, 6), "NAME.D");
    EXPECT_EQ(s.cells("dropped", PATH_ROW, TEXT, 12), "C:\\*.D      ");
    EXPECT_EQ(s.cells("dropped", FIRST_ROW, TEXT, 6), "ROOT.D");
    for (const char* dump : {"no_drive", "no_directory"}) {
        EXPECT_EQ(s.cells(dump, MESSAGE_ROW, TEXT, 35), " Нет файлов или ошибка в маршруте. ") << dump;
        EXPECT_EQ(s.attribute(dump, MESSAGE_ROW, TEXT), "20") << dump;
        EXPECT_EQ(s.cells(dump, 8, 11, 1), "╔") << dump;  // the grid area under an empty window
        EXPECT_EQ(s.cells(dump, FIRST_ROW, TEXT, 6), "      ") << dump;
        EXPECT_EQ(s.attribute(dump, PATH_ROW, TEXT), "20") << dump;  // the editor is open
    }
}

TEST(FileChooser, EmptyDirectoryShowsItsMessageAndWaitsForAKey) {
    ChooserSession s("empty");
    s.files({"SUB/A.D"});  // a directory is no file
    s.go("dump empty\nx\n", {"0", "\\*.D"});
    EXPECT_EQ(s.results(), std::vector<std::string>{"1  " + CURSOR_KEPT});
    EXPECT_EQ(s.cells("empty", MESSAGE_ROW, TEXT, 40), " Каталог пуст или ошибка в маршруте. <↓>");
    EXPECT_EQ(s.attribute("empty", MESSAGE_ROW, TEXT), "20");
    EXPECT_EQ(s.cells("empty", 8, 11, 58), "╔" + repeated("═", 56) + "╗");
    EXPECT_EQ(s.cells("empty", 15, 11, 58), "╚" + repeated("═", 56) + "╝");
    EXPECT_EQ(s.cells("empty", FIRST_ROW, 12, 56), std::string(56, ' '));
    EXPECT_EQ(s.cells("empty", FIRST_ROW, SCROLL, 1), " ");  // no scroll column, no path line
    EXPECT_EQ(s.cells("empty", PATH_ROW, TEXT, 10), std::string(10, ' '));
}

TEST(FileChooser, PathLongerThanTheEditorSurvivesAnUnchangedEdit) {
    const std::string dirs = "DIRECTORY_NUMBER_ONE\\DIRECTORY_NUMBER_TWO\\DIRECTORY_THREE";
    const std::string path = "C:\\" + dirs + "\\*.D";  // 64 characters: more than the editor's 50 and the line's 59
    ChooserSession s("long_path");
    s.files({"ROOT.D", "DIRECTORY_NUMBER_ONE/DIRECTORY_NUMBER_TWO/DIRECTORY_THREE/X.D"});
    s.go("dump listed\nTab\ndump editing\nEnter\ndump back\nEnter\n", {"1", path});
    EXPECT_EQ(s.results(), std::vector<std::string>{"0 C:\\" + dirs + "\\X.D " + CURSOR_KEPT});
    EXPECT_EQ(s.cells("listed", PATH_ROW, TEXT, 59), path.substr(path.size() - 59));
    EXPECT_EQ(s.cells("listed", PATH_ROW, 11, 1), " ");
    EXPECT_EQ(s.cells("listed", PATH_ROW, 72, 1), "│");
    EXPECT_EQ(s.cells("editing", PATH_ROW, TEXT, 50), path.substr(0, 50));
    EXPECT_EQ(s.page("back"), s.page("listed"));
}

TEST(FileChooser, MousePicksScrollsEditsAndLeaves) {
    ChooserSession s("mouse");
    s.files(numbered("F", 1, 30));
    s.go("dump start\nclick cell 2 2\ndump outside\nclick cell 69 10\ndump scrolled\n"
         "click cell 26 9\n"              // the first name of the second column: F08
         "click cell 30 17\ndump editor\nEsc\n"  // the Tab line opens the editor
         "click cell 20 18\n",            // the Esc line
         {"0", "\\*.D", "--times", "3"});
    EXPECT_EQ(s.results(), (std::vector<std::string>{"0 C:\\F08.D " + CURSOR_KEPT, "2  " + CURSOR_KEPT, "1  " + CURSOR_KEPT}));
    EXPECT_EQ(s.page("outside"), s.page("start"));
    EXPECT_EQ(s.cells("start", FIRST_ROW, TEXT, 5), "F01.D");
    EXPECT_EQ(s.cells("scrolled", FIRST_ROW, TEXT, 5), "F02.D");  // one name on
    EXPECT_EQ(s.attribute("editor", PATH_ROW, TEXT), "20");
}

TEST(FileChooser, OtherCodeTablesConvertTheTextsOnce) {
    for (const int table : {0, 2}) {
        ChooserSession s("table" + std::to_string(table));
        s.files(numbered("F", 1, 30));
        s.go("dump first\nEsc\ndump second\nEsc\n", {"0", "\\*.D", "--table", std::to_string(table), "--times", "2"});
        SCOPED_TRACE(table);
        EXPECT_EQ(s.results(), (std::vector<std::string>{"1  " + CURSOR_KEPT, "1  " + CURSOR_KEPT}));
        std::string tab = "< Tab > - путь, шаблон."_cp866;
        std::string esc = "< Esc > - выход."_cp866;
        zeltra::recode_string(tab, static_cast<int16_t>(table));
        zeltra::recode_string(esc, static_cast<int16_t>(table));
        const uint8_t shade = table == 0 ? 155 : 208;
        const uint8_t corner = table == 0 ? 160 : 218;  // the single frame's upper-left glyph
        for (const char* dump : {"first", "second"}) {
            EXPECT_EQ(s.bytes(dump, TAB_ROW, TEXT, 23), tab) << dump;
            EXPECT_EQ(s.bytes(dump, ESC_ROW, TEXT, 16), esc) << dump;
            EXPECT_EQ(s.bytes(dump, FIRST_ROW + 1, SCROLL, 1), std::string(1, static_cast<char>(shade))) << dump;
            EXPECT_EQ(s.bytes(dump, 6, 10, 1), std::string(1, static_cast<char>(corner))) << dump;
        }
    }
}

TEST(FileChooser, ConverterKeeps180NamesAndMarksTheEscLine) {
    ChooserSession s("converter");
    s.files(numbered("C", 0, 180, "%03d"));  // 181 names
    s.go("dump grid\n" + keys("Down", 179) + "Down\ndump end\nEnter\n",
         {"0", "\\*.D", "--converter", "--table", "0"});
    EXPECT_EQ(s.results(), std::vector<std::string>{"0 C:\\C179.D " + CURSOR_KEPT});
    EXPECT_EQ(s.cells("grid", ESC_ROW, 35, 3), "***");
    EXPECT_EQ(s.cells("grid", MESSAGE_ROW, TEXT, 35), std::string(35, ' '));
    EXPECT_EQ(s.cells("end", LAST_ROW, cell_column(3), 6), "C179.D");
    // CP866 frames, texts and shade whatever the code table.
    EXPECT_EQ(s.cells("grid", 6, 10, 1), "┌");
    EXPECT_EQ(s.cells("grid", 8, 11, 1), "┌");
    EXPECT_EQ(s.cells("grid", TAB_ROW, TEXT, 23), "< Tab > - путь, шаблон.");
    EXPECT_EQ(s.cells("grid", FIRST_ROW + 1, SCROLL, 1), "▒");
}

TEST(FileChooser, LesmirokKeeps250NamesInCp866) {
    ChooserSession s("lesmirok_cut");
    s.files(numbered("L", 0, 250, "%03d"));  // 251 names
    s.go("dump grid\nEnter\n", {"1", "C:\\*.D", "--lesmirok", "--table", "2"});
    ASSERT_EQ(s.results().size(), 1u);
    EXPECT_EQ(s.results()[0].substr(0, 6), "0 C:\\L");
    EXPECT_EQ(s.cells("grid", MESSAGE_ROW, TEXT, 35), " Первые 250 имен файлов.           ");
    EXPECT_EQ(s.attribute("grid", MESSAGE_ROW, TEXT), "20");
    // CP866 texts and shade whatever the code table; the frames follow it.
    EXPECT_EQ(s.cells("grid", TAB_ROW, TEXT, 23), "< Tab > - путь, шаблон.");
    EXPECT_EQ(s.cells("grid", FIRST_ROW + 1, SCROLL, 1), "▒");
    EXPECT_EQ(s.bytes("grid", 6, 10, 1), std::string(1, static_cast<char>(218)));

    ChooserSession all("lesmirok_250");
    all.files(numbered("L", 0, 249, "%03d"));
    all.go("dump grid\n" + keys("Down", 249) + "Enter\n", {"1", "C:\\*.D", "--lesmirok"});
    EXPECT_EQ(all.results(), std::vector<std::string>{"0 C:\\L249.D " + CURSOR_KEPT});
    EXPECT_EQ(all.cells("grid", MESSAGE_ROW, TEXT, 35), std::string(35, ' '));
}

TEST(FileChooser, LesmirokEditsThePathOfAnEmptyDirectoryAndLeavesWithOneUntilAListingFails) {
    ChooserSession empty("lesmirok_empty");
    empty.go("dump editor\nEnter\ndump grid\nTab\nEsc\n", {"1", "C:\\*.*", "--lesmirok"});
    EXPECT_EQ(empty.results(), std::vector<std::string>{"1  " + CURSOR_KEPT});
    EXPECT_EQ(empty.cells("editor", MESSAGE_ROW, TEXT, 40), " Каталог пуст или ошибка в маршруте. <↓>");
    EXPECT_EQ(empty.cells("editor", PATH_ROW, TEXT, 6), "C:\\*.*");
    EXPECT_EQ(empty.attribute("editor", PATH_ROW, TEXT), "2F");  // white on the message colour
    EXPECT_EQ(empty.cells("editor", FIRST_ROW, TEXT, 14), std::string(14, ' '));
    // The unchanged entry: an empty grid, the editor closed.
    EXPECT_EQ(empty.attribute("grid", PATH_ROW, TEXT), "78");
    EXPECT_EQ(empty.cells("grid", FIRST_ROW, TEXT, 14), std::string(14, ' '));

    ChooserSession s("lesmirok_escape");
    s.files({"A.D"});
    s.go("Tab Esc\n" + edit_path("C:\\NOSUCH\\*.D") + "Esc\n", {"1", "C:\\*.D", "--lesmirok", "--times", "2"});
    EXPECT_EQ(s.results(), (std::vector<std::string>{"1  " + CURSOR_KEPT, "2  " + CURSOR_KEPT}));
}

}  // namespace
