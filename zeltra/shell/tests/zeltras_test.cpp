// zeltras under pcrun. Each test runs a copy of zeltras from a package folder of its own (with the
// generated help file beside it where the test asks for one), in a folder that stands for drive C: and
// is the current directory, where the test puts help files of its own (help_fixture.h).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen/testing/package_folder.h"
#include "platform/screen/testing/pcrun_session.h"
#include "zeltra/shell/tests/help_fixture.h"

namespace {

namespace fs = std::filesystem;
using help_test::fixture_help_file;
using pcrun_test::PackageFolder;
using pcrun_test::PcrunSession;

// The topic menu's item i stands on row 8 + i; the menu opens on the first item, later on the topic
// shown last. Item i from the first item (or i items further on).
std::string item(int i) {
    std::string s;
    for (int k = 0; k < i; ++k) s += "Down ";
    return s + "Enter\n";
}
// "        В ы х о д" from item i.
std::string leave_from(int i) {
    std::string s;
    for (int k = i; k < 11; ++k) s += "Down ";
    return s + "Enter\n";
}

struct ZeltrasSession : PcrunSession {
    PackageFolder package;
    fs::path zeltras;

    explicit ZeltrasSession(const std::string& name, bool generated_help = false)
        : PcrunSession("zeltras_" + name), package(dir / "package") {
        zeltras = package.add(ZELTRAS_PROGRAM, "zeltras");
        if (generated_help) fs::copy_file(fs::path(PROGRAM_DIR) / "zeltra.hlp", package.dir / "zeltra.hlp");
    }
    void help_file(const std::string& bytes) const { write("zeltra.hlp", bytes); }
    int go(const std::string& script, const std::vector<std::string>& args = {}) {
        setenv("PC_DRIVE_C", fs::canonical(dir).c_str(), 1);
        const int result = run("wait-idle\n" + script, zeltras.string(), args);
        unsetenv("PC_DRIVE_C");
        return result;
    }
    std::string row(const std::string& dump, int r, int col = 1, int count = 80) const { return cells(dump, r, col, count); }
};


// ---- the desktop and the menu ------------------------------------------------------------------------

TEST(Zeltras, TheDesktopAndTheTopicMenuUntilTheExitItem) {
    ZeltrasSession s("desktop");
    s.help_file(fixture_help_file(60));
    // A function key leaves the menu open; a topic, Esc, and the menu again on that topic.
    EXPECT_EQ(s.go("dump desktop\nF2\nDown Enter\ndump topic\nEsc\ndump back\nUp Up Enter\n"), 0);
    EXPECT_EQ(s.row("desktop", 1, 1, 2), "╔═");
    EXPECT_EQ(s.row("desktop", 1, 80, 1), "╗");
    EXPECT_CELLS(s, "desktop", 2, 2, "                          С п р а в о ч н и к   п а к е т а");
    EXPECT_CELLS(s, "desktop", 3, 2, "                                = Z E L T R A =");
    EXPECT_CELLS(s, "desktop", 24, 2, "          Динамика одномерной дискретной модели с нелинейными связями");
    EXPECT_EQ(s.attributes("desktop", 2).substr(2 * 1, 2), "1A");
    EXPECT_CELLS(s, "desktop", 5, 24, " Укажите интересующую Вас тему:");
    EXPECT_EQ(s.attributes("desktop", 5).substr(2 * 23, 2), "1E");
    EXPECT_CELLS(s, "desktop", 25, 29, " Enter - выбор   Esc - выход ");
    EXPECT_EQ(s.attributes("desktop", 25).substr(2 * 28, 2), "30");
    EXPECT_EQ(s.row("desktop", 21, 1, 3), "░░░");
    EXPECT_EQ(s.attributes("desktop", 21).substr(0, 2), "70");
    EXPECT_EQ(s.row("desktop", 7, 26, 2), "┌─");
    EXPECT_CELLS(s, "desktop", 8, 27, "        Назначение        ");
    EXPECT_CELLS(s, "desktop", 18, 27, " Порядок работы. Контакты ");
    EXPECT_CELLS(s, "desktop", 19, 27, "        В ы х о д         ");
    EXPECT_EQ(s.attributes("desktop", 8).substr(2 * 26, 2), "4E");
    EXPECT_EQ(s.attributes("desktop", 9).substr(2 * 26, 2), "1E");
    EXPECT_CELLS(s, "topic", 2, 6, "S01 L000");
    EXPECT_EQ(s.attributes("back", 9).substr(2 * 26, 2), "4E");
    EXPECT_EQ(s.later_log_lines(), std::vector<std::string>{"end 1 0"});
}

// ---- the file topics ------------------------------------------------------------------------------

TEST(Zeltras, TheInputDataTopicShowsItsOverviewAndTheSubtopicBar) {
    ZeltrasSession s("input_data");
    s.help_file(fixture_help_file(60));
    EXPECT_EQ(s.go(item(2) + "dump overview\nF3\nRight Right Enter\ndump tables\nEsc\ndump again\nEsc\n" + leave_from(2)), 0);
    // Sections 0 to 2 read: section 2's 23 lines, the bar over the last of them.
    EXPECT_CELLS(s, "overview", 1, 5, "╔");
    EXPECT_CELLS(s, "overview", 2, 6, "S02 L000");
    EXPECT_CELLS(s, "overview", 23, 6, "S02 L021");
    EXPECT_CELLS(s, "overview", 24, 8, " Начало  Редактирование   Таблицы   Связи по участкам  Выход ");
    EXPECT_EQ(s.attributes("overview", 24).substr(2 * 7, 2), "4E");
    EXPECT_EQ(s.attributes("overview", 24).substr(2 * 15, 2), "3E");
    EXPECT_NE(s.row("overview", 25).find("═══════"), std::string::npos);  // drawn only: no indicator, no hint
    EXPECT_EQ(s.row("overview", 25).find("Esc"), std::string::npos);
    // "  Таблицы  " is section 5, in the interactive pager.
    EXPECT_CELLS(s, "tables", 2, 6, "S05 L000");
    EXPECT_CELLS(s, "tables", 24, 6, "S05 L022");
    EXPECT_CELLS(s, "tables", 25, 38, " < ↓ > ");
    EXPECT_CELLS(s, "tables", 25, 55, " < Esc > - выход ");
    EXPECT_CELLS(s, "again", 2, 6, "S02 L000");
    EXPECT_CELLS(s, "again", 24, 8, " Начало ");
}

TEST(Zeltras, TheTopicArgumentMakesOnePass) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string script;  // after which zeltras must have ended
    } cases[] = {
        {"2: Esc on the bar", {"2"}, "dump shown\nEsc\n"},
        {"0: Esc in the pager", {"0"}, "dump shown\nEsc\n"},
        {"10: a key", {"10"}, "dump shown\nSpace\n"},
        {"11: at once", {"11"}, ""},
        {"12: at once", {"12"}, ""},
        {"13: the menu once", {"13"}, "dump shown\nEnter\nEsc\n"},
        {"20: the menu once", {"20"}, "dump shown\nF4\nEnter\nEsc\n"},
        {"-1: the menu once", {"-1"}, "dump shown\nEsc\n"},
        {"x: the menu once", {"x"}, "dump shown\n" + item(8) + "Space\n"},
        {"70000: the menu once", {"70000"}, "dump shown\nEsc\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZeltrasSession s("argument_" + std::to_string(n++));
        s.help_file(fixture_help_file(60));
        EXPECT_EQ(s.go(c.script, c.args), 0);  // 3 when it still waits for input
        EXPECT_EQ(s.later_log_lines(), std::vector<std::string>{"end 1 0"});
        if (c.script.empty()) continue;
        const std::string first = c.args[0];
        EXPECT_CELLS(s, "shown", 5, 1, "░");  // the topic stands on the desktop, as from the menu
        if (first == "2") {
            EXPECT_CELLS(s, "shown", 24, 8, " Начало ");
        } else if (first == "0") {
            EXPECT_CELLS(s, "shown", 2, 6, "S00 L000");
        } else if (first == "10") {
            EXPECT_CELLS(s, "shown", 2, 5, "                       Порядок работы с пакетом");
        } else {
            EXPECT_CELLS(s, "shown", 8, 27, "        Назначение");
        }
    }
}

TEST(Zeltras, AMissingOrDamagedHelpFileIsReportedAndTheBuiltInTopicsStillWork) {
    const struct {
        const char* what;
        std::string bytes;  // empty: no help file
    } cases[] = {
        {"missing", ""},
        {"record length 78", fixture_help_file(78)},
        {"two bytes", std::string("\x3c\x00", 2)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZeltrasSession s("damaged_" + std::to_string(n++));
        if (!c.bytes.empty()) s.help_file(c.bytes);
        EXPECT_EQ(s.go(item(0) + "dump message\nEnter\ndump back\n" + item(8) + "dump status\nEnter\n" + leave_from(8)), 0);
        EXPECT_NE(s.row("message", 13).find("  Не найден файл ZELTRA.HLP  "), std::string::npos) << s.row("message", 13);
        EXPECT_NE(s.attributes("message", 13).find("4E"), std::string::npos);
        EXPECT_CELLS(s, "back", 8, 27, "        Назначение");
        EXPECT_CELLS(s, "status", 8, 6, " Статус-файл - текстовый файл текущей задачи.");
    }

    // With a topic argument the message ends the pass.
    ZeltrasSession argument("damaged_argument");
    EXPECT_EQ(argument.go("dump message\nEnter\n", {"2"}), 0);
    EXPECT_NE(argument.row("message", 13).find("Не найден файл ZELTRA.HLP"), std::string::npos);
}

TEST(Zeltras, LinesAShortFileDoesNotGiveAreBlank) {
    ZeltrasSession s("short_file");
    // Cut after 10 records of section 7 ("    Собственные частоты"), after the long section 3.
    s.help_file(fixture_help_file(60, 34 + 54 + 23 + 116 + 80 + 35 + 58 + 10));
    EXPECT_EQ(s.go(item(1) + "PgDn\nEsc\n" + item(2) + "dump short\nEsc\n" + leave_from(3)), 0);  // item 1, then 3
    EXPECT_CELLS(s, "short", 2, 6, "S07 L000");
    EXPECT_CELLS(s, "short", 11, 6, "S07 L009");
    for (int r = 12; r <= 24; ++r) EXPECT_EQ(s.row("short", r, 6, 60), std::string(60, ' ')) << r;
}

TEST(Zeltras, TheFrameFollowsTheWidth) {
    const struct {
        const char* what;
        uint16_t record_length;
        int topic;
        int frame_col;
    } cases[] = {
        {"the built-in chooser topic, width 75", 60, 9, 2},
        {"a file of width 71", 71, 0, 4},
        {"a file of width 60", 60, 0, 5},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZeltrasSession s("width_" + std::to_string(n++));
        s.help_file(fixture_help_file(c.record_length));
        EXPECT_EQ(s.go(item(c.topic) + "dump shown\nEsc\n" + leave_from(c.topic)), 0);
        EXPECT_CELLS(s, "shown", 1, c.frame_col, "╔");
        EXPECT_CELLS(s, "shown", 25, c.frame_col, "╚");
        EXPECT_EQ(s.attributes("shown", 2).substr(2 * static_cast<size_t>(c.frame_col), 2), "70");
        if (c.topic == 0) {
            EXPECT_CELLS(s, "shown", 2, c.frame_col + 1, "S00 L000");
        }
    }
}

TEST(Zeltras, TheHelpFileOfTheCurrentDirectoryComesBeforeThePackages) {
    ZeltrasSession generated("generated", true);
    EXPECT_EQ(generated.go(item(0) + "dump shown\nEsc\n" + leave_from(0)), 0);
    EXPECT_CELLS(generated, "shown", 1, 2, "╔");  // record length 76
    EXPECT_CELLS(generated, "shown", 1, 80, "╗");
    EXPECT_CELLS(generated, "shown", 2, 3, "                          НАЗНАЧЕНИЕ ПАКЕТА");

    ZeltrasSession both("both", true);
    both.help_file(fixture_help_file(60));
    EXPECT_EQ(both.go(item(0) + "dump shown\nEsc\n" + leave_from(0)), 0);
    EXPECT_CELLS(both, "shown", 2, 6, "S00 L000");
}

// ---- the built-in topics ------------------------------------------------------------------------------

TEST(Zeltras, TheBuiltInTopicsWaitForAKey) {
    ZeltrasSession s("built_in");
    // An extended key ends the waits: its second code must not reach the menu.
    EXPECT_EQ(s.go(item(8) + "dump status\nDown\ndump after\n" + item(2) + "dump order\nPgDn\ndump after_order\n" +
                   leave_from(10)),
              0);
    EXPECT_CELLS(s, "status", 7, 5, "╔");
    EXPECT_CELLS(s, "status", 18, 6, "                            Для продолжения нажмите любую клавишу ...");
    EXPECT_CELLS(s, "status", 19, 76, "╝");
    // The picture of zeltra's status-file submenu, opened on "   Заменить".
    EXPECT_CELLS(s, "status", 8, 58, "┌──────────────┐");
    EXPECT_CELLS(s, "status", 10, 59, "   Заменить   ");
    EXPECT_EQ(s.attributes("status", 10).substr(2 * 58, 2), "4E");
    EXPECT_EQ(s.attributes("status", 9).substr(2 * 58, 2), "70");
    EXPECT_EQ(s.attributes("after", 16).substr(2 * 26, 2), "4E");  // still on item 8
    EXPECT_CELLS(s, "order", 1, 4, "╔");
    EXPECT_CELLS(s, "order", 25, 77, "╝");
    EXPECT_NE(s.row("order", 20).find("Контактные данные"), std::string::npos);
    EXPECT_NE(s.row("order", 22).find("README.md"), std::string::npos);
    EXPECT_EQ(s.attributes("after_order", 18).substr(2 * 26, 2), "4E");  // on item 10
}

}  // namespace
