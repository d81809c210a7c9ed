#include "zeltra/analysis/number_table.h"

#include <gtest/gtest.h>

#include "platform/screen/testing/pcrun_session.h"

namespace {

using pcrun_test::PcrunSession;
using namespace zeltra;

const std::string probe = NUMBER_TABLE_PROBE;

TEST(NumberTableGeometry, CellTexts) {
    EXPECT_EQ(number_cell_text(0.0f), "      0.     ");
    EXPECT_EQ(number_cell_text(-0.0f), "      0.     ");
    EXPECT_EQ(number_cell_text(1.5f), "   1.5000e+00");
    EXPECT_EQ(number_cell_text(-2.5e-7f), "  -2.5000e-07");
}

// The right frame column of a two-column table at column 1 is 35.
constexpr int RIGHT = 35;

std::string repeated(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

TEST(NumberTableView, TwentyTwoRowsFitAndTwentyFourScroll) {
    PcrunSession fits("view_22");
    fits.run("wait-idle\ndump table\nDown\ndump down\nEsc\n", probe, {"view", "22", "2"});
    EXPECT_EQ(fits.status, 0);
    EXPECT_EQ(fits.cells("table", 1, 1, 35), "╔" + repeated("═", 8) + " Vo ═════════ So " + repeated("═", 8) + "╗");
    EXPECT_EQ(fits.cells("table", 2, 1, 35), "║   1.   1.0100e+00   1.0200e+00  ║");
    EXPECT_EQ(fits.cells("table", 23, 2, 5), "  22.");
    EXPECT_EQ(fits.cells("table", 24, 1, 35), "║" + std::string(33, ' ') + "║");
    EXPECT_EQ(fits.cells("table", 25, 1, 35), "╚" + repeated("═", 10) + " <Ecs> - выход " + repeated("═", 8) + "╝");
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(fits.cells("table", row, RIGHT, 1), "║") << row;
    EXPECT_EQ(fits.page("down"), fits.page("table"));  // everything is shown: Down changes nothing
    // Frame colour 10 on blue, cells 14 on blue.
    EXPECT_EQ(fits.attributes("table", 1).substr(0, 2), "1A");
    EXPECT_EQ(fits.attributes("table", 2).substr(2 * 7, 2), "1E");

    PcrunSession scrolls("view_24");
    scrolls.run("wait-idle\ndump table\nDown\ndump down\nDown Down\ndump end\nUp\ndump up\nEsc\n", probe,
                {"view", "24", "2"});
    EXPECT_EQ(scrolls.status, 0);
    EXPECT_EQ(scrolls.cells("table", 5, RIGHT, 1), "↑");
    EXPECT_EQ(scrolls.cells("table", 21, RIGHT, 1), "↓");
    for (int row = 6; row <= 20; ++row) EXPECT_EQ(scrolls.cells("table", row, RIGHT, 1), "▒") << row;
    EXPECT_EQ(scrolls.cells("table", 2, 2, 5), "   1.");
    EXPECT_EQ(scrolls.cells("table", 24, 2, 5), "  23.");
    EXPECT_EQ(scrolls.cells("down", 2, 2, 5), "   2.");
    EXPECT_EQ(scrolls.cells("down", 24, 2, 18), "  24.   2.4010e+01");
    EXPECT_EQ(scrolls.page("end"), scrolls.page("down"));  // the last row is shown: no further
    EXPECT_EQ(scrolls.page("up"), scrolls.page("table"));
}

TEST(NumberTableView, ColumnsBeyondTheScreenGetAHeaderAndShiftSideways) {
    PcrunSession s("view_columns");
    s.run("wait-idle\ndump table\nRight\ndump right\nRight Right\ndump last\nLeft Left Left\ndump back\nEsc\n",
          probe, {"view", "3", "7", "0"});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.cells("table", 2, 7, 65), std::string(6, ' ') + "1" + std::string(12, ' ') + "2" +
                                                std::string(12, ' ') + "3" + std::string(12, ' ') + "4" +
                                                std::string(12, ' ') + "5" + std::string(6, ' '));
    EXPECT_EQ(s.cells("table", 3, 2, 18), "   0.   1.0000e-02");  // labelled from the first index 0
    EXPECT_EQ(s.cells("table", 4, 2, 18), "   1.   1.0100e+00");
    EXPECT_EQ(s.cells("right", 2, 13, 1), "2");
    EXPECT_EQ(s.cells("right", 4, 7, 13), "   1.0200e+00");
    EXPECT_EQ(s.cells("last", 4, 59, 13), "   1.0700e+00");
    EXPECT_EQ(s.page("back"), s.page("table"));
}

TEST(NumberTableView, MouseScrollsOnTheBarAndLeavesOnTheExitLine) {
    PcrunSession s("view_mouse");
    // Driver coordinates: cell (column, row) is ((column - 1) * 8, (row - 1) * 8).
    const int bar_x = (RIGHT - 1) * 8;
    s.run("wait-idle\nclick " + std::to_string(bar_x) + " " + std::to_string(20 * 8) +
              "\ndump down\nclick " + std::to_string(bar_x) + " 16\ndump up\nclick 128 192\n",
          probe, {"view", "26", "2"});
    EXPECT_EQ(s.status, 0);
    // A button held on the bar scrolls on until it is released: to the end, then back to the top.
    EXPECT_EQ(s.cells("down", 2, 2, 5), "   4.");
    EXPECT_EQ(s.cells("up", 2, 2, 5), "   1.");
}

std::vector<std::string> table_out(const PcrunSession& s) { return pcrun_test::lines_of(s.file("table.out")); }

TEST(NumberTableEdit, TypingFollowsTheRealFieldRulesAndEscRestores) {
    PcrunSession s("edit_typing");
    s.run("wait-idle\ndump start\n"
          "\"1.5e\" Backspace Backspace \".\" \"..\"\ndump typed\nEnter\n"  // 1. : a second '.' is refused
          "\"7\" Esc\ndump restored\n"                                       // Esc after typing: old value, same cell
          "\"-2.5e-3\" Enter\n"                                              // still row 2
          "Right \"1e50\" Enter\ndump too_big\nBackspace Enter\n"           // 1e5 in row 3, column 2
          "\"1-2\" Enter\nEsc Esc\n",
          probe, {"edit", "5", "2"});
    EXPECT_EQ(s.status, 0);
    // The current cell in the entry colours (14 on green); the first character blanks the cell.
    EXPECT_EQ(s.attributes("start", 2).substr(2 * 6, 2), "2E");
    EXPECT_EQ(s.cells("typed", 2, 7, 13), "1.           ");
    EXPECT_EQ(s.cells("restored", 3, 7, 13), "   2.0100e+00");
    EXPECT_EQ(s.attributes("restored", 3).substr(2 * 6, 2), "2E");
    EXPECT_EQ(s.cells("too_big", 4, 20, 13), "1e50         ");  // refused: still being typed
    const auto out = table_out(s);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0], "3");
    EXPECT_EQ(out[1], " 1 1.02");
    EXPECT_EQ(out[2], " -0.0025 2.02");
    EXPECT_EQ(out[3], " 3.01 100000");
    EXPECT_EQ(out[4], " 4.01 4.02");  // "1-2" is no number: nothing stored
    EXPECT_EQ(out[5], " 5.01 5.02");
}

TEST(NumberTableEdit, SupportCellsAreShownAndPassedOver) {
    PcrunSession s("edit_support");
    s.run("wait-idle\ndump start\n\"9\" Enter\n\"8\" Enter\nRight \"7\" Enter\nEsc\n", probe,
          {"edit", "3", "2", "1", "support"});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.cells("start", 2, 7, 13), "    О п о р а");
    EXPECT_EQ(s.cells("start", 3, 7, 13), "   2.0100e+00");
    // Row 1's first cell is not entered: the typing goes nowhere and Enter moves down; row 2 takes 8;
    // row 3 is a support again, so Right moves to its second column, which takes 7.
    const auto out = table_out(s);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], "2");
    EXPECT_EQ(out[1], " 1.01 1.02");
    EXPECT_EQ(out[2], " 8 2.02");
    EXPECT_EQ(out[3], " 3.01 7");
}

TEST(NumberTableEdit, ScrollsWithTheCurrentRowAndLeavesByTheExitLine) {
    PcrunSession s("edit_scroll");
    std::string script = "wait-idle\n";
    for (int i = 0; i < 23; ++i) script += "Down\n";
    script += "dump scrolled\n\"5\" Enter\nUp\n";
    // A click on a cell selects it, a click on the exit line leaves.
    script += "click " + std::to_string(20 * 8) + " " + std::to_string(2 * 8) + "\n\"6\" Enter\nclick 128 192\n";
    s.run(script, probe, {"edit", "30", "2"});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.cells("scrolled", 2, 2, 5), "   2.");
    EXPECT_EQ(s.cells("scrolled", 24, 2, 5), "  24.");
    const auto out = table_out(s);
    ASSERT_EQ(out.size(), 31u);
    EXPECT_EQ(out[0], "2");
    EXPECT_EQ(out[24], " 5 24.02");
    EXPECT_EQ(out[4], " 4.01 6");  // screen row 3 shows table row 4 after the scrolls
}

TEST(NumberTableEdit, F10StartsTheCalculatorWithItsArguments) {
    PcrunSession with("f10_calculator");
    with.copy_in(CALCULATOR_STUB, "tomvaru");
    std::filesystem::permissions(with.dir / "tomvaru", std::filesystem::perms::owner_all);
    with.run("wait-idle\n\"4\" F10\n\"2\" Enter\nEsc\n", probe, {"edit", "2", "2"});
    EXPECT_EQ(with.status, 0);
    const std::string start = R"(start 2 child "tomvaru" "0" "1" "0" "7" "8" "8" "8" "7" "1" "0" "1")";
    const auto log = pcrun_test::lines_of(with.file("dumps/programs.log"));
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], start);
    EXPECT_EQ(log[2], "end 2 0");
    EXPECT_EQ(with.file("tomvaru.args"), "0\n1\n0\n7\n8\n8\n8\n7\n1\n0\n1\n");
    EXPECT_EQ(table_out(with).at(1), " 42 1.02");  // the entry went on after the calculator

    PcrunSession without("f10_absent");
    without.run("wait-idle\n\"4\"\ndump before\nF10\ndump after\n\"2\" Enter\nEsc\n", probe, {"edit", "2", "2"});
    EXPECT_EQ(without.status, 0);
    EXPECT_EQ(without.page("after"), without.page("before"));
    const auto absent_log = pcrun_test::lines_of(without.file("dumps/programs.log"));
    ASSERT_GE(absent_log.size(), 3u);
    EXPECT_EQ(absent_log[1], start);
    EXPECT_EQ(absent_log[2], R"(failed 2 "not found")");
    EXPECT_EQ(table_out(without).at(1), " 42 1.02");
}

}  // namespace
