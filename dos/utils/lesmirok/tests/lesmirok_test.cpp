// lesmirok under pcrun, in a folder that stands for drive C: and is its current directory, so that every
// path is "C:\..." and short. The file to view is named so that it comes first in the chooser's grid.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/screen/testing/pcrun_session.h"

namespace {

namespace fs = std::filesystem;
using pcrun_test::PcrunSession;

const std::string program = LESMIROK_PROGRAM;
const fs::path data = TEST_DATA_DIR;

std::string keys(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key + " ";
    return s + "\n";
}

std::string typed(const std::string& text) { return pcrun_test::script_text(text); }

struct ViewerSession : PcrunSession {
    explicit ViewerSession(const std::string& name) : PcrunSession(name) {}

    void text_file(const std::string& fixture, const std::string& as = "A.TXT") const {
        fs::create_directories((dir / as).parent_path());
        copy_in(data / fixture, as);
    }
    void go(const std::string& script, const std::vector<std::string>& args = {}) {
        setenv("PC_DRIVE_C", fs::canonical(dir).c_str(), 1);
        run("wait-idle\n" + script, program, args);
        unsetenv("PC_DRIVE_C");
    }
    // The window's rows 2 to 23, text and attributes.
    std::vector<std::string> window(const std::string& dump) const {
        const std::vector<std::string> rows = page(dump);
        std::vector<std::string> w(rows.begin() + 1, rows.begin() + 23);
        for (int r = 2; r <= 23; ++r) w.push_back(attributes(dump, r));
        return w;
    }
    std::string attribute(const std::string& dump, int row, int column) const {
        return attributes(dump, row).substr(static_cast<size_t>(column - 1) * 2, 2);
    }
    std::string attribute_run(const std::string& dump, int row, int column, int count) const {
        return attributes(dump, row).substr(static_cast<size_t>(column - 1) * 2, static_cast<size_t>(count) * 2);
    }
    std::string status_text() const { return file("dumps/stderr.txt"); }
    // The CP866 byte of one cell.
    char bytes_at(const std::string& dump, int row, int column) const {
        return page(dump)[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
    }
};

std::string repeated(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

TEST(Lesmirok, ChoiceScreenThenTheFileWithItsHints) {
    ViewerSession s("screens");
    s.text_file("five_lines.txt");
    s.go("dump choice\nEnter\ndump view\nF1\ndump help\nx\ndump back\nEsc\n");
    ASSERT_EQ(s.status, 0) << s.status_text();
    EXPECT_EQ(s.cells("choice", 1, 30, 20), "Укажите нужный файл:");
    EXPECT_EQ(s.attribute("choice", 1, 1), "70");
    EXPECT_EQ(s.cells("choice", 25, 20, 38), "Выбор: <↓↑←→>, <Enter>.  Выход: <Esc>.");
    EXPECT_EQ(s.cells("choice", 7, 12, 6), "C:\\*.*");
    EXPECT_EQ(s.cells("choice", 9, 12, 5), "A.TXT");
    EXPECT_EQ(s.attribute("choice", 9, 12), "60");   // the selected cell
    EXPECT_EQ(s.attribute("choice", 6, 10), "30");   // the panel on cyan
    EXPECT_EQ(s.attribute("choice", 10, 12), "70");  // the other cells
    EXPECT_EQ(s.attribute("choice", 24, 1), "17");   // row 24 blue

    EXPECT_EQ(s.cells("view", 1, 8, 24), "Просмотр файла: C:\\A.TXT");
    EXPECT_EQ(s.cells("view", 25, 20, 39), "<↓↑←→>.  Выход: <Esc>.  < F1 >: помощь.");
    EXPECT_EQ(s.attribute("view", 25, 20), "70");
    EXPECT_EQ(s.attribute("view", 25, 80), "70");
    EXPECT_EQ(s.cells("view", 2, 1, 80), "Первая строка" + std::string(67, ' '));
    EXPECT_EQ(s.cells("view", 6, 1, 12), "Пятая строка");
    for (int r = 7; r <= 23; ++r) EXPECT_EQ(s.cells("view", r, 1, 80), std::string(80, ' ')) << r;
    for (int r = 2; r <= 23; ++r) EXPECT_EQ(s.attributes("view", r), repeated("1A", 80)) << r;
    EXPECT_EQ(s.attributes("view", 24), repeated("17", 80));

    EXPECT_EQ(s.cells("help", 7, 14, 49), " <↓↑←→> - перемещение курсора и прокрутка текста,");
    EXPECT_EQ(s.cells("help", 19, 14, 33), " курсор и дважды нажмите <Enter>.");
    EXPECT_EQ(s.cells("help", 6, 13, 1), "╔");
    EXPECT_EQ(s.cells("help", 20, 13, 1), "╚");
    EXPECT_EQ(s.attribute("help", 7, 14), "70");
    EXPECT_EQ(s.cells("help", 25, 21, 38), "Для продолжения нажмите любую клавишу.");
    EXPECT_EQ(s.page("back"), s.page("view"));
}

// Five lines: the window holds them and an empty line below, on which Down, PgDn and Ctrl+End leave the
// cursor. Where the cursor stands shows by Enter, which marks the word under it.
TEST(Lesmirok, FiveLinesAndTheEmptyLineBelowThem) {
    ViewerSession s("five_lines");
    s.text_file("five_lines.txt");
    s.go("Enter\ndump start\n" + keys("Down", 8) + "dump down\nEnter\nUp Enter\ndump marked\nx\n"  // Down stops on row 7
         "Ctrl+Home PgDn\ndump paged\nUp Enter\ndump paged_marked\nx\n"
         "Ctrl+Home Ctrl+End\ndump ended\nUp Enter\ndump ended_marked\nx\n"
         "Ctrl+Home " + keys("Right", 20) + "Enter Esc\n");  // past the line's end
    ASSERT_EQ(s.status, 0) << s.status_text();
    // Enter on the empty line and past the end of a line finds no word: a bell each time.
    EXPECT_EQ(s.file("dumps/bells.txt"), "2\n");
    for (const char* dump : {"down", "paged", "ended"}) EXPECT_EQ(s.page(dump), s.page("start")) << dump;
    for (const char* dump : {"marked", "paged_marked", "ended_marked"}) {
        EXPECT_EQ(s.attribute_run(dump, 6, 1, 6), "5F5F5F5F5F1A") << dump;  // "Пятая" on row 6
        EXPECT_EQ(s.attribute(dump, 5, 1), "1A") << dump;
    }
}

// Going back (PgUp, Up) shows, cell for cell, what going forward line by line shows at the same top line,
// for LF and CR LF files and for lines of several pieces.
TEST(Lesmirok, GoingBackShowsWhatGoingForwardShows) {
    std::string long_lines;
    for (int i = 1; i <= 60; ++i) {
        std::string line = "L" + std::to_string(i) + ":";
        while (line.size() < static_cast<size_t>(i * 37 % 700)) line += (i % 3 == 0 ? "\tx" : "yz");
        long_lines += line + (i % 2 ? "\r\n" : "\n");
    }
    const std::string script = "Enter\n" + keys("Down", 50) + "dump forward30\nPgUp\ndump back9\n" +
                               "Ctrl+Home\n" + keys("Down", 29) + "dump forward9\n" +
                               "Ctrl+Home\n" + keys("Down", 50) + keys("Up", 22) + "dump back29\n" +
                               "Ctrl+Home\n" + keys("Down", 49) + "dump forward29\nEsc\n";
    std::vector<std::vector<std::string>> windows;
    for (const char* fixture : {"sixty_lf.txt", "sixty_crlf.txt", "long"}) {
        SCOPED_TRACE(fixture);
        ViewerSession s(std::string("back_") + fixture);
        if (std::string(fixture) == "long") {
            s.write("A.TXT", long_lines);
        } else {
            s.text_file(fixture);
        }
        s.go(script);
        ASSERT_EQ(s.status, 0) << s.status_text();
        EXPECT_EQ(s.window("back9"), s.window("forward9"));
        EXPECT_EQ(s.window("back29"), s.window("forward29"));
        EXPECT_NE(s.window("back9"), s.window("back29"));
        windows.push_back(s.window("forward30"));
        if (std::string(fixture) != "long") {
            EXPECT_EQ(s.cells("back9", 2, 1, 7), "Line 09");
            EXPECT_EQ(s.cells("back9", 23, 1, 7), "Line 30");
        }
    }
    EXPECT_EQ(windows[0], windows[1]);  // LF and CR LF alike
}

// Without its index (a directory stands in its way) the viewer goes back all the same.
TEST(Lesmirok, GoingBackWithoutTheIndex) {
    ViewerSession s("no_index");
    s.text_file("sixty_crlf.txt");
    fs::create_directory(s.dir / "$LEN.TMP");
    s.go("Enter\n" + keys("Down", 50) + "PgUp\ndump back9\nCtrl+Home\n" + keys("Down", 29) + "dump forward9\nEsc\n");
    ASSERT_EQ(s.status, 0) << s.status_text();
    EXPECT_EQ(s.window("back9"), s.window("forward9"));
    EXPECT_EQ(s.cells("back9", 2, 1, 7), "Line 09");
    EXPECT_TRUE(fs::is_directory(s.dir / "$LEN.TMP"));
}

TEST(Lesmirok, TabsFormFeedsAndTheHorizontalScroll) {
    ViewerSession tabs("tabs");
    tabs.text_file("tabs.txt");
    tabs.go("Enter\ndump start\nEsc\n");
    ASSERT_EQ(tabs.status, 0) << tabs.status_text();
    const std::string line = pcrun_test::read_text(data / "tabs.txt").substr(0, 300);
    EXPECT_EQ(tabs.cells("start", 2, 1, 16), "        TAB♀001-");
    // The 300 characters take 307 places: the row holds the first 248, the next row the other 52.
    EXPECT_EQ(tabs.cells("start", 3, 1, 53), line.substr(248) + " ");
    EXPECT_EQ(tabs.cells("start", 4, 1, 6), "after ");

    ViewerSession s("long_lines");
    s.text_file("long_lines.txt");
    const std::string l100 = pcrun_test::lines_of(s.file("A.TXT"))[1];
    const std::string l120 = pcrun_test::lines_of(s.file("A.TXT"))[2];
    s.go("Enter\ndump start\nDown\n" + keys("Right", 79) + "dump column80\n" + keys("Right", 30) + "dump right_end\n" +
         keys("Left", 79) + "dump column1\n" + keys("Left", 30) + "dump left_back\n" + keys("Right", 100) +
         "Home\ndump home\nDown End\ndump end120\n" + keys("Left", 79) + "dump left_of_79\nEsc\n");
    ASSERT_EQ(s.status, 0) << s.status_text();
    EXPECT_EQ(s.page("column80"), s.page("start"));
    // Scrolled to the end: the last character in column 79, column 80 past it.
    EXPECT_EQ(s.cells("right_end", 3, 1, 80), l100.substr(21) + " ");
    EXPECT_EQ(s.cells("right_end", 4, 1, 80), l120.substr(21, 80));
    EXPECT_EQ(s.cells("right_end", 2, 1, 80), std::string(80, ' '));  // "short" is left of the view
    EXPECT_EQ(s.page("column1"), s.page("right_end"));
    EXPECT_EQ(s.page("left_back"), s.page("start"));
    EXPECT_EQ(s.page("home"), s.page("start"));
    // End on the 120 characters: offset 41, the cursor in column 79 (Left to column 1, then one more
    // scrolls to offset 40).
    EXPECT_EQ(s.cells("end120", 4, 1, 80), l120.substr(41) + " ");
    EXPECT_EQ(s.cells("left_of_79", 4, 1, 80), l120.substr(40));
}

TEST(Lesmirok, SearchFoldsCyrillicCaseAndStartsBelowTheCursor) {
    ViewerSession s("search");
    s.text_file("cyrillic.txt");
    s.go("Enter\n" + keys("Right", 8) + "F4\n" + typed("образец") + "\ndump box\nEnter\nEnter\ndump found\nx\n"  // line 3
         "F3 Enter\ndump again\nx\n"                                                 // line 4
         "F3\ndump miss\nx\ndump after_miss\n"                                       // nothing more below
         "Ctrl+Home " + keys("Right", 17) + "Enter\ndump word\nEnter\ndump offered\nEnter Enter\ndump by_word\nx\n"
         "Ctrl+Home Down Down Down Down " + keys("Right", 6) + "Enter\ndump underscore\nx\n"
         "F4 Esc F3\ndump no_pattern\nEsc\nEsc\n");
    ASSERT_EQ(s.status, 0) << s.status_text();
    EXPECT_EQ(s.cells("box", 21, 15, 14), " Найти строку:");
    EXPECT_EQ(s.cells("box", 21, 30, 8), "образец ");
    EXPECT_EQ(s.attribute("box", 21, 15), "70");
    // Found on line 3 (row 4), not on the cursor's line 1: Enter marks the word at the match.
    EXPECT_EQ(s.attribute_run("found", 4, 6, 9), "1A5F5F5F5F5F5F5F1A");
    EXPECT_EQ(s.attribute_run("found", 2, 19, 7), repeated("1A", 7));
    EXPECT_EQ(s.attribute_run("again", 5, 7, 7), repeated("5F", 7));  // "Образец" with a capital
    // The miss: its box on rows 20 to 22, the window as it stood.
    EXPECT_EQ(s.cells("miss", 21, 18, 42), " Указанный текст при поиске вниз не найден");
    EXPECT_EQ(s.attribute("miss", 21, 18), "4F");
    EXPECT_EQ(s.cells("miss", 22, 31, 17), " Нажмите клавишу ");
    EXPECT_EQ(s.attribute("miss", 22, 31), "47");
    EXPECT_EQ(s.cells("after_miss", 21, 18, 42), std::string(42, ' '));
    // Enter on the blank after "поиском:" marks from its right neighbour to the end of "образец" and
    // offers it; a second Enter searches for it.
    EXPECT_EQ(s.attribute_run("word", 2, 18, 9), "1A5F5F5F5F5F5F5F1A");
    EXPECT_EQ(s.cells("offered", 21, 30, 8), "образец ");
    EXPECT_EQ(s.attribute_run("by_word", 4, 7, 7), repeated("5F", 7));
    // On the lone "_": skipped, "отдельно," offered, marked from the "_" on.
    EXPECT_EQ(s.attribute_run("underscore", 6, 6, 13), "1A" + repeated("5F", 11) + "1A");
    // F4 left with Esc leaves no pattern: F3 asks again.
    EXPECT_EQ(s.cells("no_pattern", 21, 15, 14), " Найти строку:");
    EXPECT_EQ(s.cells("no_pattern", 21, 30, 8), "образец ");
}

TEST(Lesmirok, TheMatchThatEndsAFileWithoutALineEndIsFound) {
    ViewerSession s("last_line");
    s.text_file("no_final_lf.txt");
    s.go("Enter F4 " + typed("xyzzy") + " Enter Enter\ndump found\nEsc Esc\n");
    ASSERT_EQ(s.status, 0) << s.status_text();
    EXPECT_EQ(s.attribute_run("found", 4, 23, 7), "1A" + repeated("5F", 5) + "1A");
}

TEST(Lesmirok, WithCtrlHeldOnlyCtrlHomeAndCtrlEndAct) {
    ViewerSession s("ctrl");
    s.text_file("sixty_lf.txt");
    s.go("Enter\ndump start\nshift ctrl\nPgDn Down F1\ndump ignored\nCtrl+End\nshift\ndump end\n"
         "shift ctrl\nCtrl+Home\nshift\ndump home\n"
         "Ctrl+End F5 " + typed("line 45") + " Enter\ndump f5\nF3 Enter\ndump f5_found\nx Esc\n");
    ASSERT_EQ(s.status, 0) << s.status_text();
    EXPECT_EQ(s.page("ignored"), s.page("start"));
    EXPECT_EQ(s.cells("end", 2, 1, 7), "Line 39");
    EXPECT_EQ(s.cells("end", 23, 1, 7), "Line 60");
    EXPECT_EQ(s.page("home"), s.page("start"));
    // F5: back to the start with a new pattern and no search; F3 then scrolls to the match.
    EXPECT_EQ(s.page("f5"), s.page("start"));
    EXPECT_EQ(s.cells("f5_found", 23, 1, 7), "Line 45");
    EXPECT_EQ(s.attribute_run("f5_found", 23, 1, 5), "5F5F5F5F1A");
}

// A status file named with a drive lists its directory and holds the index there while the file is
// viewed; the index goes however the program ends.
TEST(Lesmirok, StatusFileWithADriveListsItsDirectoryAndHoldsTheIndex) {
    ViewerSession s("drive");
    s.text_file("five_lines.txt", "TASK/A.TXT");
    s.write("TASK/DERFIL.STA", "A.DAT\nA.NU\nA.RES\n0 2 1\n");
    s.write("B.TXT", "not listed\n");
    setenv("PC_DRIVE_C", fs::canonical(s.dir).c_str(), 1);
    const pid_t pcrun = s.start("wait-idle\ndump choice\nEnter\nwait-text \"never shown\"\n", program,
                                {"C:\\TASK\\DERFIL.STA"}, 30);
    unsetenv("PC_DRIVE_C");
    bool held = false;
    for (int i = 0; i < 200 && !held; ++i) {
        held = fs::exists(s.dir / "TASK" / "$LEN.TMP");
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(held);
    kill(pcrun, SIGTERM);
    s.finish(pcrun);
    EXPECT_EQ(s.status, 128 + SIGTERM);
    EXPECT_EQ(s.cells("choice", 7, 12, 11), "C:\\TASK\\*.*");
    EXPECT_EQ(s.cells("choice", 9, 12, 5), "A.TXT");
    EXPECT_EQ(s.bytes_at("choice", 6, 72), static_cast<char>(191));  // the package's file: code table 1
    EXPECT_FALSE(fs::exists(s.dir / "TASK" / "$LEN.TMP"));
}

TEST(Lesmirok, StatusFileWithoutADriveListsTheCurrentDirectory) {
    ViewerSession s("no_drive");
    s.text_file("five_lines.txt");
    fs::create_directories(s.dir / "TASK");
    s.write("TASK/DERFIL.STA", "a b c d e f g h i 0 2 1\n");  // the viewer's own layout: code table 2
    s.go("dump choice\nEnter\ndump view\nEsc\n", {"TASK\\DERFIL.STA"});
    ASSERT_EQ(s.status, 0) << s.status_text();
    EXPECT_EQ(s.cells("choice", 7, 12, 6), "C:\\*.*");
    EXPECT_EQ(s.bytes_at("choice", 6, 72), static_cast<char>(207));  // MIK's frame corner
    EXPECT_EQ(s.cells("view", 2, 1, 13), "Первая строка");
    EXPECT_FALSE(fs::exists(s.dir / "TASK" / "$LEN.TMP"));
    EXPECT_FALSE(fs::exists(s.dir / "$LEN.TMP"));

    // A missing or binary status file: the current directory and code table 1.
    // A missing status file: the current directory; a binary one: its directory. Code table 1 with both.
    for (const auto& [name, listed] : {std::pair{"NONE.STA", "C:\\*.*     "}, std::pair{"BIN.STA", "C:\\TASK\\*.*"}}) {
        ViewerSession other(std::string("status_") + name);
        other.text_file("five_lines.txt");
        fs::create_directories(other.dir / "TASK");
        other.write("TASK/BIN.STA", std::string("\x01\xfe\x00\xff\x80\x7f\x1b\x02\x03\x04", 10));
        other.go("dump choice\nEsc\n", {std::string("C:\\TASK\\") + name});
        EXPECT_EQ(other.status, 0) << name;
        EXPECT_EQ(other.cells("choice", 7, 12, 11), listed) << name;
        EXPECT_EQ(other.bytes_at("choice", 6, 72), static_cast<char>(191)) << name;
    }
}

TEST(Lesmirok, NothingChosenEndsTheProgram) {
    ViewerSession s("nothing");
    s.go("dump editor\nEsc\n");  // an empty directory: the path editor at once
    EXPECT_EQ(s.status, 0) << s.status_text();
    EXPECT_EQ(s.cells("editor", 16, 12, 37), " Каталог пуст или ошибка в маршруте. ");
}

}  // namespace
