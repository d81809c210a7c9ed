/*
 * Checks how Windows font names, Symbol text and point sizes are turned into what Qt draws with.
 * The DejaVu fonts must be installed, since the mapped family is compared with the face Qt
 * actually resolves.
 */
#include "platform/forms/fonts.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

TEST(Fonts, TheSixWindowsFontsMapToInstalledDejaVuFaces) {
    const struct {
        const char* windows;
        const char* family;
    } cases[] = {
        {"Arial", "DejaVu Sans"},           {"Courier New", "DejaVu Sans Mono"}, {"MS Sans Serif", "DejaVu Sans"},
        {"Symbol", "DejaVu Sans"},          {"Tahoma", "DejaVu Sans"},           {"Times New Roman", "DejaVu Serif"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms::mapFontFamily(c.windows), c.family);
        // The face is really there: the font database resolves to it, not to a substitute.
        EXPECT_EQ(QFontInfo(forms::fontOfPixels(c.windows, 13)).family(), c.family) << c.windows;
    }
}

TEST(Fonts, SymbolShowsLatinLettersAsGreek) {
    EXPECT_EQ(forms::symbolToGreek("t"), "τ");
    EXPECT_EQ(forms::symbolToGreek("j"), "φ");
    EXPECT_EQ(forms::symbolToGreek("yWejwa"), "ψΩεφωα");
    EXPECT_EQ(forms::symbolToGreek("ABGDLPSF"), "ΑΒΓΔΛΠΣΦ");
    EXPECT_EQ(forms::symbolToGreek("1, I = Ф"), "1, Ι = Ф");
    EXPECT_TRUE(forms::isSymbolFont("Symbol"));
    EXPECT_FALSE(forms::isSymbolFont("Arial"));
}

TEST(Fonts, PointSizesBecomePixelHeightsAt96Dpi) {
    // Pixels are points * 96 / 72, rounded to the nearest: 8 gives 10.67 and so 11, 10 gives 13.33
    // and so 13, 12 gives exactly 16.
    EXPECT_EQ(forms::pointsToPixels(8), 11);
    EXPECT_EQ(forms::pointsToPixels(10), 13);
    EXPECT_EQ(forms::pointsToPixels(12), 16);
    EXPECT_EQ(forms::fontOfPoints("Arial", 10, true).pixelSize(), 13);
    EXPECT_TRUE(forms::fontOfPoints("Arial", 10, true).bold());
}

}  // namespace
