#include "mufa/popup_list.h"

#include <string>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_saved_image.h"
#include "mufa/tests/mufa_screen.h"
#include "mufa/screen_module.h"
#include "platform/pc/cp866.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using namespace mufa;
using pcrun_test::graphics_text_is;

class PopupList : public GraphWidgetTest {
protected:
    void SetUp() override {
        GraphWidgetTest::SetUp();
        install_screen_services();
        toolkit::use_mouse = 1;
    }
    static pc::IndexedImage shot() { return current_screen(); }
    // The data table's choice of the excitation type: box (456, 16)-(588, 55), rows of 16 from 21.
    int16_t types(int16_t current) {
        static const char* const names[] = {"   Силовое    "_cp866, "Кинематическое"_cp866};
        return popup_list(names, current, 5, 0, 1, 456, 16, 2, 3, 15, 15);
    }
};

TEST_F(PopupList, TwoTypesWithoutABar) {
    const std::vector<uint8_t> before = screen();
    bool seen = false;
    when_waiting([&] {
        const pc::IndexedImage im = shot();
        seen = outline_is(im, 8, 456, 16, 588, 55) && graphics_text_is(im, 466, 37, "Кинематическое"_cp866, 15, 14) &&
               outline_is(im, 15, 461, 35, 580, 52)  // the selection's frame on the second row
               && count(im, 8, 569, 20, 584, 50) == 0;  // no bar
        press_now("Down");  // on the last item: stays
        press_now("Enter");
    });
    EXPECT_EQ(types(1), 1);
    join_runner();
    EXPECT_TRUE(seen);
    EXPECT_EQ(screen(), before);  // the background comes back exactly

    keys({"Esc"});
    EXPECT_EQ(types(0), 2);
    keys({"Up", "Down", "Up", "Enter"});
    EXPECT_EQ(types(7), 0);  // a current item outside the list starts on the first
    EXPECT_EQ(screen(), before);
}

TEST_F(PopupList, Clicks) {
    const std::vector<uint8_t> before = screen();
    click_when_waiting(1, 300, 200);  // right click outside: cancelled
    EXPECT_EQ(types(0), 2);
    click_when_waiting(1, 500, 25);  // right click on the first item: chosen
    EXPECT_EQ(types(1), 0);
    play({click(500, 42), click(300, 200), press_key("Enter")});  // left: selects; outside: nothing
    EXPECT_EQ(types(0), 1);
    EXPECT_EQ(screen(), before);
}

TEST_F(PopupList, EightItemsScrollWithTheBar) {
    std::vector<std::string> texts;
    for (int i = 0; i < 8; ++i) texts.push_back("Item " + std::to_string(i));
    std::vector<const char*> items;
    for (const std::string& t : texts) items.push_back(t.c_str());
    // Box (100, 50)-(180, 120), rows of 12 from 55, the bar from x 166 to 177.
    const auto list = [&](int16_t current) { return popup_list(items.data(), current, 5, 0, 7, 100, 50, 1, 3, 14, 15); };
    const std::vector<uint8_t> before = screen();
    bool seen = false;
    play({press_key("Down"), press_key("Down"), press_key("Down"), press_key("Down"), press_key("Down"),
          press_key("Down"), act([&] {
              const pc::IndexedImage im = shot();
              seen = graphics_text_is(im, 110, 55 + 48, "Item 6", 14) && graphics_text_is(im, 110, 55, "Item 2", 14) &&
                     graphics_text_is(im, 168, 58, "\x18", 14) && graphics_text_is(im, 168, 105, "\x19", 14);
              press_now("Enter");
          })});
    EXPECT_EQ(list(0), 6);
    EXPECT_TRUE(seen);
    EXPECT_EQ(screen(), before);

    play({click(170, 110), press_key("Enter")});  // the bar's lower half: one row down
    EXPECT_EQ(list(0), 1);
    play({click(170, 60), click(170, 60), press_key("Enter")});  // the upper half, twice: up to the first
    EXPECT_EQ(list(1), 0);
}

TEST_F(PopupList, WithoutMemoryTheRedBoxThenTheList) {
    // Only the list's background is refused; the box that says so gets its memory.
    static int calls;
    calls = 0;
    toolkit::graph_image_allocator = [](std::size_t bytes) -> void* { return calls++ == 0 ? nullptr : std::malloc(bytes); };
    bool red = false;
    play({act([&] {
              const pc::IndexedImage im = shot();
              red = pcrun_test::find_graphics_text(im, "Мало оперативной памяти"_cp866, 14, 16).has_value() &&
                    count(im, 4, 0, 0, 639, 349) > 2000;
              press_now("Space");
          }),
          press_key("Down"), press_key("Enter")});
    EXPECT_EQ(types(0), 1);
    EXPECT_TRUE(red);
}

}  // namespace
