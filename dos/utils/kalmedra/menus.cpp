/*
 * Runs the menu loop and carries out its commands on a picture that lives on the screen itself: a
 * file is read straight to the display, processing changes the pixels there, and printing and
 * writing take them from there. The shared state tells which file was read, where its picture
 * stands, whether there is one, and which margins limit the processing. Drawing the picture again
 * means reading its file again, so pixel changes that were not written are lost with every redraw.
 * The start installs the wait and the screen size before the title, then loops until the exit is
 * confirmed.
 */
#include "dos/utils/kalmedra/menus.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "dos/toolkit/bios_font.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/dot_predicates.h"
#include "dos/toolkit/graph_buttons.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/graph_saved_image.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/printer_dialogs.h"
#include "dos/toolkit/screen_extent.h"
#include "dos/utils/kalmedra/bmp_writer.h"
#include "dos/utils/kalmedra/colour_picker.h"
#include "dos/utils/kalmedra/display_modes.h"
#include "dos/utils/kalmedra/graph_chooser.h"
#include "dos/utils/kalmedra/help_pages.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "dos/utils/kalmedra/processing.h"
#include "dos/utils/kalmedra/screen_module.h"
#include "dos/utils/kalmedra/zone_frame.h"
#include "platform/dos/names.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/shell/file_listing.h"
#include "zeltra/viewers/panels/plain_panels.h"

namespace kalmedra {

ProgramState state;

namespace {

int16_t i16(int v) { return static_cast<int16_t>(v); }

// Capacity of the name buffer of "В другой файл".
constexpr int16_t new_name_capacity = 50;

// A waiting red panel in the middle of the screen: a command that needs a picture has none.
void no_picture(const char* text, int16_t x) {
    const char* const lines[] = {text};
    toolkit::graph_message_panel(0, lines, 0, 0, x, i16(toolkit::screen_max_y / 2), 2, 0, 4, 14, toolkit::use_mouse,
                                 toolkit::current_screen_extent());
}

// The current file read and drawn again where the settings say (a refused file leaves no picture).
void draw_picture() {
    // Only a result of 1 counts as a picture. The flag is what printing, processing and writing
    // check before they work on the screen.
    state.picture = read_bmp_to_screen(state.current_file.c_str(), &state.place, state.position_mode) == 1;
}

// The same on a cleared screen.
void redraw_picture() {
    graph::_clearscreen(graph::_GCLEARSCREEN);
    draw_picture();
}

using toolkit::ScreenRect;

// The picture's rectangle on the screen.
ScreenRect picture_on_screen() {
    const PicturePlace& p = state.place;
    // The corners are not cut to the screen here; a caller that needs them inside it has to limit
    // them, as command_print does.
    return {i16(p.x1 + p.x_offset), i16(p.y1 + p.y_offset), i16(p.x2 + p.x_offset), i16(p.y2 + p.y_offset)};
}

// The margins are counted from the picture's edges, so they would mark a different area in another
// picture. They are dropped whenever another file becomes the current one.
void reset_zone() {
    state.zone = ZoneMargins{};
    state.zone_set = false;
}

}  // namespace

std::string start_mask(int argc, const char* const* argv) {
    // Only the drive and directory of the argument are used: C:\WORK\TASK.TXT gives the mask
    // C:\WORK\*.BMP.
    if (argc > 2 && zeltra::names_a_drive(argv[2])) {
        const dos::NameParts parts = dos::split_name(argv[2]);
        return dos::join_name(parts.drive, parts.dir, "*", "BMP");
    }
    return zeltra::listing_path(zeltra::CHOOSER_CURRENT_DIRECTORY, "\\*.BMP", dos::current_directory());
}

void command_help() {
    // A result of 0 leaves the screen as it is. Any other one has the screen built anew, with the
    // picture read from its file again.
    if (bmp_help(bar_height()) == 0) return;
    if (state.picture) {
        set_ega_mode(1);
        draw_picture();
    } else {
        graph::_clearscreen(graph::_GCLEARSCREEN);
    }
}

void command_file() {
    toolkit::install_bios_font(toolkit::font_8x14, 14);
    // Once the chooser has saved a path, it takes the place of the start mask, so the next choice
    // begins there.
    if (saved_chooser_path.set) state.mask = saved_chooser_path.path;
    std::string picked;
    const GraphChooserColours colours{15, 7, 8, 10, 11, 10};
    if (graph_choose_file(1, state.mask, picked, 3, 10, 16, 4, colours) == GRAPH_CHOOSER_PICKED) {
        // The name is stored before the file is read: if the reading is refused, the state holds
        // the new name with picture false. Without a pick, the name and the zone stay and the
        // former picture is read again.
        state.current_file = picked;
        set_ega_mode(1);
        draw_picture();
        reset_zone();
    } else if (state.picture) {
        redraw_picture();
    } else {
        graph::_clearscreen(graph::_GCLEARSCREEN);
    }
}

void command_print() {
    if (!state.picture) {
        no_picture(" Печатать пустой экран не буду.  Нажмите клавишу"_cp866, 116);
        return;
    }
    // From x = 0: the printout keeps the picture's place across the screen.
    const ScreenRect r = picture_on_screen();
    // The far edges are limited because a picture can reach past the screen: an x2 of 799 is
    // printed up to 639.
    toolkit::print_screen_region_with(0, r.y1, std::min(r.x2, toolkit::screen_max_x), std::min(r.y2, toolkit::screen_max_y),
                                      toolkit::dot_colour_match);
}

namespace {

void settings_position() {
    bar_prompt("Положение образа на экране:"_cp866, 16, 238);
    const char* const places[] = {" Слева "_cp866, "Посередине"_cp866, " Справа "_cp866, " Выход "_cp866};
    // The first three items stand in the order of the position values, so the chosen index is
    // stored as it is. Item 3 is the exit; the range check drops it together with a negative
    // result.
    const int16_t choice = menu_row(state.position_mode, places, 0, 3, 240, -1, 2);
    // The row goes with a cleared screen, the picture drawn again (in its new place when one was chosen).
    if (state.picture) {
        if (choice >= 0 && choice <= 2) state.position_mode = choice;
        redraw_picture();
    } else {
        graph::_clearscreen(graph::_GCLEARSCREEN);
    }
}

void settings_video_mode() {
    // Switches to the mode that is not in use. The picture is then read again from its file,
    // without any pixel changes that were not written.
    if (adapter_class == adapter_class_ega)
        set_vga_mode();
    else
        set_ega_mode(1);
    if (state.picture) draw_picture();
}

void settings_colours() {
    // The setting is turned over before the check for a picture, so with an empty screen it still
    // holds for the next file read.
    invert_colours = invert_colours ? 0 : 1;
    if (!state.picture) return;
    const char* const text = invert_colours ? "Инвертированные цвета"_cp866 : "Цвета из файла"_cp866;
    const int16_t x = invert_colours ? 236 : 264;
    // Eight pixels for each character and eight more as a margin end the box: the 14 characters of
    // the text for the file's colours, starting at 264, end it at 384.
    bar_prompt(text, x, i16(x + 8 * static_cast<int>(std::strlen(text)) + 8));
    draw_picture();
}

}  // namespace

void command_settings() {
    // Only the step item comes round again; the other items leave after one action.
    for (int16_t sel = 0;;) {
        char step[32];
        // The text is made on each pass because the value may have changed. The item list points
        // into this buffer, so it has to live until menu_column returns.
        std::snprintf(step, sizeof step, "Надставка: %ld"_cp866, static_cast<long>(padding_step));
        const char* const items[] = {
            "Положение картины"_cp866,
            adapter_class == adapter_class_vga ? "Видеорежим VGA"_cp866 : "Видеорежим EGA"_cp866,
            invert_colours ? "Цвета инверт."_cp866 : "Цвета из файла"_cp866,
            step,
            "Выход"_cp866,
        };
        switch (menu_column(sel, items, 0, 4, 222, bar_height())) {
        case 0:
            settings_position();
            return;
        case 1:
            settings_video_mode();
            return;
        case 2:
            settings_colours();
            return;
        case 3:
            // Doubles up to 32 and then starts over: 2, 4, 8, 16, 32, 2. The selection stays on
            // this item, so repeated presses walk through the values.
            padding_step = padding_step >= 32 ? 2 : padding_step * 2;
            sel = 3;
            break;  // the column again, with the new value
        default:
            return;
        }
    }
}

namespace {

// The processing zone in picture coordinates.
struct PictureZone {
    // These are coordinates before the screen offsets, which the processing functions take
    // separately; adding them here would move the zone twice.
    int16_t x1, y1, x2, y2;
};
PictureZone processing_zone() {
    const PicturePlace& p = state.place;
    // The left and top margins are added and the right and bottom ones subtracted: x from 0 to 199
    // with margins 10 and 20 gives 10 to 179.
    return {i16(p.x1 + state.zone.left), i16(p.y1 + state.zone.top), i16(p.x2 - state.zone.right),
            i16(p.y2 - state.zone.bottom)};
}

void processing_thicken(int16_t direction) {
    const int16_t colour = pick_colour(16, 0);
    // A negative colour means none was picked, and the command ends before a pixel is touched.
    if (colour < 0) return;
    const PictureZone z = processing_zone();
    // The answer 0 goes straight on to the write menu. With 1 the changed pixels stay on the
    // screen, unwritten, until the next redraw.
    if (thicken_lines(direction, colour, z.x1, z.y1, z.x2, z.y2, state.place.x_offset, state.place.y_offset) == 0)
        command_write();
}

void processing_replace() {
    const int16_t old_colour = pick_colour(16, 1);
    if (old_colour < 0) return;
    // Both colours are known before the first pixel changes, so giving up at the second choice
    // leaves the picture as it was.
    const int16_t new_colour = pick_colour(16, 2);
    if (new_colour < 0) return;
    const PictureZone z = processing_zone();
    if (replace_colour(old_colour, new_colour, z.x1, z.y1, z.x2, z.y2, state.place.x_offset, state.place.y_offset) == 0)
        command_write();
}

void processing_zone_command() {
    bar_prompt("Обрабатываемая часть картинки:"_cp866, 16, 262);
    const char* const items[] = {" Все поле "_cp866, "Установить границы"_cp866, " Выход "_cp866};
    // zone_set only decides on which item the row starts; the processing itself goes by the
    // margins.
    const int16_t choice = menu_row(state.zone_set ? 1 : 0, items, 0, 2, 264, -1, 2);
    if (choice == 0) {
        reset_zone();
    } else if (choice == 1) {
        // A picture under the bar is shown whole for the frame.
        if (state.place.y_offset < bar_height()) draw_picture();
        const PicturePlace& p = state.place;
        ZoneMargins& m = state.zone;
        // The frame works on the margins in the state directly, through the pointers, while
        // zone_set follows only on a result of 1.
        if (select_rect(p.x1, p.y1, p.x2, p.y2, &m.left, &m.top, &m.right, &m.bottom, p.x_offset, p.y_offset,
                        frame_zone) == 1)
            state.zone_set = true;
    }
    // Reading the file again takes the prompt and the frame off the screen, along with any
    // processing not yet written.
    redraw_picture();
}

// The block cut by the frame written to the current file or to another; the file written is then
// shown. The frame starts on the zone, which it leaves as it is.
void processing_block() {
    const PicturePlace& p = state.place;
    // A copy, so that moving the frame for a block does not change the processing zone.
    ZoneMargins block = state.zone;
    const int16_t target = select_rect(p.x1, p.y1, p.x2, p.y2, &block.left, &block.top, &block.right, &block.bottom,
                                       p.x_offset, p.y_offset, frame_block);
    // Margins and offsets are joined into screen coordinates: x from 0 to 199, margins 10 and 20
    // and an offset of 220 give 230 to 399.
    const ScreenRect r{i16(p.x1 + block.left + p.x_offset), i16(p.y1 + block.top + p.y_offset),
                       i16(p.x2 - block.right + p.x_offset), i16(p.y2 - block.bottom + p.y_offset)};
    std::string name = state.current_file;
    bool written = false;
    if (target == block_same_file) {
        written = write_bmp_from_screen(write_same_file, name.c_str(), r.x1, r.y1, r.x2, r.y2) == 1;
    } else if (target == block_other_file) {
        std::array<char, new_name_capacity> typed{};
        if (ask_bmp_file_name(typed.data(), new_name_capacity, bar_height()) == 1) {
            name = typed.data();
            written = write_bmp_from_screen(write_asking, name.c_str(), r.x1, r.y1, r.x2, r.y2) == 1;
        }
    }
    // A frame left without a target, a name not given and a failed write all end here: the picture
    // is drawn again, and the current file and the zone stay.
    if (!written) {
        draw_picture();
        return;
    }
    // The block is now the current picture, and margins measured on the larger one no longer fit
    // it.
    state.current_file = name;
    reset_zone();
    redraw_picture();
}

}  // namespace

void command_processing() {
    if (!state.picture) {
        no_picture(" Обрабатывать пустой экран бессмысленно.  Нажмите клавишу"_cp866, 80);
        return;
    }
    const char* const items[] = {"Толще по X"_cp866, "Толще по Y"_cp866, "Сменить цвет"_cp866, "Восстановить"_cp866,
                                 "Зона"_cp866, "Блок"_cp866, "Выход"_cp866};
    switch (menu_column(0, items, 0, 6, 354, bar_height())) {
    case 0: processing_thicken(along_x); break;
    case 1: processing_thicken(along_y); break;
    case 2: processing_replace(); break;
    // Reading the file again undoes all processing that was not written to it.
    case 3: draw_picture(); break;
    case 4: processing_zone_command(); break;
    case 5: processing_block(); break;
    default: break;
    }
}

void command_write() {
    if (!state.picture) {
        no_picture(" Записывать пустой экран не разумно.  Нажмите клавишу"_cp866, 96);
        return;
    }
    const char* const items[] = {"В тот же файл"_cp866, "В другой файл"_cp866, "Выход"_cp866};
    const int16_t choice = menu_column(0, items, 0, 2, 448, bar_height());
    // The column has put back what it covered by now, so its own pixels do not get into the file.
    const ScreenRect r = picture_on_screen();
    if (choice == 0) {
        write_bmp_from_screen(write_same_file, state.current_file.c_str(), r.x1, r.y1, r.x2, r.y2);
    } else if (choice == 1) {
        std::array<char, new_name_capacity> name{};
        if (ask_bmp_file_name(name.data(), new_name_capacity, bar_height()) != 1) return;
        // An existing file of the typed name is asked about before it is replaced.
        write_bmp_from_screen(write_asking, name.data(), r.x1, r.y1, r.x2, r.y2);
        // current_file is not changed to the typed name, so this shows the former file again,
        // without the processing that was on the screen.
        draw_picture();
    }
}

bool command_exit() {
    // What the question covers comes back when the exit is not confirmed: else the question stays under
    // the menu bar, and in the top rows of a picture under the bar that are then printed and written.
    toolkit::SavedGraphImage under;
    // Rows count from 0, so a bar of 16 rows ends at row 15.
    toolkit::graph_image_save(under, 0, 0, toolkit::screen_max_x, bar_height() - 1);
    bar_prompt("Выход из программы:"_cp866, 16, 174);
    const char* const answers[] = {"Подтверждаю"_cp866, " Нет "_cp866};
    // The selection starts on the second answer, so leaving takes a deliberate move to the first.
    if (menu_row(1, answers, 0, 1, 176, -1, 2) == 0) return true;
    // If the strip cannot be put back, drawing the whole picture again stands in for it.
    if (!toolkit::graph_image_restore(under) && state.picture) draw_picture();
    return false;
}

namespace {

// The values are indexes into the item list in bmp_main, so both must keep the same order. help
// and leave also serve as the row's first and last item.
enum Command : int16_t { help, file, print, settings, processing, write, leave };

}  // namespace

int bmp_main(int argc, const char* const* argv) {
    zeltra::install_plain_panels();
    // Has to come before the title screen, whose wait goes through this hook.
    install_wait_key_or_click();
    toolkit::code_table = 1;
    toolkit::screen_max_x = 639;
    toolkit::screen_max_y = 349;
    state.mask = start_mask(argc, argv);
    // Without the EGA mode the run ends with status 1, before any font or screen mode has to be
    // put back.
    if (set_ega_mode(0) == 0) return 1;
    if (bmp_title_screen() != toolkit::key_escape) {
        const char* const items[] = {"Помощь"_cp866, " Файл "_cp866, " Печать "_cp866, "Настройка"_cp866,
                                     "Обработка"_cp866, "Запись"_cp866, " Выход "_cp866};
        int16_t sel = file;
        for (;;) {
            const int16_t choice = menu_row(sel, items, help, leave, 0, 0, 1);
            if (choice == toolkit::key_f1) {
                sel = help;
            } else if (choice >= help && choice <= leave + 1) {
                // A result one past the last item counts as the exit: 7 becomes 6.
                sel = std::min<int16_t>(choice, leave);
            } else {
                continue;  // the other function keys
            }
            // The help's topics stand under the bar, which it puts back itself.
            if (sel != help) toolkit::graph_button_row_restore(0, 0);
            bool end = false;
            switch (sel) {
            case help: command_help(); break;
            case file: command_file(); break;
            case print: command_print(); break;
            case settings: command_settings(); break;
            case processing: command_processing(); break;
            case write: command_write(); break;
            default: end = command_exit(); break;
            }
            if (end) break;
        }
    }
    // Reached from Esc at the title as well as from the confirmed exit, so both leave with the
    // font and the screen mode restored.
    toolkit::restore_bios_font();
    graph::_setvideomode(graph::_DEFAULTMODE);
    return 0;
}

}  // namespace kalmedra
