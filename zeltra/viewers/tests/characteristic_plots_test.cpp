/*
 * Draws the stiffness and damping characteristics of links into one window and compares the dumped
 * pixels, the texts and the return values with what the scales predict. SetUp loads the model once
 * the graphics mode is set. The tests then enter in two ways: through the stiffness and damping
 * calls, which ask a question first and so need their keys queued beforehand, or through plot(),
 * which goes straight to the piecewise drawing and leaves its extremes in the fixture.
 */
#include "zeltra/viewers/characteristic_plots.h"

#include <cmath>
#include <string>

#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/tests/graph_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/viewers/plot_frame.h"
#include "zeltra/viewers/tests/zeltra5_task.h"

namespace {

using namespace zeltra;
using pcrun_test::graphics_text_is;

// Window 1; the piecewise plot's area is (8, 27)-(311, 153).
constexpr int16_t x0 = 0, y0 = 12, x1 = 319, y1 = 168;
constexpr int xl = 8, yt = 27, xr = 311, yb = 153;

class CharacteristicPlots : public GraphWidgetTest {
protected:
    void SetUp() override {
        GraphWidgetTest::SetUp();
        toolkit::init_graphics_ega43(false);
        model = zeltra5_test::model_of("characteristics.dat");
    }
    // Record 1: three sections of 100, 200 and 300 over 0..0.1..0.2..0.3.
    const PiecewiseCharacteristic& three_sections() const { return model.characteristics[1]; }
    // Passes 0 as the reference value and the fixture's two floats for the extremes, so largest
    // and smallest mean something only after this call. The result is 0 for a drawn curve, 1 for a
    // section of no length and 2 for a record without sections.
    int16_t plot(const PiecewiseCharacteristic& record, int16_t window_colour = 1) {
        return plot_piecewise_characteristic(record, window_colour, 14, 15, x0, y0, x1, y1, 0.0f, &largest, &smallest);
    }
    ProgramModel model;
    // Neither 300 nor 0, so the extremes that the three-section test expects must have been
    // written by the call.
    float largest = -1, smallest = -1;
};

TEST_F(CharacteristicPlots, PolynomialOverTheTypedRange) {
    // Both signs must give the same rows: for -0.01 the x row still runs upward from 0 to 0.01, so
    // only the size of the typed range counts.
    for (const char* answer : {"0.01\r", "-0.01\r"}) {
        DataSet d;
        // Two rows, x and value, of 51 columns: 50 equal steps need both end points.
        ASSERT_TRUE(d.allocate(2, 51));
        type(answer);
        EXPECT_EQ(plot_stiffness_characteristic(model, 1, x0, y0, x1, y1, d), CharacteristicPlot::polynomial) << answer;
        for (int i = 0; i <= 50; ++i) {
            EXPECT_EQ(d.row(0)[static_cast<std::size_t>(i)], static_cast<float>(i * (static_cast<double>(0.01f) / 50))) << answer << i;  // the field reads a float
            EXPECT_EQ(d.row(1)[static_cast<std::size_t>(i)], 1000.0f) << answer << i;
        }
        const pc::IndexedImage im = dump(answer[0] == '-' ? "_negative" : "");
        EXPECT_TRUE(graphics_text_is(im, 5, 2, "Жесткостная характеристика связи 1"_cp866, 10));
        EXPECT_TRUE(graphics_text_is(im, 70, 160, "  1.00e+03  1.00e+03", 14)) << answer;
    }
    DataSet d;
    ASSERT_TRUE(d.allocate(2, 51));
    keys({"Esc"});
    EXPECT_EQ(plot_damping_characteristic(model, 1, x0, y0, x1, y1, d), CharacteristicPlot::none);
}

TEST_F(CharacteristicPlots, PiecewiseRecordChosenByTensionOrCompression) {
    DataSet d;
    // The question opens on tension, so Enter alone takes that and Right moves to compression
    // first. The result names the kind of characteristic chosen, which is why a record without
    // sections still gives piecewise; Esc gives none.
    keys({"Right", "Enter"});  // " Сжатие ": record 2, without sections
    EXPECT_EQ(plot_stiffness_characteristic(model, 2, x0, y0, x1, y1, d), CharacteristicPlot::piecewise);
    EXPECT_TRUE(graphics_text_is(dump(), 5, 2, "Жесткость связи 2.  Сжатие "_cp866, 10));
    keys({"Esc"});
    EXPECT_EQ(plot_damping_characteristic(model, 2, x0, y0, x1, y1, d), CharacteristicPlot::none);
    keys({"Enter"});
    EXPECT_EQ(plot_damping_characteristic(model, 2, x0, y0, x1, y1, d), CharacteristicPlot::piecewise);
    EXPECT_TRUE(graphics_text_is(dump("_damping"), 5, 2, "Демпфирование связи 2.  Растяжение "_cp866, 10));
}

TEST_F(CharacteristicPlots, ThreeSectionsWithTheirBordersNumbersAndLegend) {
    EXPECT_EQ(plot(three_sections()), 0);
    EXPECT_EQ(largest, 300.0f);
    EXPECT_EQ(smallest, 0.0f);  // the reference
    const pc::IndexedImage im = dump();
    const double sx = (xr - xl) / static_cast<double>(0.3f);  // from 0, the first section's start
    int previous = xl;
    for (int s = 1; s <= 3; ++s) {
        // Each section takes six floats and its end is the third of them: indices 2, 8 and 14 for
        // s = 1, 2 and 3. The first border so lies about a third of the 303 pixels to the right of
        // xl.
        const int xs = xl + static_cast<int>(three_sections().value[static_cast<std::size_t>(6 * s - 4)] * sx);
        // The third section ends on the right edge of the plot, so only two borders are drawn
        // inside it.
        if (s < 3) {
            EXPECT_EQ(im.at(xs, yt + 5), 15) << s;  // a dot of 0x0421 five pixels down, none beside it
            EXPECT_EQ(im.at(xs, yt + 6), 1) << s;
        }
        EXPECT_TRUE(graphics_text_is(im, (xs + previous) / 2 - 4, y0 + 2, std::to_string(s), 15)) << s;
        previous = xs;
    }
    // Values all above 0: the zero line 2 pixels above the bottom; the legend's minimum is the curve's.
    EXPECT_EQ(count(im, 15, xl, yb - 2, xr, yb - 2), xr - xl + 1);
    EXPECT_TRUE(graphics_text_is(im, 3, yb + 4, "min,max:", 14));
    EXPECT_TRUE(graphics_text_is(im, 70, yb + 4, "  1.00e+02  3.00e+02", 14));
    EXPECT_TRUE(graphics_text_is(im, x1 - 84, yb + 4, " 3.00e-01", 15));
    // 300 units share 153 - 27 - 4 = 122 pixels, so the value 100 stands 40.67 pixels above row
    // 151: trunc(110.33) = 110. Column 58 is well inside the first section.
    EXPECT_EQ(im.at(xl + 50, static_cast<int>((yb - 2) - 100 / (300.0 / (yb - yt - 4)))), 14);  // the first section
}

TEST_F(CharacteristicPlots, WindowColour7DrawsGridAndOutlineInBlack) {
    EXPECT_EQ(plot(three_sections(), 7), 0);
    const pc::IndexedImage im = dump();
    // The numbers stand in rows 14 to 21. Equal counts mean no white elsewhere in the window, so
    // the axis label, white on window colour 1, must change colour here too.
    EXPECT_EQ(count(im, 15, x0, y0, x1, y1), count(im, 15, 0, y0 + 2, 319, y0 + 9));  // white: the numbers only
    EXPECT_EQ(im.at(xl + 2, yt), 0);  // the dashed outline: two off, six on
    EXPECT_EQ(im.at(xl, yb - 2), 0);  // the axis
}

TEST_F(CharacteristicPlots, RecordsWithoutSectionsOrWithASectionOfNoLengthShowFillAndOutline) {
    struct Case {
        int record;
        int16_t result;
    } cases[] = {{2, 2}, {3, 1}};  // no sections; one section from 0.1 to 0.1
    for (const Case& c : cases) {
        // Wipes the window of the previous case, whose fill would otherwise satisfy the counts
        // below.
        paint_background();
        EXPECT_EQ(plot(model.characteristics[static_cast<std::size_t>(c.record)]), c.result) << c.record;
        const pc::IndexedImage im = dump(std::to_string(c.record));
        // Fill and white together make up all 320 * 157 pixels, so no legend in colour 14 can be
        // there.
        EXPECT_EQ(count(im, 1, x0, y0, x1, y1) + count(im, 15, x0, y0, x1, y1), area(x0, y0, x1, y1)) << c.record;
        EXPECT_EQ(count(im, 15, xl + 1, yt + 1, xr - 1, yb - 1), 0) << c.record;
    }
}

// A record of both signs: the zero line at the value 0, the legend from -1 to 1.
TEST_F(CharacteristicPlots, ValuesOfBothSigns) {
    EXPECT_EQ(plot(model.characteristics[4]), 0);
    EXPECT_EQ(largest, 1.0f);
    EXPECT_EQ(smallest, -1.0f);
    const pc::IndexedImage im = dump();
    const double sy = 2.0 / (yb - yt - 4);
    const int yref = static_cast<int>((yb - 2) - 1.0 / sy);
    // 1.0 / sy is 61 pixels, which puts the zero line in row 90. Of the 302 pixels between the
    // edges at least 298 must be white, leaving up to 4 for the curve.
    EXPECT_GT(count(im, 15, xl + 1, yref, xr - 1, yref), xr - xl - 6);  // the curve crosses it
    EXPECT_TRUE(graphics_text_is(im, 70, yb + 4, " -1.00e+00  1.00e+00", 14));
}

}  // namespace
