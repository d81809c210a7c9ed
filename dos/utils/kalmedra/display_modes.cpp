/*
 * Switches the screen between two 16-colour modes and updates adapter_class, which layout code
 * elsewhere uses for its sizes. Each function sets adapter_class only after the mode change has
 * succeeded, then gives a mouse the new pixel range. A failure returns 0.
 */
#include "dos/utils/kalmedra/display_modes.h"

#include "dos/toolkit/bios_font.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"

namespace kalmedra {

int16_t set_ega_mode(int16_t keep_mouse) {
    if (toolkit::init_graphics_ega43(keep_mouse == 0) == 0) {
        graph::_outtext("\nThe need graphics mode not found. Press any key.");
        graph::_outtext("\nНет нужного графического режима. Нажмите любую клавишу\n"_cp866);
        toolkit::read_key_code();
        return 0;
    }
    adapter_class = adapter_class_ega;
    if (toolkit::use_mouse) toolkit::pointer_set_range(0, 639, 0, 349);
    return 1;
}

int16_t set_vga_mode() {
    // The BIOS font goes back before the mode change, so the failure branch has to install the
    // 8x14 font again.
    toolkit::restore_bios_font();
    if (graph::_setvideomoderows(graph::_VRES16COLOR, 30) == 0) {
        for (int i = 0; i < 3; ++i) pc::ring_bell(pc::machine());
        // Still on the EGA screen: its text keeps the 8x14 font.
        toolkit::install_bios_font(toolkit::font_8x14, 14);
        return 0;
    }
    // Saving must come before the install below, which would otherwise be what gets saved.
    toolkit::save_bios_font();
    adapter_class = adapter_class_vga;
    toolkit::screen_max_x = 639;
    toolkit::screen_max_y = 479;
    toolkit::install_bios_font(toolkit::font_8x14, 14);
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
    if (toolkit::use_mouse) toolkit::pointer_set_range(0, 639, 0, 479);
    return adapter_class_vga;
}

}  // namespace kalmedra
