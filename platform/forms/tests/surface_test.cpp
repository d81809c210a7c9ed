/*
 * Draws on small surfaces and compares single pixels or the bounding box of a colour, which pins
 * down inclusive ends, pen widths and clipping. It also covers BMP files, copying and resizing,
 * and the image control that shows a surface. Tests that save a picture write below
 * TEST_OUTPUT_DIR.
 */
#include "platform/forms/application.h"
#include "platform/forms/image.h"
#include "platform/forms/surface.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

const QColor white(Qt::white);
const QColor black(Qt::black);
const QColor red(Qt::red);

// Creates the output directory itself but no folder named inside `name`; the failing save below
// relies on that.
QString outputPath(const QString& name) {
    QDir().mkpath(TEST_OUTPUT_DIR);
    return QStringLiteral(TEST_OUTPUT_DIR "/") + name;
}

// The box that holds every pixel of a colour; empty when there is none.
QRect boxOf(const forms::Surface& s, const QColor& colour) {
    // Uniting a null rectangle with a pixel gives that pixel, so the first match starts the box
    // and no match leaves it null.
    QRect box;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == colour) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(Surface, LinesIncludeBothEndPointsAndDottedLinesLeaveGaps) {
    forms::Surface s(40, 20);
    s.moveTo(2, 3);
    s.lineTo(30, 3);
    EXPECT_EQ(s.pixel(2, 3), black);
    EXPECT_EQ(s.pixel(30, 3), black);
    EXPECT_EQ(s.pixel(31, 3), white);
    EXPECT_EQ(s.penPos(), QPoint(30, 3));

    s.setPenStyle(forms::PenStyle::Dot);
    s.setPenColour(red);
    s.moveTo(0, 10);
    s.lineTo(39, 10);
    int dots = 0, gaps = 0;
    // Every column counts as one or the other. The limits are loose, so the exact dot pattern is
    // not fixed.
    for (int x = 0; x < 40; ++x) (s.pixel(x, 10) == red ? dots : gaps)++;
    EXPECT_GT(dots, 8);
    EXPECT_GT(gaps, 8);

    s.setPenStyle(forms::PenStyle::Solid);
    s.setPenWidth(3);
    s.moveTo(5, 15);
    // Start and end are the same, yet the pen must leave a mark.
    s.lineTo(5, 15);  // a point
    EXPECT_EQ(s.pixel(5, 15), red);
}

TEST(Surface, AVerticalBarCoversTheRowsFromNextToItsStartToItsEnd) {
    forms::Surface s(40, 40);
    s.setPenWidth(3);
    s.verticalBar(10, 20, 12);  // up
    // The start row 20 is left out and the end row 12 is included, which gives rows 12 to 19.
    // Width 3 is centred on x = 10: columns 9 to 11.
    EXPECT_EQ(boxOf(s, black), QRect(QPoint(9, 12), QPoint(11, 19)));
    forms::Surface down(40, 40);
    down.setPenWidth(2);
    down.verticalBar(10, 20, 23);
    // Downwards the start row is left out too: rows 21 to 23. An even width puts its extra column
    // on the right: 10 and 11.
    EXPECT_EQ(boxOf(down, black), QRect(QPoint(10, 21), QPoint(11, 23)));
    forms::Surface none(40, 40);
    // With equal start and end no row is left to cover, unlike lineTo(), which still draws a
    // point.
    none.verticalBar(10, 20, 20);
    EXPECT_TRUE(boxOf(none, black).isNull());
}

TEST(Surface, RectangleAndEllipseStayInTheirInclusiveBoundingBox) {
    forms::Surface s(40, 40);
    s.setBrushStyle(forms::BrushStyle::Clear);
    s.rectangle(5, 6, 20, 25);
    EXPECT_EQ(boxOf(s, black), QRect(QPoint(5, 6), QPoint(20, 25)));
    EXPECT_EQ(s.pixel(12, 12), white);  // not filled

    forms::Surface e(40, 40);
    e.setBrushStyle(forms::BrushStyle::Clear);
    e.setPenColour(red);
    e.setPenWidth(2);
    // A pen of width 2 centred on the outline would spill over the box; this keeps the whole
    // stroke inside it.
    e.setPenInsideFrame(true);
    e.ellipse(10, 10, 18, 18);  // radius 4 around (14, 14)
    EXPECT_EQ(boxOf(e, red), QRect(QPoint(10, 10), QPoint(18, 18)));
    EXPECT_EQ(e.pixel(14, 14), white);

    forms::Surface f(10, 10);
    f.setBrushColour(red);
    f.fillRect(2, 2, 4, 5);
    // Right and bottom are inclusive: 2 to 4 and 2 to 5 make 3 x 4 pixels.
    EXPECT_EQ(boxOf(f, red), QRect(QPoint(2, 2), QPoint(4, 5)));
}

TEST(Surface, TextIsPlacedByItsTopLeftCornerInTheFontColour) {
    forms::Surface s(200, 60);
    s.setFontName("Times New Roman");
    s.setFontSize(10);
    s.setFontBold(true);
    s.setFontColour(red);
    s.textOut(50, 20, "Шаг");
    // boxOf() matches the exact colour, so blended edge pixels would not count towards the box.
    const QRect box = boxOf(s, red);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 50);
    // Two pixels of slack for the space a glyph may keep on its left.
    EXPECT_LE(box.left(), 52);
    EXPECT_GE(box.top(), 20);
    EXPECT_LE(box.bottom(), 20 + s.textHeight("Шаг"));
    EXPECT_LE(box.right(), 50 + s.textWidth("Шаг"));
}

TEST(Surface, SymbolFontDrawsLatinAxisLettersAsGreek) {
    forms::Surface symbol(40, 30), greek(40, 30), latin(40, 30);
    symbol.setFontName("Symbol");
    greek.setFontName("Arial");
    latin.setFontName("Arial");
    symbol.setFontSize(10);
    greek.setFontSize(10);
    latin.setFontSize(10);
    symbol.textOut(5, 5, "j");
    greek.textOut(5, 5, "φ");
    latin.textOut(5, 5, "j");
    EXPECT_EQ(symbol.image(), greek.image());
    // Without this the equality above would also hold if the text were not drawn at all or the
    // font name made no difference.
    EXPECT_NE(symbol.image(), latin.image());
}

TEST(Surface, BmpSavedAndLoadedBackHasTheSamePixels) {
    forms::Surface s(37, 23);  // a width whose rows need padding in the file
    // Three different channel values, so swapped red and blue would be noticed.
    s.setPenColour(QColor(12, 200, 99));
    s.moveTo(0, 0);
    s.lineTo(36, 22);
    // A lone pixel near the lower left corner, so rows stored upside down would be noticed.
    s.setPixel(3, 20, QColor(255, 0, 255));
    const QString path = outputPath("surface_roundtrip.bmp");
    s.saveBmp(path);
    forms::Surface back;
    back.loadPicture(path);
    EXPECT_EQ(back.width(), 37);
    EXPECT_EQ(back.height(), 23);
    EXPECT_EQ(back.image(), s.image());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), "BM");
}

TEST(Surface, BmpFailuresThrowAndNameTheFile) {
    forms::Surface s(4, 4);
    EXPECT_THROW(s.saveBmp(outputPath("no-such-dir/x.bmp")), forms::Error);
    // A default surface has no pixels, so there is nothing to write.
    EXPECT_THROW(forms::Surface().saveBmp(outputPath("empty.bmp")), forms::Error);
    try {
        s.loadPicture(outputPath("missing.bmp"));
        ADD_FAILURE() << "a missing picture was read";
    } catch (const forms::Error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).endsWith("missing.bmp"));
    }

    const QString damaged = outputPath("damaged.bmp");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The signature is right but the rest is not, so loading has to look further than the first
    // two bytes.
    file.write("BM this is no picture");
    file.close();
    EXPECT_THROW(s.loadPicture(damaged), forms::Error);
    // A failed load leaves the earlier picture in place.
    EXPECT_EQ(s.width(), 4);
}

TEST(Surface, ResizeKeepsWhatFitsAndWhitensTheRest) {
    forms::Surface s(10, 10);
    s.setPixel(2, 2, red);
    s.setPixel(9, 9, red);
    // Narrower and taller at once: (2, 2) survives, (9, 9) is cut off, and the new rows are white.
    s.resize(5, 20);
    EXPECT_EQ(s.pixel(2, 2), red);
    EXPECT_EQ(s.pixel(4, 15), white);
    // Reading outside the surface gives an invalid colour rather than black or white.
    EXPECT_FALSE(s.pixel(9, 9).isValid());
    s.resize(0, 0);
    EXPECT_TRUE(s.isEmpty());
    s.lineTo(3, 3);  // drawing on an empty surface does nothing harmful
    s.textOut(0, 0, "x");
    EXPECT_TRUE(s.isEmpty());
}

TEST(Surface, CopiesCarryThePictureAndPenButNotTheOwnersRepaint) {
    forms::Surface owned(4, 4);
    int repaints = 0;
    owned.setOnChanged([&repaints] { ++repaints; });
    owned.setPenColour(red);
    forms::Surface copy = owned;
    copy.refresh();
    EXPECT_EQ(repaints, 0);
    EXPECT_EQ(copy.penColour(), red);

    forms::Surface picture(6, 3);
    picture.fill(red);
    // Assignment replaces the picture but keeps the target's own callback, so the refresh below
    // counts one repaint.
    owned = picture;  // a picture put into an image control: the control still repaints
    owned.refresh();
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(owned.width(), 6);
    EXPECT_EQ(owned.pixel(5, 2), red);
}

TEST(Surface, CopyingAWindowAndImagesIntoBitmaps) {
    QWidget window;
    window.resize(120, 80);
    forms::Image image(&window, 10, 20, 30, 25);
    EXPECT_EQ(image.surface().width(), 30);
    image.surface().fill(red);
    image.surface().refresh();
    const forms::Surface copy = forms::Surface::grab(window);
    EXPECT_EQ(copy.width(), 120);
    EXPECT_EQ(copy.pixel(10, 20), red);
    // The control starts at (10, 20) and measures 30 x 25, so its last pixel is (39, 44) and (40,
    // 45) is already outside.
    EXPECT_EQ(copy.pixel(39, 44), red);
    EXPECT_NE(copy.pixel(40, 45), red);

    image.resize(50, 25);
    // The surface follows the control's size: the old columns 0 to 29 stay red and those from 30
    // on are white.
    EXPECT_EQ(image.surface().width(), 50);
    EXPECT_EQ(image.surface().pixel(29, 0), red);
    EXPECT_EQ(image.surface().pixel(30, 0), white);

    forms::Surface bitmap(60, 60);
    bitmap.draw(5, 5, image.surface());
    EXPECT_EQ(bitmap.pixel(5, 5), red);
    EXPECT_EQ(bitmap.pixel(4, 4), white);
}

TEST(Surface, AnAutoSizedImageTakesThePictureSize) {
    forms::Surface picture(33, 17);
    picture.fill(red);
    const QString path = outputPath("help_picture.bmp");
    picture.saveBmp(path);
    QWidget window;
    // Starts at 10 x 10, so a size of 33 x 17 can only come from the loaded picture.
    forms::Image help(&window, 40, 104, 10, 10);
    help.setAutoSize(true);
    help.loadPicture(path);
    EXPECT_EQ(help.size(), QSize(33, 17));
    EXPECT_EQ(help.surface().pixel(32, 16), red);
    EXPECT_THROW(help.loadPicture(outputPath("Hlp99.bmp")), forms::Error);
}

}  // namespace
