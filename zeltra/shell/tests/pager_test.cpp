// The pager on a machine of the test's own: its placement, its keys and what it returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/toolkit/tests/text_screen.h"
#include "platform/graph/graph.h"
#include "zeltra/shell/pager.h"

namespace {

using toolkit_test::key;
using toolkit_test::look;
using toolkit_test::ScriptedUser;
using zeltra::page_text;
using zeltra::PagerForm;

class Pager : public toolkit_test::TextScreen {
protected:
    void SetUp() override {
        TextScreen::SetUp();
        graph::_setvideomode(graph::_TEXTC80);
    }
    // Lines "line 0", "line 1", ...
    void make_lines(int count) {
        texts.clear();
        for (int i = 0; i < count; ++i) texts.push_back("line " + std::to_string(i));
        pointers.clear();
        for (const std::string& t : texts) pointers.push_back(t.c_str());
    }
    int16_t show(int count, int16_t width = 60, int16_t first = 0, PagerForm form = PagerForm::standard,
                 int16_t page = 0) {
        make_lines(count);
        return page_text(1, pointers.data(), static_cast<int16_t>(count - 1), width, first, page, form);
    }
    // The line shown on text row r (2 to 24), for the frame at column 5.
    static std::string row_line(int r) {
        std::string s = cells(r, 6, 10);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    static std::string up_indicator() { return cells(1, 38, 7); }
    static std::string down_indicator() { return cells(25, 38, 7); }

    std::vector<std::string> texts;
    std::vector<const char*> pointers;
};

const std::string FRAME_LINE = "═══════";

TEST_F(Pager, TheFramePlacementFollowsTheWidth) {
    const struct {
        int16_t width;
        int frame_col;
    } cases[] = {{77, 2}, {76, 2}, {72, 2}, {71, 4}, {70, 5}, {60, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        fill_pattern();
        make_lines(5);
        EXPECT_EQ(page_text(0, pointers.data(), 4, c.width, 0, 0), 0);  // drawn, no wait
        EXPECT_EQ(cells(1, c.frame_col, 1), "╔");
        EXPECT_EQ(cells(2, c.frame_col + 1, 6), "line 0");
        EXPECT_EQ(attrs(2, c.frame_col + 1, 1), "70");
        // The box is width + 1 wide; a box of 79 columns or more stops at the screen's edge.
        const int right = c.frame_col + c.width + 2;
        if (right <= 80) {
            EXPECT_EQ(cells(1, right, 1), "╗");
            EXPECT_EQ(cells(24, right, 1), "║");
        }
        EXPECT_EQ(cells(25, c.frame_col, 1), "╚");
        // Rows past the text are blank; nothing is written outside the box, no hint while not interactive.
        EXPECT_EQ(cells(7, c.frame_col + 1, c.width + 1), std::string(static_cast<size_t>(c.width + 1), ' '));
        EXPECT_NE(cells(25, 55, 17), " < Esc > - выход ");
    }
}

TEST_F(Pager, ASectionOfTwentyThreeLinesDoesNotScroll) {
    ScriptedUser user({
        look([] {
            EXPECT_EQ(up_indicator(), FRAME_LINE);
            EXPECT_EQ(down_indicator(), FRAME_LINE);
            EXPECT_EQ(cells(25, 55, 17), " < Esc > - выход ");
        }),
        key("Down"), key("PgDn"), key("End"), key("Up"), key("Home"),
        look([] {
            EXPECT_EQ(row_line(2), "line 0");
            EXPECT_EQ(row_line(24), "line 22");
        }),
        key("Esc"),
    });
    EXPECT_EQ(show(23), 0);
    user.finish();
}

TEST_F(Pager, KeysMoveTheWindowOverALongText) {
    // 34 lines: PgDn from 0-22 shows 11-33, PgUp back to 0-22; End and Home; Down and Up by one line.
    ScriptedUser user({
        look([] { EXPECT_EQ(down_indicator(), " < ↓ > "); }),
        key("PgDn"),
        look([] {
            EXPECT_EQ(row_line(2), "line 11");
            EXPECT_EQ(row_line(24), "line 33");
            EXPECT_EQ(up_indicator(), " < ↑ > ");
            EXPECT_EQ(down_indicator(), FRAME_LINE);
        }),
        key("PgDn"), key("Down"), key("End"),  // nothing follows: nothing changes
        look([] { EXPECT_EQ(row_line(2), "line 11"); }),
        key("PgUp"),
        look([] {
            EXPECT_EQ(row_line(2), "line 0");
            EXPECT_EQ(up_indicator(), FRAME_LINE);
        }),
        key("End"),
        look([] { EXPECT_EQ(row_line(24), "line 33"); }),
        key("Home"), key("Down"), key("P"),  // 'P' has Down's code
        look([] {
            EXPECT_EQ(row_line(2), "line 2");
            EXPECT_EQ(row_line(23), "line 23");
            EXPECT_EQ(row_line(24), "line 24");
            EXPECT_EQ(attrs(24, 6, 1), "70");
        }),
        key("Up"), key("x"),
        look([] {
            EXPECT_EQ(row_line(2), "line 1");
            EXPECT_EQ(row_line(3), "line 2");
        }),
        key("Esc"),
    });
    EXPECT_EQ(show(34), 1);  // the first line shown
    user.finish();
}

TEST_F(Pager, PageDownStopsAtTheLastLine) {
    // 60 lines: 0 -> 22 -> 37 (the last 23), PgUp 37 -> 15 -> 0.
    keys({"PgDn", "PgDn", "Esc"});
    EXPECT_EQ(show(60), 37);
    keys({"PgDn", "PgDn", "PgDn", "PgUp", "Esc"});
    EXPECT_EQ(show(60), 15);
    keys({"Esc"});
    EXPECT_EQ(show(60, 60, 50), 37);  // a first line past the end shows the last page
}

TEST_F(Pager, EscShowsPageZeroAndTheOlderPagerStaysOnItsPage) {
    keys({"PgDn", "Esc"});
    EXPECT_EQ(show(34, 71, 0, PagerForm::standard, 1), 11);
    EXPECT_EQ(graph::_getvisualpage(), 0);
    EXPECT_EQ(graph::_getactivepage(), 0);

    // The older pager: always from line 0, Down and Up only, and Esc leaves the page as it was.
    ScriptedUser user({
        look([] { EXPECT_EQ(cells(2, 5, 6, 1), "line 0"); }),
        key("PgDn"), key("End"), key("Down"),
        look([] { EXPECT_EQ(cells(2, 5, 6, 1), "line 1"); }),
        key("Esc"),
    });
    EXPECT_EQ(show(34, 71, 5, PagerForm::older, 1), 1);
    user.finish();
    EXPECT_EQ(graph::_getvisualpage(), 1);
}

}  // namespace
