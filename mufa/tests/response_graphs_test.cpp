#include "mufa/response_graphs.h"

#include <cmath>
#include <limits>

#include "mufa/isolation_model.h"
#include "mufa/tests/mufa_screen.h"
#include "platform/pc/cp866.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using namespace mufa;
using pcrun_test::find_graphics_text;
using pcrun_test::graphics_text_is;
using ResponseGraphs = MufaScreen;

// The main screen's field: plot area (341, 15)-(627, 320).
constexpr int16_t fx1 = 319, fy1 = 0, fx2 = 639, fy2 = 332;

int16_t kv_graph(double m, double c, double h, double kv, double p, double& pmax, int16_t x1 = fx1, int16_t y1 = fy1,
                 int16_t x2 = fx2, int16_t y2 = fy2, int16_t mode = undamped_and_damped, int16_t keep_left = 0,
                 double mg = 8.0) {
    return plot_isolation_coefficient(mode, m, c, h, kv, p, pmax, mg, keep_left, 1, x1, y1, x2, y2);
}
int16_t amplitude_graph(double m, double c, double h, double amplitude, double p, double& pmax, int16_t x1 = fx1,
                        int16_t y1 = fy1, int16_t x2 = fx2, int16_t y2 = fy2, int16_t mode = undamped_and_damped) {
    return plot_amplitude_response(mode, m, c, h, amplitude, p, pmax, 8.0, 0, 1, x1, y1, x2, y2);
}

int lit_outside(const pc::IndexedImage& im, int x1, int y1, int x2, int y2) {
    const int zeros = GraphWidgetTest::count(im, 0, 0, 0, im.width - 1, im.height - 1);
    const int zeros_inside = GraphWidgetTest::count(im, 0, x1, y1, x2, y2);
    return im.width * im.height - zeros - (GraphWidgetTest::area(x1, y1, x2, y2) - zeros_inside);
}

TEST_F(ResponseGraphs, FieldTooSmallDrawsNothing) {
    struct Case {
        int16_t x2, y2, result;  // from (100, 100)
    } cases[] = {
        {134, 200, -1}, {135, 200, 0},                                  // 34 and 35 wide
        {300, 128, -1}, {300, 129, -1}, {300, 131, -1}, {300, 132, 0},  // 28 to 31 high: no height to scale
    };
    for (const Case& k : cases)
        for (bool kv : {true, false}) {
            clear(0);
            double pmax = -1;
            const int16_t result = kv ? kv_graph(50, 25000, 420, 0.5, 39.2, pmax, 100, 100, k.x2, k.y2)
                                      : amplitude_graph(50, 25000, 420, 10000, 39.2, pmax, 100, 100, k.x2, k.y2);
            if (k.result < 0) {
                EXPECT_EQ(result, k.result) << k.x2 << " " << k.y2 << " " << kv;
                EXPECT_EQ(lit_count(), 0);
            } else {
                EXPECT_GE(result, 0) << k.x2 << " " << k.y2 << " " << kv;
                EXPECT_GT(lit_count(), 0);
            }
        }
}

TEST_F(ResponseGraphs, DataNotPositiveOrNotFiniteDrawsNothing) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double m, c, kv_or_amplitude, p, pmax;
        int16_t kv_result, amplitude_result;
    } cases[] = {
        {"m 0", 0, 25000, 0.5, 39.2, -1, -2, -2},
        {"C 0", 50, 0, 0.5, 39.2, -1, -2, -2},
        {"[Kv] 0", 50, 25000, 0, 39.2, -1, -2, 0},  // the amplitude graph falls back to a unit drive
        {"omega_o infinite", 1e-300, 1e300, 0.5, 39.2, -1, -2, -2},
        {"range infinite", 50, 25000, 0.5, 39.2, inf, -2, -2},
        {"p not a number", 50, 25000, 0.5, nan, -1, -2, -2},
    };
    for (const Case& k : cases)
        for (bool kv : {true, false}) {
            clear(0);
            double pmax = k.pmax;
            const int16_t result = kv ? kv_graph(k.m, k.c, 420, k.kv_or_amplitude, k.p, pmax)
                                      : amplitude_graph(k.m, k.c, 420, k.kv_or_amplitude, k.p, pmax);
            const int16_t expected = kv ? k.kv_result : k.amplitude_result;
            if (expected < 0) {
                EXPECT_EQ(result, expected) << k.what << " " << kv;
                EXPECT_EQ(lit_count(), 0) << k.what << " " << kv;
            } else {
                EXPECT_GE(result, 0) << k.what << " " << kv;
            }
        }
}

TEST_F(ResponseGraphs, NoMemoryForTheColumnsDrawsNothing) {
    graph_buffer_allocator = [](std::size_t) -> void* { return nullptr; };
    double pmax = -1;
    EXPECT_EQ(kv_graph(50, 25000, 420, 0.5, 39.2, pmax), -3);
    pmax = -1;
    EXPECT_EQ(amplitude_graph(50, 25000, 420, 10000, 39.2, pmax), -3);
    graph_buffer_allocator = std::malloc;
    EXPECT_EQ(lit_count(), 0);
}

TEST_F(ResponseGraphs, IsolationCoefficientWithTheTheoryData) {
    double pmax = -1;
    // The value 0.55 has no room left of the axis: it moves inside the field.
    EXPECT_EQ(kv_graph(50, 25000, 420, 0.5, 39.2, pmax), 344);
    EXPECT_NEAR(pmax, 48.41, 0.005);  // 1.25 omega_o sqrt(1 / 0.5 + 1), above 2 omega_o and 1.1 p
    const pc::IndexedImage im = dump();
    EXPECT_EQ(lit_outside(im, fx1, fy1, fx2, fy2 + 1), 0);
    EXPECT_TRUE(graphics_text_is(im, 379, 3, "Коэффициент виброизоляции"_cp866, 7));
    EXPECT_TRUE(graphics_text_is(im, 322, 2, "Kв"_cp866, 15));
    EXPECT_TRUE(graphics_text_is(im, 631, 323, "p", 15));
    EXPECT_TRUE(graphics_text_is(im, 337, 323, "0", 7));
    EXPECT_TRUE(graphics_text_is(im, 329, 272, "1", 7));  // the reference Kv = 1 on row 278
    EXPECT_GT(count(im, 7, 342, 278, 626, 278), 180);     // dashed: 12 of 16
    EXPECT_TRUE(graphics_text_is(im, 568, 323, "Pв"_cp866, 12));
    EXPECT_GT(count(im, 12, 572, 15, 572, 320), 200);     // the excitation mark at 39.2
    EXPECT_GT(count(im, 7, 473, 15, 473, 320), 200);      // omega_o at 22.36
    EXPECT_GT(count(im, 7, 527, 15, 527, 320), 230);      // sqrt(2) omega_o, dotted
    EXPECT_TRUE(graphics_text_is(im, 511, 323, "2", 7));  // under its radical
    EXPECT_TRUE(graphics_text_is(im, 532, 325, "o", 7));
    EXPECT_TRUE(graphics_text_is(im, 344, 287, "0.55", 7));
    EXPECT_GT(count(im, 7, 380, 296, 571, 296), 100);  // the value's level, dashed, up to the mark
    EXPECT_GT(count(im, 14, 342, 15, 626, 317), 250);  // the damped curve
    EXPECT_GT(count(im, 7, 342, 15, 472, 270), 150);   // and the undamped one, rising to resonance
    EXPECT_EQ(count(im, 15, 341, 0, 341, 320), 321);   // the axes
    EXPECT_EQ(count(im, 15, 341, 318, 639, 318), 299);

    // Kept left of the axis on request, and never left of x 1.
    clear(0);
    pmax = -1;
    EXPECT_EQ(kv_graph(50, 25000, 420, 0.5, 39.2, pmax, fx1, fy1, fx2, fy2, undamped_and_damped, 1), 307);
    EXPECT_TRUE(graphics_text_is(dump(), 307, 293, "0.55", 7));
    clear(0);
    pmax = -1;
    EXPECT_EQ(kv_graph(50, 25000, 420, 0.5, 39.2, pmax, 0, 0, 320, 332, undamped_and_damped, 1), 1);

    // A range given is kept as it stands.
    clear(0);
    pmax = 100;
    kv_graph(50, 25000, 420, 0.5, 39.2, pmax);
    EXPECT_EQ(pmax, 100);
    EXPECT_GT(count(dump(), 7, 404, 15, 404, 320), 200);  // omega_o at 286 / 100 pixels per 1/s
}

TEST_F(ResponseGraphs, AmplitudeResponseOfBothExcitationTypes) {
    excitation_type = force_excitation;
    double pmax = -1;
    EXPECT_EQ(amplitude_graph(50, 25000, 420, 10000, 39.2, pmax), 344);
    EXPECT_NEAR(pmax, 67.08, 0.005);  // 3 omega_o
    pc::IndexedImage im = dump("_force");
    EXPECT_TRUE(graphics_text_is(im, 349, 3, "Амплитудно-частотная характеристика"_cp866, 7));
    EXPECT_TRUE(graphics_text_is(im, 326, 2, "A", 15));
    EXPECT_TRUE(graphics_text_is(im, 322, 274, "Aс"_cp866, 7));  // the static deflection 0.4 m on row 280
    EXPECT_TRUE(graphics_text_is(im, 344, 292, "0.18", 7));
    EXPECT_TRUE(graphics_text_is(im, 504, 323, "Pв"_cp866, 12));
    EXPECT_LT(count(im, 7, 475, 15, 475, 320), 10);  // no sqrt(2) omega_o line here, only the curves crossing

    clear(0);
    excitation_type = kinematic_excitation;
    pmax = -1;
    EXPECT_EQ(amplitude_graph(50, 25000, 420, 0.01, 39.2, pmax), 344);
    im = dump("_kinematic");
    EXPECT_TRUE(graphics_text_is(im, 322, 272, "Aс"_cp866, 7));  // the base amplitude on row 278
    EXPECT_TRUE(graphics_text_is(im, 344, 287, "0.00550", 7));
}

TEST_F(ResponseGraphs, UndampedCurveBreaksAtResonanceAndStaysInTheArea) {
    // omega_o 10 falls on column 100 of 300 over 0..30: the point is left out and the curve goes on.
    double pmax = 30;
    kv_graph(1, 100, 0, 0.5, 25, pmax, 0, 0, 334, 332, damped_curve_only, 0, 1000);
    pc::IndexedImage im = dump("_resonance");
    EXPECT_EQ(count(im, 14, 122, 0, 122, 349), 0);
    EXPECT_GT(count(im, 14, 121, 15, 121, 320), 0);
    EXPECT_GT(count(im, 14, 123, 15, 123, 320), 0);
    EXPECT_GT(count(im, 14, 200, 15, 200, 320), 0);

    // At the default scale the undamped curve runs off the top: nothing above the area.
    clear(0);
    pmax = -1;
    kv_graph(50, 25000, 420, 0.5, 39.2, pmax);
    im = dump("_top");
    EXPECT_EQ(count(im, 1, 345, 11, 626, 13), area(345, 11, 626, 13));
}

TEST_F(ResponseGraphs, PointAboveTheFieldGetsOnlyItsMark) {
    const double omega0 = natural_frequency(50, 25000);
    for (double h : {10.0, 0.0}) {  // Kv 112 at resonance, and no value at all undamped
        clear(0);
        double pmax = -1;
        EXPECT_EQ(kv_graph(50, 25000, h, 0.5, omega0, pmax), 0) << h;
        const pc::IndexedImage im = dump(h > 0 ? "_damped" : "_undamped");
        const auto mark = find_graphics_text(im, "Pв"_cp866, 12);
        ASSERT_TRUE(mark.has_value()) << h;
        EXPECT_EQ(*mark, std::make_pair(469, 323));
    }
}

TEST_F(ResponseGraphs, ValueTextsAtTheFormatBounds) {
    struct Case {
        double v;
        const char *kv, *amplitude;
    } cases[] = {
        {100, "100", "100"},         {150.4, "150", "150"},     {99.9, "99.9", "99.9"},
        {10, "10.0", "10.0"},        {9.999, "10.00", "10.00"}, {0.1, "0.10", "0.10"},
        {0.05, "0.050", "0.050"},    {0.01, "0.010", "0.010"},  {0.005, "0.005", "0.00500"},
        {1e25, "10000000000000000905969664", "10000000000000000905969664"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(graph_value_text(c.v, ResponseGraph::isolation_coefficient), c.kv) << c.v;
        EXPECT_EQ(graph_value_text(c.v, ResponseGraph::amplitude), c.amplitude) << c.v;
    }
    EXPECT_EQ(graph_value_text(1e40, ResponseGraph::isolation_coefficient).size(), 31u);  // cut, not overrun

    // Drawn: at p = 0 the amplitude of m 1, C 1 is the force itself (the damped curve only, in colour 14).
    excitation_type = force_excitation;
    for (auto [force, text] : {std::pair{100.0, "100"}, {0.05, "0.050"}, {0.005, "0.00500"}}) {
        clear(0);
        double pmax = -1;
        amplitude_graph(1, 1, 1, force, 0, pmax, fx1, fy1, fx2, fy2, damped_curve_only);
        EXPECT_TRUE(find_graphics_text(dump(), text, 7).has_value()) << text;
    }
}

}  // namespace
