/*
 * Checks pixels, lines, rectangles, flood fills and ellipses by drawing through the library and
 * then reading the page memory directly, so that a drawing fault cannot be hidden by a matching
 * fault in _getpixel. The Drawing tests start from a fresh machine in the 640 x 350 mode and
 * mostly compare pixel counts by colour with numbers worked out from the shape. Colours are chosen
 * so that outline, fill and background can be told apart. The last test uses no fixture: it shares
 * one machine between two processes and has to set up the machine and the library state itself.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/graph/tests/graph_fixture.h"

using namespace graph;

namespace {

class Drawing : public GraphTest {
protected:
    // The base set-up must come first: it creates the machine and resets the library, and the mode
    // set then works on both.
    void SetUp() override {
        GraphTest::SetUp();
        ASSERT_EQ(_setvideomode(_ERESCOLOR), 25);
    }
    static std::vector<uint8_t> screen(int p = 0) { return {page(p), page(p) + 640 * 350}; }
    // Both corners are inclusive and only page 0 is read. The bounds are not checked, so they must
    // lie on the 640 x 350 screen.
    static int count_colour(uint8_t colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 349) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += pixel(x, y) == colour;
        return n;
    }
};

TEST_F(Drawing, PixelsOffScreenGiveMinusOne) {
    struct Case {
        short x, y;
        bool on;
    } cases[] = {{0, 0, true}, {639, 349, true}, {-1, 0, false}, {640, 10, false}, {10, 350, false}, {5, -1, false}};
    _setcolor(12);
    for (const Case& c : cases) {
        // _setpixel returns the colour it replaces, which is 0 on the fresh screen, and -1 when
        // the point is off screen.
        EXPECT_EQ(_setpixel(c.x, c.y), c.on ? 0 : -1) << c.x << "," << c.y;
        EXPECT_EQ(_getpixel(c.x, c.y), c.on ? 12 : -1) << c.x << "," << c.y;
    }
    _setcolor(3);
    EXPECT_EQ(_setpixel(0, 0), 12);  // the previous colour
    _setvideomode(_VRES16COLOR);
    EXPECT_EQ(_getpixel(5, 479), 0);
    // The limit follows the mode: with 480 rows, 479 is the last valid y.
    EXPECT_EQ(_getpixel(5, 480), -1);
    _setvideomode(_TEXTC80);  // no pixels in text mode
    EXPECT_EQ(_getpixel(0, 0), -1);
    EXPECT_EQ(_setpixel(0, 0), -1);
}

TEST_F(Drawing, RectangleCornersInAnyOrderGiveTheSameRectangle) {
    for (short control : {_GBORDER, _GFILLINTERIOR}) {
        _clearscreen(_GCLEARSCREEN);
        _setcolor(5);
        // The box is 21 pixels wide and 6 high. The border has two full rows of 21 and two pixels
        // in each of the 4 rows between, 50 in all; the filled form has 21 * 6 = 126.
        ASSERT_TRUE(_rectangle(control, 10, 20, 30, 25));
        const std::vector<uint8_t> forward = screen();
        _clearscreen(_GCLEARSCREEN);
        _rectangle(control, 30, 25, 10, 20);
        EXPECT_EQ(screen(), forward) << control;
        EXPECT_EQ(count_colour(5), control == _GBORDER ? 2 * 21 + 2 * 4 : 21 * 6) << control;
        EXPECT_EQ(pixel(10, 20), 5);
        EXPECT_EQ(pixel(30, 25), 5);
        EXPECT_EQ(pixel(20, 22), control == _GBORDER ? 0 : 5);
    }
    // Clipped at the screen's edges.
    _clearscreen(_GCLEARSCREEN);
    // Of the rows -5 to 2 only 0, 1 and 2 are on screen, each cut to 640 pixels.
    _rectangle(_GFILLINTERIOR, -5, -5, 700, 2);
    EXPECT_EQ(count_colour(5), 640 * 3);
    // A control value that is neither border nor fill is refused with 0.
    EXPECT_EQ(_rectangle(7, 0, 0, 5, 5), 0);
}

TEST_F(Drawing, LinesIncludeBothEndsAndFollowTheLineStyle) {
    _setcolor(9);
    _moveto(5, 5);
    // x runs from 5 to 9 with both ends drawn, which makes 5 pixels, and the end becomes the
    // current position.
    _lineto(9, 5);
    EXPECT_EQ(count_colour(9), 5);
    EXPECT_EQ(_getcurrentposition().xcoord, 9);
    _moveto(0, 100);
    _lineto(10, 110);  // diagonal
    for (int k = 0; k <= 10; ++k) EXPECT_EQ(pixel(k, 100 + k), 9);
    _moveto(300, 0);
    _lineto(300, 349);
    EXPECT_EQ(count_colour(9, 300, 0, 300, 349), 350);

    // 0x3F3F from bit 15: two off, six on, repeated, in any direction.
    _setlinestyle(0x3F3F);
    EXPECT_EQ(_getlinestyle(), 0x3F3F);
    // The 16 style bits are used twice over 32 pixels: 0x3F is 00111111, so each group of 8 starts
    // with two gaps.
    const char* pattern = "..######..######..######..######";
    _moveto(0, 200);
    _lineto(31, 200);
    _moveto(40, 231);
    _lineto(40, 200);  // upwards: the pattern starts at the bottom
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(pixel(k, 200), pattern[k] == '#' ? 9 : 0) << k;
        EXPECT_EQ(pixel(40, 231 - k), pattern[k] == '#' ? 9 : 0) << k;
    }
    // A styled border leaves gaps too.
    _clearscreen(_GCLEARSCREEN);
    _rectangle(_GBORDER, 0, 0, 15, 15);
    // On the top edge x = 8 is the first pixel of the second style byte and so a gap, while x = 2
    // is the first drawn one.
    EXPECT_EQ(pixel(8, 0), 0);
    EXPECT_EQ(pixel(2, 0), 9);
    EXPECT_EQ(pixel(15, 8), 0);
}

TEST_F(Drawing, FloodFillInsideSlantedParallelogramDoesNotLeak) {
    _setcolor(4);
    _moveto(100, 100);
    _lineto(200, 100);
    _lineto(250, 200);
    _lineto(150, 200);
    _lineto(100, 100);
    _setcolor(2);
    // In row 150 the edges stand at x = 125 and x = 225, so the seed at 170 is well inside.
    ASSERT_EQ(_floodfill(170, 150, 4), 1);
    // Inside every row between the slanted edges is filled, outside nothing.
    for (int y = 101; y < 200; ++y) {
        // For y = 150 this gives 125, so 123 must be empty, 128 filled and 228 empty. The margins
        // of 2 and 3 pixels leave room for the rounding of the slanted line.
        const int left = 100 + (y - 100) / 2;  // the left edge runs from (100, 100) to (150, 200)
        EXPECT_EQ(pixel(left - 2, y), 0) << y;
        EXPECT_EQ(pixel(left + 3, y), 2) << y;
        EXPECT_EQ(pixel(left + 100 + 3, y), 0) << y;
    }
    // These four counts cover everything outside the parallelogram's bounding box, where a leak
    // would show up.
    EXPECT_EQ(count_colour(2, 0, 0, 639, 99), 0);
    EXPECT_EQ(count_colour(2, 0, 201, 639, 349), 0);
    EXPECT_EQ(count_colour(2, 0, 0, 99, 349), 0);
    EXPECT_EQ(count_colour(2, 251, 0, 639, 349), 0);

    // Started on the boundary or off screen: nothing.
    const std::vector<uint8_t> before = screen();
    EXPECT_EQ(_floodfill(100, 100, 4), 0);
    EXPECT_EQ(_floodfill(-1, 10, 4), 0);
    EXPECT_EQ(screen(), before);
}

TEST_F(Drawing, FloodFillUsesScreenEdgesTheMaskAndStopsWhenFillingInTheBoundaryColour) {
    _setcolor(6);
    // Nothing on the cleared screen has colour 15, so only the screen edges stop the fill.
    ASSERT_EQ(_floodfill(320, 175, 15), 1);
    EXPECT_EQ(count_colour(6), 640 * 350);

    // A fill in the boundary colour must not run on through what it filled itself.
    _clearscreen(_GCLEARSCREEN);
    _setcolor(3);
    _rectangle(_GBORDER, 10, 10, 20, 20);
    EXPECT_EQ(_floodfill(15, 15, 3), 1);
    // The box spans 10 to 20 both ways: 40 border pixels and 81 inside make 121, all in one
    // colour.
    EXPECT_EQ(count_colour(3), 11 * 11);

    // Through a mask the 0 bits keep their colour, and the fill still ends.
    _clearscreen(_GCLEARSCREEN);
    // Even rows use 0xAA, which sets the even columns, and odd rows use 0x55, which sets the odd
    // ones, so a bit is 1 where x + y is even. Skipped pixels keep colour 0, and a fill that knew
    // its visited pixels by colour alone would keep coming back to them.
    const unsigned char checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    _setfillmask(checker);
    _setcolor(1);
    _rectangle(_GBORDER, 100, 100, 131, 131);
    _setcolor(7);
    EXPECT_EQ(_floodfill(110, 110, 1), 1);
    EXPECT_EQ(pixel(102, 101), 0);  // (x + y) odd: a 0 bit
    EXPECT_EQ(pixel(102, 102), 7);
    // The inside runs from 101 to 130 both ways, 900 pixels, of which the mask lets half through.
    EXPECT_EQ(count_colour(7), 30 * 30 / 2);
}

TEST_F(Drawing, FillMaskIsAlignedToTheScreenAndLeavesZeroBits) {
    const unsigned char mask[8] = {0x25, 0x9A, 0x04, 0x1A, 0xC7, 0x20, 0x68, 0x49};
    _setcolor(8);
    _rectangle(_GFILLINTERIOR, 0, 0, 639, 349);
    _setfillmask(mask);
    unsigned char got[8] = {};
    // With a mask set the call returns the buffer it filled; without one it returns null, as
    // checked at the end.
    EXPECT_EQ(_getfillmask(got), got);
    EXPECT_EQ(std::memcmp(got, mask, 8), 0);
    _setcolor(2);
    _rectangle(_GFILLINTERIOR, 3, 5, 600, 300);
    // Steps of 37 and 13 are both 5 modulo 8, so the samples meet all 64 mask bits. At (42, 5)
    // mask row 5 is 0x20 and column 2 tests 0x20, giving colour 2; at (3, 5) the tested bit is
    // 0x10, so 8 remains. The pattern thus starts at the screen's corner, not at the rectangle's.
    for (int y = 5; y <= 300; y += 37)
        for (int x = 3; x <= 600; x += 13)
            EXPECT_EQ(pixel(x, y), (mask[y % 8] & (0x80 >> (x % 8))) ? 2 : 8) << x << "," << y;
    _setfillmask(nullptr);
    EXPECT_EQ(_getfillmask(got), nullptr);
}

TEST_F(Drawing, EllipseOutlineIsClosedAndTouchesItsBox) {
    // The boxes include an even height, a 2 x 2 box, a single column and a box two rows high,
    // where an outline has little or no inside.
    struct Case {
        short x1, y1, x2, y2;
    } cases[] = {{93, 94, 107, 105}, {50, 50, 51, 51}, {200, 100, 330, 160}, {10, 10, 10, 30}, {400, 20, 440, 21}};
    for (const Case& c : cases) {
        _clearscreen(_GCLEARSCREEN);
        _setcolor(11);
        ASSERT_EQ(_ellipse(_GBORDER, c.x2, c.y2, c.x1, c.y1), 1);
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        // With an even number of rows the middle rounds down: 94 and 105 give 99.
        const int cx = (c.x1 + c.x2) / 2, cy = (c.y1 + c.y2) / 2;
        EXPECT_EQ(pixel(c.x1, cy), 11);
        EXPECT_EQ(pixel(c.x2, cy), 11);
        EXPECT_EQ(pixel(cx, c.y1), 11);
        EXPECT_EQ(pixel(cx, c.y2), 11);
        const int outline = count_colour(11);
        // If the box holds as many outline pixels as the whole screen, none lie outside it.
        EXPECT_EQ(count_colour(11, c.x1, c.y1, c.x2, c.y2), outline);
        if (c.x2 - c.x1 < 2 || c.y2 - c.y1 < 2) continue;  // no inside to fill from
        // A fill from inside stays inside the box.
        _setcolor(1);
        // If the outline had a hole, this fill would escape and colour pixels beyond the box.
        _floodfill(static_cast<short>(cx + 1), static_cast<short>(cy), 11);
        EXPECT_EQ(count_colour(1, 0, 0, 639, c.y1 - 1) + count_colour(1, 0, c.y2 + 1, 639, 349), 0);
        EXPECT_EQ(count_colour(1, 0, 0, c.x1 - 1, 349) + count_colour(1, c.x2 + 1, 0, 639, 349), 0);
    }
    // The interior covers the outline's pixels and what lies between them.
    _clearscreen(_GCLEARSCREEN);
    _setcolor(11);
    _ellipse(_GBORDER, 200, 100, 330, 160);
    _setcolor(1);
    _floodfill(265, 130, 11);
    const int outline_and_inside = count_colour(11) + count_colour(1);
    _clearscreen(_GCLEARSCREEN);
    _setcolor(12);
    _ellipse(_GFILLINTERIOR, 200, 100, 330, 160);
    EXPECT_EQ(count_colour(12), outline_and_inside);
}

TEST_F(Drawing, DrawingGoesToTheActivePage) {
    EXPECT_EQ(_setactivepage(1), 0);
    _setcolor(13);
    _setpixel(4, 4);
    _rectangle(_GFILLINTERIOR, 10, 10, 12, 12);
    EXPECT_EQ(pixel(4, 4, 1), 13);
    EXPECT_EQ(pixel(11, 11, 1), 13);
    EXPECT_EQ(pixel(4, 4, 0), 0);
    // _getpixel reads the active page, so the same coordinates give 13 on page 1 and 0 on page 0.
    EXPECT_EQ(_getpixel(4, 4), 13);
    _setactivepage(0);
    EXPECT_EQ(_getpixel(4, 4), 0);
    _setvideomode(_VRES16COLOR);
    EXPECT_EQ(_setactivepage(1), -1);  // one page at 640 x 480
}

}  // namespace

namespace {

TEST(SharedMachine, DrawingOfAChildProcessIsSeenByTheParent) {
    ASSERT_TRUE(pc::create_shared_machine());
    // The library state belongs to the process, not to the shared machine, so parent and child
    // each reset their own copy to read the machine they now use.
    graph::reset_library();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A started program: attaches the inherited machine and draws on it.
        graph::reset_library();
        // The child passes its result back through the exit code, because a failed expectation
        // recorded in its own memory would not reach the parent.
        const bool ok = pc::attach_inherited_machine() && _setvideomode(_ERESCOLOR) == 25 && _setactivepage(1) == 0;
        _setcolor(12);
        _rectangle(_GFILLINTERIOR, 10, 10, 20, 20);
        _setvisualpage(1);
        // _exit skips the exit handlers and stream flushing inherited from the test program, and
        // keeps the child from running on into the remaining tests.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(pc::machine().video.mode, pc::mode_ega_640x350);
    EXPECT_EQ(pc::machine().video.visual_page, 1);
    // The pixel is (15, 15), inside the child's rectangle, at one byte per pixel and 640 per row.
    EXPECT_EQ(pc::graphics_page(pc::machine().video, 1)[15 * 640 + 15], 12);
    _setactivepage(1);
    EXPECT_EQ(_getpixel(20, 20), 12);
}

}  // namespace
