// plomadu under pcrun. Each test runs a copy of plomadu from a package folder of its own, beside the
// stub program as zeltra (it logs the arguments it was started with), in a folder that stands for drive
// C: and is the current directory.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen/testing/package_folder.h"
#include "platform/screen/testing/pcrun_session.h"

namespace {

namespace fs = std::filesystem;
using pcrun_test::PackageFolder;
using pcrun_test::PcrunSession;

std::string typed(const std::string& text) { return pcrun_test::script_text(text) + "\n"; }
std::string keys(const std::string& key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key + " ";
    return s + "\n";
}

// A field edited from the menu line the menu stands on: its prefill (of `prefill_length` characters)
// cleared, the text typed. With an edit the next line is selected.
std::string set_field(const std::string& text, int prefill_length) {
    return "Enter\nHome " + keys("Del", prefill_length) + typed(text) + "Enter\n";
}
// The three names typed on lines 0 to 2 (each over ".D"), leaving the menu on line 3.
std::string three_names(const std::string& a, const std::string& b, const std::string& c) {
    return set_field(a, 2) + set_field(b, 2) + set_field(c, 2);
}
const std::string CREATE = "Down Enter\n";  // from line 3

struct PlomaduSession : PcrunSession {
    PackageFolder package;
    fs::path plomadu;
    bool drive_c_here = true;  // PC_DRIVE_C is the session's folder, the current directory "C:\"

    explicit PlomaduSession(const std::string& name, bool with_zeltra = true)
        : PcrunSession("plomadu_" + name), package(dir / "package") {
        plomadu = package.add(PLOMADU_PROGRAM, "plomadu");
        if (with_zeltra) package.add(STUB_PROGRAM, "zeltra");
    }
    int go(const std::string& script, const std::vector<std::string>& args) {
        if (drive_c_here) setenv("PC_DRIVE_C", fs::canonical(dir).c_str(), 1);
        const int result = run("wait-idle\n" + script, plomadu.string(), args);
        unsetenv("PC_DRIVE_C");
        return result;
    }
    // What zeltra was started with (one argument a line), or "none".
    std::string zeltra_got() const { return exists("zeltra.args") ? file("zeltra.args") : "none"; }
    int bells() const { return std::stoi(file("dumps/bells.txt")); }
    std::string row(const std::string& dump, int r, int col = 1, int count = 80) const { return cells(dump, r, col, count); }
};


// ---- the arguments -----------------------------------------------------------------------------------

TEST(Plomadu, WithoutTorAndANameItEndsAtOnce) {
    const std::vector<std::vector<std::string>> refused = {{}, {"tor"}, {"TOR", "X.STA"}, {"tore", "X.STA", "Y.STA"}};
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        PlomaduSession s("refused_" + std::to_string(i));
        EXPECT_EQ(s.run("", s.plomadu.string(), refused[i]), 2);
        EXPECT_EQ(s.later_log_lines(), std::vector<std::string>{"end 1 2"});  // nothing started, no screen
        EXPECT_EQ(s.file("dumps/stderr.txt"), "usage: plomadu tor NEW-STATUS-FILE [HAND-BACK-NAME]\n");
    }
}

TEST(Plomadu, EscAndTheExitLineHandTheGivenNameBack) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string script;
        std::string handed;
    };
    const Case cases[] = {
        {"no hand-back name", {"tor", "X.STA"}, "Esc\n", ""},
        {"exit line", {"tor", "X.STA", "OLD.STA"}, "Up Enter\n", "OLD.STA"},
        {"function key, then Esc", {"tor", "X.STA", "OLD.STA"}, "Down F3\ndump after_key\nEsc\n", "OLD.STA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlomaduSession s(std::string("leave_") + c.what[0]);
        EXPECT_EQ(s.go(c.script, c.args), 0);
        EXPECT_EQ(s.zeltra_got(), c.handed + "\n");
        EXPECT_FALSE(s.exists("X.STA"));
        EXPECT_EQ(s.later_log_lines(), (std::vector<std::string>{"start 2 chain \"zeltra\" \"" + c.handed + "\"", "end 1 0"}));
        if (s.dumped("after_key")) {
            // The menu again on the line it was opened on.
            EXPECT_EQ(s.attributes("after_key", 6).substr(2 * 3, 2), "6F");
        }
    }
}

// ---- the setup screen and the creation --------------------------------------------------------------

std::string repeated(const std::string& glyph, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += glyph;
    return r;
}

TEST(Plomadu, TheSetupScreenInTheDriveRoot) {
    PlomaduSession s("screen");
    EXPECT_EQ(s.go("dump screen\nEnter\ndump box\nEsc\nEsc\n", {"tor", "new.sta", "DERFIL.STA"}), 0);
    EXPECT_EQ(s.row("screen", 1), "╔" + repeated("═", 78) + "╗");
    EXPECT_EQ(s.row("screen", 25), "╚" + repeated("═", 78) + "╝");
    EXPECT_CELLS(s, "screen", 2, 22, "= НАЧАЛЬНАЯ УСТАНОВКА СТАТУС-ФАЙЛА =");
    // The name in upper case, centred on the divider in colour 14.
    EXPECT_EQ(s.row("screen", 3), "╟" + repeated("─", 34) + " NEW.STA " + repeated("─", 35) + "╢");
    EXPECT_EQ(s.attributes("screen", 3).substr(2 * 35, 2 * 9), "1E1E1E1E1E1E1E1E1E");
    EXPECT_EQ(s.row("screen", 19), "╟" + repeated("─", 78) + "╢");
    EXPECT_CELLS(s, "screen", 20, 3, "  Ведите имена файлов для хранения данных. Рекомендуемое расширение для имен");
    EXPECT_CELLS(s, "screen", 21, 3, "файлов \".D\".   Имена файлов вводите без маршрутов, но обязательно проверьте");
    EXPECT_CELLS(s, "screen", 22, 3, "и при необходимости отредактируйте \"Маршрут на файлы данных\" где должен быть");
    EXPECT_CELLS(s, "screen", 23, 3, "маршрут на каталог, в котором будут храниться файлы и шаблон вида \"*.D\",");
    EXPECT_CELLS(s, "screen", 24, 3, "например:  C:\\ZELTRA\\DATA\\*.D");
    EXPECT_EQ(s.attributes("screen", 20).substr(2 * 4, 2), "17");
    // The menu: the fields empty but field 3, which offers the root without a doubled backslash.
    EXPECT_CELLS(s, "screen", 6, 4, " Файл исходных данных   : ");
    EXPECT_CELLS(s, "screen", 9, 4, " Маршрут на файлы данных: C:\\*.D  ");
    EXPECT_CELLS(s, "screen", 10, 4, " С о з д а т ь   статус-файл  ");
    EXPECT_CELLS(s, "screen", 11, 4, " Выход без создания статус-файла ");
    EXPECT_EQ(s.attributes("screen", 6).substr(2 * 3, 2), "6F");
    EXPECT_EQ(s.attributes("screen", 7).substr(2 * 3, 2), "3E");
    // The field box with its prefill.
    EXPECT_CELLS(s, "box", 17, 5, " Вводите: .D ");
    EXPECT_CELLS(s, "box", 18, 25, " <Esc>: выход ");
    EXPECT_EQ(s.attributes("box", 18).substr(2 * 24, 2), "78");
    EXPECT_EQ(s.attributes("box", 17).substr(2 * 4, 2), "70");
    EXPECT_EQ(s.zeltra_got(), "DERFIL.STA\n");
}

TEST(Plomadu, TheNamesTakeFieldThreesDriveAndDirectory) {
    struct Case {
        const char* what;
        std::string status_name;
        std::string directory;  // typed into field 3 over what it offers; empty: kept
        std::string file;       // where the status file lands, in the session's folder
        std::string names;
        std::string handed;
    };
    const Case cases[] = {
        {"typed directory", "X.STA", "C:\\D\\*.D", "X.STA", "C:\\D\\MODEL.D\nC:\\D\\START.D\nC:\\D\\RES.D\n", "X.STA"},
        {"status file's directory", "c:\\d\\x.sta", "", "D/X.STA", "C:\\D\\MODEL.D\nC:\\D\\START.D\nC:\\D\\RES.D\n",
         "C:\\D\\X.STA"},
        {"no drive", "X.STA", "\\D\\*.D", "X.STA", "MODEL.D\nSTART.D\nRES.D\n", "X.STA"},
        {"drive only", "X.STA", "C:*.D", "X.STA", "C:MODEL.D\nC:START.D\nC:RES.D\n", "X.STA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlomaduSession s(std::string("create_") + c.what[0] + c.what[1]);
        fs::create_directories(s.dir / "D");
        // Field 0 gets a drive, a directory and another extension; the name part stays.
        std::string script = three_names("c:\\dat\\model.txt", "Start", "res") + "dump named\n";
        const int offered = c.status_name == "X.STA" ? 6 : 8;  // "C:\*.D" or "C:\D\*.D"
        script += c.directory.empty() ? "Down\n" : set_field(c.directory, offered);
        EXPECT_EQ(s.go(script + "dump on_create\nEnter\n", {"tor", c.status_name, "OLD.STA"}), 0);
        EXPECT_EQ(s.file(c.file), c.names + "0 1 1\n");
        EXPECT_EQ(s.zeltra_got(), c.handed + "\n");
        EXPECT_CELLS(s, "named", 6, 4, " Файл исходных данных   : MODEL.D  ");
        EXPECT_CELLS(s, "named", 7, 4, " Файл начальных условий : START.D  ");
        EXPECT_EQ(s.attributes("on_create", 10).substr(2 * 3, 2), "6F");  // the line after field 3
    }
}

// ---- the checks ---------------------------------------------------------------------------------------

TEST(Plomadu, MissingOrRepeatedNamesAreShownAndTheMenuComesBack) {
    const std::string long_name(39, 'N');                        // "NNN...N.D": 41 characters
    const std::string long_directory = "C:\\" + std::string(35, 'L') + "\\*.D";  // 42, the editor's most
    struct Case {
        const char* what;
        const char* session;
        std::string script;  // from the menu's first line to the create line, and Enter
        bool missing;        // else repeated
        int bells;
    };
    const Case cases[] = {
        {"a missing name", "missing", set_field("A", 2) + "Down\n" + set_field("C", 2) + CREATE, true, 1},
        {"\".D\" alone", "prefill", "Enter\nEnter\nDown\n" + set_field("B", 2) + set_field("C", 2) + CREATE, true, 1},
        {"too long with the directory", "too_long",
         three_names(long_name, "B", "C") + set_field(long_directory, 6) + "Enter\n", true, 1},
        {"a repeated name", "repeated", three_names("a", "B", "A") + CREATE, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlomaduSession s(std::string("check_") + c.session);
        // After the check's box the menu comes back; Esc then leaves.
        const std::string after_box = c.missing ? "Enter\n" : "Space\n";
        EXPECT_EQ(s.go(c.script + "dump box\n" + after_box + "dump back\nEsc\n", {"tor", "X.STA", "OLD.STA"}),
                  0);
        if (c.missing) {
            EXPECT_CELLS(s, "box", 18, 9, " Введены не все данные, статус-файл не может быть сформирован:");
            EXPECT_EQ(s.attributes("box", 18).substr(2 * 8, 2), "4E");
            EXPECT_CELLS(s, "box", 21, 23, " Введу недостающие имена        ");
            EXPECT_CELLS(s, "box", 22, 23, " Выход без создания статус-файла");
            EXPECT_EQ(s.attributes("box", 21).substr(2 * 22, 2), "2F");
            EXPECT_EQ(s.attributes("box", 22).substr(2 * 22, 2), "4E");
            EXPECT_EQ(s.attributes("back", 6).substr(2 * 3, 2), "6F");  // on field 0
        } else {
            EXPECT_CELLS(s, "box", 18, 14, " Есть повторяющиеся имена файлов. Это недопустимо !");
            EXPECT_CELLS(s, "box", 19, 14, " Для продолжения нажмите любую клавишу.");
            EXPECT_EQ(s.attributes("back", 10).substr(2 * 3, 2), "6F");  // on the create line
        }
        EXPECT_EQ(s.row("back", 19), "╟" + repeated("─", 78) + "╢");  // the box gone
        EXPECT_EQ(s.bells(), c.bells);
        EXPECT_FALSE(s.exists("X.STA"));
        EXPECT_EQ(s.zeltra_got(), "OLD.STA\n");
    }

    // The check's second line leaves without a file.
    PlomaduSession leave("check_leave");
    EXPECT_EQ(leave.go("Up Up Enter\nDown Enter\n", {"tor", "X.STA", "OLD.STA"}), 0);
    EXPECT_EQ(leave.zeltra_got(), "OLD.STA\n");
    EXPECT_FALSE(leave.exists("X.STA"));
}

// ---- a status file that cannot be written -----------------------------------------------------------

TEST(Plomadu, AStatusFileThatCannotBeWrittenIsRenamed) {
    // In a missing directory: the dialog, a new name, the file under it, zeltra with it.
    PlomaduSession s("rename");
    EXPECT_EQ(s.go(three_names("M", "S", "R") + CREATE + "dump dialog\nEnter\ndump edit\nHome " + keys("Del", 13) +
                       typed("new.sta") + "Enter\ndump again\nEnter\n",
                   {"tor", "C:\\NONE\\X.STA", "OLD.STA"}),
              0);
    EXPECT_CELLS(s, "dialog", 18, 20, " Статус-файл не открылся. Что делать ?");
    EXPECT_EQ(s.attributes("dialog", 18).substr(2 * 19, 2), "4E");
    EXPECT_CELLS(s, "dialog", 21, 23, " Изменить его имя и маршрут     ");
    EXPECT_CELLS(s, "edit", 17, 5, " Вводите: C:\\NONE\\X.STA ");
    EXPECT_EQ(s.row("again", 3, 36, 9), " NEW.STA ");
    EXPECT_CELLS(s, "again", 6, 4, " Файл исходных данных   : M.D ");  // the names stay
    EXPECT_CELLS(s, "again", 9, 4, " Маршрут на файлы данных: C:\\*.D ");
    EXPECT_EQ(s.file("NEW.STA"), "C:\\M.D\nC:\\S.D\nC:\\R.D\n0 1 1\n");
    EXPECT_EQ(s.zeltra_got(), "NEW.STA\n");
    EXPECT_EQ(s.bells(), 0);

    // A rename to two characters: the bell and zeltra with the hand-back name; a failed write leaves the
    // old file.
    PlomaduSession short_name("rename_short");
    short_name.write("X.STA", "old\n");
    setenv("PC_WRITE_FAULT", "rename:ENOSPC", 1);
    EXPECT_EQ(short_name.go(three_names("M", "S", "R") + CREATE + "Enter\nHome " + keys("Del", 5) + typed("ab") + "Enter\n",
                            {"tor", "X.STA", "OLD.STA"}),
              0);
    unsetenv("PC_WRITE_FAULT");
    EXPECT_EQ(short_name.bells(), 1);
    EXPECT_EQ(short_name.zeltra_got(), "OLD.STA\n");
    EXPECT_EQ(short_name.file("X.STA"), "old\n");

    // Esc in the dialog's editor, and the dialog's second line: zeltra with the hand-back name.
    for (const std::string answer : {"Enter\nEsc\n", "Esc\nDown Enter\n"}) {
        PlomaduSession back("rename_back_" + std::to_string(answer.size()));
        EXPECT_EQ(back.go(three_names("M", "S", "R") + CREATE + answer, {"tor", "C:\\NONE\\X.STA", "OLD.STA"}), 0);
        EXPECT_EQ(back.zeltra_got(), "OLD.STA\n");
    }
}

TEST(Plomadu, ADeepCurrentDirectoryLeavesFieldThreeToTheTemplate) {
    // Drive C: the host's root: the session's folder is far longer than the editor's 42 characters.
    PlomaduSession s("deep");
    s.drive_c_here = false;
    EXPECT_EQ(s.go("dump screen\n" + three_names("M", "S", "R") + CREATE, {"tor", "X.STA", "OLD.STA"}), 0);
    EXPECT_CELLS(s, "screen", 9, 4, " Маршрут на файлы данных: *.D ");
    EXPECT_EQ(s.file("X.STA"), "M.D\nS.D\nR.D\n0 1 1\n");
    EXPECT_EQ(s.zeltra_got(), "X.STA\n");
}

TEST(Plomadu, AFailedStartOfZeltraEndsPlomadu) {
    PlomaduSession s("no_zeltra", false);
    EXPECT_EQ(s.go("Esc\n", {"tor", "X.STA", "OLD.STA"}), 1);
    EXPECT_EQ(s.later_log_lines(), (std::vector<std::string>{"start 2 chain \"zeltra\" \"OLD.STA\"", "failed 2 \"not found\"",
                                                    "end 1 1"}));
}

}  // namespace
