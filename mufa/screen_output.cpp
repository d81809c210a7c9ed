/*
 * Wraps the toolkit's region print and BMP save with the tutor's own callbacks and form values.
 * The print is handed two callbacks, one for a printer that is off and one for a printer error;
 * both open the same one-line panel and close it with the x and y it was opened at. The save fills
 * a form that points at the file-scope name buffer, so the buffer is reset before the form is
 * used.
 */
#include "mufa/screen_output.h"

#include <array>
#include <cstring>

#include "dos/toolkit/bmp_save.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/dot_predicates.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/printer_dialogs.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"

namespace mufa {

namespace {

// A red panel of one line, with a bell.
void open_printer_panel(const char* line, int16_t x, int16_t y) {
    const char* const lines[] = {line};
    toolkit::graph_message_panel(1, lines, 0, 0, x, y, 2, 0, 4, 14, toolkit::use_mouse,
                                 toolkit::current_screen_extent());
    pc::ring_bell(pc::machine());
}

void report_printer_off() {
    open_printer_panel("  Принтер не готов  "_cp866, 228, 22);
    toolkit::wait_ticks(22);
    toolkit::graph_message_panel_close(228, 22, 0);
}

// The name the tutor edits: 57 characters and the end.
std::array<char, 58> bmp_name;

}  // namespace

int16_t printer_error_prompt(uint8_t) {
    // Paper out too: the user loads paper and retries, or gives up.
    open_printer_panel(" Принтер не готов. (A)bort, (R)etry "_cp866, 160, 44);
    int16_t answer = -1;
    // Other keys leave the answer negative and the loop reads on, so the panel stays up until A or
    // R comes.
    while (answer < 0) {
        const int16_t key = toolkit::read_key_code();
        if (key == 'A' || key == 'a') answer = 0;
        if (key == 'R' || key == 'r') answer = 2;
    }
    toolkit::graph_message_panel_close(160, 44, 0);
    return answer;
}

int16_t print_screen_region(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return toolkit::print_screen_region_with(x1, y1, x2, y2, toolkit::dot_colour_match, report_printer_off,
                                             printer_error_prompt);
}

toolkit::ScreenRect tutor_bmp_strip(toolkit::ScreenRect p, int16_t, int16_t max_y) {
    // With max_y 349, a picture whose y2 is 346 or more gets rows 0 to 3; one ending at 345 or
    // higher up gets rows 346 to 349.
    const bool reaches_bottom = p.y2 > max_y - 4;
    const auto top = static_cast<int16_t>(reaches_bottom ? 0 : max_y - 3);
    return {p.x1, top, p.x2, static_cast<int16_t>(top + 3)};
}

int16_t save_screen_bmp(int16_t ega_lines, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    bmp_name.fill('\0');
    // Copies four characters without a terminator: the fill before it supplies the NUL and wipes
    // the rest of a longer name typed earlier.
    std::memcpy(bmp_name.data(), ".BMP", 4);
    toolkit::BmpSaveForm form;
    form.name = bmp_name.data();
    form.name_set = nullptr;
    form.file.palette = &toolkit::screen_bmp_palette_grey170;
    form.file.progress_strip = tutor_bmp_strip;
    form.font_after = toolkit::font_8x14;
    form.font_after_height = 14;
    form.cannot_open_full_stop = true;
    return toolkit::save_screen_bmp_with(form, ega_lines, x1, y1, x2, y2);
}

}  // namespace mufa
