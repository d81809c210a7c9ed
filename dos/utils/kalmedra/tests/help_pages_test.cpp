/*
 * Checks the help texts of kalmedra and the dialog that shows them. The first tests call the text
 * functions directly, with no screen. The fixture below switches to the EGA mode and resets the
 * remembered topic, and its tests then queue keys, let scripted steps look at the screen while
 * bmp_help runs, and check its return value and help_topic afterwards. Since bmp_help starts from
 * help_topic, the result of one call decides which keys the next one needs.
 */
#include "dos/utils/kalmedra/help_pages.h"

#include <algorithm>

#include "dos/toolkit/hooks.h"
#include "dos/utils/kalmedra/display_modes.h"
#include "dos/utils/kalmedra/screen_module.h"
#include "dos/utils/kalmedra/tests/kalmedra_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using pcrun_test::find_graphics_text;

TEST(HelpLines, ApostrophesAndEscapeCharacters) {
    std::vector<std::string> lines = {"'Файл' #a ^b"_cp866, "", "longer line here"};
    EXPECT_EQ(kalmedra::prepare_help_lines(lines), 16);
    // The literal is split because a hexadecimal escape would swallow the letters a and b as
    // further digits.
    EXPECT_EQ(lines[0], "\"Файл\" \x01" "a \x02" "b"_cp866);
}

TEST(HelpLines, FivePagesOfTheirLengthsWithTheArrows) {
    const auto& pages = kalmedra::help_pages();
    ASSERT_EQ(pages.size(), 5u);
    std::vector<std::size_t> lengths;
    for (const auto& p : pages) lengths.push_back(p.size());
    EXPECT_EQ(lengths, (std::vector<std::size_t>{21, 15, 14, 20, 15}));
    std::vector<std::string> arrows;
    for (const auto& p : pages)
        for (const std::string& line : p) {
            EXPECT_LE(line.size(), 76u) << cp866::to_utf8(line);  // inside the panel on the screen
            EXPECT_EQ(line.find_first_of("\x01\x02'"), std::string::npos) << cp866::to_utf8(line);
            const std::size_t at = line.find('<');
            // Counts only four characters between < and >, the first a control code, so ordinary
            // text in angle brackets is passed over.
            if (at != std::string::npos && at + 5 < line.size() && line[at + 5] == '>' &&
                static_cast<unsigned char>(line[at + 1]) < 32)
                arrows.push_back(line.substr(at + 1, 4));
        }
    EXPECT_EQ(arrows, (std::vector<std::string>{"\x18\x19\x1A\x1B", "\x19\x18\x1B\x1A", "\x19\x18\x1B\x1A"}));
}

class BmpHelp : public KalmedraTest {
protected:
    void SetUp() override {
        KalmedraTest::SetUp();
        kalmedra::install_wait_key_or_click();
        kalmedra::help_topic = 0;
        ASSERT_EQ(kalmedra::set_ega_mode(1), 1);
    }
    // Whether the page's first line stands in the panel under the bar (black on grey, 8x14).
    static bool page_shown(int n) {
        // Pages are numbered from 1, the vector from 0; the first 12 characters are enough to find
        // the line.
        const std::string& first = kalmedra::help_pages()[static_cast<std::size_t>(n - 1)][0];
        return find_graphics_text(shot(0, 17, 640, 40), first.substr(0, 12), 0, 14).has_value();
    }
};

TEST_F(BmpHelp, TopicsShowTheirPagesAndTheLastOneComesFirst) {
    const struct Case {
        std::vector<const char*> keys;  // in the topic column
        // Each case starts on the topic the one before left: Down moves from 0 to 1, a bare Enter
        // then repeats page 2, and Up returns to 0.
        int page;
        int16_t topic;
    } cases[] = {{{"Enter"}, 1, 0}, {{"Down", "Enter"}, 2, 1}, {{"Enter"}, 2, 1}, {{"Up", "Enter"}, 1, 0}};
    for (const Case& c : cases) {
        for (const char* k : c.keys) keys({k});
        bool shown = false;
        play({act([&] {
            // Looks before pressing Space, which closes the page.
            shown = page_shown(c.page);
            press_now("Space");
        })});
        EXPECT_EQ(kalmedra::bmp_help(16), 1);
        EXPECT_TRUE(shown) << c.page;
        EXPECT_EQ(kalmedra::help_topic, c.topic);
    }
    keys({"Esc"});
    EXPECT_EQ(kalmedra::bmp_help(16), 0);
    keys({"Down", "Down", "Down", "Enter"});  // "Выход"
    EXPECT_EQ(kalmedra::bmp_help(16), 0);
    EXPECT_EQ(kalmedra::help_topic, 0);
}

TEST_F(BmpHelp, ProcessingShowsItsPageAndItsTwoSubjects) {
    for (int subject = 0; subject < 3; ++subject) {
        keys({"Down", "Down", "Enter"});
        // The third choice opens no further page, so its flag starts out true.
        bool page_3 = false, bar = false, next = subject == 2;
        std::vector<Step> steps = {act([&] {
            page_3 = page_shown(3);
            bar = find_graphics_text(shot(0, 200, 640, 60), "  Выделение блока  "_cp866, 0, 14).has_value() ||
                  find_graphics_text(shot(0, 200, 640, 60), "  Выделение блока  "_cp866, 15, 14).has_value();
            for (int i = 0; i < subject; ++i) press_now("Right");
            press_now("Enter");
        })};
        if (subject < 2)
            steps.push_back(act([&] {
                // Subjects 0 and 1 lead to pages 4 and 5.
                next = page_shown(subject + 4);
                press_now("Space");
            }));
        play(steps);
        EXPECT_EQ(kalmedra::bmp_help(16), 1);
        EXPECT_TRUE(page_3);
        EXPECT_TRUE(bar);
        EXPECT_TRUE(next) << subject;
        EXPECT_EQ(kalmedra::help_topic, 2);
        // Back to the first topic, or the next round's two Downs would start from topic 2.
        kalmedra::help_topic = 0;
    }
}

}  // namespace
