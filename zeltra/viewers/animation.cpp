#include "zeltra/viewers/animation.h"

#include <cstdio>
#include <span>

#include "dos/toolkit/bmp_save.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_buttons.h"
#include "dos/toolkit/graph_message_box.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/printer_dialogs.h"
#include "dos/toolkit/screen_extent.h"
#include "dos/toolkit/text_boxes.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "zeltra/model/structure_picture.h"
#include "zeltra/viewers/results_short_message.h"

namespace zeltra {

namespace {

using namespace graph;

// Every picture of the animation: axis length 220, origin (117, 200).
constexpr PictureView view{};
constexpr short LABEL_COLOUR = 15, HINT_COLOUR = 7, PROMPT_COLOUR = 14;
constexpr int16_t FIELD_Y = 340;

enum MenuItem : int16_t { ITEM_MOTION = 0, ITEM_STEPS = 1, ITEM_EXIT = 2, ITEM_STILL_NODE = 3 };

void draw_picture(const Animation& a, std::span<const float> coordinates) {
    const ProgramModel& m = a.model;
    draw_structure(view, m.dimensions.node_count, static_cast<int16_t>(m.link_count()), m.nodes, m.links,
                   m.picture_scale, coordinates, PictureStyle::animation);
}

void set_pages(Animation& a, int16_t drawn, int16_t shown) {
    a.drawn_page = drawn;
    a.shown_page = shown;
    _setactivepage(drawn);
    _setvisualpage(shown);
}

void label(const char* text, int16_t x, int16_t y, short colour) {
    _setcolor(colour);
    toolkit::gtext_set_font(toolkit::font_8x8, 8);
    toolkit::gtext_draw_string(text, x, y);
}

void blank_bottom_line(short column, int count) {
    toolkit::text_put(25, column, std::string(static_cast<size_t>(count), ' '));
}

// The hint stands in the 8x8 font each time, also after the output box has selected its own.
void draw_step_hint() { label("<F1>: печать, <Esc>: стоп"_cp866, 2, 336, HINT_COLOUR); }

// F1 in the step mode: the hint taken away, then the frame shown goes to the printer or a BMP file.
void output_frame() {
    _setcolor(0);
    _rectangle(_GFILLINTERIOR, 1, 336, 250, toolkit::screen_max_y);
    _setcolor(14);
    static const char* const lines[] = {" Картинку выводить: "_cp866};
    static const char* const buttons[] = {"", " На принтер "_cp866, " В файл "_cp866};
    int16_t choice = 2;
    toolkit::graph_message_box(3, lines, 0, 0, &choice, buttons, 1, 2, 244, 200, 1, 0, 2, 0, toolkit::use_mouse, 6, 7,
                               15, 0, toolkit::current_screen_extent());
    if (choice == 1) toolkit::print_screen_region(0, 0, toolkit::screen_max_x, toolkit::screen_max_y);
    if (choice == 2) toolkit::save_screen_bmp(1, 0, 0, toolkit::screen_max_x, toolkit::screen_max_y);
}

// The step mode's wait on the frame shown: false on Esc.
bool step_wait(const Animation& a) {
    _setactivepage(a.shown_page);
    for (;;) {
        draw_step_hint();
        const int16_t key = toolkit::wait_key_or_click(1);
        if (key == toolkit::key_f1) {
            output_frame();
            continue;
        }
        return key != toolkit::key_escape;
    }
}

// The factors at the bottom line; false when the user leaves (K not above 0, a factor below 0, Esc).
bool ask_factors(MotionFactors& f) {
    toolkit::text_put(25, 1, "Коэффициент утрирования деформаций =      "_cp866);
    const double k = toolkit::graph_input_float(300, FIELD_Y, 1, 0);
    blank_bottom_line(1, 49);
    if (!(k > 0)) return false;
    f.k = static_cast<float>(k);
    const struct {
        short column;
        int16_t field_x;
        const char* prompt;
        float* value;
    } factors[] = {{1, 36, "Kx = ", &f.kx}, {10, 110, "Ky = ", &f.ky}, {19, 182, "Kz = ", &f.kz}};
    for (const auto& factor : factors) {
        toolkit::text_put(25, factor.column, factor.prompt);
        const double value = toolkit::graph_input_float(factor.field_x, FIELD_Y, 0, 0);
        if (value < 0) return false;
        *factor.value = static_cast<float>(value);
    }
    blank_bottom_line(1, 49);
    return true;
}

int16_t ask_still_node(int16_t node_count) {
    toolkit::text_put(25, 1, "Номер узла, который на экране будет неподвижным =    "_cp866);
    int16_t s = toolkit::graph_input_int(406, FIELD_Y, 0, 0);
    if (s < 0) s = 0;
    if (s > node_count) s = node_count;
    blank_bottom_line(1, 53);
    return s;
}

// The button row over the bottom of page 0; the item chosen, the row's Esc or function key as it gives
// them.
int16_t menu_choice(const Animation& a) {
    static const char* const items[] = {"Прцесс в движении"_cp866, "Процесс пошагово"_cp866, "  Выход  "_cp866,
                                        " 0-узел "_cp866};
    int16_t sel = ITEM_MOTION;
    toolkit::ButtonBarArgs row{.sel = &sel,
                               .items = items,
                               .first = ITEM_MOTION,
                               .last = a.fixed_supports == 0 ? ITEM_STILL_NODE : ITEM_EXIT,
                               .x = 0,
                               .y = 334,
                               .font_size = 1,
                               .full_screen_mouse = 1,
                               .pointer_flag = 0,
                               .mouse = toolkit::use_mouse,
                               .selected_face = 15,
                               .face = 9,
                               .selected_text = 0,
                               .text = 14,
                               .frame_line_colour = 9,
                               .width = 0,  // the buttons share the screen's width by their texts
                               .save_mode = 0,
                               .cross_word = -20,
                               .tab_word = -20,
                               .extent = toolkit::current_screen_extent()};
    toolkit::graph_button_row(row);
    // Esc gives last + 1, F1 to F10 59 to 68: all of them leave like the exit item.
    return sel > row.last ? static_cast<int16_t>(ITEM_EXIT) : sel;
}

}  // namespace

Animation::Animation(const ProgramModel& m, ResultsFileReader& r) : model(m), results(r) {
    const int n = m.dimensions.node_count;
    for (int i = 1; i <= n; ++i) fixed_supports = static_cast<int16_t>(fixed_supports + (m.nodes[static_cast<size_t>(i)].node_code == 0));
    accelerations.assign(static_cast<size_t>(n) + 1, 0.0f);
    velocities.assign(static_cast<size_t>(n) + 1, 0.0f);
    displacements.assign(static_cast<size_t>(n) + 1, 0.0f);
    working.assign(3 * static_cast<size_t>(n) + 1, 0.0f);
}

void draw_model_at_rest(const Animation& a) {
    draw_picture(a, a.model.coordinates);
}

bool draw_record_frame(Animation& a, int32_t k, const MotionFactors& f) {
    if (a.results.read_record(a.accelerations.data(), a.velocities.data(), a.displacements.data()) != RESULTS_READ)
        return false;
    const int n = a.model.dimensions.node_count;
    std::vector<float>& u = a.displacements;
    if (a.fixed_supports == 0 && a.still_node > 0) {
        const float d = u[static_cast<size_t>(a.still_node)];
        for (int i = 1; i <= n; ++i) u[static_cast<size_t>(i)] -= d;
    }
    // Every node, also one that belongs to no link, at its place plus its displacement. In floats, as
    // stored: a product beyond them is infinite, and such a node is left out of the picture.
    const float factors[3] = {f.kx, f.ky, f.kz};
    for (int i = 1; i <= n; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            const auto c = static_cast<size_t>(3 * i - 2 + axis);
            a.working[c] = a.model.coordinates[c] + u[static_cast<size_t>(i)] * f.k * factors[axis];
        }
    draw_picture(a, a.working);

    const ResultsHeader& h = a.results.header();
    const int32_t step = k * h.decimation;
    char text[64];
    std::snprintf(text, sizeof text, "Точка %d, t = %g c"_cp866, static_cast<int>(step), step * h.time_step);
    label(text, 1, 0, LABEL_COLOUR);
    return true;
}

void flip_pages(Animation& a) {
    a.drawn_page = static_cast<int16_t>(1 - a.drawn_page);
    _setactivepage(a.drawn_page);
    a.shown_page = static_cast<int16_t>(1 - a.shown_page);
    _setvisualpage(a.shown_page);
}

AnimationEnd run_animation(Animation& a, AnimationMode mode, const MotionFactors& f) {
    set_pages(a, 0, 1);  // page 1 holds the model at rest with "t = 0"
    const int32_t records = results_record_count(a.results.header());
    const bool steps = mode == AnimationMode::steps;
    for (int32_t k = 0; k < records; ++k) {
        if (!draw_record_frame(a, k, f)) {
            // On the page shown: the drawn one is hidden.
            _setactivepage(a.shown_page);
            results_short_panel(" Нажмите клавишу"_cp866);
            toolkit::wait_key_or_click(1);
            return AnimationEnd::results_short;
        }
        if (steps && !step_wait(a)) return AnimationEnd::menu;
        flip_pages(a);
        // Drawing takes far less than a tick: each frame stands at least one.
        if (!steps) toolkit::wait_ticks(1);
        if (bios::key_waiting_at_work()) {
            toolkit::wait_key_or_click(1);
            return AnimationEnd::menu;
        }
    }
    // The last frame has only just been shown: the step mode waits on it too.
    if (steps) step_wait(a);
    return AnimationEnd::menu;
}

MenuEnd animation_menu(Animation& a) {
    draw_model_at_rest(a);
    for (;;) {
        if (a.results.rewind() != RESULTS_READ) return MenuEnd::results_empty;
        set_pages(a, 0, 0);
        _setcolor(PROMPT_COLOUR);
        _setactivepage(1);
        draw_model_at_rest(a);
        label("t = 0", 4, 2, LABEL_COLOUR);
        _setactivepage(0);

        const int16_t item = menu_choice(a);
        if (item == ITEM_EXIT) return MenuEnd::exit;
        _settextcolor(PROMPT_COLOUR);
        _setcolor(PROMPT_COLOUR);
        if (item == ITEM_STILL_NODE) {
            a.still_node = ask_still_node(a.model.dimensions.node_count);
            draw_model_at_rest(a);
            continue;
        }
        MotionFactors f;
        if (!ask_factors(f)) continue;
        if (run_animation(a, static_cast<AnimationMode>(item), f) == AnimationEnd::results_short)
            return MenuEnd::results_short;
    }
}

}  // namespace zeltra
