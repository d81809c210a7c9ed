// zeltra5's spectrum and characteristic requests end to end, under pcrun.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/viewers/dft.h"
#include "zeltra/viewers/tests/zeltra5_task.h"

namespace {

using namespace zeltra5_test;
using pcrun_test::find_graphics_text;
using pcrun_test::graphics_text_is;

// Node 3's displacement: a sine of amplitude 2 with 3 periods over the first recs - 1 records.
RecordValue sine_at_node_3(int recs) {
    return [recs](int block, int r, int i) {
        if (block == 2 && i == 3) return 2 * std::sin(2 * M_PI * 3 * r / (recs - 1));
        return standard_value(block, r, i);
    };
}

PcrunSession spectrum_task(const std::string& name, int recs) {
    PcrunSession s = task(name);
    write_results(s.dir / "RESULTS.RES", {static_cast<int16_t>(recs - 1), 0.01, 1}, 5, recs, sine_at_node_3(recs));
    return s;
}

// Window 1, "  Спектр", " Перемещение" of node 3; the bar dumped, then `bar_keys`.
std::string spectrum_script(const std::string& bar_keys) {
    return "wait-idle\nEnter Up Up Enter Down Down Enter \"3\" Enter\ndump bar\n" + bar_keys + "\ndump spectrum\n";
}

// The table of the spectrum as the transform gives it: line i at i / (N dt) Hz with its own amplitude.
std::string spectrum_table(int recs, int lines) {
    std::vector<float> series;
    for (int r = 0; r < recs - 1; ++r) series.push_back(static_cast<float>(sine_at_node_3(recs)(2, r, 3)));
    std::vector<double> a(static_cast<std::size_t>(lines) + 2), b(a.size());
    int32_t m = lines;
    zeltra::dft_coefficients(recs - 1, &m, series.data(), a.data(), b.data());
    std::vector<std::vector<float>> rows(2);
    const double df = 1.0 / ((recs - 1) * 0.01);
    for (int i = 0; i <= lines; ++i) {
        const auto j = static_cast<std::size_t>(i);
        rows[0].push_back(static_cast<float>(i * df));
        rows[1].push_back(i == 0 ? 0.0f : static_cast<float>(std::sqrt(a[j] * a[j] + b[j] * b[j])));
    }
    return table_text("", rows);
}

// The box of a menu bar's item under its text's first blank.
int box_colour(const pc::IndexedImage& im, const std::string& item) {
    const auto at = find_graphics_text(im, item, 14);
    return at ? im.at(at->first + 1, at->second + 1) : -1;
}

TEST(Zeltra5Spectrum, TwentyOneRecordsGiveTenLinesTwoPixelsWide) {
    PcrunSession s = spectrum_task("spectrum_21", 21);
    ASSERT_EQ(s.run(spectrum_script("Enter") + "F1 Right Enter\n" + new_name("SP.TXT") + "Esc\n", zeltra5, {"TASK.STA"}), 0)
        << s.file("dumps/stderr.txt");
    const pc::IndexedImage bar = image(s, "bar");
    EXPECT_EQ(box_colour(bar, " Весь спектр "_cp866), 4);  // preselected for 100 records or fewer
    EXPECT_EQ(box_colour(bar, " Нет "_cp866), 1);

    const pc::IndexedImage im = image(s, "spectrum");
    EXPECT_TRUE(graphics_text_is(im, 12, 2, " Перемещение 3. Амплитудный спектр."_cp866, 10));
    EXPECT_TRUE(graphics_text_is(im, 3, 160, "max на частоте   15.0 гц. Шаг:   5.0 гц"_cp866, 15));
    // Line 3 at 15 Hz of 50: x = trunc(10 + 15 * 304 / 50) = 101, the bar up to the top (y 19).
    for (const int x : {101, 102}) EXPECT_EQ(im.at(x, 60), 14) << x;
    for (const int x : {100, 103}) EXPECT_NE(im.at(x, 60), 14) << x;
    EXPECT_EQ(im.at(101, 19), 14);
    // The table: the 11 lines 0..10, the last at 50 Hz with its own amplitude.
    EXPECT_EQ(s.file("SP.TXT"), spectrum_table(21, 10));
    EXPECT_NE(s.file("SP.TXT").find("\n   10    5.000e+01"), std::string::npos);
}

// An odd sample count: 21 samples, lines 1 / 0.21 s = 4.76 Hz apart.
TEST(Zeltra5Spectrum, TheStepOfAnOddSampleCount) {
    PcrunSession s = spectrum_task("spectrum_22", 22);
    ASSERT_EQ(s.run(spectrum_script("Enter") + "Esc\n", zeltra5, {"TASK.STA"}), 0) << s.file("dumps/stderr.txt");
    EXPECT_TRUE(graphics_text_is(image(s, "spectrum"), 3, 160, "max на частоте   14.3 гц. Шаг:   4.8 гц"_cp866, 15));
}

TEST(Zeltra5Spectrum, AHundredAndOneRecordsPreselectNoAndDrawFiftyLinesOnePixelWide) {
    PcrunSession s = spectrum_task("spectrum_101", 101);
    ASSERT_EQ(s.run(spectrum_script("Left Enter") + "Esc\n", zeltra5, {"TASK.STA"}), 0) << s.file("dumps/stderr.txt");
    const pc::IndexedImage bar = image(s, "bar");
    EXPECT_EQ(box_colour(bar, " Нет "_cp866), 4);
    EXPECT_EQ(box_colour(bar, " Весь спектр "_cp866), 1);
    const pc::IndexedImage im = image(s, "spectrum");
    EXPECT_TRUE(graphics_text_is(im, 3, 160, "max на частоте    3.0 гц. Шаг:   1.0 гц"_cp866, 15));
    // Line 3 at 3 Hz of 50: x = trunc(10 + 3 * 6.08) = 28, one pixel wide.
    EXPECT_EQ(im.at(28, 60), 14);
    EXPECT_NE(im.at(29, 60), 14);
}

// " Нет " and a count above half: the count is cut to half; 2 records give no spectrum at all.
TEST(Zeltra5Spectrum, ACountAboveHalfIsCutAndTwoRecordsAreRefused) {
    PcrunSession s = spectrum_task("spectrum_count", 21);
    ASSERT_EQ(s.run(spectrum_script("Right Enter \"15\" Enter") + "F1 Right Enter\n" + new_name("SP.TXT") + "Esc\n", zeltra5,
                    {"TASK.STA"}),
              0)
        << s.file("dumps/stderr.txt");
    EXPECT_EQ(s.file("SP.TXT"), spectrum_table(21, 10));

    PcrunSession two = task("spectrum_2");
    write_results(two.dir / "RESULTS.RES", {1, 0.01, 1}, 5, 2);
    ASSERT_EQ(two.run("wait-idle\nEnter Up Up Enter Down Down Enter \"3\" Enter\ndump refused\nEsc Esc Esc\n", zeltra5,
                      {"TASK.STA"}),
              0)
        << two.file("dumps/stderr.txt");
    EXPECT_TRUE(find_graphics_text(image(two, "refused"), " Bceгo точек в системе: 2 !"_cp866, 12));
}

// A polynomial characteristic is a data set for the table; a piecewise record is not.
TEST(Zeltra5Characteristics, PolynomialTableAndNoTableForAPiecewiseRecord) {
    PcrunSession s = task("characteristics", "characteristics.dat");
    write_results(s.dir / "RESULTS.RES", {3, 0.01, 1}, 3, 4);
    const std::string script = "wait-idle\n"
                               "Enter Down Down Down Down Down Enter \"1\" Enter \"0.01\" Enter\n"
                               "F1 Right Enter\n" +
                               new_name("C.TXT") +
                               "Enter Down Down Down Down Down Enter \"2\" Enter Enter\n"  // link 2, " Растяжение "
                               "dump piecewise\nF1\ndump no_table\nEsc Esc\n";
    ASSERT_EQ(s.run(script, zeltra5, {"TASK.STA"}), 0) << s.file("dumps/stderr.txt");
    std::vector<std::vector<float>> rows(2);
    for (int i = 0; i <= 50; ++i) {
        rows[0].push_back(static_cast<float>(i * (static_cast<double>(0.01f) / 50)));
        rows[1].push_back(1000.0f);
    }
    EXPECT_EQ(s.file("C.TXT"), table_text("\n\n    i       S            C", rows));
    EXPECT_TRUE(graphics_text_is(image(s, "piecewise"), 5, 2, "Жесткость связи 2.  Растяжение "_cp866, 10));
    EXPECT_TRUE(find_graphics_text(image(s, "no_table"), " Каждая \"картинка\" записывается в свой файл. "_cp866, 15, 14));
}

}  // namespace
