/*
 * Draws the solution panel on the fixture's screen, dumps the picture and checks it at fixed pixel
 * positions. Texts are compared glyph by glyph; Greek letters are checked by counting lit pixels
 * in the box where they belong. Every case clears the screen to colour 1 first, so that the texts
 * in 7 and their shadows in 0 both stand out. The panel takes its numbers from the shared
 * isolation_data, which theory_data() fills, so that call must come before show_solution().
 */
#include "mufa/solution_panel.h"

#include <cstdio>
#include <string>

#include "mufa/isolation_model.h"
#include "mufa/tests/mufa_screen.h"
#include "platform/pc/cp866.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using namespace mufa;
using pcrun_test::graphics_text_is;
using SolutionPanel = MufaScreen;

std::string formatted(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// The main screen's panel at (12, 130): header, equations, then the values from 182.
TEST_F(SolutionPanel, ForceExcitationWithTheTheoryData) {
    clear(1);
    theory_data(force_excitation);
    show_solution(1, 12, 130);
    const pc::IndexedImage im = dump();
    EXPECT_TRUE(graphics_text_is(im, 28, 130, "Уравнение движения:"_cp866, 7, 14));
    EXPECT_TRUE(graphics_text_is(im, 12 + 128, 144, "= Fo cos(pt)", 7, 14));
    EXPECT_TRUE(graphics_text_is(im, 12 + 128, 163, "= fo cos(pt)", 7, 14));
    // The derivative dots stand over the letters, between the header and the line.
    const auto dot = pcrun_test::glyph_pattern('.', 14);
    // The cell covers rows 136 to 149 and so cuts into the header (130 to 143) and the equation
    // line from 144.
    const auto over_x = pcrun_test::cell_pattern(im, 12 + 64, 143 - 7, 7, 14);
    // Shifting the row bits right by 3 gives the second dot, 18 - 15 = 3 pixels further on.
    const auto pair = pcrun_test::cell_pattern(im, 12 + 15, 143 - 7, 7, 14);  // 15 and 18: the second derivative
    for (int r = 0; r < 14; ++r) {
        // Rows where the dot has no pixels may hold parts of the neighbouring texts, so they are
        // not compared.
        if (dot[r] == 0) continue;
        EXPECT_EQ(over_x[r], dot[r]) << r;
        EXPECT_EQ(pair[r], dot[r] | dot[r] >> 3) << r;
    }
    EXPECT_GT(count(im, 7, 12 + 89, 163 + 3, 12 + 98, 163 + 12), 8);  // omega of omega_o^2

    EXPECT_TRUE(graphics_text_is(im, 12, 182, "m = 50 кг"_cp866, 7, 14));
    EXPECT_TRUE(graphics_text_is(im, 12, 195, "C = 25000 Н/м"_cp866, 7, 14));
    EXPECT_TRUE(graphics_text_is(im, 12, 208, "h = 420 Н*с/м"_cp866, 7, 14));
    EXPECT_TRUE(graphics_text_is(im, 12, 221, "n = 4.2 1/с"_cp866, 7, 14));
    EXPECT_TRUE(graphics_text_is(im, 36, 234, "= 22.3607 1/с = 3.55881 гц"_cp866, 7, 14));
    EXPECT_TRUE(graphics_text_is(im, 12, 253, "Решение: x = A cos(pt +"_cp866, 7, 14));
    EXPECT_GT(count(im, 7, 12 + 188, 254, 12 + 197, 263), 5);  // its gamma
    EXPECT_TRUE(graphics_text_is(im, 12, 272, "A = 0.183878 м"_cp866, 7, 14));
    // The expected text is built from the model's own phase, so all digits of %g agree; the
    // EXPECT_NEAR after it pins the value itself.
    const double degrees = phase_degrees(steady_response(isolation_data, force_excitation).gamma);
    EXPECT_NEAR(degrees, -162.38, 0.01);
    EXPECT_TRUE(graphics_text_is(im, 12 + 16, 285, formatted("= %g гр"_cp866, degrees), 7, 14));
    EXPECT_TRUE(graphics_text_is(im, 12, 298, "Кв = 0.550425"_cp866, 7, 14));
    // Every text over its black shadow.
    EXPECT_GT(count(im, 0, 12, 182, 120, 310), 100);
}

TEST_F(SolutionPanel, KinematicEquationsAndValuesWithoutThem) {
    clear(1);
    theory_data(kinematic_excitation);
    show_solution(1, 12, 130);
    pc::IndexedImage im = dump();
    EXPECT_TRUE(graphics_text_is(im, 12 + 8 * 26, 144, "= 0", 7, 14));
    EXPECT_TRUE(graphics_text_is(im, 12 + 8 * 27, 163, "= 0", 7, 14));
    EXPECT_GT(count(im, 7, 12 + 92, 147, 12 + 101, 156), 5);   // xi in "h(x - xi)"
    EXPECT_GT(count(im, 7, 12 + 180, 147, 12 + 189, 156), 5);  // and in "C(x - xi)"
    EXPECT_TRUE(graphics_text_is(im, 12, 272, "A = 0.00550425 м"_cp866, 7, 14));

    clear(1);
    // The data loaded above are still in place; clear() wipes only the picture.
    show_solution(0, 12, 130);  // no equations: the values from y
    im = dump();
    EXPECT_TRUE(graphics_text_is(im, 12, 130, "m = 50 кг"_cp866, 7, 14));
    // The same spacing as with equations: 253 is 71 below the first value at 182, and the
    // amplitude 19 below that, so here 130 + 90 = 220.
    EXPECT_TRUE(graphics_text_is(im, 12, 130 + 71 + 19, "A = 0.00550425 м"_cp866, 7, 14));
}

TEST_F(SolutionPanel, AValueNotPositiveLeavesTheEquationsOnly) {
    for (int slot : {slot_mass, slot_stiffness, slot_damping, slot_amplitude, slot_frequency}) {
        clear(1);
        // Reloaded for each slot, which also undoes the zero of the previous round.
        theory_data(force_excitation);
        isolation_data[slot] = 0;
        show_solution(1, 12, 130);
        const pc::IndexedImage im = dump();
        EXPECT_TRUE(graphics_text_is(im, 28, 130, "Уравнение движения:"_cp866, 7, 14)) << slot;
        // Nothing in the text colour from just above the first value row (182) to the bottom of
        // the screen.
        EXPECT_EQ(count(im, 7, 0, 180, 639, 349), 0) << slot;
    }
}

}  // namespace
