/*
 * Takes the user from a screen rectangle to a BMP file: name, overwrite check, colours, write.
 * save_screen_bmp passes a default form to save_screen_bmp_with, which runs save_screen_bmp_steps
 * and then selects the form's font. Each dialog closes its panel before the next step. The name
 * stays in the form's buffer and the colours in bmp_colour_mode, so both are there for the next
 * save.
 */
#include "dos/toolkit/bmp_save.h"

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/line_editors.h"
#include "dos/toolkit/output_dialogs.h"
#include "dos/toolkit/screen_bmp.h"
#include "dos/toolkit/screen_extent.h"
#include "platform/dos/files.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"

namespace toolkit {

namespace {

constexpr int16_t bmp_name_length = 57;
constexpr int16_t name_panel_x = 132;

// The name dialog: false for Esc or an empty name.
bool ask_bmp_name(const BmpSaveForm& form, int16_t y) {
    // This changes the prompt only; the field gets form.name in both cases.
    const bool editing = form.name_set != nullptr && *form.name_set && form.name[0] != '\0';
    // The blank line holds the field: 58 characters wide, so that the panel spans all 57 of the name.
    const char* const lines[] = {
        " Каждая \"картинка\" записывается в свой файл. "_cp866,
        editing ? " Отредактируйте имя файла:"_cp866 : " Введите имя файла (с маршрутом):"_cp866,
        "                                                          ",
        "            <Esc> - отказ от операции"_cp866,
    };
    const ScreenExtent extent = current_screen_extent();
    graph_message_panel(1, lines, 0, 3, name_panel_x, y, 2, 0, 2, 15, use_mouse, extent);
    const int16_t edits =
        graph_input_string(form.name, bmp_name_length, 152, static_cast<int16_t>(y + 36), 15, 2, 14, 0);
    graph_message_panel_close(name_panel_x, y, 0);
    // A negative result is a cancel, even when the name is filled in.
    return edits >= 0 && form.name[0] != '\0';
}

// The colour question: false for Esc or a function key.
bool ask_bmp_colours(int16_t y) {
    const char* const line[] = {" Цвета в файле: "_cp866};
    // modes[0] is a filler: the column runs from 1 to 4, so a button's index is also the value
    // kept in bmp_colour_mode.
    const char* const modes[] = {"", " Как на экране "_cp866, " Инвертировать "_cp866, " Черно-белые "_cp866,
                                 " Бело-черные "_cp866};
    graph_message_panel(1, line, 0, 0, 240, y, 1, 0, 7, 0, use_mouse, current_screen_extent());
    int16_t sel = bmp_colour_mode;
    dialog_button_column(&sel, modes, 1, 4, 240, static_cast<int16_t>(y + 24), 0);
    graph_message_panel_close(240, y, 0);
    // A result outside 1..4 is a cancel, and bmp_colour_mode keeps the earlier choice.
    if (sel < 1 || sel > 4) return false;
    bmp_colour_mode = sel;
    return true;
}

int16_t save_screen_bmp_steps(const BmpSaveForm& form, int16_t ega_lines, int16_t x1, int16_t y1, int16_t x2,
                              int16_t y2) {
    if (!(x1 < x2 && y1 < y2)) {
        pc::ring_bell(pc::machine());
        return 0;
    }
    const int16_t y = static_cast<int16_t>(screen_max_y / 2);
    for (;;) {
        if (!ask_bmp_name(form, y)) return 0;
        if (!output_name_can_be_written(form.name))
            report_cannot_open(form.name, form.cannot_open_full_stop);
        else if (!dos::file_exists(form.name) || ask_overwrite(y) == 1)
            break;
    }
    if (!ask_bmp_colours(y)) return 0;

    // Every panel is closed again: the picture is the screen as the program left it.
    const BmpWriteResult result =
        write_screen_bmp(form.name, ega_lines != 0, {x1, y1, x2, y2}, screen_max_x, screen_max_y, form.file);
    // The flag is set for every result but cannot_create, so also when the save failed in another
    // way.
    if (result != BmpWriteResult::cannot_create && form.name_set != nullptr) *form.name_set = 1;
    if (result == BmpWriteResult::written) return 1;
    report_cannot_open(form.name, form.cannot_open_full_stop);
    return 0;
}

}  // namespace

int16_t save_screen_bmp_with(const BmpSaveForm& form, int16_t ega_lines, int16_t x1, int16_t y1, int16_t x2,
                             int16_t y2) {
    // The steps return from several places; as a separate function they all lead to the font
    // change below, cancel and bell included.
    const int16_t saved = save_screen_bmp_steps(form, ega_lines, x1, y1, x2, y2);
    if (form.font_after_height > 0) gtext_set_font(form.font_after, form.font_after_height);
    return saved;
}

int16_t save_screen_bmp(int16_t ega_lines, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return save_screen_bmp_with(BmpSaveForm{}, ega_lines, x1, y1, x2, y2);
}

}  // namespace toolkit
