/*
 * Animates the steady oscillation of a mass on an isolator, under a force or a moving base, by
 * flipping two graphics pages. animate_oscillation runs the whole: it asks for the view, refuses
 * or warns, has oscillation_motion turn the isolation data into amplitudes, phase and pixel scale,
 * then loops until Esc. start_animation and draw_animation_pages must come before the first
 * draw_animation_frame, since a frame redraws just the band of the scheme and the moving traces
 * over a background already on both pages. The frame and period counters live in
 * OscillationAnimation and are advanced by the frame drawing itself.
 */
#include "mufa/animation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/greek.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/pixel_value.h"
#include "mufa/menu_commands.h"
#include "mufa/message_boxes.h"
#include "mufa/oscillator_scheme.h"
#include "mufa/response_graphs.h"
#include "mufa/screen_module.h"
#include "mufa/screen_output.h"
#include "mufa/vector_drawing.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"

namespace mufa {

int16_t animation_view = view_traces;
// start_animation takes its column buffers through this pointer and treats a null result as lack
// of memory.
void* (*column_buffer_allocator)(std::size_t bytes) = std::malloc;

namespace {

using toolkit::to_pixel;

constexpr double two_pi = 6.283185307184;
constexpr int16_t mass_y = 50;
// The pointers' columns, the traces' axes and their three periods, below the band of the scheme.
constexpr int16_t column_top = 91, column_bottom = 339;
constexpr int16_t trace_axis_bottom = 314;
// Height of three whole periods: from the trace top at 114 they end at 299, above the axis end at
// 314.
constexpr double three_periods_pixels = 185.0;
constexpr int16_t graph_top = 102;
// Leaves 50 pixels between the mass at rest and the screen's last column, 639.
constexpr int16_t rightmost_rest = 589;
// The status line holds this much of a warning besides its prompt.
constexpr std::size_t status_text_room = 58;

constexpr unsigned short solid = 0xFFFF, dotted = 0x3FFD, dashed = 0x3F3F;

// The delay's multiplications must be done, not folded away.
volatile double delay_dummy = 1.0;

int16_t rest_x(const OscillationMotion& m) { return static_cast<int16_t>(m.rest_offset + m.support_x); }

// "На экране представлять:" over a column of the five views: the view chosen, 4 for "Выход" and Esc.
int16_t choose_view() {
    static const char* const title[] = {"На экране представлять:"_cp866};
    static const char* const views[] = {"Только осцилятор"_cp866, "Осцилятор и графики"_cp866, "Осцилятор и АЧХ"_cp866,
                                        "Осцилятор и Кв"_cp866, "Выход"_cp866};
    const auto panel_y = static_cast<int16_t>(status_line_y - 4 * menu_row_height - 37);
    toolkit::graph_message_panel_2(1, title, 0, 0, 207, panel_y, 1, 0, 2, 15, toolkit::use_mouse,
                                   toolkit::current_screen_extent());
    const int16_t view =
        choose_button(views, 5, 220, static_cast<int16_t>(status_line_y - 4 * menu_row_height - 6), animation_view);
    toolkit::graph_message_panel_2_close(207, panel_y, 0);
    return view;
}

// The warning that the isolation coefficient calls for, cut to the status line; whether Esc on it leaves.
struct Warning {
    std::string text;
    bool may_leave = true;
};
// The limits are tested from the highest down, so the first match is the gravest. Below 1.0 the
// text stays empty, and animate_oscillation then asks for no key.
Warning kv_warning(double kv) {
    char line_text[128] = "";
    Warning w;
    if (kv > graph_scale) {
        std::snprintf(line_text, sizeof line_text, "Резонанс !  Кв = %.1f.  Возможна авария !"_cp866, kv);
        w.may_leave = false;
    } else if (kv >= 1.5) {
        std::snprintf(line_text, sizeof line_text, "Кв = %.1f. Амортизатор сильно ухудшает положение. Опасно !"_cp866, kv);
    } else if (kv >= 1.1) {
        std::snprintf(line_text, sizeof line_text, "Кв = %.1f. Амортизатор только ухудшает положение."_cp866, kv);
    } else if (kv >= 1.0) {
        std::snprintf(line_text, sizeof line_text, "Кв = %.1f. Амортизатор не дает положительного эффекта."_cp866, kv);
    }
    // CP866 has one byte per character, so the cut cannot split a letter.
    w.text = std::string(line_text).substr(0, status_text_room);
    return w;
}

// The traces' axes under the mass and, for a moving base, under the support, and the key line.
void draw_trace_axes(const OscillationAnimation& a) {
    const OscillationMotion& m = a.motion;
    const int16_t top = a.trace_top;
    // The cross axis reaches 20 pixels past the swing on each side: 40 pixels of swing give 60.
    const int swing = m.pixels + 20;
    toolkit::gtext_set_font(toolkit::font_8x8, 8);
    const auto axes = [&](int x, bool mass) {
        draw_arrow(to_pixel(x), top, to_pixel(x), trace_axis_bottom, 7, 10);
        draw_arrow(to_pixel(x - swing), top, to_pixel(x + swing), top, 7, 10);
        graph::_setcolor(7);
        draw_text_at("t", x - 9, trace_axis_bottom - 2);
        if (mass)
            draw_text_at("X", x + swing + 3, top);
        else
            toolkit::draw_greek("c", 2, to_pixel(x + swing + 3), top, 10, 7);
    };
    axes(rest_x(m), true);
    if (!m.force) axes(m.support_x, false);
    graph::_setcolor(7);
    draw_text_at("<F3,F4>:печать,<Esc>:прервать"_cp866, 408, 337);
}

// One trace of the current period up to frame k, drawn on the page: the pointer of the page's last
// frame goes (its column comes back), the column under the new pointer is kept, and the dashed pointer
// runs from under the scheme down to the trace's newest point. The last frame of a period also gives
// the other page its last segment.
void draw_trace(OscillationAnimation& a, TraceColumn (&columns)[2], int16_t page, int pointer_x, int centre_x,
                double amplitude, double phase) {
    const OscillationMotion& m = a.motion;
    const int n = a.frames;
    struct Point {
        short x, y;
    };
    // Place of moment j of the current period. The time step cancels out of y, leaving (n * period
    // + j) / n thirds of 185 pixels: with n = 20, period 1 and j = 10 that is 92 pixels below the
    // top. The x is the same in each period, since p * n * dt is one full turn.
    const auto point = [&](int j) {
        const double x = centre_x + std::trunc(amplitude * std::cos(m.p * j * a.dt + phase) / m.scale);
        const double y = a.trace_top + std::trunc((n * a.period + j) * a.dt / 3.0 / (n * a.dt / three_periods_pixels));
        return Point{to_pixel(x), to_pixel(y)};
    };
    TraceColumn& column = columns[page];
    // This must come before the trace is drawn: the kept column is older than the trace's newest
    // segment and would wipe out the part of it that falls there.
    graph::_putimage(column.x, column_top, column.image.get(), graph::_GPSET);
    graph::_setcolor(14);
    const Point first = point(0);
    graph::_moveto(first.x, first.y);
    graph::_setpixel(first.x, first.y);
    for (int j = 1; j <= a.k; ++j) {
        const Point p = point(j);
        graph::_lineto(p.x, p.y);
    }
    // The column has to lie on the screen to be read and put back, even when the pointer itself
    // swings past an edge.
    column.x = static_cast<int16_t>(std::clamp(pointer_x, 0, 639));
    // Taken after the trace and before the pointer, so that putting it back removes the pointer
    // and leaves the trace whole.
    graph::_getimage(column.x, column_top, column.x, column_bottom, column.image.get());
    // The other page last drew this period up to n - 1, and its next frame already belongs to the
    // new period, so without this its trace would keep a gap.
    if (a.k == n) {
        graph::_setactivepage(static_cast<short>(1 - page));
        const Point from = point(n - 1), to = point(n);
        draw_line(from.x, from.y, to.x, to.y);
        graph::_setactivepage(page);
    }
    const Point newest = point(a.k);
    graph::_setcolor(7);
    graph::_setlinestyle(dashed);
    draw_line(pointer_x, column_top, newest.x, newest.y);
    graph::_setlinestyle(solid);
}

// Takes the columns at the rest places on both pages, for the first frames' pointers.
void keep_rest_columns(OscillationAnimation& a, int16_t page) {
    const int16_t xs[] = {rest_x(a.motion), a.motion.support_x};
    TraceColumn* columns[] = {&a.mass_column[page], &a.base_column[page]};
    for (int i = 0; i < 2; ++i) {
        columns[i]->x = static_cast<int16_t>(std::clamp<int>(xs[i], 0, 639));
        graph::_getimage(columns[i]->x, column_top, columns[i]->x, column_bottom, columns[i]->image.get());
    }
}

}  // namespace

// Busy loop whose length grows with slowdown and shrinks with the divider; returns the number of
// turns. A slowdown of 5 with divider 1 gives 501 turns, and the added 1 keeps at least one turn
// for large dividers. A divider of zero or less counts as 1.
int32_t slowdown_delay(int32_t divider) {
    if (slowdown < 1) return 0;
    if (divider <= 0) divider = 1;
    const int32_t count = slowdown * 100 / divider + 1;
    for (int32_t i = 0; i < count; ++i) delay_dummy = delay_dummy * 1.0;
    return count;
}

// Distance in pixels from the support to the mass at rest, normally 300. When the isolator
// amplifies, a wide swing needs more room: 100 pixels of amplitude with the support at 20 ask for
// 350, which fits, so the mass rests at 370. At 200 pixels the 700 would pass the screen edge, and
// the offset becomes 569, putting the mass at 589.
int16_t mass_rest_offset(double kv, double amplitude, double scale, int16_t support_x) {
    int16_t offset = 300;
    if (kv > 1.0) {
        const int swing = to_pixel(3.5 * amplitude / scale);
        if (swing > 250 && support_x + swing < rightmost_rest) offset = static_cast<int16_t>(swing);
        if (support_x + swing > 639) offset = static_cast<int16_t>(rightmost_rest - support_x);
    }
    return offset;
}

OscillationMotion oscillation_motion(const IsolationData& d, int16_t type) {
    OscillationMotion m;
    const SteadyResponse r = steady_response(d, type);
    const ExcitationTerms terms =
        excitation_terms(type, d.mass(), d.stiffness(), d.damping(), d.amplitude(), d.frequency());
    m.force = type == force_excitation;
    m.amplitude = r.amplitude;
    m.gamma = r.gamma;
    m.p = d.frequency();
    m.kv = r.kv;
    if (m.force) {
        // 40 pixels stand for the static deflection.
        m.force_amplitude = d.amplitude();
        // An amplitude 2.5 times the reference gives 100 pixels. The minimum of 1 keeps the
        // division for the scale valid when the response is tiny.
        m.pixels = std::max<int16_t>(1, to_pixel(std::fabs(40.0 * r.amplitude / terms.reference)));
        m.scale = r.amplitude / m.pixels;
        m.support_x = 20;
    } else {
        // 40 pixels stand for the base's amplitude.
        m.base_amplitude = d.amplitude();
        m.pixels = 40;
        m.scale = d.amplitude() / m.pixels;
        // The base swings 40 pixels about column 60, so it comes no nearer to the left edge than
        // column 20.
        m.support_x = static_cast<int16_t>(m.pixels + 20);
    }
    // The scale is amplitude per pixel and is divided by later on. Written as a negation, the test
    // catches NaN as well as zero.
    if (!(m.scale > 0.0)) m.scale = 1.0;
    m.rest_offset = mass_rest_offset(r.kv, r.amplitude, m.scale, m.support_x);
    return m;
}

// Prepares the counters and, for the traces, the buffers. On false no buffer is held and the
// animation must not be drawn. The frequency in motion must not be zero, as the time step is
// divided by it.
bool start_animation(OscillationAnimation& a, const OscillationMotion& motion, int16_t view, int16_t speed) {
    a.motion = motion;
    a.view = view;
    a.frames = speed <= 0 ? 10 : speed == 1 ? 20 : 40;
    a.trace_top = view == view_traces ? 114 : graph_top;
    // One period split evenly: frame k stands at k / frames of a turn, so at 20 frames the fifth
    // is a quarter turn.
    a.dt = two_pi / (a.frames * motion.p);
    a.k = 0;
    a.period = 0;
    if (view != view_traces) return true;
    // A strip one pixel wide. Four are needed, for two pointers on each of two pages, because the
    // pages show different moments and their pointers stand in different columns.
    const auto size = static_cast<std::size_t>(graph::_imagesize(0, column_top, 0, column_bottom));
    TraceColumn* columns[] = {&a.mass_column[0], &a.mass_column[1], &a.base_column[0], &a.base_column[1]};
    for (TraceColumn* c : columns) {
        c->image.reset(static_cast<char*>(column_buffer_allocator(size)));
        if (c->image) continue;
        // The loop may have filled some of the buffers already; all are released, so a failed
        // start leaves none behind.
        for (TraceColumn* taken : columns) taken->image.reset();
        return false;
    }
    return true;
}

// Draws what stays still on both pages, since the frames alternate between them. It ends with page
// 0 active.
void draw_animation_pages(OscillationAnimation& a) {
    const IsolationData& d = isolation_data;
    for (int16_t page : {int16_t{1}, int16_t{0}}) {
        graph::_setactivepage(page);
        fill_rectangle(1, 0, 0, 639, toolkit::screen_max_y);
        // Set afresh for each page, so both plots are called with the same arguments and match
        // when the pages flip.
        double pmax = -1.0;
        if (a.view == view_amplitude)
            plot_amplitude_response(damped_curve_only, d.mass(), d.stiffness(), d.damping(), d.amplitude(),
                                    d.frequency(), pmax, graph_scale, 0, 1, 0, graph_top, 639, toolkit::screen_max_y);
        if (a.view == view_kv)
            plot_isolation_coefficient(damped_curve_only, d.mass(), d.stiffness(), d.damping(), d.required_kv(),
                                       d.frequency(), pmax, graph_scale, 0, 1, 0, graph_top, 639,
                                       toolkit::screen_max_y);
        if (a.view == view_traces) {
            draw_trace_axes(a);
            keep_rest_columns(a, page);
        }
    }
}

// Draws frame k on the given page, leaves that page active and moves the counters on, so each call
// is one step of time. Showing the page is left to the caller.
void draw_animation_frame(OscillationAnimation& a, int16_t page) {
    const OscillationMotion& m = a.motion;
    const int16_t top = a.trace_top;
    const int16_t mass_rest = rest_x(m);
    graph::_setactivepage(page);
    const double angle = m.p * a.k * a.dt;
    const double drive = std::cos(angle);
    // The excitation goes as cos(angle) and the mass as cos(angle + gamma), so gamma is the mass's
    // lead over the drive. draw_trace gets the same gamma, which keeps the trace in step with the
    // scheme.
    const double displacement = m.amplitude * std::cos(angle + m.gamma);
    const double base = m.force ? 0.0 : m.base_amplitude * drive;

    // The clearing stops three rows above the trace top, leaving the graph or traces below as they
    // are.
    fill_rectangle(1, 0, 0, 639, top - 3);
    int16_t support = 0;
    // The drawing gets a copy, so the motion's own scale, which the traces divide by, stays as
    // computed.
    double scale = m.scale;
    const int16_t xm =
        draw_oscillator(mass_rest, mass_y, 25, 40, m.support_x, 0, displacement, m.force ? m.amplitude : m.base_amplitude,
                        m.pixels, base, m.force ? 0.0 : m.base_amplitude, support, 14, 2, 7, scale);
    graph::_setcolor(7);
    graph::_setlinestyle(dotted);
    draw_line(mass_rest, 5, mass_rest, top);
    if (!m.force) draw_line(m.support_x, 5, m.support_x, top);
    graph::_setlinestyle(solid);
    if (a.view == view_oscillator) {
        toolkit::gtext_set_font(toolkit::font_8x8, 8);
        draw_text_at("o", mass_rest - 2, top + 2);
        if (!m.force) draw_text_at("o", m.support_x - 2, top + 2);
        draw_text_at("<Esc>: прервать"_cp866, 512, 337);
    }
    if (m.force) {
        // The arrow is 80 pixels long at full force: at half of it about 40, to the left when the
        // force is negative. With no force the divisor is 1 and the length comes out zero.
        const double newtons_per_pixel = m.force_amplitude > 0.0 ? m.force_amplitude / 80.0 : 1.0;
        draw_arrow(xm, mass_y, to_pixel(xm + std::trunc(m.force_amplitude * drive / newtons_per_pixel)), mass_y, 12, 10);
    }
    if (a.view == view_traces) {
        draw_trace(a, a.mass_column, page, xm, mass_rest, m.amplitude, m.gamma);
        if (!m.force) draw_trace(a, a.base_column, page, support, m.support_x, m.base_amplitude, 0.0);
    }
    if (a.k == a.frames) {
        // The last frame of a period and frame 0 of the next are the same moment, so counting
        // resumes at 1 and the motion does not pause. Frame 0 is drawn once, at the very start.
        a.k = 1;
        // Nothing has to be erased, because each period repeats the same x values and the new
        // traces fall on the old ones.
        if (++a.period == 3) a.period = 0;  // the traces start again at the top
    } else {
        ++a.k;
    }
}

// Returns how the run ended. The message holds the refusal or warning, if there was one, and phase
// is written only once the warning has been passed.
int16_t animate_oscillation(int16_t speed, double& phase, std::string& message) {
    message.clear();
    status_message("", 0, 7);
    const int16_t view = choose_view();
    // Returns before animation_view is set, so leaving the menu keeps the view chosen last.
    if (view >= 4) return animation_left;
    animation_view = view;
    status_message("Готовлю поле"_cp866, 0, 10);

    const IsolationData& d = isolation_data;
    const double omega0 = natural_frequency(d.mass(), d.stiffness());
    const double n = damping_factor(d.mass(), d.damping());
    const double detuning = omega0 * omega0 - d.frequency() * d.frequency();
    // Both must be near zero: at resonance it is the damping that bounds the steady amplitude, and
    // without it there is no finite motion to draw. The check therefore comes before
    // oscillation_motion.
    if (std::fabs(detuning) < resonance_tolerance && std::fabs(n) < resonance_tolerance) {
        message = "Резонанс при малом демпфировании ! Авария !"_cp866;
        status_message(message.c_str(), 1, 12);
        return animation_refused;
    }
    const OscillationMotion motion = oscillation_motion(d, excitation_type);
    const Warning warning = kv_warning(motion.kv);
    if (!warning.text.empty()) {
        message = warning.text;
        const int16_t key = status_message(message.c_str(), 1, 12);
        // Esc cancels the run at the milder warnings; at the resonance warning any key, Esc
        // included, goes on to the animation.
        if (warning.may_leave && key == toolkit::key_escape) return animation_left;
    }
    phase = motion.gamma;

    OscillationAnimation a;
    if (!start_animation(a, motion, view, speed)) {
        show_no_memory();
        return animation_left;
    }
    draw_animation_pages(a);
    int16_t page = 1;
    for (;;) {
        draw_animation_frame(a, page);
        // Shown only after the frame is complete, so the half-drawn scheme is not seen.
        graph::_setvisualpage(page);
        slowdown_delay(1);
        toolkit::wait_ticks(1);  // at most a frame a tick
        if (bios::key_waiting_at_work()) {
            const int16_t key = toolkit::read_key_code();
            if (key == toolkit::key_escape) break;
            // The page just shown is still the active one here, as the flip comes later. The
            // region stops at row 336, just above the key line's position at 337.
            if (view == view_traces && key == toolkit::key_f3) print_screen_region(0, 0, 639, 336);
            if (view == view_traces && key == toolkit::key_f4) save_screen_bmp(1, 0, 0, 639, 336);
        }
        page = static_cast<int16_t>(1 - page);
    }
    // The loop may end on either page; drawing and display are both brought back to page 0, so
    // that what is drawn next is visible.
    graph::_setactivepage(0);
    graph::_setvisualpage(0);
    return animation_done;
}

}  // namespace mufa
