#include "mufa/tutor_main.h"

#include <string>

#include "dos/toolkit/bios_font.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_buttons.h"
#include "dos/toolkit/key_wait.h"
#include "mufa/animation.h"
#include "mufa/description.h"
#include "mufa/help_pages.h"
#include "mufa/main_screen.h"
#include "mufa/menu_commands.h"
#include "mufa/screen_module.h"
#include "mufa/settings_file.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace mufa {

namespace {

const char* const menu_items[] = {
    "Помощь"_cp866, "Исходные данные"_cp866, "Колебания"_cp866, " АЧХ "_cp866,
    "График Кв"_cp866, "Печать"_cp866, "Настройка"_cp866, "Выход"_cp866,
};

// The bar at the bottom of the screen, as wide as the screen, the buttons in proportion to their texts;
// nothing is saved under it.
toolkit::ButtonBarArgs menu_bar(int16_t* sel) {
    toolkit::ButtonBarArgs bar = tutor_buttons(sel, menu_items, item_exit, 0, status_line_y);
    bar.full_screen_mouse = 1;
    bar.width = 0;
    bar.save_mode = 2;
    return bar;
}

bool exit_confirmed() {
    return ask_yes_no("Выходим из программы ?"_cp866, 1, 1, 14, 15, 9, 0, 14, 15) == 0;
}

// "Помощь": the description, the theory or the worked example, then the main screen again.
void help_command() {
    static const char* const sections[] = {"Описание"_cp866, "Теория"_cp866, "Практика"_cp866, "Выход"_cp866};
    switch (choose_button(sections, 4, 0, static_cast<int16_t>(status_line_y - 4 * menu_row_height - 5))) {
    case 0: show_description(); break;
    case 1: show_theory(); break;
    case 2: show_practice(); break;
    default: return;
    }
    draw_main_screen();
}

// "Колебания": the animation once the data are there, then the main screen again.
void oscillation_command() {
    if (!data_ready()) return;
    double phase = 0.0;
    std::string message;
    animate_oscillation(2, phase, message);
    draw_main_screen();
}

}  // namespace

void tutor_main() {
    if (select_graphics_mode(ega_only, 0) == 0) {
        graph::_setvideomode(graph::_DEFAULTMODE);
        return;
    }
    install_screen_services();
    load_settings();
    if (shown_graph < 0) show_title_screen();
    draw_main_screen();

    int16_t chosen = item_help;
    for (;;) {
        graph::_setcolor(0);
        graph::_moveto(0, static_cast<short>(status_line_y - 1));
        graph::_lineto(639, static_cast<short>(status_line_y - 1));
        int16_t sel = chosen;
        toolkit::ButtonBarArgs bar = menu_bar(&sel);
        toolkit::graph_button_row(bar);
        if (sel == toolkit::key_f1) {
            // The bar does not tell which button the key was pressed on: every other one is drawn plain.
            for (int16_t item = 1; item <= item_exit; ++item) move_menu_highlight(item_help, item, bar);
            sel = item_help;
        }
        if (sel <= item_exit)
            chosen = sel;
        else
            sel = item_exit;  // Esc and F2 to F10 ask as "Выход" does; the selection stays
        switch (sel) {
        case item_help: help_command(); break;
        case item_data: data_command(); break;
        case item_oscillation: oscillation_command(); break;
        case item_amplitude: graph_command(amplitude_graph); break;
        case item_kv: graph_command(kv_graph); break;
        case item_print: print_command(); break;
        case item_settings: settings_command(); break;
        default:
            if (exit_confirmed()) {
                toolkit::restore_bios_font();
                graph::_setvideomode(graph::_DEFAULTMODE);
                return;
            }
        }
    }
}

}  // namespace mufa
