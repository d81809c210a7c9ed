/*
 * Runs the animated strip at the foot of a text page: two small oscillators, one driven by a force
 * and one by its base, with optional rotating vectors, until a key ends it. run_page_footer draws
 * each frame on the hidden page and then shows it, so pages 0 and 1 take turns. A frame repaints
 * just its own band, so the rest of the text must already stand on both pages or it would flicker.
 * All parts of a frame take their position from one angle, theta, which keeps the masses, arrows
 * and vectors in step.
 */
#include "mufa/page_footer.h"

#include <cmath>

#include "dos/toolkit/context.h"
#include "dos/toolkit/greek.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/pixel_value.h"
#include "mufa/animation.h"
#include "mufa/isolation_model.h"
#include "mufa/oscillator_scheme.h"
#include "mufa/screen_output.h"
#include "mufa/vector_drawing.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"

namespace mufa {

namespace {

using toolkit::to_pixel;

constexpr double half_pi = 1.570796326796;
constexpr double two_pi = 6.283185307184;
// The displacement lags the excitation by this angle; both swing 16 pixels.
constexpr double lag = 1.0;
constexpr int16_t swing = 16;
// The small oscillators: half sizes, and the support this far left of the mass's centre.
constexpr int16_t half_width = 15, half_height = 22, support_distance = 110;
// The vector pictures' centres from the oscillators, and their radii.
constexpr int force_picture_dx = 115, kinematic_picture_dx = -175;
constexpr int excitation_radius = 26, displacement_radius = 18;
constexpr unsigned short solid = 0xFFFF, dashed = 0x3F3F;

// The line style stays in force in the graphics library, so it is set back to solid for the lines
// drawn afterwards.
void dashed_line(int x1, int y1, int x2, int y2, int16_t colour) {
    graph::_setcolor(colour);
    graph::_setlinestyle(dashed);
    draw_line(x1, y1, x2, y2);
    graph::_setlinestyle(solid);
}

// An oscillator at rest centre (x, y): its mass displaced by cos(theta - lag), its base (kinematic)
// by cos(theta), 16 pixels for 1; the rest line and the amplitudes' dimension lines under it. The x of
// the mass centre as drawn.
int16_t small_oscillator(int16_t type, int16_t x, int16_t y, double theta) {
    // draw_oscillator reads the type from this shared variable. It is borrowed for the call and
    // put back, so the type the user chose is not lost.
    const int16_t saved_type = excitation_type;
    excitation_type = type;
    const bool kinematic = type == kinematic_excitation;
    int16_t support = 0;
    // Starting from 0, the scale becomes 1.0 / 16, so a cosine of 1 moves the mass or the base by
    // 16 pixels.
    double scale = 0.0;
    const auto support_x = static_cast<int16_t>(x - support_distance);
    const int16_t xm = draw_oscillator(x, y, half_width, half_height, support_x, 0, std::cos(theta - lag), 1.0, swing,
                                       kinematic ? std::cos(theta) : 0.0, kinematic ? 1.0 : 0.0, support, 14, 2, 7, scale);
    excitation_type = saved_type;
    dashed_line(x, y - 36, x, y + 28, 7);
    draw_dimension_line(to_pixel(x - swing), to_pixel(y + 32), to_pixel(x + swing), to_pixel(y + 32), 7, 6);
    if (kinematic) {
        dashed_line(support_x, y - 36, support_x, y + 28, 7);
        draw_dimension_line(to_pixel(support_x - swing), to_pixel(y + 32), to_pixel(support_x + swing),
                            to_pixel(y + 32), 7, 6);
    }
    return xm;
}

struct Tip {
    int x, y;
};
Tip tip_of(int cx, int cy, int radius, double angle) {
    // Screen rows grow downwards, so the sine is subtracted. screen_aspect widens the horizontal
    // part to make the tip's path look round. At a quarter turn, radius 26 gives (cx, cy - 26).
    return {cx + to_pixel(radius * std::cos(angle) * screen_aspect), cy - to_pixel(radius * std::sin(angle))};
}

// The rotating vectors of the excitation (angle theta) and the displacement (theta - lag) around
// (cx, cy) with their projections on the horizontal, as thick arrows under the picture.
void vector_picture(int cx, int cy, double theta, bool kinematic, int16_t detail) {
    const Tip excitation = tip_of(cx, cy, excitation_radius, theta);
    const Tip displacement = tip_of(cx, cy, displacement_radius, theta - lag);
    // The excitation's vector is the longer one, so the axis reaches 6 pixels past its furthest
    // tip on either side.
    const int reach = to_pixel(excitation_radius * screen_aspect) + 6;
    dashed_line(cx - reach, cy, cx + reach, cy, 7);
    // Each dashed line drops from a vector's tip to the row of its thick arrow, 26 or 32 pixels
    // below the centre. They are drawn first, so the arrows lie over them.
    dashed_line(excitation.x, excitation.y, excitation.x, cy + 26, 7);
    dashed_line(displacement.x, displacement.y, displacement.x, cy + 32, 7);
    draw_arrow(to_pixel(cx), to_pixel(cy), to_pixel(excitation.x), to_pixel(excitation.y), 12, 6);
    draw_arrow(to_pixel(cx), to_pixel(cy), to_pixel(displacement.x), to_pixel(displacement.y), 14, 6);
    draw_thick_arrow(to_pixel(cx), to_pixel(excitation.x), to_pixel(cy + 26), 12, 6);
    draw_thick_arrow(to_pixel(cx), to_pixel(displacement.x), to_pixel(cy + 32), 14, 6);
    if (kinematic) {
        // The base's xi beside its vector, placed as the labels are.
        const int x = excitation.x < cx ? excitation.x - 13 : excitation.x + 3;
        const int y = cy < excitation.y ? excitation.y + 2 : excitation.y - 11;
        toolkit::draw_greek("c", 2, to_pixel(x), to_pixel(y), 10, 12);
    } else {
        place_vector_label("F", to_pixel(cx), to_pixel(cy), to_pixel(excitation.x), to_pixel(excitation.y), 12);
    }
    place_vector_label("x", to_pixel(cx), to_pixel(cy), to_pixel(displacement.x), to_pixel(displacement.y), 14);
    // The arc starts at the displacement's vector and spans the lag, so it ends at the
    // excitation's vector.
    if (detail >= 2) draw_arc_arrow(1, to_pixel(cx), to_pixel(cy), 12, theta - lag, lag, screen_aspect, 15);
}

// "F = Fo cos(θ) = Fo cos(pt)" over the force-excited oscillator, "ξ = ξo cos(pt)" over the other.
void excitation_laws(int force_x, int kinematic_x, int y) {
    graph::_setcolor(15);
    const int fx = force_x - 120, ky = y - 38;
    toolkit::gtext_draw_string("F = Fo cos( ) = Fo cos(pt)", to_pixel(fx), to_pixel(ky));
    // Theta fills the blank between the brackets, the twelfth character of the string, which
    // begins 88 pixels in. Changing the text moves the blank, and this offset must follow.
    toolkit::draw_greek("o", 2, to_pixel(fx + 87), to_pixel(ky + 1), 10, 15);
    const int kx = kinematic_x - support_distance - 40;
    toolkit::draw_greek("c", 2, to_pixel(kx), to_pixel(ky + 1), 10, 15);
    // draw_greek is given a colour of its own, so the text colour is set again for the string.
    graph::_setcolor(15);
    toolkit::gtext_draw_string("=  o cos(pt)", to_pixel(kx + 12), to_pixel(ky));
    toolkit::draw_greek("c", 2, to_pixel(kx + 27), to_pixel(ky + 1), 10, 15);
}

void put_out(int16_t key) {
    // Any key but F3 saves a file, so callers must pass F3 or F4 and nothing else.
    if (key == toolkit::key_f3)
        print_screen_region(0, 0, 639, 337);
    else
        save_screen_bmp(1, 0, 0, 639, 337);
}

}  // namespace

const char* page_key_line(int16_t index) {
    static const char* const lines[] = {
        "Для продолжения нажмите любую клавишу. <F3>:печать, <F4>:в файл, <Esc>:выход"_cp866,
        "<Page_Up>: назад, <Enter>: вперед, <F3>: печать, <F4>: в файл, <Esc>: выход"_cp866,
        "<Page_Up>: назад, <Home>: сначала, <F3>: печать, <F4>: в файл, <Esc>: выход"_cp866,
    };
    // An index outside 0 to 2 gives the first line.
    return lines[index < 0 || index > 2 ? 0 : index];
}

void draw_demonstration_frame(int16_t frame, int16_t force_x, int16_t kinematic_x, int16_t y, int16_t detail) {
    // Frame 0 has the excitation at a quarter turn, where its cosine is 0. A quarter of the cycle
    // later theta is pi and the force is greatest to the left. The last frame stops one step short
    // of the first, so the cycle closes without a jump.
    double theta = half_pi + frame * two_pi / demonstration_frames;
    // One subtraction is enough while frame stays below demonstration_frames, since theta is then
    // less than two and a half pi.
    if (theta > two_pi) theta -= two_pi;
    // Wipes the previous picture on this page. What a frame draws has to stay within these rows,
    // from y - 40 to y + 42, or it would leave traces.
    graph::_setcolor(1);
    graph::_rectangle(graph::_GFILLINTERIOR, 10, to_pixel(y - 40), to_pixel(toolkit::screen_max_x - 32),
                      to_pixel(y + 42));
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
    const int16_t xm = small_oscillator(force_excitation, force_x, y, theta);
    // The arrow starts from the mass as drawn and so travels with it, up to 40 pixels long and
    // pointing the way the force acts.
    draw_arrow(xm, y, to_pixel(xm + std::trunc(40.0 * std::cos(theta))), y, 12, 8);
    small_oscillator(kinematic_excitation, kinematic_x, y, theta);
    // Selected again because draw_oscillator has switched to the 8x8 font.
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
    if (detail >= 1) {
        vector_picture(force_x + force_picture_dx, y - 4, theta, false, detail);
        vector_picture(kinematic_x + kinematic_picture_dx, y - 4, theta, true, detail);
    }
    if (y > 100) excitation_laws(force_x, kinematic_x, y);
}

int16_t run_page_footer(int16_t key_line, int16_t force_x, int16_t kinematic_x, int16_t y, int16_t detail) {
    toolkit::gtext_set_font(toolkit::font_8x8, 8);
    // The key line goes on both pages, since the animation shows them in turn and does not write
    // it again.
    for (short page : {1, 0}) {
        graph::_setactivepage(page);
        graph::_setcolor(7);
        toolkit::gtext_draw_string(page_key_line(key_line), 16, static_cast<int16_t>(toolkit::screen_max_y - 11));
    }
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
    graph::_setvisualpage(0);
    int16_t pending = 0;  // F3 or F4 waiting for page 0
    int16_t page = 1;
    // page is the hidden one at the top of each pass: page 0 is in view when the loop starts, so
    // the first frame goes to page 1.
    for (int16_t frame = 0;; frame = static_cast<int16_t>((frame + 1) % demonstration_frames)) {
        graph::_setactivepage(page);
        draw_demonstration_frame(frame, force_x, kinematic_x, y, detail);
        graph::_setvisualpage(page);
        slowdown_delay(1);
        toolkit::wait_ticks(1);  // at most a frame a tick
        // A key pressed while page 1 was in view is served here one frame later, once page 0 has
        // been redrawn and shown.
        if (pending != 0 && page == 0) {
            put_out(pending);
            pending = 0;
        }
        if (bios::key_waiting_at_work()) {
            const int16_t key = toolkit::read_key_code();
            if (key == toolkit::key_f3 || key == toolkit::key_f4) {
                if (page == 0)
                    put_out(key);
                else
                    pending = key;
            } else {
                // Both pages are set back to 0, whichever frame was in view, so that the caller's
                // next drawing is visible.
                graph::_setactivepage(0);
                graph::_setvisualpage(0);
                return key;
            }
        }
        page = static_cast<int16_t>(1 - page);
    }
}

}  // namespace mufa
