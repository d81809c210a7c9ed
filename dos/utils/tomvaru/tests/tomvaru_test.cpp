// tomvaru end to end under pcrun: started by the analysis programs' number table on F10, by a parent of
// the tests with arguments of its own, and alone with the callers' arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/screen/testing/pcrun_session.h"
#include "zeltra/shell/code_table.h"

namespace {

using pcrun_test::PcrunSession;

// The number table passes exactly these arguments, as the program log in the F10 test confirms.
const std::vector<std::string> callers = {"0", "1", "0", "7", "8", "8", "8", "7", "1", "0", "1"};

// Takes a string because a frame glyph such as "═" is several bytes in UTF-8 and does not fit the
// single-character fill of std::string.
std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The top frame line of the window with its title.
const std::string top_line = "╔" + repeated("═", 31) + " Калькулятор " + repeated("═", 34) + "╗";

// Both parents start the calculator by its bare name from the session's directory, so the copy
// must bear that name and be executable.
void copy_calculator(const PcrunSession& s) {
    s.copy_in(TOMVARU_PROGRAM, "tomvaru");
    std::filesystem::permissions(s.dir / "tomvaru", std::filesystem::perms::owner_all);
}

// The calculator alone with the callers' arguments (window at row 1).
PcrunSession run_calculator(const std::string& name, const std::string& script) {
    // Each script starts after a dump named shown, the untouched window, which later dumps can be
    // compared with.
    PcrunSession s(name);
    s.run("wait-idle\ndump shown\n" + script, TOMVARU_PROGRAM, callers, 20);
    return s;
}

TEST(Tomvaru, FromTheNumberTableOnF10) {
    PcrunSession s("tomvaru_f10");
    copy_calculator(s);
    // With X = 1 and Y = 3 the result is 0.25 * 0.841471 + 9 = 9.21037. Left from the first menu
    // item wraps round to the last, " Выход ". The 4 typed before F10 and the 2 typed afterwards
    // must join into 42 in the table.
    s.run("wait-idle\n\"4\"\ndump before\nF10\ndump calculator\n\"0.25*sin(X)+Y^2\" Enter\ndump x\n\"1\" Enter\n"
          "dump y\n\"3\" Enter\ndump result\nLeft Enter\ndump after\n\"2\" Enter\nEsc\n",
          NUMBER_TABLE_PROBE, {"edit", "2", "2"});
    EXPECT_EQ(s.status, 0);

    // Black on light grey, dark grey frame, title and help text; bright backgrounds while it runs.
    EXPECT_EQ(s.cells("calculator", 1, 1, 80), top_line);
    // Two hex digits stand for each cell, background first: 78 is dark grey on light grey.
    EXPECT_EQ(s.attributes("calculator", 1), repeated("78", 80));
    EXPECT_EQ(s.cells("calculator", 2, 1, 14), "║ Выражение:  ");
    // 26 digits are 13 cells: the frame and a blank, the ten characters of "Выражение:" in black,
    // then one more blank.
    EXPECT_EQ(s.attributes("calculator", 2).substr(0, 26), "7878" + repeated("70", 10) + "78");
    EXPECT_EQ(s.cells("calculator", 8, 1, 2), "╚═");
    EXPECT_EQ(s.cells("calculator", 9, 1, 2), "╔═");
    EXPECT_EQ(s.cells("calculator", 10, 1, 77),
              "║    Наберите арифметическое или алгебраическое выражение и нажмите <Ввод>.  ");
    EXPECT_EQ(s.cells("calculator", 16, 1, 80),
              "║ Пример выражения:  0.25*sin(X)+Y^2.                        Выход - < Esc >.  ║");
    EXPECT_EQ(s.attributes("calculator", 16), repeated("78", 80));
    EXPECT_EQ(s.cells("calculator", 17, 1, 1), "╚");
    EXPECT_EQ(s.attributes("calculator", 26), "bright backgrounds");

    EXPECT_EQ(s.cells("x", 3, 3, 5), "X =  ");
    EXPECT_EQ(s.cells("y", 3, 3, 5), "Y =  ");
    EXPECT_EQ(s.cells("result", 7, 1, 80),
              "║ Результат: 9.21037" + std::string(18, ' ') + " Новое выражение  Редактирование  Выход  ║");
    // The bar starts on " Новое выражение ": dark grey selection.
    EXPECT_EQ(s.attributes("result", 7).substr(38 * 2, 40 * 2), repeated("87", 17) + repeated("70", 23));

    // " Выход " puts the parent's screen back cell for cell, blinking too, and the entry goes on.
    EXPECT_EQ(s.page("after"), s.page("before"));
    EXPECT_EQ(s.file("dumps/after.attr"), s.file("dumps/before.attr"));
    const auto log = pcrun_test::lines_of(s.file("dumps/programs.log"));
    // ASSERT stops the test here, since log[1] and log[2] are read next.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], R"(start 2 child "tomvaru" "0" "1" "0" "7" "8" "8" "8" "7" "1" "0" "1")");
    EXPECT_EQ(log[2], "end 2 0");
    EXPECT_EQ(pcrun_test::lines_of(s.file("table.out")).at(1), " 42 1.02");
}

TEST(Tomvaru, ArgumentsAsTheScreenShowsThem) {
    // The exit mode, the last argument, decides what remains: 2, also the default, blanks the
    // screen, 1 restores the parent's screen and 0 leaves the window standing.
    enum class End { blank, parent_screen, window_left };
    struct Case {
        std::string name;
        std::vector<std::string> args;
        int top_row;
        std::string label_attribute;
        End end;
    };
    // The window is 17 rows high, so 9 is the lowest top row that fits on 25 rows; 20 and the huge
    // number both end there. "abc" converts to 0 and the row becomes 1. In label_attribute,
    // row_abc's text colour 1 on background 6 reads 61.
    const std::vector<Case> cases = {
        {"none", {}, 1, "07", End::blank},  // light grey on black, the start mode set back
        {"row_20", {"0", "20"}, 9, "07", End::blank},
        {"row_0", {"0", "0"}, 1, "07", End::blank},
        {"row_huge", {"0", "99999999999"}, 9, "07", End::blank},
        {"row_abc", {"0", "abc", "1", "6"}, 1, "61", End::blank},
        {"colour_huge", {"0", "1", "99999999999", "7"}, 1, "77", End::blank},
        {"table_5", {"0", "1", "0", "7", "8", "8", "8", "7", "5", "0", "1"}, 1, "70", End::parent_screen},
        {"exit_minus_1", {"0", "1", "0", "7", "8", "8", "8", "7", "1", "0", "-1"}, 1, "70", End::blank},
        {"exit_0", {"0", "3", "0", "7", "8", "8", "8", "7", "1", "0", "0"}, 3, "70", End::window_left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcrunSession s("tomvaru_args_" + c.name);
        copy_calculator(s);
        // The first Enter releases the parent's key wait and starts the calculator; the last one
        // ends the parent. The dump named end is taken between them, while the parent waits, so it
        // shows the screen as the calculator left it.
        s.run("wait-idle\ndump before\nEnter\ndump shown\nEsc\ndump end\nEnter\n", CALCULATOR_PARENT, c.args, 20);
        EXPECT_EQ(s.status, 0);
        const int r = c.top_row;
        EXPECT_EQ(s.cells("shown", r, 1, 80), top_line);
        EXPECT_EQ(s.cells("shown", r + 1, 3, 10), "Выражение:");
        EXPECT_EQ(s.attributes("shown", r + 1).substr(4, 20), repeated(c.label_attribute, 10));
        // page counts rows from 0, so r - 2 is the screen row just above the window. It must still
        // hold the parent's pattern; a window at row 1 has no row above it.
        if (r > 1) {
            EXPECT_EQ(s.page("shown").at(static_cast<size_t>(r - 2)), s.page("before").at(static_cast<size_t>(r - 2)));
        }
        switch (c.end) {
        case End::blank:
            for (const std::string& row : s.page("end")) EXPECT_EQ(row, std::string(80, ' '));
            break;
        case End::parent_screen:
            EXPECT_EQ(s.page("end"), s.page("before"));
            EXPECT_EQ(s.file("dumps/end.attr"), s.file("dumps/before.attr"));
            break;
        case End::window_left:
            EXPECT_EQ(s.cells("end", r, 1, 80), top_line);
            // Counted from 0, r + 16 is the first row below the window: with r = 3 the window
            // covers rows 3 to 19 and row 20 is compared.
            EXPECT_EQ(s.page("end").at(r + 16), s.page("before").at(r + 16));
            break;
        }
    }

    // Code table 0: the title converted, the frame in that table's glyphs.
    PcrunSession s("tomvaru_args_table_0");
    copy_calculator(s);
    s.run("wait-idle\nEnter\ndump shown\nEsc\nEnter\n", CALCULATOR_PARENT,
          {"0", "1", "0", "7", "8", "8", "8", "7", "0", "0", "1"}, 20);
    std::string title = " Калькулятор "_cp866;
    // The expected title is recoded here from the same text. The EXPECT_NE below makes sure that
    // recoding changes it, as otherwise an unconverted title would pass too.
    zeltra::recode_string(title, zeltra::CODE_TABLE_BASIC);
    const std::string row = s.page("shown").at(0);
    // A page row has one byte per cell, so the title's 13 characters follow the corner and 31 line
    // glyphs at offset 32.
    EXPECT_EQ(row.substr(32, 13), title);
    EXPECT_NE(title, std::string(" Калькулятор "_cp866));
    EXPECT_EQ(static_cast<unsigned char>(row[0]), 144);
}

TEST(Tomvaru, ErrorListsKeepTheTextForEditing) {
    // The refused "(2+3" stays in the input line, so typing only ")" completes it to (2+3), which
    // gives 5.
    const PcrunSession s =
        run_calculator("tomvaru_brackets", "\"(2+3\" Enter\ndump errors\nEnter\ndump editing\n\")\" Enter\ndump result\nEsc\n");
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.cells("errors", 4, 3, 40), "Несоответствие скобок.  Нажмите клавишу.");
    EXPECT_EQ(s.cells("editing", 2, 14, 5), "(2+3 ");
    EXPECT_EQ(s.cells("editing", 4, 2, 78), std::string(78, ' '));
    EXPECT_EQ(s.cells("result", 7, 3, 13), "Результат: 5 ");

    // Six errors reach the lower frame line and the help box; both are whole again afterwards.
    const PcrunSession six = run_calculator("tomvaru_six_errors", "\"@#$%&@#\" Enter\ndump errors\nEnter\ndump mended\nEsc\n");
    EXPECT_EQ(six.status, 0);
    // The messages fill rows 4 to 9 from column 3, so the fifth overwrites the lower frame line
    // and leaves just its first two glyphs; the seventh fault is not listed.
    EXPECT_EQ(six.cells("errors", 8, 1, 23), "╚═Неразрешенный символ.");
    EXPECT_EQ(six.cells("errors", 9, 3, 39), "Неразрешенный символ.  Нажмите клавишу.");
    const auto shown = six.page("shown"), mended = six.page("mended");
    // Indices 2 to 16 are screen rows 3 to 17. Row 2 is left out because the typed expression
    // still stands there, unlike in the first dump.
    for (size_t row = 2; row < 17; ++row) EXPECT_EQ(mended.at(row), shown.at(row)) << row + 1;
    for (int row = 8; row <= 17; ++row) EXPECT_EQ(six.attributes("mended", row), six.attributes("shown", row)) << row;
    EXPECT_EQ(six.cells("mended", 2, 14, 8), "@#$%&@# ");
}

TEST(Tomvaru, FloatingPointAndMathErrors) {
    // Backspace and "2" turn the kept 1/0 into 1/2, so the result 0.5 also proves that the cursor
    // returned to the end of the text.
    const PcrunSession s = run_calculator(
        "tomvaru_divide", "\"1/0\" Enter\ndump message\nEnter\ndump editing\nBackspace \"2\" Enter\ndump result\nEsc\n");
    EXPECT_EQ(s.status, 0);
    // The o after ш is the Latin letter.
    EXPECT_EQ(s.cells("message", 4, 3, 72), "Деление на 0 или использование слишком больш" "o" "го числа! Нажмите клавишу. ");
    EXPECT_EQ(s.cells("editing", 2, 14, 4), "1/0 ");
    EXPECT_EQ(s.cells("editing", 4, 2, 78), std::string(78, ' '));
    EXPECT_EQ(s.cells("result", 7, 3, 15), "Результат: 0.5 ");

    // Unlike the division, a math error does not end the evaluation: after the key, arcsin(2)
    // counts as 0 and the sum 1 is shown with no editing in between.
    const PcrunSession m = run_calculator("tomvaru_arcsin", "\"arcsin(2)+1\" Enter\ndump message\nEnter\ndump result\nEsc\n");
    EXPECT_EQ(m.status, 0);
    EXPECT_EQ(m.cells("message", 3, 3, 35), "Ошибка в аргументе Нажмите клавишу.");
    EXPECT_EQ(m.cells("result", 3, 2, 78), std::string(78, ' '));
    EXPECT_EQ(m.cells("result", 7, 3, 13), "Результат: 1 ");
}

TEST(Tomvaru, MenuChoicesVariablesAndTheEnd) {
    // Right selects editing. After the second result, Left reaches " Новое выражение ", so the bar
    // has kept its place on editing; from the first item Left would have wrapped to the exit.
    const PcrunSession s = run_calculator(
        "tomvaru_menu", "\"2+3\" Enter\nRight Enter\ndump editing\n\"*2\" Enter\ndump edited\nLeft Enter\ndump new\n"
                        "\"K*M\" Enter\ndump k\n\"2\" Enter\ndump m\n\"3\" Enter\ndump product\nF2\n");
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.cells("editing", 2, 14, 4), "2+3 ");
    EXPECT_EQ(s.cells("edited", 7, 3, 13), "Результат: 8 ");  // typed after the kept text: 2+3*2
    EXPECT_EQ(s.cells("new", 2, 14, 10), std::string(10, ' '));
    EXPECT_EQ(s.cells("new", 7, 2, 37), std::string(37, ' '));
    EXPECT_EQ(s.cells("k", 3, 3, 4), "K = ");  // K and M are letters, not the arrows of their codes
    EXPECT_EQ(s.cells("m", 3, 3, 4), "M = ");
    EXPECT_EQ(s.cells("product", 7, 3, 13), "Результат: 6 ");

    // Enter on an empty line ends; a later command would find no program.
    EXPECT_EQ(run_calculator("tomvaru_empty", "Enter\n").status, 0);
    // Esc ends the program even with an unfinished expression on the line.
    EXPECT_EQ(run_calculator("tomvaru_escape", "\"2\" Esc\n").status, 0);
}

}  // namespace
