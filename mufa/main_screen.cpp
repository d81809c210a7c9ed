/*
 * Builds the tutor's title and main screen from toolkit text, the oscillator scheme, the solution
 * panel and a response plot. The title is drawn on page 0 while page 1 is in view, then brought
 * up; the main screen is drawn in view, starting from a blanked screen. Its content follows shared
 * state: excitation_type places the scheme, isolation_data and graph_scale feed the plot, and
 * shown_graph tells which plot to repeat. A graph survives a rebuild if shown_graph was set before
 * draw_main_screen runs.
 */
#include "mufa/main_screen.h"

#include <cstring>

#include "dos/toolkit/context.h"
#include "dos/toolkit/fill_pattern.h"
#include "dos/toolkit/gtext.h"
#include "mufa/isolation_model.h"
#include "mufa/oscillator_scheme.h"
#include "mufa/response_graphs.h"
#include "mufa/screen_module.h"
#include "mufa/shadowed_text.h"
#include "mufa/solution_panel.h"
#include "mufa/vector_drawing.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace mufa {

namespace {

// The text at (x, y) in the current font and scale, first in colour 0 (dx, dy) further, then in the colour.
void text_over_shadow(const char* text, int16_t x, int16_t y, int16_t dx, int16_t dy, int16_t colour) {
    graph::_setcolor(0);
    toolkit::gtext_draw_string(text, static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy));
    graph::_setcolor(colour);
    toolkit::gtext_draw_string(text, x, y);
}

// The x that centres a text of 8-pixel characters magnified by the scale.
int16_t centred(const char* text, int scale_x) {
    // CP866 holds a character in one byte, so strlen counts characters. "MUFA" at scale 5 is 4 *
    // 40 = 160 pixels wide and starts at (640 - 160) / 2 = 240.
    return static_cast<int16_t>((640 - 8 * scale_x * static_cast<int>(std::strlen(text))) / 2);
}

}  // namespace

void show_title_screen() {
    graph::_setvisualpage(1);
    graph::_setactivepage(0);
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
    toolkit::fill_screen_pattern(2, 2, toolkit::no_prefill);
    toolkit::fill_screen_pattern(0, 2, toolkit::no_prefill);
    graph::_setcolor(10);
    graph::_rectangle(graph::_GBORDER, 0, 0, 639, toolkit::screen_max_y);
    graph::_rectangle(graph::_GBORDER, 1, 1, 638, static_cast<short>(toolkit::screen_max_y - 1));

    static const char* const title[] = {"MUFA", "Виброизоляция"_cp866};
    toolkit::gtext_set_scale(5, 7);
    text_over_shadow(title[0], centred(title[0], 5), 10, 2, 3, 14);
    text_over_shadow(title[1], centred(title[1], 5), 100, 2, 3, 14);
    const char* const subtitle = "Обучающая программа"_cp866;
    toolkit::gtext_set_scale(2, 3);
    text_over_shadow(subtitle, centred(subtitle, 2), 204, 2, 3, 11);
    toolkit::gtext_set_scale(1, 1);
    const char* const about = "Защита объекта от вибрации: осциллятор с пружиной и демпфером"_cp866;
    draw_shadowed_text(centred(about, 1), 268, about, 15);
    toolkit::gtext_set_font(toolkit::font_8x8, 8);
    const char* const topics = "Силовое и кинематическое возбуждение, АЧХ, коэффициент виброизоляции"_cp866;
    draw_shadowed_text(centred(topics, 1), 292, topics, 15);

    // The finished picture appears at once here, and the prompt is added in view. Its 31
    // characters at double width take 496 pixels, hence x = (640 - 496) / 2 = 72.
    graph::_setvisualpage(0);
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
    toolkit::gtext_set_scale(2, 1);
    text_over_shadow("Для входа нажмите любую клавишу"_cp866, 72, status_line_y, 2, 1, 14);
    toolkit::gtext_set_scale(1, 1);
    wait_key_or_click();
    // With no graph noted, the next draw_main_screen leaves the graphs' field empty.
    shown_graph = no_graph;
}

void draw_scheme() {
    draw_oscillator_at_rest();
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
    graph::_setcolor(14);
    // The letters move with the scheme, which draw_oscillator_at_rest shifts by the same 60
    // pixels: x is 40 for force excitation and 100 for kinematic.
    const auto x = static_cast<int16_t>(60 * excitation_type + 40);
    toolkit::gtext_draw_string("C", x, 12);
    toolkit::gtext_draw_string("h", x, 75);
}

void draw_graph(int16_t graph) {
    const IsolationData& d = isolation_data;
    // Set afresh on each call, so no range is carried over from the graph drawn before.
    double pmax = -1.0;
    // A number other than 3 or 4 draws nothing, so shown_graph can be passed in while it is still
    // no_graph.
    if (graph == amplitude_graph)
        plot_amplitude_response(undamped_and_damped, d.mass(), d.stiffness(), d.damping(), d.amplitude(), d.frequency(),
                                pmax, graph_scale, 0, 1, graph_field_x1, graph_field_y1, graph_field_x2, graph_field_y2);
    if (graph == kv_graph)
        plot_isolation_coefficient(undamped_and_damped, d.mass(), d.stiffness(), d.damping(), d.required_kv(),
                                   d.frequency(), pmax, graph_scale, 0, 1, graph_field_x1, graph_field_y1,
                                   graph_field_x2, graph_field_y2);
}

void draw_main_screen() {
    graph::_setactivepage(0);
    graph::_setvisualpage(0);
    fill_rectangle(1, 0, 0, 639, toolkit::screen_max_y);
    toolkit::gtext_set_scale(1, 1);
    draw_scheme();
    show_solution(1, 12, 130);
    draw_graph(shown_graph);
}

}  // namespace mufa
