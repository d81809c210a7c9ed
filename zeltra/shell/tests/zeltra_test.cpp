// zeltra under pcrun. Each test runs a copy of zeltra from a package folder of its own, beside the stub
// program under the names of the programs zeltra starts (the stub logs its arguments and, as zeltra1 to
// zeltra3, starts zeltra again), in a folder that stands for drive C: and is the current directory.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen/testing/package_folder.h"
#include "platform/screen/testing/pcrun_session.h"
#include "zeltra/shell/code_table.h"

namespace {

namespace fs = std::filesystem;
using pcrun_test::lines_of;
using pcrun_test::PackageFolder;
using pcrun_test::PcrunSession;

// A session built with an empty list instead has no program for zeltra to start, so a start from
// its menus is logged as failed with "not found".
const std::vector<std::string> PACKAGE_PROGRAMS = {"zeltra1", "zeltra2", "zeltra3", "zeltra4", "zeltra5", "zeltra6",
                                                   "zeltras", "plomadu", "tomvaru", "lesmirok", "kalmedra"};

// The exit question answered "  Да  " (the bar starts on "  Нет  ").
const std::string LEAVE = "F2\nLeft Enter\n";

// Rows of the menus: the main menu's item i, the data-files line i, the status submenu's item i.
constexpr int main_row(int i) { return 7 + i; }
constexpr int data_row(int i) { return 15 + i; }

// Each key is followed by a space and the run ends with a line break. With n of 0 only an empty
// script line is left, so item(0) is just Enter on the item the menu is already on.
std::string keys(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key + " ";
    return s + "\n";
}
// The main menu's item i from the item the menu opens on.
std::string item(int i, int from = 0) { return keys(i >= from ? "Down" : "Up", i >= from ? i - from : from - i) + "Enter\n"; }

// A text typed into the program, on a line of its own.
std::string typed(const std::string& text) { return pcrun_test::script_text(text) + "\n"; }

// One sandbox for one test case: the base class makes the folder dir, which plays drive C:, and
// the package with zeltra and the stubs lies inside it. Files are written first, then go() runs
// the script, and only after that do the dumps and logs read by row(), at() and starts() exist.
struct ZeltraSession : PcrunSession {
    // Declared in the derived struct, so the base is already built and dir is valid when the
    // constructor forms dir / "package".
    PackageFolder package;
    fs::path zeltra;
    std::vector<std::string> env;  // NAME=VALUE set for the run

    // The name only gets the "zeltra_" prefix here. Tests with several sessions or looped cases
    // give each one a different name, so that one run's files are not taken for another's.
    explicit ZeltraSession(const std::string& name, const std::vector<std::string>& programs = PACKAGE_PROGRAMS)
        : PcrunSession("zeltra_" + name), package(dir / "package") {
        zeltra = package.add(ZELTRA_PROGRAM, "zeltra");
        package.add_stubs(STUB_PROGRAM, programs);
    }
    // Runs the script once and returns pcrun's result. The script starts with wait-idle, so the
    // first key or dump comes after zeltra has settled. The variables are set in the test process
    // itself and taken out again afterwards, otherwise a fault set for one session would also hit
    // the sessions after it.
    int go(const std::string& script, const std::vector<std::string>& args = {}) {
        setenv("PC_DRIVE_C", fs::canonical(dir).c_str(), 1);
        // putenv keeps the pointer it is given, not a copy. The loop must go by reference, so that
        // the pointer leads into the env member, which outlives the run; a copy made for each turn
        // would be gone before pcrun starts.
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        const int result = run("wait-idle\n" + script, zeltra.string(), args);
        // Only the name goes to unsetenv: for "PC_WRITE_FAULT=rename:ENOSPC" find gives 14, so the
        // first 14 characters, "PC_WRITE_FAULT", are passed.
        for (const std::string& e : env) unsetenv(e.substr(0, e.find('=')).c_str());
        unsetenv("PC_DRIVE_C");
        return result;
    }
    // The run log without its first line (pcrun's own start of zeltra, under the package folder's path).
    std::vector<std::string> starts() const {
        std::vector<std::string> lines = lines_of(file("dumps/programs.log"));
        EXPECT_FALSE(lines.empty());
        // An ASSERT cannot be used in a function that returns a value, so an empty log is reported
        // by the EXPECT above and this check keeps lines[0] from being read.
        if (!lines.empty()) {
            // rfind with position 0 can match at the start only, so this is a prefix test;
            // whatever follows the program's path, such as its arguments, is not compared.
            EXPECT_EQ(lines[0].rfind("start 1 run \"" + zeltra.string() + "\"", 0), 0u) << lines[0];
            lines.erase(lines.begin());
        }
        return lines;
    }
    // A text page's row, cells from a column, as UTF-8.
    std::string row(const std::string& dump, int r, int col = 1, int count = 80) const { return cells(dump, r, col, count); }
    // The cells at (r, col) as long as the text.
    std::string at(const std::string& dump, int r, int col, const std::string& text) const {
        // The length is taken in CP866, where a character is one byte and fills one cell. In UTF-8
        // a Cyrillic letter is two bytes: " Нет" is 4 cells but 7 bytes, and the size of the UTF-8
        // text would read too far along the row.
        return cells(dump, r, col, static_cast<int>(cp866::from_utf8(text).size()));
    }
};

// A status file is three file names (source data, initial conditions, results) and a settings
// line. Its digits are the way names are given (0 typed, 1 picked from a directory), the code
// table, and where results go (0 printer, 1 files).
const std::string DERFIL = "A.D\nB.D\nC.D\n0 1 1\n";

// ---- start-up ---------------------------------------------------------------------------------------

TEST(Zeltra, WithoutAnArgumentTheDialogOffersANameOrTheSetupProgram) {
    // A case either returns to the dialog or reaches the desktop. first_line_then chooses between
    // them: when it is set, the dialog is expected again with that text as its first line, and
    // input_line is not looked at.
    struct Case {
        const char* what;
        const char* session;
        std::string typed_name;  // typed after " Введу имя статус-файла"
        std::string first_line_then;
        std::string input_line;  // the data-files submenu's first line afterwards
    };
    // "AB" is no existing file, yet it leads to the desktop with empty names, while C:\NONE.STA,
    // equally absent, brings the dialog back. The difference lies in the typed name, not in the
    // folder.
    const Case cases[] = {
        {"two characters", "dialog_short", "AB", "", " Файл исходных данных  :    "},
        {"an existing file", "dialog_found", "C:\\SUB\\TASK.STA", "", " Файл исходных данных  : M.D"},
        {"a missing file", "dialog_missing", "C:\\NONE.STA", " В указанном каталоге нет статус-файла.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZeltraSession s(c.session);
        fs::create_directories(s.dir / "SUB");
        s.write("SUB/TASK.STA", "M.D\nN.D\nR.D\n0 1 0\n");
        std::string script = "dump dialog\nEnter\ndump prompt\n" + typed(c.typed_name) + "Enter\n";
        // The repeated dialog is left by its third item, two below the one it opens on. Without
        // this step the keys that follow would go to the dialog.
        if (!c.first_line_then.empty()) script += "dump again\nDown Down Enter\n";
        script += "dump desktop\nEnter\ndump files\nEsc\n" + LEAVE;
        EXPECT_EQ(s.go(script), 0);
        EXPECT_EQ(s.at("dialog", 11, 20, " В текущем каталоге нет статус-файла.  "), " В текущем каталоге нет статус-файла.  ");
        EXPECT_EQ(s.at("dialog", 12, 20, " Что будем делать ?"), " Что будем делать ?");
        EXPECT_EQ(s.row("dialog", 15, 24, 32), " Введу имя статус-файла         ");
        EXPECT_EQ(s.row("dialog", 16, 24, 32), " Запустить программу-установщик ");
        EXPECT_EQ(s.row("dialog", 1, 1, 3), "╔══");
        // attributes() gives two hex digits a cell, so 1-based column c starts at 2 * (c - 1).
        // Here 2 * 20 is column 21, the first letter of the message, since column 20 is its
        // leading space.
        EXPECT_EQ(s.attributes("dialog", 11).substr(2 * 20, 2), "5E");
        // Column 24 is the first cell of the item, and 2F is the colour of the bar: the dialog
        // opens on typing a name.
        EXPECT_EQ(s.attributes("dialog", 15).substr(2 * 23, 2), "2F");
        EXPECT_EQ(s.row("prompt", 20, 12, 28), "Маршрут и имя статус-файла: ");
        if (!c.first_line_then.empty()) {
            EXPECT_EQ(s.row("again", 11, 20, 39), c.first_line_then);
            EXPECT_EQ(s.attributes("again", 11).substr(2 * 20, 2), "4E");  // a name was typed
        } else {
            EXPECT_EQ(s.row("desktop", 7, 27, 18), "      Файлы данных");
            // Both sides are UTF-8, so cutting to the size of the expected text compares a prefix.
            // For "AB" the prefix ends in four spaces after the colon, which shows that the name
            // is empty.
            EXPECT_EQ(s.row("files", data_row(0), 3, 28).substr(0, c.input_line.size()), c.input_line);
            EXPECT_EQ(s.starts(), std::vector<std::string>{"end 1 0"});
        }
        if (c.typed_name == "C:\\SUB\\TASK.STA") {
            EXPECT_EQ(s.row("files", data_row(5), 3, 40), " Текущий статус-файл: C:\\SUB\\TASK.STA   ");
        }
    }
}

// A chain start puts the new program in zeltra's place, so scripts that end in one need no LEAVE.
// The log then has the chained start followed by "end 1 0", with no end line under the chained
// program's own number.
TEST(Zeltra, TheSetupProgramStartsFromTheDialogOnceTheNameIsWhole) {
    // Before a name is typed, plomadu gets the default name; a typed name without a directory is refused.
    ZeltraSession s("dialog_setup");
    s.go("Down Enter\n");
    // The last argument is the name of the current status file. It is empty here because the
    // dialog appears while none has been read; the status submenu's create item fills it in.
    EXPECT_EQ(s.starts(), (std::vector<std::string>{"start 2 chain \"plomadu\" \"tor\" \"DERFIL.STA\" \"\"", "end 1 0"}));

    ZeltraSession named("dialog_setup_named");
    // Typing NEW.STA is accepted at first, but as no such file exists the dialog returns, and only
    // its second item refuses the bare name. After the message the prompt opens again, and
    // C:\NEW.STA takes the same way round before plomadu is started.
    named.go("Enter\n" + typed("NEW.STA") + "Enter\nDown Enter\ndump refused\nEnter\ndump input\n" +
             typed("C:\\NEW.STA") + "Enter\nDown Enter\n");
    EXPECT_EQ(named.row("refused", 23, 20, 40), "Ошибка в имени статус-файла или маршруте");
    EXPECT_EQ(named.row("input", 20, 12, 28), "Маршрут и имя статус-файла: ");
    // The log doubles backslashes inside its quotes, so one backslash in the name is four in this
    // literal. The stubs' .args files hold the name as it is.
    EXPECT_EQ(named.starts(),
              (std::vector<std::string>{"start 2 chain \"plomadu\" \"tor\" \"C:\\\\NEW.STA\" \"\"", "end 1 0"}));

    // Without plomadu the start fails and the file is tried again: the dialog once more.
    ZeltraSession missing("dialog_no_setup", {});
    missing.go("Down Enter\ndump again\nDown Down Enter\n" + LEAVE);
    EXPECT_EQ(missing.at("again", 11, 20, " В текущем каталоге нет статус-файла.  "), " В текущем каталоге нет статус-файла.  ");
    // A failed start uses up a number and logs "failed" under it. Program 1 goes on running, so
    // its own end line still comes last.
    EXPECT_EQ(missing.starts(), (std::vector<std::string>{"start 2 chain \"plomadu\" \"tor\" \"DERFIL.STA\" \"\"",
                                                          "failed 2 \"not found\"", "end 1 0"}));
}

TEST(Zeltra, AGivenNameThatIsMissingOrNoStatusFileShowsABoxAndTheMenu) {
    const std::string long_name = "C:\\" + std::string(72, 'D') + ".STA";  // 79 characters
    ASSERT_EQ(long_name.size(), 79u);
    struct Case {
        const char* what;
        std::string argument;
        std::string box;
    };
    // The first letter of what goes into the session's name, so a new case needs a letter other
    // than m, t, e and l.
    const Case cases[] = {
        {"missing", long_name, "  Файл не найден  "},
        {"two lines", "TWO.STA", " Это не статус-файл "},
        {"empty", "", "  Файл не найден  "},
        {"long name", "LONG.STA", " Это не статус-файл "},  // a name longer than the buffers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZeltraSession s(std::string("given_") + c.what[0]);
        s.write("TWO.STA", "A.D\nB.D\n");
        // Apart from its 80-character first name this file is complete, with three names and a
        // settings line, so the refusal can only come from the length.
        s.write("LONG.STA", std::string(80, 'N') + "\nB.D\nC.D\n0 1 1\n");
        // Item 5 starts zeltra4 with the current status-file name. Its logged arguments thus show
        // what zeltra still holds after the box, which the screen could show only in cut form.
        s.go("dump box\nEnter\ndump desktop\nEnter\ndump files\nEsc\n" + item(5) + LEAVE, {c.argument});
        EXPECT_NE(s.row("box", 11).find(c.box), std::string::npos) << s.row("box", 11);
        EXPECT_NE(s.row("box", 12).find("Нажмите клавишу"), std::string::npos);
        EXPECT_EQ(s.row("desktop", 7, 27, 18), "      Файлы данных");
        EXPECT_EQ(s.row("files", data_row(0), 3, 27), " Файл исходных данных  :   ");
        // For the empty case the expected text is a single line break: zeltra4 still gets one
        // argument, an empty one.
        EXPECT_EQ(s.file("zeltra4.args"), c.argument + "\n");  // the argument kept whole
    }
}

// ---- the desktop and the main menu ---------------------------------------------------------------------

TEST(Zeltra, TheDesktopAndTheExitQuestion) {
    ZeltraSession s("desktop");
    s.write("DERFIL.STA", DERFIL);
    // Item 9 leaves its choice with Esc; F2 asks, "  Нет  " comes back to item 9; Esc asks, "  Да  " ends.
    EXPECT_EQ(s.go("dump desktop\n" + item(9) + "Esc\nF2\ndump question\nEnter\ndump back\nEsc\nLeft Enter\n"), 0);
    // The frame character is several bytes in UTF-8, so std::string(78, ch) cannot build the line
    // and a loop is used. One corner, 78 bars and one corner make the 80 columns.
    EXPECT_EQ(s.row("desktop", 1), "╔" + [] { std::string r; for (int i = 0; i < 78; ++i) r += "═"; return r; }() + "╗");
    EXPECT_EQ(s.row("desktop", 2, 68, 11), "версия 6.91");
    EXPECT_EQ(s.row("desktop", 5, 1, 3), "░░░");
    EXPECT_EQ(s.attributes("desktop", 5).substr(0, 2), "70");
    EXPECT_EQ(s.row("desktop", 24, 80, 1), "║");
    EXPECT_EQ(s.row("desktop", 25, 28, 29), " F1 - справки   F10 - разное ");
    EXPECT_EQ(s.attributes("desktop", 25).substr(2 * 27, 2), "30");
    EXPECT_EQ(s.row("desktop", 6, 26, 27), "┌" + [] { std::string r; for (int i = 0; i < 25; ++i) r += "─"; return r; }() + "┐");
    EXPECT_EQ(s.row("desktop", main_row(12), 27, 25), "       В ы х о д         ");
    EXPECT_EQ(s.attributes("desktop", main_row(0)).substr(2 * 26, 2), "4E");
    EXPECT_EQ(s.attributes("desktop", main_row(1)).substr(2 * 26, 2), "1E");

    EXPECT_EQ(s.row("question", 20, 21, 20), " Выходим из пакета ?");
    EXPECT_EQ(s.row("question", 20, 43, 13), "  Да    Нет  ");
    // Seven cells from column 43: six of "  Да  " in the plain colour 5E, then the first cell of "
    // Нет  " in the bar's 2F. This is why LEAVE needs Left before Enter.
    EXPECT_EQ(s.attributes("question", 20).substr(2 * 42, 2 * 7), "5E5E5E5E5E5E2F");
    EXPECT_EQ(s.row("back", main_row(9), 27, 20), "    Настройка вывода");
    EXPECT_EQ(s.attributes("back", main_row(9)).substr(2 * 26, 2), "4E");
    // The boxes and the saved menu came off without a redraw of the desktop: what they covered is back.
    for (int r = 20; r <= 24; ++r) EXPECT_EQ(s.row("back", r), s.row("desktop", r)) << r;
    EXPECT_EQ(s.starts(), std::vector<std::string>{"end 1 0"});
}

TEST(Zeltra, EveryStartNamesItsProgramAndArguments) {
    ZeltraSession s("starts");
    s.write("DERFIL.STA", DERFIL);
    // Items 2 to 4 start in zeltra's place and come back; items 5 to 7, F1 and the miscellaneous three
    // start children; F10 opens the miscellaneous menu.
    const std::string script = item(2) + "dump after_chain\n" + item(3) + item(4) + item(5) + item(6, 5) +
                               item(7, 6) + "dump after_child\nF1\n" + item(10, 11) + "Enter\nF10\nDown Enter\n" +
                               "F10\nDown Enter\n" + LEAVE;
    EXPECT_EQ(s.go(script), 0);
    // Each chained item takes two numbers, one for the program and one for zeltra started again by
    // the stub: items 2 to 4 use up 2 to 7. Children take one number each and log an end before
    // the next start.
    EXPECT_EQ(s.starts(), (std::vector<std::string>{
                              "start 2 chain \"zeltra1\" \"DERFIL.STA\"",
                              "start 3 chain \"zeltra\" \"DERFIL.STA\"",
                              "start 4 chain \"zeltra3\" \"DERFIL.STA\"",
                              "start 5 chain \"zeltra\" \"DERFIL.STA\"",
                              "start 6 chain \"zeltra2\" \"DERFIL.STA\"",
                              "start 7 chain \"zeltra\" \"DERFIL.STA\"",
                              "start 8 child \"zeltra4\" \"DERFIL.STA\"",
                              "end 8 0",
                              "start 9 child \"zeltra5\" \"DERFIL.STA\"",
                              "end 9 0",
                              "start 10 child \"zeltra6\" \"DERFIL.STA\"",
                              "end 10 0",
                              "start 11 child \"zeltras\"",
                              "end 11 0",
                              "start 12 child \"tomvaru\" \"0\" \"1\" \"0\" \"7\" \"8\" \"8\" \"8\" \"7\" \"1\" \"0\" \"1\"",
                              "end 12 0",
                              "start 13 child \"lesmirok\" \"DERFIL.STA\"",
                              "end 13 0",
                              "start 14 child \"kalmedra\" \"BMP\" \"DERFIL.STA\"",
                              "end 14 0",
                              "end 1 0",
                          }));
    // Back from zeltra1 the desktop is zeltra's again, its menu on the first item (a new start).
    EXPECT_EQ(s.row("after_chain", main_row(0), 27, 18), "      Файлы данных");
    EXPECT_EQ(s.attributes("after_chain", main_row(0)).substr(2 * 26, 2), "4E");
    // After a child the menu opens on the item chosen.
    EXPECT_EQ(s.attributes("after_child", main_row(7)).substr(2 * 26, 2), "4E");
}

TEST(Zeltra, AChildThatLeavesGraphicsGetsTheTextModeBack) {
    ZeltraSession s("child_graphics");
    s.write("DERFIL.STA", DERFIL);
    // Read by the stub, which then ends with the screen in graphics mode. Zeltra has to set text
    // mode again and redraw what the change of mode wiped out.
    s.env = {"STUB_LEAVES_GRAPHICS=1"};
    EXPECT_EQ(s.go("dump before\n" + item(6) + "dump after\n" + LEAVE), 0);
    // ASSERT rather than EXPECT: without a text dump the row checks below would have nothing to
    // read.
    ASSERT_TRUE(s.dumped("after"));  // a text page, not a picture
    EXPECT_EQ(s.row("after", main_row(6), 27, 15), "        Графики");
    EXPECT_EQ(s.row("after", 1), s.row("before", 1));
}

TEST(Zeltra, AMissingProgramLeavesTheSameDesktop) {
    ZeltraSession s("missing_programs", {});
    s.write("DERFIL.STA", DERFIL);
    // Each program is tried twice. The first try moves the bar to the item, the dump is taken
    // there, and a lone Enter repeats the start; so the two dumps compared have the bar in the
    // same place, and the log has two failures for each program.
    EXPECT_EQ(s.go(item(5) + "dump before\nEnter\ndump after_child\n" + item(2, 5) + "dump before_chain\n" + "Enter\n" +
                   "dump after_chain\n" + LEAVE),
              0);
    EXPECT_EQ(s.page("after_child"), s.page("before"));
    // The page holds the characters only. Colours are in the .attr dump, where a bar drawn wrongly
    // after the failed start would show.
    EXPECT_EQ(s.file("dumps/after_child.attr"), s.file("dumps/before.attr"));
    EXPECT_EQ(s.page("after_chain"), s.page("before_chain"));
    EXPECT_EQ(s.starts(), (std::vector<std::string>{"start 2 child \"zeltra4\" \"DERFIL.STA\"", "failed 2 \"not found\"",
                                                    "start 3 child \"zeltra4\" \"DERFIL.STA\"", "failed 3 \"not found\"",
                                                    "start 4 chain \"zeltra1\" \"DERFIL.STA\"", "failed 4 \"not found\"",
                                                    "start 5 chain \"zeltra1\" \"DERFIL.STA\"", "failed 5 \"not found\"",
                                                    "end 1 0"}));
}

// ---- the data-files submenu ------------------------------------------------------------------------

// Leaves the data-files submenu from line `from` with its exit line.
std::string leave_files(int from) { return keys("Down", 4 - from) + "Enter\n"; }
// Clears the chooser's path line ("C:\*.d" or "C:\*.sta") and lists another.
std::string list_path(const std::string& path, int length) {
    // Tab moves from the list to the path line. length must be that of the pattern standing there,
    // 6 for C:\*.d and 8 for C:\*.sta; with fewer Dels the rest of the old pattern would stay
    // behind the new one.
    return "Tab Home " + keys("Del", length) + typed(path) + "Enter\n";
}

TEST(Zeltra, TypedNamesAreSavedWithTheSettingsLineOfTheSubmenu) {
    ZeltraSession s("files_typed");
    s.write("DERFIL.STA", "A.D\nB.D\nC.D\n0 2 1\n");
    // The bar stays on the line just edited, so one Down leads to the next name and leave_files(2)
    // needs two more to reach the exit line. The question opens on "  Нет  ", therefore Left Enter
    // is the answer that saves.
    EXPECT_EQ(s.go("Enter\nEnter\n" + typed("NEW.D") + "Enter\ndump prompt_gone\nDown Enter\ndump prompt\n" +
                   typed("NEW.NU") + "Enter\nDown Enter\n" + typed("NEW.RES") + "Enter\ndump typed\n" + leave_files(2) +
                   "dump ask\nLeft Enter\ndump desktop\n" + LEAVE),
              0);
    // The settings line saved by this submenu starts with a space. The copy item writes it without
    // one, and the output setting without a space or a final line break; these differences tell
    // which code wrote a file.
    EXPECT_EQ(s.file("DERFIL.STA"), "NEW.D\nNEW.NU\nNEW.RES\n 0 2 1\n");
    EXPECT_EQ(s.at("prompt", 20, 4, " Имя файла: "), " Имя файла: ");
    EXPECT_EQ(s.attributes("prompt", 20).substr(2 * 3, 2), "70");
    EXPECT_EQ(s.at("typed", data_row(0), 3, " Файл исходных данных  : NEW.D "), " Файл исходных данных  : NEW.D ");
    EXPECT_EQ(s.at("typed", data_row(1), 3, " Файл начальных условий: NEW.NU "), " Файл начальных условий: NEW.NU ");
    EXPECT_EQ(s.at("typed", data_row(2), 3, " Файл результатов      : NEW.RES "), " Файл результатов      : NEW.RES ");
    EXPECT_EQ(s.at("typed", data_row(3), 3, " Задание имен          : Bвод имени "), " Задание имен          : Bвод имени ");
    // B, x and o are Latin letters among Cyrillic ones here, as is the B in the line above. They
    // look alike but have other codes, so the text must not be retyped in one alphabet.
    EXPECT_EQ(s.at("typed", data_row(4), 3, "      B ы x o д "), "      B ы x o д ");
    EXPECT_EQ(s.at("typed", data_row(5), 3, " Текущий статус-файл: DERFIL.STA "), " Текущий статус-файл: DERFIL.STA ");
    EXPECT_EQ(s.attributes("typed", data_row(2)).substr(2 * 2, 2), "4E");
    EXPECT_EQ(s.attributes("typed", data_row(3)).substr(2 * 2, 2), "70");
    EXPECT_EQ(s.at("ask", 20, 15, " Внести изменения в статус-файл ?"), " Внести изменения в статус-файл ?");
    EXPECT_EQ(s.at("ask", 20, 51, "  Да    Нет  "), "  Да    Нет  ");
    EXPECT_EQ(s.attributes("ask", 20).substr(2 * 50, 2 * 7), "2F2F2F2F2F2F4E");
    EXPECT_EQ(s.at("desktop", main_row(0), 27, "      Файлы данных"), "      Файлы данных");
}

TEST(Zeltra, AnswerNoReadsTheNamesBackAndAToggledModeStays) {
    const std::string crlf = "A.D\r\nB.D\r\nC.D\r\n0 1 1\r\n";  // any rewrite would change these bytes
    ZeltraSession s("files_no");
    s.write("DERFIL.STA", crlf);
    // A name typed and the mode toggled twice: two changes, the question; "  Нет  ".
    EXPECT_EQ(s.go("Enter\nEnter\n" + typed("X.D") + "Enter\nDown Down Down Enter\nEnter\ndump toggled\nDown Enter\n" +
                   "dump ask\nEnter\nEnter\ndump again\nEsc\ndump no_question\n" +
                   // Once toggled and "  Нет  ": the mode stays, the names come back.
                   "Enter\nDown Down Down Enter\nDown Enter\nEnter\nEnter\ndump toggled_once\nEsc\n" + LEAVE),
              0);
    EXPECT_EQ(s.at("toggled", data_row(0), 3, " Файл исходных данных  : X.D "), " Файл исходных данных  : X.D ");
    EXPECT_EQ(s.at("toggled", data_row(3), 3, " Задание имен          : Bвод имени "), " Задание имен          : Bвод имени ");
    EXPECT_EQ(s.at("ask", 20, 15, " Внести изменения в статус-файл ?"), " Внести изменения в статус-файл ?");
    EXPECT_EQ(s.at("again", data_row(0), 3, " Файл исходных данных  : A.D "), " Файл исходных данных  : A.D ");
    EXPECT_EQ(s.row("no_question", 20).find("Внести"), std::string::npos);
    // The mode was toggled once from 0 and "  Нет  " answered. The names came from the file again,
    // but the mode shown is the toggled one, though the file still says 0.
    EXPECT_EQ(s.at("toggled_once", data_row(3), 3, " Задание имен          : Bыбор из каталога "),
              " Задание имен          : Bыбор из каталога ");
    EXPECT_EQ(s.file("DERFIL.STA"), crlf);
}

TEST(Zeltra, ALongNameIsCutOnTheScreenOnly) {
    const std::string long_name = std::string(70, 'L') + ".D";
    ZeltraSession s("files_long");
    s.write("DERFIL.STA", long_name + "\nB.D\nC.D\n0 1 1\n");
    // The mode toggled twice and saved: the name goes back whole.
    EXPECT_EQ(s.go("Enter\ndump files\nDown Down Down Enter\nEnter\nDown Enter\nLeft Enter\n" + LEAVE), 0);
    // The 69 cells are a frame, 25 for the label, 42 for the name and a frame. The name has 72
    // characters, so its last 30 are cut off, and the right frame must not be overwritten.
    EXPECT_EQ(s.row("files", data_row(0), 2, 69), "│ Файл исходных данных  : " + std::string(42, 'L') + "│");
    EXPECT_EQ(s.file("DERFIL.STA"), long_name + "\nB.D\nC.D\n 0 1 1\n");
}

TEST(Zeltra, APickedNameKeepsItsDirectory) {
    ZeltraSession s("files_picked");
    // With 1 as the first digit, Enter on a name opens the file chooser instead of the prompt for
    // typing.
    s.write("DERFIL.STA", "A.D\nB.D\nC.D\n1 1 1\n");
    fs::create_directories(s.dir / "DATA");
    // The only file in DATA, so Enter in the new list needs no movement to pick it.
    s.write("DATA/M.D", "x");
    EXPECT_EQ(s.go("Enter\nEnter\ndump chooser\n" + list_path("C:\\DATA\\*.D", 6) + "Enter\ndump picked\n" +
                   leave_files(0) + "Left Enter\n" + LEAVE),
              0);
    EXPECT_EQ(s.at("chooser", 7, 12, "C:\\*.d "), "C:\\*.d ");
    EXPECT_EQ(s.at("picked", data_row(0), 3, " Файл исходных данных  : C:\\DATA\\M.D "),
              " Файл исходных данных  : C:\\DATA\\M.D ");
    EXPECT_EQ(s.file("DERFIL.STA"), "C:\\DATA\\M.D\nB.D\nC.D\n 1 1 1\n");
}

TEST(Zeltra, FailedSaveOrReadBackKeepsWhatTheUserHas) {
    // A save that fails keeps the typed names and the old file.
    ZeltraSession save("files_save_fails");
    save.write("DERFIL.STA", DERFIL);
    // The fault hits the rename with "no space left". The old file must then still be there byte
    // for byte, as checked below.
    save.env = {"PC_WRITE_FAULT=rename:ENOSPC"};
    EXPECT_EQ(save.go("Enter\nEnter\n" + typed("X.D") + "Enter\n" + leave_files(0) + "Left Enter\ndump failed\nEnter\n" +
                      "Enter\ndump kept\nEsc\n" + LEAVE),
              0);
    EXPECT_NE(save.row("failed", 11).find("Файл не открылся."), std::string::npos);
    EXPECT_EQ(save.at("kept", data_row(0), 3, " Файл исходных данных  : X.D "), " Файл исходных данных  : X.D ");
    EXPECT_EQ(save.file("DERFIL.STA"), DERFIL);

    // A read-back without a file puts back the names held on entry (empty: the named file is missing).
    ZeltraSession reread("files_reread_fails");
    // The first Enter closes the box about the missing NONE.STA, the second opens the submenu, the
    // third the prompt. X.D is then typed and "  Нет  " answered, and with no file to read the
    // names from, the empty ones held on entry return instead of X.D.
    EXPECT_EQ(reread.go("Enter\nEnter\nEnter\n" + typed("X.D") + "Enter\n" + leave_files(0) + "Enter\nEnter\ndump back\nEsc\n" +
                        LEAVE, {"NONE.STA"}),
              0);
    EXPECT_EQ(reread.at("back", data_row(0), 3, " Файл исходных данных  :  "), " Файл исходных данных  :  ");
    // Neither the failed opening nor the failed read-back may create the named file.
    EXPECT_FALSE(reread.exists("NONE.STA"));
}

// ---- the status-file submenu -------------------------------------------------------------------------

// The status submenu (main item 1) from the main menu's item `from`.
std::string status_menu(int from = 0) { return item(1, from); }
// A new name typed over the prompt's ".STA" prefill: the name part before it.
std::string new_name(const std::string& name_part) { return "Home\n" + typed(name_part) + "Enter\n"; }

TEST(Zeltra, CopyWritesTheSettingsLineAndKeepsTheCurrentName) {
    ZeltraSession s("copy");
    s.write("DERFIL.STA", "A.D\nB.D\nC.D\n 1 1 1\n");
    s.write("OLD.STA", "old");
    // Up from "Заменить", where the submenu opens, reaches the copy item. Refusing to overwrite
    // stays in the submenu, so the next copy starts with Up Enter alone; a finished copy returns
    // to the main menu on item 1, hence status_menu(1).
    const std::string script = status_menu() + "Up Enter\ndump prompt\n" + new_name("copy") + "dump done\n" +
                               status_menu(1) + "Up Enter\n" + new_name("old") + "dump exists\nEnter\n" +  // "  Нет  "
                               "Up Enter\n" + new_name("old") + "Left Enter\n" +                             // " Переписать "
                               status_menu(1) + "Up Enter\nEnter\ndump no_name\nEsc\n" +                   // ".STA" alone
                               item(5, 1) + LEAVE;
    EXPECT_EQ(s.go(script), 0);
    EXPECT_EQ(s.at("prompt", 16, 18, " Имя файла: "), " Имя файла: ");
    EXPECT_EQ(s.attributes("prompt", 16).substr(2 * 17, 2), "78");
    EXPECT_EQ(s.at("prompt", 17, 4, ".STA "), ".STA ");
    EXPECT_NE(s.row("done", 23).find("  В ы п о л н е н о  "), std::string::npos);
    // The name typed as "copy" is stored in capitals. The settings line is written afresh from the
    // values read, so the leading space of DERFIL.STA is gone.
    EXPECT_EQ(s.file("COPY.STA"), "A.D\nB.D\nC.D\n1 1 1\n");
    EXPECT_EQ(s.at("exists", 18, 4, "Файл существует:"), "Файл существует:");
    EXPECT_EQ(s.at("exists", 18, 22, " Переписать   Нет  "), " Переписать   Нет  ");
    // " Переписать " fills columns 22 to 33, so column 34 is the first cell of "  Нет  ". The bar
    // is there at first, and a plain Enter leaves the old file alone.
    EXPECT_EQ(s.attributes("exists", 18).substr(2 * 33, 2), "6E");
    EXPECT_EQ(s.file("OLD.STA"), "A.D\nB.D\nC.D\n1 1 1\n");
    EXPECT_EQ(s.at("no_name", 18, 4, "Файл не открылся. "), "Файл не открылся. ");
    // A name of ".STA" alone must not end up as a file, and no other file starting with a dot may
    // be left in the folder by the copies.
    for (const auto& e : fs::directory_iterator(s.dir))
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
    // Copying does not switch to the copy: zeltra4 is still given the original name.
    EXPECT_EQ(s.file("zeltra4.args"), "DERFIL.STA\n");
}

TEST(Zeltra, ReplaceTakesAWholeFileWithItsDirectoryOrNothing) {
    ZeltraSession s("replace");
    s.write("DERFIL.STA", DERFIL);
    fs::create_directories(s.dir / "SUB");
    s.write("SUB/OTHER.STA", "P.D\nQ.D\nR.D\n1 2 0\n");
    s.write("SUB/TWO.STA", "P.D\nQ.D\n");
    // The chooser lists OTHER.STA before TWO.STA, so Down Enter takes the file with two names.
    // After its refusal item 5 shows which name is held; the second round takes the complete file,
    // and item 6 shows the new name.
    const std::string script = status_menu() + "Enter\n" + list_path("C:\\SUB\\*.STA", 8) + "Down Enter\ndump two\n" +
                               "Esc\n" + item(5, 1) +  // nothing changed: zeltra4 gets DERFIL.STA
                               status_menu(5) + "Enter\n" + list_path("C:\\SUB\\*.STA", 8) + "Enter\ndump done\n" +
                               item(0, 1) + "dump files\nEsc\n" + item(6) + LEAVE;
    EXPECT_EQ(s.go(script), 0);
    EXPECT_EQ(s.at("two", 18, 4, " Не все имена файлов. "), " Не все имена файлов. ");
    EXPECT_NE(s.row("done", 23).find("  В ы п о л н е н о  "), std::string::npos);
    EXPECT_EQ(s.at("files", data_row(0), 3, " Файл исходных данных  : P.D "), " Файл исходных данных  : P.D ");
    EXPECT_EQ(s.at("files", data_row(3), 3, " Задание имен          : Bыбор из каталога"),
              " Задание имен          : Bыбор из каталога");
    EXPECT_EQ(s.at("files", data_row(5), 3, " Текущий статус-файл: C:\\SUB\\OTHER.STA "),
              " Текущий статус-файл: C:\\SUB\\OTHER.STA ");
    EXPECT_EQ(s.file("zeltra4.args"), "DERFIL.STA\n");
    EXPECT_EQ(s.file("zeltra5.args"), "C:\\SUB\\OTHER.STA\n");
    // Code table 2 came with the file: the desktop's frames in the MIK table's glyphs.
    EXPECT_EQ(static_cast<unsigned char>(s.page("files")[0][79]), 215);
}

TEST(Zeltra, CreateStartsTheSetupProgramWithTheNewAndTheCurrentName) {
    ZeltraSession s("create");
    s.write("DERFIL.STA", DERFIL);
    // The refused name stays in the prompt as DERFIL.STA. Home and six Dels take off the name part
    // and leave ".STA", before which "new" is typed, giving NEW.STA.
    EXPECT_EQ(s.go(status_menu() + "Down Enter\n" + new_name("derfil") + "dump exists\n" + "Home " + keys("Del", 6) +
                   typed("new") + "Enter\n"),
              0);
    EXPECT_EQ(s.at("exists", 18, 4, "Файл существует:"), "Файл существует:");
    EXPECT_EQ(s.at("exists", 17, 4, "DERFIL.STA "), "DERFIL.STA ");
    EXPECT_EQ(s.starts(),
              (std::vector<std::string>{"start 2 chain \"plomadu\" \"tor\" \"NEW.STA\" \"DERFIL.STA\"", "end 1 0"}));
}

TEST(Zeltra, TheHelpBoxStaysBesideTheSubmenu) {
    ZeltraSession s("status_help");
    s.write("DERFIL.STA", DERFIL);
    EXPECT_EQ(s.go(status_menu() + "dump menu\nF1\ndump help\nEsc\n" + LEAVE), 0);
    EXPECT_EQ(s.at("menu", 11, 45, "   Заменить   "), "   Заменить   ");
    // Column 45 is the item's first cell. The same cell is read again with the help open, so the
    // bar must have kept both its place and its colour.
    EXPECT_EQ(s.attributes("menu", 11).substr(2 * 44, 2), "4E");
    EXPECT_EQ(s.at("help", 2, 8, "     В статус-файле хранятся имена файлов данных для  текущей"),
              "     В статус-файле хранятся имена файлов данных для  текущей");
    EXPECT_EQ(s.at("help", 8, 8, " СОЗДАТЬ:   инициализация нового статус-файла."),
              " СОЗДАТЬ:   инициализация нового статус-файла.");
    EXPECT_EQ(s.attributes("help", 11).substr(2 * 44, 2), "4E");  // the menu again on "   Заменить"
}

// ---- output settings ----------------------------------------------------------------------------------

TEST(Zeltra, OutputSettingsKeepTheFilesModeAndCodeTable) {
    ZeltraSession s("output");
    s.write("DERFIL.STA", "A.D\nB.D\nC.D\n0 2 1\n");
    // The mode toggled in memory and not saved: the rewrite keeps the file's.
    EXPECT_EQ(s.go("Enter\nDown Down Down Enter\nDown Enter\nEnter\n" + item(9) + "dump choice\nUp Enter\ndump done\n" +
                   "Enter\ndump again\nEsc\n" + LEAVE),
              0);
    EXPECT_EQ(s.at("choice", 18, 25, " Результаты расчетов выводить:"), " Результаты расчетов выводить:");
    EXPECT_EQ(s.at("choice", 22, 34, "  В файлы   "), "  В файлы   ");
    EXPECT_EQ(s.attributes("choice", 22).substr(2 * 33, 2), "4E");
    EXPECT_EQ(s.row("done", 11).find("░"), 0u);  // no failure box: the desktop
    EXPECT_EQ(s.attributes("again", 21).substr(2 * 33, 2), "4E");  // now on " На принтер"
    // Only the last digit changes. The first stays 0 although memory holds 1, and code table 2 is
    // kept, so both come from the file and not from zeltra's own state. The line ends without a
    // line break.
    EXPECT_EQ(s.file("DERFIL.STA"), "A.D\nB.D\nC.D\n0 2 0");
    for (const auto& e : fs::directory_iterator(s.dir)) {
        // Nothing but the status file and the test's two folders may be left, so a leftover
        // temporary file fails here.
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "DERFIL.STA" || name == "package" || name == "dumps") << name;
    }
}

TEST(Zeltra, AFailedOutputSettingLeavesTheFileAndTheDestination) {
    struct Case {
        const char* what;
        std::string argument, file, fault, box;
    };
    // As above, the first letter of what names the session, so it has to differ between cases. An
    // empty file text means that no file is written at all.
    const Case cases[] = {
        {"missing", "NONE.STA", "", "", "  Файл не найден  "},
        {"two names", "TWO.STA", "A.D\nB.D\n", "", " Это не статус-файл "},
        {"write fails", "DERFIL.STA", DERFIL, "PC_WRITE_FAULT=rename:ENOSPC", "Файл не открылся."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZeltraSession s(std::string("output_fails_") + c.what[0]);
        if (!c.file.empty()) s.write(c.argument, c.file);
        if (!c.fault.empty()) s.env = {c.fault};
        // The other destination: from files to the printer, or from the printer (nothing read) to files.
        const bool read = c.file == DERFIL;
        // A bad argument shows a box before the menu, and this Enter closes it. Without it item(9)
        // would lose its first key to the box.
        const std::string start_box = read ? "" : "Enter\n";
        // The bar is still on item 9 after the failure box, so item(9, 9) is Enter alone and opens
        // the choice again to show where its bar now starts.
        EXPECT_EQ(s.go(start_box + item(9) + (read ? "Up" : "Down") + " Enter\ndump failed\nEnter\n" + item(9, 9) +
                           "dump again\nEsc\n" + LEAVE,
                       {c.argument}),
                  0);
        EXPECT_NE(s.row("failed", 11).find(c.box), std::string::npos) << s.row("failed", 11);
        // Row 22 is "  В файлы   ". 4E there means that files are still the destination; 70 means
        // that the bar is on the other line, the printer, where the unread cases began.
        EXPECT_EQ(s.attributes("again", 22).substr(2 * 33, 2), read ? "4E" : "70");
        if (c.file.empty()) {
            EXPECT_FALSE(s.exists(c.argument));
        } else {
            EXPECT_EQ(s.file(c.argument), c.file);
        }
    }
}

// ---- code table 0 -------------------------------------------------------------------------------------

TEST(Zeltra, CodeTableZeroDrawsTheDesktopAndTheChooserInTheBasicTable) {
    ZeltraSession s("basic_table");
    s.write("DERFIL.STA", "A.D\nB.D\nC.D\n0 0 1\n");
    EXPECT_EQ(s.go("dump desktop\n" + item(8) + "dump chooser\nEsc\n" + LEAVE), 0);
    // Raw bytes are needed in this test, as row() and at() read cells as CP866 and would show
    // other characters for this table.
    const auto desktop = s.page("desktop");
    // Takes rows and columns from 1, like the other helpers. The cast matters because plain char
    // may be signed: byte 144 would then compare as -112.
    const auto byte = [](const std::vector<std::string>& page, int row, int col) {
        return static_cast<unsigned char>(page[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)]);
    };
    EXPECT_EQ(byte(desktop, 1, 1), 144);   // double frame, top left
    EXPECT_EQ(byte(desktop, 1, 2), 148);   // horizontal
    EXPECT_EQ(byte(desktop, 2, 80), 149);  // vertical
    EXPECT_EQ(byte(desktop, 25, 80), 146);
    // 218 is the single top left corner in CP866, so the recoding covers the desktop's frame but
    // not this menu's.
    EXPECT_EQ(byte(desktop, 6, 26), 218);  // the main menu keeps CP866
    const auto chooser = s.page("chooser");
    EXPECT_EQ(byte(chooser, 6, 10), 160);  // the chooser's single frame
    std::string hint = "< Tab > - путь, шаблон."_cp866;
    // Changes the string in place, one byte for one, so hint.size() below is still its width in
    // cells. chooser[16] from 11 is row 17, column 12.
    zeltra::recode_string(hint, zeltra::CODE_TABLE_BASIC);
    EXPECT_EQ(chooser[16].substr(11, hint.size()), hint);
    // Guards the check above: if recoding left the text as it was, the match would say nothing
    // about the table in use.
    EXPECT_NE(hint, std::string("< Tab > - путь, шаблон."_cp866));
}

}  // namespace
