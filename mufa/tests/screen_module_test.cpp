/*
 * Runs the mode selection, the status line, the yes/no question, the menu highlight and the
 * toolkit's wait on the emulated machine, then reads back pixels, globals and machine state. The
 * drawing tests first call ega(), whose painted background makes an untouched pixel recognizable
 * through background_at. Calls that wait get their input beforehand, from queued keys or from a
 * callback that runs once the program waits. The order within a test matters, because the module's
 * values and the screen carry over from one call to the next.
 */
#include "mufa/screen_module.h"

#include "dos/toolkit/bios_font.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/hooks.h"
#include "dos/toolkit/text_boxes.h"
#include "mufa/tests/mufa_screen.h"
#include "mufa/vector_drawing.h"
#include "platform/pc/bios_video.h"
#include "platform/pc/cp866.h"
#include "platform/pc/timer.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/viewers/panels/plain_panels.h"

namespace {

using namespace mufa;
using pcrun_test::graphics_text_is;

class ScreenModule : public GraphWidgetTest {
protected:
    void SetUp() override {
        GraphWidgetTest::SetUp();
        reset_screen_module();
        // Set after the reset to a value the VGA branch replaces: the EGA mode must leave 1.4
        // alone, while VGA must give 1.0.
        screen_aspect = 1.4;
    }
    static pc::IndexedImage shot() { return current_screen(); }
    // The mode and its values, and the same screen painted over for the status-line tests.
    void ega() {
        ASSERT_EQ(select_graphics_mode(ega_only, 0), 1);
        paint_background();
    }
};

TEST_F(ScreenModule, EgaAndVgaScreens) {
    // Starts at 0, so that the 2 expected below can only come from the detection that a second
    // argument of 0 asks for.
    toolkit::use_mouse = 0;
    EXPECT_EQ(select_graphics_mode(ega_only, 0), 1);
    EXPECT_EQ(m().video.mode, graph::_ERESCOLOR);
    EXPECT_EQ(video_class, 1);
    // The status line takes the last menu row of the screen: 349 - 16 + 1 = 334 here, and 479 - 24
    // + 1 = 456 in the VGA mode.
    EXPECT_EQ(status_line_y, 334);
    EXPECT_EQ(menu_row_height, 16);
    EXPECT_EQ(character_height, 14);
    // Screen height over character height: 350 / 14 = 25, and 480 / 16 = 30 for VGA.
    EXPECT_EQ(text_rows, 25);
    EXPECT_EQ(toolkit::screen_max_y, 349);
    EXPECT_EQ(bios::character_height(), 14);
    EXPECT_EQ(bios::font_vector_43(), toolkit::font_8x14);
    EXPECT_EQ(toolkit::gtext_get_font(), toolkit::font_8x8);
    EXPECT_EQ(screen_aspect, 1.4);
    EXPECT_EQ(aspect_factors[3], 1.7);
    EXPECT_EQ(toolkit::use_mouse, 2);  // detected: the machine's driver has two buttons
    EXPECT_EQ(m().mouse.y_max, 349);

    for (int16_t request : {vga_only, vga_first}) {
        EXPECT_EQ(select_graphics_mode(request, 0), 2) << request;
        EXPECT_EQ(m().video.mode, graph::_VRES16COLOR);
        EXPECT_EQ(video_class, 2);
        EXPECT_EQ(status_line_y, 456);
        EXPECT_EQ(menu_row_height, 24);
        EXPECT_EQ(character_height, 16);
        EXPECT_EQ(text_rows, 30);
        EXPECT_EQ(toolkit::screen_max_y, 479);
        EXPECT_EQ(bios::character_height(), 16);
        EXPECT_EQ(bios::font_vector_43(), toolkit::font_8x16);
        EXPECT_EQ(toolkit::gtext_get_font(), toolkit::font_8x14);
        EXPECT_EQ(screen_aspect, 1.0);
        EXPECT_EQ(aspect_factors[4], 1.3714285714285714);
        EXPECT_EQ(m().mouse.y_max, 479);
    }
}

TEST_F(ScreenModule, KeptMouseAndAnAdapterWithoutVga) {
    toolkit::use_mouse = 0;  // as found earlier: the driver is not asked again
    EXPECT_EQ(select_graphics_mode(ega_only, 1), 1);
    EXPECT_EQ(toolkit::use_mouse, 0);
    m().video.adapter = pc::adapter_ega;
    // On an EGA adapter vga_only is refused with 0 and the EGA values still stand, whereas
    // vga_first settles for EGA and returns 1.
    EXPECT_EQ(select_graphics_mode(vga_only, 1), 0);
    EXPECT_EQ(video_class, 1);
    EXPECT_EQ(m().video.mode, graph::_ERESCOLOR);
    EXPECT_EQ(select_graphics_mode(vga_first, 1), 1);
}

TEST_F(ScreenModule, StatusMessageWithoutWaiting) {
    ega();
    const uint32_t start = bios::tick_count();
    EXPECT_EQ(show_status_message(0, 24, "Готовлю поле"_cp866, 0, 10, 1), 0);
    // Even without waiting for a key the message holds the program for at least 8 timer ticks, a
    // little under half a second.
    EXPECT_GE(bios::tick_count() - start, 8u);
    pc::IndexedImage im = shot();
    EXPECT_TRUE(graphics_text_is(im, 24, 338, "Готовлю поле"_cp866, 10));
    // The text and fill colours together must cover the whole area, so no background shows through
    // between columns 1 and 638; columns 0 and 639 keep theirs.
    EXPECT_EQ(count(im, 1, 1, 334, 638, 349) + count(im, 10, 1, 334, 638, 349), area(1, 334, 638, 349));
    EXPECT_EQ(im.at(0, 340), background_at(0, 340));
    EXPECT_EQ(im.at(639, 340), background_at(639, 340));

    // Partial: only the text and one more character.
    paint_background();
    show_status_message(1, 100, "abc", 0, 14, 4);
    im = shot();
    // Three characters and one more are 4 x 8 = 32 pixels, so the fill runs from 100 to 100 + 32 =
    // 132, both ends included.
    EXPECT_EQ(count(im, 4, 100, 334, 132, 349) + count(im, 14, 100, 334, 132, 349), area(100, 334, 132, 349));
    EXPECT_EQ(im.at(99, 340), background_at(99, 340));
    EXPECT_EQ(im.at(133, 340), background_at(133, 340));
}

// Text colour 12 rings the bell once and the others do not. The prompt is light grey on the blue
// fill and dark grey on the light one. With a text of 4 characters, a gap of 2 and a prompt of 16,
// the fill ends at 40 + 8 x 22 = 216.
TEST_F(ScreenModule, StatusMessageWaitingForAKey) {
    ega();
    struct Case {
        int16_t colour, background, prompt_colour;
        uint32_t bells;
    } cases[] = {{12, 1, 7, 1}, {14, 1, 7, 0}, {0, 7, 8, 0}};
    for (const Case& c : cases) {
        paint_background();
        const uint32_t bells = m().keyboard.bell_count;
        bool seen = false;
        when_waiting([&] {
            const pc::IndexedImage im = shot();
            // The prompt two characters after the text, on the fill, which ends with it.
            seen = graphics_text_is(im, 40 + 8 * 6, 338, "Нажмите клавишу."_cp866, c.prompt_colour) &&
                   im.at(40 + 8 * (4 + 18), 349) == c.background && im.at(40 + 8 * 22 + 1, 349) != c.background;
            press_now("q");
        });
        EXPECT_EQ(show_status_message(1, 40, "Нет!"_cp866, 1, c.colour, c.background), 'q');
        // The callback writes seen on the runner's side, so it has to be joined before the flag is
        // read.
        join_runner();
        EXPECT_TRUE(seen) << c.colour;
        EXPECT_EQ(m().keyboard.bell_count - bells, c.bells) << c.colour;
    }
}

// Enter alone gives 1, so the choice starts on No; Left moves to Yes, which gives 0. Esc and F3
// count as No as well.
TEST_F(ScreenModule, YesNoStartsOnNo) {
    ega();
    struct Case {
        std::vector<std::string_view> keys;
        int16_t answer;
    } cases[] = {{{"Enter"}, 1}, {{"Left", "Enter"}, 0}, {{"Esc"}, 1}, {{"F3"}, 1}};
    for (const Case& c : cases) {
        for (std::string_view k : c.keys) keys({k});
        EXPECT_EQ(ask_yes_no("Выходим из программы ?"_cp866, 1, 1, 14, 15, 9, 0, 14, 10), c.answer);
    }
    const pc::IndexedImage im = shot();
    EXPECT_TRUE(graphics_text_is(im, 12, 338, "Выходим из программы ?"_cp866, 14));
    // The bracket over the buttons from x 8 x 22 + 24.
    EXPECT_EQ(count(im, 10, 200, 333, 368, 333), 169);
    EXPECT_EQ(im.at(200, 333), 10);
}

TEST_F(ScreenModule, StatusTextLineOnTheLastRow) {
    ega();
    status_text_line(10, 25, 4, 14, 3);
    pc::IndexedImage im = shot();
    // Column 10 becomes x = 10 x 8 = 80, and the clearing goes on to the right edge of the screen.
    EXPECT_EQ(count(im, 4, 80, 334, 639, 349), area(80, 334, 639, 349));
    EXPECT_EQ(im.at(79, 340), background_at(79, 340));
    EXPECT_EQ(graph::_gettextposition().row, 25);
    EXPECT_EQ(graph::_gettextposition().col, 3);
    EXPECT_EQ(graph::_gettextcolor(), 14);
    paint_background();
    status_text_line(10, 24, 4, 13, 1);  // another row: nothing cleared
    EXPECT_EQ(shot().at(300, 340), background_at(300, 340));
    EXPECT_EQ(graph::_gettextcolor(), 13);
}

TEST_F(ScreenModule, MenuHighlightMoves) {
    ega();
    const char* const items[] = {"Помощь"_cp866, "Исходные данные"_cp866, "Колебания"_cp866, " АЧХ "_cp866,
                                 "График Кв"_cp866, "Печать"_cp866, "Настройка"_cp866, "Выход"_cp866};
    toolkit::ButtonBarArgs bar;
    bar.items = items;
    bar.first = 0;
    bar.last = 7;
    bar.x = 0;
    bar.y = 334;
    bar.font_size = 1;
    bar.selected_face = 15;
    bar.face = 9;
    bar.selected_text = 0;
    bar.text = 14;
    bar.frame_line_colour = 0;
    bar.width = 0;
    bar.save_mode = 2;
    // The bar with one selected button, drawn button by button.
    const auto drawn_with = [&](int selected) {
        for (int16_t i = 0; i <= 7; ++i) {
            // The sign and offset carry the state: button 3 is -4 when selected and -104 when not.
            int16_t sel = static_cast<int16_t>(i == selected ? -i - 1 : -i - 101);
            bar.sel = &sel;
            toolkit::graph_button_row(bar);
        }
        return screen();
    };
    drawn_with(3);
    move_menu_highlight(0, 3, bar);
    // Copied before the next line, since drawn_with paints over the screen that the highlight move
    // left.
    const std::vector<uint8_t> moved = screen();
    EXPECT_EQ(moved, drawn_with(0));
    // Guards the comparison above: it would prove nothing if both selections looked the same.
    EXPECT_NE(moved, drawn_with(3));
}

TEST_F(ScreenModule, ToolkitDialogsWaitAndDrawAsTheTutors) {
    ega();
    install_screen_services();
    EXPECT_EQ(toolkit::hooks.graph_message_panel_2, &zeltra::graph_message_panel_2);
    // The toolkit's text-mode request is answered by the graphics wait: the pointer goes to pixel (1, 1).
    pc::mouse_moved(m(), 300, 200);
    keys({"x"});
    EXPECT_EQ(toolkit::wait_key_or_click(0), 'x');
    EXPECT_EQ(m().mouse.x, 1);
    EXPECT_EQ(m().mouse.y, 1);
    click_when_waiting(0, 50, 60);
    // A click is reported as 0, a key as its code.
    EXPECT_EQ(toolkit::wait_key_or_click(0), 0);
}

}  // namespace
