#include "mufa/oscillator_scheme.h"

#include "mufa/isolation_model.h"
#include "mufa/tests/mufa_screen.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using namespace mufa;
using pcrun_test::graphics_text_is;
using Scheme = MufaScreen;

// Runs of a colour along a row from x1 to x2.
int runs(const pc::IndexedImage& im, int colour, int y, int x1, int x2) {
    int n = 0;
    for (int x = x1; x <= x2; ++x) n += im.at(x, y) == colour && (x == x1 || im.at(x - 1, y) != colour);
    return n;
}

TEST_F(Scheme, ForceExcitationAtRest) {
    clear(1);
    excitation_type = force_excitation;
    draw_oscillator_at_rest();
    const pc::IndexedImage im = dump();
    // The mass at 160 with its letter, filled in colour 2.
    EXPECT_TRUE(outline_is(im, 14, 135, 10, 185, 90));
    EXPECT_EQ(im.at(140, 20), 2);
    EXPECT_TRUE(graphics_text_is(im, 156, 47, "m", 14));
    // The wall at 20, hatched to its left.
    EXPECT_EQ(count(im, 14, 19, 10, 21, 90), 3 * 81);
    EXPECT_EQ(im.at(12, 10), 14);
    EXPECT_EQ(im.at(12, 15), 14);  // the first stroke from (19, 10) down to (12, 15)
    EXPECT_GT(count(im, 14, 12, 10, 18, 90), 16 * 4);
    // The spring on row 36: free length 115, 12 teeth.
    EXPECT_EQ(runs(im, 14, 43, 22, 134), 12);
    EXPECT_EQ(runs(im, 14, 29, 22, 134), 12);
    EXPECT_EQ(im.at(134, 36), 14);  // straight on to the mass's side
    // The damper on row 64: the cylinder from 26, half length trunc(1.05 0.1 / (0.1 / 30)) + 4 = 35.
    EXPECT_EQ(im.at(40, 62), 3);
    EXPECT_EQ(count(im, 14, 26, 59, 96, 59), 71);
    EXPECT_EQ(count(im, 14, 97, 62, 99, 62), 3);  // the open end's lip
    EXPECT_EQ(count(im, 14, 60, 61, 62, 67), 3 * 7);  // the piston at 61
    // The marks: the coordinate x from o under the mass, and the force.
    EXPECT_TRUE(graphics_text_is(im, 158, 111, "o", 7));
    EXPECT_TRUE(graphics_text_is(im, 191, 111, "x", 7));
    EXPECT_EQ(count(im, 7, 160, 91, 160, 110), 20);
    EXPECT_EQ(count(im, 12, 186, 50, 265, 50), 80);
    EXPECT_TRUE(graphics_text_is(im, 190, 55, "F=Fo cos(pt)", 12));
}

TEST_F(Scheme, KinematicExcitationAtRest) {
    clear(1);
    excitation_type = kinematic_excitation;
    draw_oscillator_at_rest();
    const pc::IndexedImage im = dump();
    EXPECT_TRUE(outline_is(im, 14, 195, 10, 245, 90));
    EXPECT_EQ(count(im, 14, 79, 10, 81, 90), 3 * 81);
    EXPECT_EQ(count(im, 14, 60, 0, 78, 100), 0);  // a base plate: no hatching
    EXPECT_EQ(runs(im, 14, 43, 82, 194), 12);
    // The base's law under the support: xi = xi_o cos(pt).
    EXPECT_EQ(count(im, 12, 80, 91, 80, 110), 20);
    EXPECT_TRUE(graphics_text_is(im, 78, 111, "o", 12));
    EXPECT_TRUE(graphics_text_is(im, 103, 116, "=", 12));
    EXPECT_TRUE(graphics_text_is(im, 135, 116, "cos(pt)", 12));
    EXPECT_GT(count(im, 12, 92, 115, 101, 124), 5);   // the first xi
    EXPECT_GT(count(im, 12, 112, 115, 121, 124), 5);  // and the second, with its o
    EXPECT_TRUE(graphics_text_is(im, 220 - 2, 111, "o", 7));
    EXPECT_EQ(count(im, 12, 246, 40, 330, 60), 0);  // no force arrow
}

TEST_F(Scheme, DisplacementsScaleAndAShortSpring) {
    excitation_type = kinematic_excitation;
    int16_t support = 0;
    double scale = 0.001;  // 1 mm a pixel
    EXPECT_EQ(draw_oscillator(300, 150, 25, 40, 100, 0, 0.012, 0.02, 40, -0.005, 0.01, support, 14, 2, 7, scale), 312);
    EXPECT_EQ(support, 95);
    EXPECT_EQ(scale, 0.001);
    EXPECT_TRUE(outline_is(dump(), 14, 287, 110, 337, 190));

    struct Case {
        double amplitude;
        int16_t pixels;
        double scale;
    } cases[] = {{0.1, 40, 0.0025}, {0.1, 0, 1.0}, {0.0, 40, 1.0}};  // no positive scale: 1 m a pixel
    for (const Case& c : cases) {
        scale = 0;
        draw_oscillator(300, 150, 25, 40, 100, 0, 0.0, c.amplitude, c.pixels, 0.0, 0.0, support, 14, 2, 7, scale);
        EXPECT_EQ(scale, c.scale) << c.amplitude << " " << c.pixels;
    }

    // Free length 15: no room for a tooth, the spring is drawn straight.
    clear(0);
    scale = 0;
    draw_oscillator(60, 50, 25, 40, 20, 0, 0.0, 0.1, 30, 0.0, 0.0, support, 14, 2, 7, scale);
    const pc::IndexedImage im = dump("_short");
    EXPECT_EQ(count(im, 14, 22, 36, 34, 36), 13);
    EXPECT_EQ(count(im, 14, 22, 29, 34, 30), 0);
    EXPECT_EQ(count(im, 14, 22, 42, 34, 43), 0);
}

}  // namespace
