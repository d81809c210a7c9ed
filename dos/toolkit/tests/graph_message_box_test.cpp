#include "dos/toolkit/graph_message_box.h"

#include "dos/toolkit/tests/graph_fixture.h"

using namespace toolkit;

namespace {

using GraphMessageBox = GraphWidgetTest;

const char* const twenty[] = {"12345678901234567890", "abcdefghijklmnopqrst"};
const char* const buttons[] = {" Yes ", " No "};
constexpr ScreenExtent ega = make_screen_extent(639, 349);

int16_t show(int16_t type, int16_t* choice = nullptr, int16_t x = 100, int16_t y = 60) {
    return graph_message_box(type, twenty, 0, 1, choice, buttons, 0, 1, x, y, 0, 0, 1, 0, 0, 12, 1, 15, 14, ega);
}

TEST_F(GraphMessageBox, PlainBoxSpansTheTextAndStaysAfterTheKey) {
    keys({"a"});
    EXPECT_EQ(show(0), 0);
    const pc::IndexedImage im = dump();
    // Two lines of 20 characters at x 100: x 100 to 285; three line steps of 14 and 4: y 60 to 106.
    EXPECT_EQ(im.at(100, 60), 1);
    EXPECT_EQ(im.at(285, 106), 1);
    EXPECT_EQ(im.at(286, 80), background_at(286, 80));
    EXPECT_EQ(im.at(150, 107), background_at(150, 107));
    EXPECT_TRUE(outline_is(im, 8, 104, 64, 281, 102));  // the flat panel's bevel
    // Lines at y 60 - 1 + 13 k, from x 112.
    EXPECT_GT(count(im, 14, 112, 72, 271, 79), 0);
    EXPECT_GT(count(im, 14, 112, 85, 271, 92), 0);
    EXPECT_EQ(count(im, 14, 105, 65, 111, 101), 0);
}

TEST_F(GraphMessageBox, SavingTypesPutTheBackgroundBack) {
    const std::vector<uint8_t> before = screen();
    play({act([] { EXPECT_EQ(pixel(100, 60), 1); }), press_key("Enter")});
    EXPECT_EQ(show(1), 0);
    EXPECT_EQ(screen(), before);
    TearDown();

    // Buttons: a bar of " Yes " and " No " under the lines; its result goes to *choice.
    int16_t choice = 0;
    play({act([] {
              const pc::IndexedImage im = dump("buttons");
              // The bar starts at 100 + 4 (20 - 9) + 12 = 156 on the line after the last, y 60 - 1 + 39 + 1.
              EXPECT_EQ(im.at(156, 99), 12);
              EXPECT_EQ(im.at(155, 99), 1);
              EXPECT_EQ(im.at(195, 99), 1);  // the second button, in the panel colour
          }),
          press_key("Right"), press_key("Enter")});
    EXPECT_EQ(show(3, &choice), 0);
    EXPECT_EQ(choice, 1);
    EXPECT_EQ(screen(), before);
}

TEST_F(GraphMessageBox, NoMemoryReturnsOneWithTheScreenUnchanged) {
    const std::vector<uint8_t> before = screen();
    no_memory();
    int16_t choice = 0;
    EXPECT_EQ(show(1), 1);
    EXPECT_EQ(show(3, &choice), 1);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(choice, 0);
}

TEST_F(GraphMessageBox, NegativeCornerIsClippedAndTheBoxIsCutToTheExtent) {
    const std::vector<uint8_t> before = screen();
    play({act([] {
        EXPECT_EQ(pixel(0, 330), 1);
        EXPECT_EQ(pixel(185, 349), 1);                         // cut at the extent's bottom
        EXPECT_EQ(pixel(186, 340), background_at(186, 340));  // sized from x = 0
        press_now("a");
    })});
    EXPECT_EQ(graph_message_box(1, twenty, 0, 1, nullptr, buttons, 0, 1, -30, 330, 0, 0, 1, 0, 0, 12, 1, 15, 14, ega), 0);
    EXPECT_EQ(screen(), before);
}

}  // namespace
