/*
 * Draws a set of help pages about vibration isolation, with their formulas and graphs, and moves
 * the reader between them. show_theory and show_practice each hold a page number in a loop.
 * run_page has the page drawn on both graphics pages, then the footer returns a key, and that key
 * picks the next page or 0 to leave. Formulas are laid out by text cell: a string with gaps goes
 * down first, then Greek letters, exponents and root signs are drawn into the gaps. The frequency
 * range pmax is passed by reference through the drawing calls, so one page can reuse the range
 * another found.
 */
#include "mufa/help_pages.h"

#include <algorithm>

#include "dos/toolkit/context.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/pixel_value.h"
#include "mufa/isolation_model.h"
#include "mufa/page_footer.h"
#include "mufa/response_graphs.h"
#include "mufa/shadowed_text.h"
#include "mufa/solution_panel.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace mufa {

namespace {

using toolkit::to_pixel;

constexpr int16_t text_colour = 15, heading_colour = 14, formula_colour = 11;

// The pages' example: the theory's oscillator (a force of 10 kN on 50 kg) and the practice's instrument.
constexpr double theory_mass = 50, theory_stiffness = 25000, theory_damping = 420, theory_kv = 0.5,
                 theory_frequency = 39.2, theory_force = 10000, theory_scale = 4.8;
// The page texts quote results worked out from these values as fixed strings (0,62, 137,8, 194,9),
// so a change here needs the strings changed too. The frequency is 2π · 40 = 251.3 1/s.
constexpr double practice_mass = 50, practice_damping = 1000, practice_kv = 0.5, practice_scale = 8.0,
                 practice_frequency = 251.3, first_try_stiffness = 1.2e6, second_try_stiffness = 9.5e5;

// The demonstration at the top of the pages after the first theory page, and in the middle of that one.
constexpr int16_t demo_force_x = 140, demo_kinematic_x = 530, demo_top_y = 40, demo_middle_y = 180;

// Corners in pixels of the whole area given to a graph, with its margins; label_graph_curves takes
// the plot area inside it.
struct Field {
    int16_t x1, y1, x2, y2;
};

// Text in the 8 x 14 font over its shadow, x in pixels.
void say(int x, int y, const char* text, int16_t colour = text_colour) {
    draw_shadowed_text(to_pixel(x), to_pixel(y), text, colour);
}
// The same for a line of text cells from x, with Greek letters, small exponents and root signs laid
// into its gaps by cell index.
struct Line {
    int x, y;
    int16_t colour = text_colour;
    // Cells are 8 pixels wide and may be fractional, which lets a sign sit between two characters:
    // with x = 64, cell 2.5 is pixel 84.
    int at(double cell) const { return x + to_pixel(8 * cell); }
    void greek(double cell, const char* key) const { draw_shadowed_greek(to_pixel(at(cell)), to_pixel(y + 1), key, 10, colour); }
    void power(double cell, int16_t value) const { draw_shadowed_small_number(to_pixel(at(cell)), to_pixel(y - 1), value, colour); }
    void root(double first_cell, double last_cell) const {
        graph::_setcolor(colour);
        // The line runs from one pixel left of the first cell to the right edge of the last. For
        // cells 6 to 8 with x = 8 it starts at 55 and is 3 · 8 + 1 = 25 long, so it ends at 80.
        // The sign itself reaches 12 pixels further left, so the text needs a gap of about two
        // cells before the first cell.
        draw_radical(to_pixel(at(first_cell) - 1), to_pixel(y - 1), 15, to_pixel(8 * (last_cell - first_cell + 1) + 1));
    }
};
// Returns the position and colour of the text just drawn, so that signs added through the result
// line up with it and share its colour.
Line say_line(int x, int y, const char* text, int16_t colour = text_colour) {
    say(x, y, text, colour);
    return Line{x, y, colour};
}

// Each page starts with this, since it is drawn over whatever the graphics page held before.
void fill_screen_blue() {
    graph::_setcolor(1);
    graph::_rectangle(graph::_GFILLINTERIOR, 0, 0, 639, toolkit::screen_max_y);
}

// The frequencies a graph of the field spans: the stored range, raised as the graphs raise it.
double drawn_range(double pmax, double minimum) { return std::max(pmax, minimum); }

// Leaders to both curves of a graph in its field at the frequency p: the damped curve (colour 14) is
// found in the column from the top, the undamped one (colour 7) above it; nothing when either is not.
void label_graph_curves(const Field& f, double p, double range) {
    // The frequency lands on the right column only while these margins and the range agree with
    // those of the plotted graph. On theory page 2 the plot area is 291 to 627, and p = 0.8 ωo in
    // a range of 2 ωo lies at 0.4 of its 336 pixels, near x = 425.
    const int px1 = f.x1 + 22, py1 = f.y1 + 15, px2 = f.x2 - 12, py2 = f.y2 - 12;
    const int x = px1 + to_pixel(p * (px2 - px1) / range);
    int damped = -1, undamped = -1;
    // The curves are found by reading the screen back, so the graph must be drawn first. Anything
    // else of colour 14 or 7 in this column would be taken for a curve.
    for (int y = py1 + 1; y < py2 - 2 && damped < 0; ++y)
        if (graph::_getpixel(to_pixel(x), to_pixel(y)) == 14) damped = y;
    // Starts above the damped curve because below resonance the undamped one is higher: at 0.8 ωo,
    // Kv is about 2.78 without damping and 2.23 with it. If the first scan failed, damped is -1
    // and this loop doesn't run.
    for (int y = damped - 3; y > py1 && undamped < 0; --y)
        if (graph::_getpixel(to_pixel(x), to_pixel(y)) == 7) undamped = y;
    if (damped < 0 || undamped < 0) return;
    toolkit::gtext_set_font(toolkit::font_8x8, 8);
    // Both labels stand 96 pixels left of the column, one above its curve and one below. The
    // limits keep them from leaving the plot area when a curve is close to its top or bottom.
    label_curves(to_pixel(x), to_pixel(undamped), to_pixel(x - 96), to_pixel(std::max(py1 + 2, undamped - 20)), 7,
                 to_pixel(x), to_pixel(damped), to_pixel(x - 96), to_pixel(std::min(py2 - 12, damped + 14)), 14);
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
}

void theory_kv_graph(const Field& f, double& pmax) {
    // √(25000 / 50) is about 22.4 1/s, so the least range is the larger of 2 · 22.4 = 44.7 and 1.1
    // · 39.2 = 43.1, that is 44.7.
    const double omega0 = natural_frequency(theory_mass, theory_stiffness);
    plot_isolation_coefficient(undamped_and_damped, theory_mass, theory_stiffness, theory_damping, theory_kv,
                               theory_frequency, pmax, theory_scale, 1, 1, f.x1, f.y1, f.x2, f.y2);
    label_graph_curves(f, 0.8 * omega0, drawn_range(pmax, std::max(2 * omega0, 1.1 * theory_frequency)));
    // label_graph_curves sets this font again only when it has found both curves, so it is set
    // here for either outcome.
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
}

void both_equations(int y) {
    say(8, y, "Уравнения движения:"_cp866, heading_colour);
    draw_force_equations(8, to_pixel(y + 4), 13, text_colour);
    draw_kinematic_equations(328, to_pixel(y + 4), 13, text_colour);
}

// The root of the sum of the detuning's square and the damping's term, (ωo² - p²)² + 4n²p², from x.
void detuning_root(int x, int y) {
    // The blanks at cells 1 to 3 take ωo and its exponent; those at 7, 9 and 14 take the other
    // squares. The last square goes at 16, just past the text, which is why the root runs to 16.5.
    const Line l = say_line(x, y, "(   - p ) + 4n p"_cp866, formula_colour);
    l.greek(1, "u");
    // The index is a separate letter three pixels lower, and the exponent in the same cell stands
    // above it.
    say(l.at(2.5), y + 3, "o", formula_colour);
    l.power(2.5, 2);
    l.power(7, 2);
    l.power(9, 2);
    l.power(14, 2);
    l.power(16, 2);
    l.root(0, 16.5);
}

// "ωo = √(C/m)" from x, and the text after it.
void natural_frequency_line(int x, int y, const char* after) {
    // No text is drawn for the whole line: each part is placed on its own, and cells 4 and 5 stay
    // empty for the hook of the root sign.
    const Line l{x, y, text_colour};
    l.greek(0, "u");
    say(l.at(1.4), y + 3, "o");
    say(l.at(3), y, "=");
    say(l.at(6), y, "C/m");
    l.root(6, 8);
    say(l.at(9), y, after);
}

// Theory 1: the two kinds of excitation.
void theory_kinds() {
    say(160, 4, "Теория. Два вида возбуждения колебаний"_cp866, heading_colour);
    say(8, 22, "  Объект массы m опирается на основание через пружину жесткостью C и"_cp866);
    say(8, 36, "демпфер с коэффициентом вязкого трения h. Источник вибрации может быть"_cp866);
    say(8, 50, "на объекте или на основании, поэтому различают два вида возбуждения:"_cp866);
    static const char* const columns[] = {
        "1. Источник вибрации, создающий гармо-│2. Источником возмущения является вибра-"_cp866,
        "ническую силу, стоит на объекте m;    │ция основания, на котором стоит объ-"_cp866,
        "защищать надо основание. Такое возбуж-│ект m; защищать надо объект. Такое"_cp866,
        "дение называется силовым.             │возбуждение называется кинематическим."_cp866,
    };
    // The four rows stand at y = 70, 84, 98 and 112. The text goes on only at 230, which leaves
    // the middle of the page to the demonstration.
    for (int i = 0; i < 4; ++i) say(0, 70 + 14 * i, columns[i]);
    say(8, 230, "  Выше показаны оба осциллятора в движении. Справа от первого и слева"_cp866);
    say(8, 244, "от второго вращаются векторы возбуждения (красный) и перемещения массы"_cp866);
    say(8, 258, "(желтый); их проекции на горизонталь дают мгновенные значения. Переме-"_cp866);
    say(8, 272, "щение отстает от возбуждения по фазе; угол отставания показан дугой."_cp866);
    say(8, 290, "  Клавиша Esc возвращает в главное меню, другие клавиши листают страницы."_cp866);
}

// Theory 2: the criterion, Kv.
void theory_criterion(double& pmax) {
    both_equations(86);
    say(8, 140, "  Качество амортизатора оценивает коэффициент виброизоляции 'Кв':"_cp866);
    const Line definition = say_line(0, 156, "        Kв =  Fосн.max / Fo,          │         Kв = A /  o,"_cp866, formula_colour);
    definition.greek(56.6, "c");
    say(0, 170, "   (сила, переданная основанию, к     │   (амплитуда объекта к амплитуде"_cp866);
    say(0, 184, "   амплитуде силы на объекте)         │   колебаний основания)"_cp866);
    // Kv = sqrt(ωo⁴ + 4n²p²) / sqrt((ωo² - p²)² + 4n²p²), the same for both kinds.
    say(8, 222, "Кв ="_cp866, formula_colour);
    // Shares x = 64 with the denominator below, so both roots of the fraction begin in the same
    // column.
    const Line numerator = say_line(64, 206, "   + 4n p", formula_colour);
    numerator.greek(0, "u");
    say(numerator.at(1.5), 209, "o", formula_colour);
    numerator.power(1.5, 4);
    numerator.power(7, 2);
    numerator.power(9, 2);
    numerator.root(0, 9.5);
    graph::_setcolor(formula_colour);
    // The fraction bar covers the wider root, the denominator's, which reaches from 51 at its hook
    // to 204 at the end of its line.
    graph::_moveto(46, 227);
    graph::_lineto(206, 227);
    detuning_root(64, 232);
    say(8, 256, "m - масса, C - жесткость,"_cp866);
    say(8, 270, "h - демпфирование, n = h/2m;"_cp866);
    natural_frequency_line(8, 286, " - собственная частота;"_cp866);
    say(8, 300, "Pв - частота воздействия."_cp866);
    theory_kv_graph({269, 196, 639, 330}, pmax);
}

// Theory 3: the zone of effective isolation.
void theory_zone(double& pmax) {
    say(8, 86, "Зона эффективной виброизоляции"_cp866, heading_colour);
    say(8, 104, "  Амортизатор полезен, пока Кв < 1: через него передается меньше, чем без"_cp866);
    say(8, 118, "него. Из графика Кв(p) видно, что зона эффективной виброизоляции начина-"_cp866);
    // The bound follows from Kv = 1: the damping terms cancel, leaving ωo⁴ = (ωo² - p²)², so p =
    // √2 ωo whatever the damping. For the example that is about 31.6 1/s, and its 39.2 lies inside
    // the zone.
    const Line zone = say_line(8, 134, "ется справа от значения   2  о."_cp866);
    zone.root(26, 26);
    zone.greek(27.7, "u");
    const Line since = say_line(8, 154, "Так как"_cp866);
    // Cell 8 is one blank past the seven letters of the opening words, so the formula continues
    // the sentence.
    natural_frequency_line(since.at(8), 154, ", конструктор"_cp866);
    say(8, 168, "подбирает жесткость C так, что-"_cp866);
    say(8, 182, "бы частота Pв попала в эту зону"_cp866);
    say(8, 196, "и выполнялось условие"_cp866);
    say(40, 216, "Кв_факт. < [Кв]."_cp866, heading_colour);
    say(8, 238, "Демпфирование снижает Кв около"_cp866);
    say(8, 252, "резонанса, но повышает его в"_cp866);
    say(8, 266, "зоне эффективной работы."_cp866);
    theory_kv_graph({269, 150, 639, 330}, pmax);
}

// Theory 4: the amplitude-frequency response.
void theory_response(double& pmax) {
    both_equations(86);
    say(8, 140, "Амплитудно-частотная характеристика (АЧХ)"_cp866, heading_colour);
    say(8, 174, "A =", formula_colour);
    say(112, 158, "fo", formula_colour);
    graph::_setcolor(formula_colour);
    graph::_moveto(46, 179);
    graph::_lineto(206, 179);
    detuning_root(64, 184);
    say(8, 208, "При кинематическом воздействии:"_cp866);
    const Line terms = say_line(8, 224, "Fo=  C   + h  , fo=   o   + 4n", formula_colour);
    terms.greek(2.75, "c");
    terms.power(6, 2);
    terms.power(12, 2);
    say(terms.at(12.6), 224, "p", formula_colour);
    terms.power(13.6, 2);
    terms.root(5.5, 13.9);
    terms.greek(18.75, "c");
    terms.greek(21, "u");
    terms.power(23, 4);
    terms.power(30, 2);
    say(terms.at(30.5), 224, "p", formula_colour);
    terms.power(31.5, 2);
    terms.root(21, 31.8);
    say(8, 246, "  АЧХ показывает амплитуду ко-"_cp866);
    say(8, 260, "лебаний объекта при выбранных"_cp866);
    say(8, 274, "C и h для любой силы Fo и любой"_cp866);
    say(8, 288, "частоты возбуждения p = Pв."_cp866);
    const Field f{280, 160, 639, 330};
    const double omega0 = natural_frequency(theory_mass, theory_stiffness);
    const int16_t saved_type = excitation_type;
    // The plotting call takes no excitation type as an argument, and the amplitude handed to it is
    // a force of 10000 N, which has meaning only for force excitation. The previous type is put
    // back at once, so the change doesn't outlast the plot.
    excitation_type = force_excitation;
    plot_amplitude_response(undamped_and_damped, theory_mass, theory_stiffness, theory_damping, theory_force,
                            theory_frequency, pmax, theory_scale, 1, 1, f.x1, f.y1, f.x2, f.y2);
    excitation_type = saved_type;
    // The least range here is 1.1 · 39.2 = 43.1 and has no 2 ωo term, unlike the Kv graph. A
    // larger pmax kept from an earlier page still wins.
    label_graph_curves(f, 0.8 * omega0, drawn_range(pmax, 1.1 * theory_frequency));
}

void practice_kv_graph(double stiffness, double p, double& pmax) {
    plot_isolation_coefficient(undamped_and_damped, practice_mass, stiffness, practice_damping, practice_kv, p, pmax,
                               practice_scale, 1, 1, 269, 140, 639, 329);
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
}

// A stiffness "C = a,b 10ⁿ H/м" line: the exponent laid into the gap after "10".
void stiffness_line(int y, const char* text, double exponent_cell, int16_t exponent, int16_t colour = text_colour) {
    // The exponent cell is counted by hand from the start of the text, so rewording a line means
    // counting again: in "C = 1,2 10" after "Попробуем: " the gap is cell 21.
    say_line(8, y, text, colour).power(exponent_cell, exponent);
}

// Practice 1: the demand and the bound on C.
void practice_demand(double& pmax) {
    say(8, 86, "    Предположим, заказчик требует:"_cp866, heading_colour);
    say(8, 102, "прибор массой m = 50 кг защитить от стационарной вибрации основания"_cp866);
    say(8, 116, "частотой f = 40 гц; коэффициент виброизоляции должен быть [Кв] = 0,5."_cp866);
    say(8, 140, "1. Частота воздействия, 1/c:"_cp866);
    const Line frequency = say_line(8, 154, "Pв = 2  f = 2  40 = 251,3 1/c."_cp866, formula_colour);
    frequency.greek(6, "p");
    frequency.greek(13, "p");
    say(8, 172, "2. Условие виброизоляции:"_cp866);
    const Line condition = say_line(8, 188, "  2   o < Pв, или   2 C/m < Pв,"_cp866, formula_colour);
    condition.root(2, 2);
    condition.greek(4.6, "u");
    condition.root(20, 24);
    say(8, 204, "отсюда"_cp866);
    // Squaring √2 · √(C/m) < Pв gives this bound: 251.3² · 50 / 2 is about 1.58 · 10⁶ N/m. The
    // first try of 1.2 · 10⁶ is below it, which makes Kv less than 1 but not yet 0.5.
    const Line bound = say_line(8, 218, "  C < Pв m/2 = 251,3 50/2 ="_cp866, formula_colour);
    bound.power(8, 2);
    bound.power(20, 2);
    stiffness_line(232, "      1,58 10  H/м"_cp866, 13, 6, formula_colour);
    say(8, 254, "Жесткость у самой границы брать"_cp866);
    say(8, 268, "не стоит; на графике - Кв(p)"_cp866);
    stiffness_line(282, "при C = 1,2 10  H/м."_cp866, 14, 6);
    // Asks for a new range on each drawing, so a value left by another page isn't used when the
    // reader comes back to this one.
    pmax = -1.0;
    // The frequency passed is 0, not the 251.3 of the task, because this page shows the curve
    // before the design is checked at Pв.
    practice_kv_graph(first_try_stiffness, 0.0, pmax);
}

// Practice 2: the first try fails.
void practice_first_try(double& pmax) {
    say(8, 86, "3. Демпфер выбираем из при-"_cp866);
    say(8, 100, "меняемого типа  h = 1000 H*c/м."_cp866);
    stiffness_line(118, "Попробуем: C = 1,2 10  H/м."_cp866, 21, 6);
    say(8, 136, "Тогда при Pв = 251,3 1/c"_cp866);
    // With ωo² = 24000 and n = 10, Kv at 251.3 is about 24521 / 39473 = 0.62. Colour 12 marks the
    // failed try; the next page uses 10 for the one that passes.
    say(8, 154, "Неудачно:  Kв = 0,62 > [Kв]."_cp866, 12);
    say(8, 176, "Жесткость надо уменьшить: зона"_cp866);
    say(8, 190, "эффективной работы сдвинется"_cp866);
    say(8, 204, "левее, и Кв при Pв снизится."_cp866);
    // This range is the one page 3 draws with, so it is found here each time and both stiffnesses
    // are compared on the same frequency axis.
    pmax = -1.0;
    practice_kv_graph(first_try_stiffness, practice_frequency, pmax);
}

// Practice 3: the second try, on the second page's range.
void practice_second_try(double& pmax) {
    stiffness_line(86, "4. Попробуем  C = 9,5 10  H/м."_cp866, 24, 5);
    // With ωo² = 19000, Kv at 251.3 is about 19654 / 44437 = 0.44, below the required 0.5.
    say(8, 100, "Удовлетворительно: Kв < [Kв]."_cp866, 10);
    say_line(8, 118, "Тогда   o = 137,8 1/c = 21,9 гц"_cp866).greek(6.6, "u");
    say(8, 136, "Зона эффективной работы аморти-"_cp866);
    say(8, 150, "затора начинается с"_cp866);
    say(8, 164, "  p = 194,9 1/c = 31 гц."_cp866);
    stiffness_line(186, "Амортизатор с C = 9,5 10  H/м"_cp866, 24, 5);
    say(8, 200, "и h = 1000 H*c/м подходит."_cp866);
    // pmax is deliberately not reset: show_practice reaches this page only from page 2, which has
    // just stored the range. A direct call with -1 would find a range of its own.
    practice_kv_graph(second_try_stiffness, practice_frequency, pmax);
}

// Shows a page on both graphics pages and runs its foot; the key that ended it.
int16_t run_page(void (*draw)(int16_t, double&), int16_t page, double& pmax, int16_t key_line, int16_t y,
                 int16_t detail) {
    // Both graphics pages must hold the finished page before the footer starts, and page 0 is the
    // active one by then.
    draw_on_both_pages(draw, page, pmax);
    return run_page_footer(key_line, demo_force_x, demo_kinematic_x, y, detail);
}

}  // namespace

// Draws in the current colour, which the caller sets first. It is one stroke from the right end:
// along the top, down to the foot, up to half height and out to the hook, whose return line makes
// it two pixels thick. For height 15 the hook lies at y + 7 and y + 8.
void draw_radical(int16_t x, int16_t y, int16_t height, int16_t length) {
    const auto at = [](int v) { return to_pixel(v); };
    graph::_moveto(at(x + length), y);
    graph::_lineto(x, y);
    graph::_lineto(at(x - 8), at(y + height));
    graph::_lineto(at(x - 8), at(y + height / 2));
    graph::_lineto(at(x - 12), at(y + height / 2));
    graph::_lineto(at(x - 12), at(y + height / 2 + 1));
    graph::_lineto(at(x - 8), at(y + height / 2 + 1));
}

void label_curves(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour_1, int16_t x3, int16_t y3, int16_t x4,
                  int16_t y4, int16_t colour_2) {
    const auto leader = [](int16_t x, int16_t y, int16_t lx, int16_t ly, int16_t colour, const char* text) {
        graph::_setcolor(colour);
        graph::_moveto(x, y);
        // "n = 0" is five characters of 8 pixels, 40 in all, so the leader stops 4 pixels right of
        // the text at the middle of its height. The caller must have set the 8 x 8 font.
        graph::_lineto(to_pixel(lx + 44), to_pixel(ly + 4));
        toolkit::gtext_draw_string(text, lx, ly);
    };
    leader(x1, y1, x2, y2, colour_1, "n = 0");
    leader(x3, y3, x4, y4, colour_2, "n > 0");
}

void draw_theory_page(int16_t page, double& pmax) {
    // Font and scale are set on each call because drawing graphs and labels may leave others
    // behind, and the cell positions hold only for this font.
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
    toolkit::gtext_set_scale(1, 1);
    fill_screen_blue();
    switch (page) {
    case 1: theory_kinds(); break;
    case 2: theory_criterion(pmax); break;
    case 3: theory_zone(pmax); break;
    default: theory_response(pmax); break;
    }
}

void draw_practice_page(int16_t page, double& pmax) {
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
    toolkit::gtext_set_scale(1, 1);
    fill_screen_blue();
    switch (page) {
    case 1: practice_demand(pmax); break;
    case 2: practice_first_try(pmax); break;
    default: practice_second_try(pmax); break;
    }
}

void draw_on_both_pages(void (*draw)(int16_t page, double& pmax), int16_t page, double& pmax) {
    // Ending with page 0 leaves it active. Where the page doesn't reset pmax, the second pass
    // draws with the range the first one stored, so both copies match.
    for (short graphics_page : {1, 0}) {
        graph::_setactivepage(graphics_page);
        draw(page, pmax);
    }
}

void show_theory() {
    const int16_t user_type = excitation_type;
    double pmax = -1.0;  // found by the first graph, kept by the others of the visit
    int16_t page = 1;
    while (page > 0) {
        int16_t key = 0;
        switch (page) {
        case 1:
            key = run_page(draw_theory_page, 1, pmax, key_line_go_on, demo_middle_y, 2);
            // Page 0 ends the loop. Here any key but Esc goes on, while on the last page any key
            // but Home and PgUp leaves.
            page = key == toolkit::key_escape ? 0 : 2;
            break;
        case 2:
            key = run_page(draw_theory_page, 2, pmax, key_line_back_forward, demo_top_y, 1);
            page = key == toolkit::key_escape ? 0 : key == toolkit::key_page_up ? 1 : 3;
            break;
        case 3:
            key = run_page(draw_theory_page, 3, pmax, key_line_back_forward, demo_top_y, 1);
            page = key == toolkit::key_escape ? 0 : key == toolkit::key_home ? 1 : key == toolkit::key_page_up ? 2 : 4;
            break;
        default:
            key = run_page(draw_theory_page, 4, pmax, key_line_back_home, demo_top_y, 2);
            page = key == toolkit::key_home ? 1 : key == toolkit::key_page_up ? 3 : 0;
            break;
        }
        // Restores the user's choice after each page, so neither the next page nor the caller gets
        // a type changed during this one.
        excitation_type = user_type;
    }
}

void show_practice() {
    const int16_t user_type = excitation_type;
    // Pages 1 and 2 set this to -1 themselves, so the variable matters only for carrying the range
    // from page 2 to page 3.
    double pmax = -1.0;  // the second page's range, which the third keeps
    int16_t page = 1;
    while (page > 0) {
        int16_t key = 0;
        switch (page) {
        case 1:
            key = run_page(draw_practice_page, 1, pmax, key_line_go_on, demo_top_y, 0);
            page = key == toolkit::key_escape ? 0 : 2;
            break;
        case 2:
            key = run_page(draw_practice_page, 2, pmax, key_line_back_forward, demo_top_y, 1);
            page = key == toolkit::key_escape ? 0 : key == toolkit::key_page_up ? 1 : 3;
            break;
        default:
            key = run_page(draw_practice_page, 3, pmax, key_line_back_home, demo_top_y, 2);
            page = key == toolkit::key_page_up ? 2 : key == toolkit::key_home ? 1 : 0;
            break;
        }
        excitation_type = user_type;
    }
}

}  // namespace mufa
