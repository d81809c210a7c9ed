/*
 * Switches the emulated machine between the VGA and EGA screens and checks that the video mode,
 * the BIOS font, the toolkit's font, screen_max_y and adapter_class change together. The return
 * value is the new adapter class, or 0 when VGA is refused, and then the earlier screen has to
 * stay complete.
 */
#include "dos/utils/kalmedra/display_modes.h"

#include "dos/toolkit/context.h"
#include "dos/toolkit/gtext.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "dos/utils/kalmedra/tests/kalmedra_fixture.h"
#include "platform/pc/bios_video.h"
#include "platform/pc/video.h"

namespace {

using DisplayModes = KalmedraTest;

TEST_F(DisplayModes, BothScreensWithTheirFontsAndSizes) {
    ASSERT_EQ(kalmedra::set_vga_mode(), 2);
    EXPECT_EQ(kalmedra::adapter_class, 2);
    EXPECT_EQ(m().video.mode, pc::mode_vga_640x480);
    EXPECT_EQ(m().video.text_rows, 30);
    EXPECT_EQ(m().video.char_height, 14);  // the 8x14 font as the BIOS font
    EXPECT_EQ(bios::font_vector_43(), toolkit::font_8x14);
    EXPECT_EQ(toolkit::screen_max_y, 479);
    EXPECT_EQ(toolkit::gtext_get_font(), toolkit::font_8x14);

    ASSERT_EQ(kalmedra::set_ega_mode(1), 1);
    EXPECT_EQ(kalmedra::adapter_class, 1);
    EXPECT_EQ(m().video.mode, pc::mode_ega_640x350);
    // 43 is 350 / 8 rounded down, although char_height is 14, so the row count cannot be worked
    // out from char_height.
    EXPECT_EQ(m().video.text_rows, 43);
    EXPECT_EQ(m().video.char_height, 14);
    EXPECT_EQ(bios::font_vector_43(), toolkit::font_8x14);
    EXPECT_EQ(toolkit::screen_max_y, 349);
    EXPECT_EQ(toolkit::gtext_get_font(), toolkit::font_8x8);
}

TEST_F(DisplayModes, AnEgaAdapterRingsThreeBellsAndStaysAsItWas) {
    ASSERT_EQ(kalmedra::set_ega_mode(1), 1);
    paint_background();
    // The adapter is changed after the EGA screen is set and painted, so the refusal meets a known
    // picture.
    m().video.adapter = pc::adapter_ega;
    const std::vector<uint8_t> before = screen();
    const uint32_t bells = m().keyboard.bell_count;
    EXPECT_EQ(kalmedra::set_vga_mode(), 0);
    EXPECT_EQ(m().keyboard.bell_count, bells + 3);
    EXPECT_EQ(kalmedra::adapter_class, 1);
    EXPECT_EQ(m().video.mode, pc::mode_ega_640x350);
    EXPECT_EQ(m().video.char_height, 14);
    EXPECT_EQ(bios::font_vector_43(), toolkit::font_8x14);  // the EGA screen's text keeps its font
    EXPECT_EQ(toolkit::screen_max_y, 349);
    EXPECT_EQ(screen(), before);
}

}  // namespace
