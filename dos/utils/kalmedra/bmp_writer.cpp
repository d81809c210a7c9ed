/*
 * Takes a rectangle of the screen through the overwrite and colour questions to a bitmap file. The
 * answers are kept in bmp_colour_mode and bmp_without_shades, which write_screen_picture and its
 * callback bmp_colour_map read while the file is made, so both have to be set before the writing
 * starts. Any refusal on the way ends the work with 0.
 */
#include "dos/utils/kalmedra/bmp_writer.h"

#include <algorithm>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_buttons.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/output_dialogs.h"
#include "dos/toolkit/screen_bmp.h"
#include "dos/toolkit/screen_extent.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "platform/dos/files.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"

namespace kalmedra {

int16_t bmp_colour_map(int16_t c) {
    const bool two_colours = bmp_colour_mode == toolkit::bmp_black_white || bmp_colour_mode == toolkit::bmp_white_black;
    if (bmp_without_shades && two_colours) {
        const bool dark = c < 7 || c == 8;
        // The result is 1 when dark and white-black agree: colour 0 gives 0 in black-white and 1
        // in white-black, colour 7 gives 1 and 0.
        return static_cast<int16_t>(dark == (bmp_colour_mode == toolkit::bmp_white_black) ? 1 : 0);
    }
    return toolkit::bmp_colour_map_in(bmp_colour_mode, c);
}

toolkit::BmpWriteResult write_screen_picture(const char* name, toolkit::ScreenRect r) {
    toolkit::BmpWriteOptions options;
    options.palette = &toolkit::screen_bmp_palette_grey170;
    options.colour_map = bmp_colour_map;
    // The one-bit form can hold only 0 and 1. It fits because ask_colours sets bmp_without_shades
    // only together with a two-colour mode, where bmp_colour_map returns nothing else.
    options.bits = bmp_without_shades ? 1 : 4;
    options.progress_strip = nullptr;
    return toolkit::write_screen_bmp(name, adapter_class != adapter_class_vga, r, toolkit::screen_max_x,
                                     toolkit::screen_max_y, options);
}

void show_notice() { toolkit::show_graph_notice(244, static_cast<int16_t>(toolkit::screen_max_y / 2 + 20), 18); }

namespace {

// The colour question at row y: false for Esc or a function key in either column.
bool ask_colours(int16_t y) {
    const char* const line[] = {" Цвета в файле: "_cp866};
    const char* const modes[] = {"", " Как на экране "_cp866, " Инвертировать "_cp866, " Черно-белые "_cp866,
                                 " Бело-черные "_cp866};
    const char* const shades[] = {"С оттенками"_cp866, "Без оттенков"_cp866};
    const int16_t column_y = static_cast<int16_t>(y + 24);
    toolkit::graph_message_panel(1, line, 0, 0, 240, y, 1, 0, 7, 0, toolkit::use_mouse,
                                 toolkit::current_screen_extent());
    // The dialogs work on local copies, so leaving either of them keeps the earlier choice whole.
    int16_t mode = bmp_colour_mode;
    toolkit::dialog_button_column(&mode, modes, 1, 4, 240, column_y, 0, 1);
    bool chosen = mode >= 1 && mode <= 4;
    // Stays 0 for the first two modes, which clears an earlier choice without shades when the
    // answers are stored.
    int16_t without_shades = 0;
    if (chosen && (mode == toolkit::bmp_black_white || mode == toolkit::bmp_white_black)) {
        without_shades = bmp_without_shades;
        // The second column follows the chosen mode: it opens at y + 77 for mode 3 and 16 pixels
        // lower for mode 4.
        toolkit::dialog_button_column(&without_shades, shades, 0, 1, 280, static_cast<int16_t>(y + 16 * mode + 29), 0);
        chosen = without_shades == 0 || without_shades == 1;
    }
    // Taken down in the reverse order of opening and also after Esc. The picture is read from the
    // screen afterwards, so a dialog left standing could end up in it.
    toolkit::graph_button_column_restore(240, column_y);
    toolkit::graph_message_panel_close(240, y, 0);
    if (!chosen) return false;
    bmp_colour_mode = mode;
    bmp_without_shades = without_shades;
    return true;
}

void show_wait() { toolkit::show_graph_line_for(" Подождите пока будет обработано изображение"_cp866, 132, 1, 22); }

}  // namespace

int16_t write_bmp_from_screen(int16_t mode, const char* name, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // What lies off the screen is not in the picture: the rectangle is cut before it is widened.
    const int16_t max_x = toolkit::screen_max_x;
    const int16_t max_y = toolkit::screen_max_y;
    // On a screen with max_x 639, columns -10 to 700 become 0 to 639.
    const toolkit::ScreenRect r{std::max<int16_t>(x1, 0), std::max<int16_t>(y1, 0), std::min(x2, max_x),
                                std::min(y2, max_y)};
    // Columns 650 to 700 on that screen are cut to 650 to 639: nothing is left, so the bell rings
    // and no question is asked. Corners given in reverse order end here too.
    if (r.x1 > r.x2 || r.y1 > r.y2) {
        pc::ring_bell(pc::machine());
        return 0;
    }
    const auto y = static_cast<int16_t>(6 * adapter_class + 10);
    // The overwrite question comes up only in write_asking mode and only for a file that exists;
    // the other modes go straight to the colours.
    if (mode == write_asking && dos::file_exists(name) && toolkit::ask_overwrite(y) != 1) return 0;
    if (!ask_colours(y)) return 0;
    // Tried before the wait message, so a name that cannot be written is reported without
    // processing the picture first. The writing itself can still fail and is checked again below.
    if (!toolkit::output_name_can_be_written(name)) {
        toolkit::report_cannot_open(name, true);
        return 0;
    }
    show_wait();

    if (write_screen_picture(name, r) != toolkit::BmpWriteResult::written) {
        toolkit::report_cannot_open(name, true);
        return 0;
    }
    show_notice();
    return 1;
}

}  // namespace kalmedra
