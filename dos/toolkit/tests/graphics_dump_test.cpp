#include "dos/toolkit/graphics_dump.h"

#include "dos/toolkit/tests/printer_fixture.h"

namespace {

using namespace toolkit;

using Bytes = std::vector<uint8_t>;

class Dump : public PrinterTest {
protected:
    void SetUp() override {
        PrinterTest::SetUp();
        ASSERT_GT(graph::_setvideomode(graph::_ERESCOLOR), 0);
    }
    static void dot(int x, int y, int colour) {
        graph::_setcolor(static_cast<short>(colour));
        graph::_setpixel(static_cast<short>(x), static_cast<short>(y));
    }
};

Bytes slice(const Bytes& b, std::size_t from, std::size_t n) {
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + n));
}

// Offset of data byte x of a one-pass band: each band is ESC L 2 width bytes, 640 data bytes, CR LF.
constexpr std::size_t band_bytes = 4 + 640 + 2;
std::size_t data_at(int band, int x) { return 3 + band * band_bytes + 4 + x; }

TEST_F(Dump, FullEgaScreenInOnePass) {
    dot(5, 0, 15);      // band 0, top pin
    dot(7, 9, 12);      // band 1, second pin
    dot(10, 0, 8);      // dark grey is no dot
    dot(11, 7, 7);      // nor light grey
    dot(639, 349, 9);   // last, partial band, its sixth row
    ASSERT_EQ(print_graphics_region(0, 0, 639, 349, 1, 1, dot_bright), 0);
    const Bytes out = printed();
    ASSERT_EQ(out.size(), 3 + 43 * band_bytes + 3 + band_bytes + 3);
    EXPECT_EQ(slice(out, 0, 3), (Bytes{0x1B, 0x33, 0x18}));
    for (int band = 0; band < 44; ++band) {
        const std::size_t start = 3 + band * band_bytes + (band == 43 ? 3 : 0);
        EXPECT_EQ(slice(out, start, 4), (Bytes{0x1B, 0x4C, 0x80, 0x02})) << band;
        EXPECT_EQ(slice(out, start + 644, 2), (Bytes{0x0D, 0x0A})) << band;
    }
    EXPECT_EQ(slice(out, 3 + 43 * band_bytes, 3), (Bytes{0x1B, 0x33, 0x12}));
    EXPECT_EQ(slice(out, out.size() - 3, 3), (Bytes{0x1B, 0x33, 0x24}));
    EXPECT_EQ(out[data_at(0, 5)], 0x80);
    EXPECT_EQ(out[data_at(1, 7)], 0x40);
    EXPECT_EQ(out[data_at(0, 10)], 0);
    EXPECT_EQ(out[data_at(0, 11)], 0);
    EXPECT_EQ(out[data_at(43, 639) + 3], 0x04);
}

TEST_F(Dump, ThreePassesInterleaveRows) {
    // 32 x 30: one band of 24 rows, then 6 rows. Pass i prints the rows i, i + 3, i + 6, ...
    dot(0, 4, 15);    // pass 1, second pin
    dot(1, 23, 15);   // pass 2, eighth pin
    dot(2, 29, 15);   // last band: pass 2, second pin
    ASSERT_EQ(print_graphics_region(0, 0, 31, 29, 1, 3, dot_bright), 0);
    const Bytes out = printed();
    const auto pass = [](uint8_t x) {
        Bytes b{0x1B, 0x4C, 0x20, 0x00};
        for (int i = 0; i < 32; ++i) b.push_back(i == 0 ? x : 0);
        return b;
    };
    Bytes expected{0x1B, 0x33, 22};
    const Bytes feed{0x1B, 0x4A, 0x01, 0x0D};
    const auto append = [&](const Bytes& b) { expected.insert(expected.end(), b.begin(), b.end()); };
    Bytes p1 = pass(0), p2 = pass(0);
    p1[4] = 0x40;
    p2[5] = 0x01;
    append(pass(0)), append(feed), append(p1), append(feed), append(p2), append({0x0D, 0x0A});
    append({0x1B, 0x33, 6});
    Bytes last = pass(0);
    last[6] = 0x40;
    append(pass(0)), append(feed), append(pass(0)), append(feed), append(last), append({0x0D, 0x0A});
    append({0x1B, 0x33, 0x24});
    EXPECT_EQ(out, expected);
}

TEST_F(Dump, DensityModesChooseTheCommand) {
    const struct {
        int16_t mode;
        Bytes command;
    } cases[] = {
        {0, {0x1B, 'K'}}, {1, {0x1B, 'L'}}, {2, {0x1B, 'Y'}}, {3, {0x1B, 'Z'}},
        {4, {0x1B, '*', 4}}, {5, {0x1B, 0x2A, 0x05}}, {7, {0x1B, '*', 7}},
    };
    std::size_t seen = 0;
    for (const auto& c : cases) {
        ASSERT_EQ(print_graphics_region(0, 0, 299, 7, c.mode, 1, dot_bright), 0);
        const Bytes out = printed();
        EXPECT_EQ(slice(out, seen + 3, c.command.size()), c.command) << c.mode;
        EXPECT_EQ(slice(out, seen + 3 + c.command.size(), 2), (Bytes{44, 1})) << c.mode;  // width 300
        seen = out.size();
    }
}

TEST_F(Dump, BadArgumentsSendNothing) {
    const struct {
        int16_t x1, y1, x2, y2, mode, passes;
    } cases[] = {
        {5, 0, 5, 10, 1, 1},  // one column
        {0, 7, 10, 7, 1, 1},  // one row
        {9, 0, 5, 10, 1, 1},  // corners swapped
        {0, 0, 10, 10, 1, 0}, {0, 0, 10, 10, 1, 4}, {0, 0, 10, 10, -1, 1}, {0, 0, 10, 10, 8, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(print_graphics_region(c.x1, c.y1, c.x2, c.y2, c.mode, c.passes, dot_bright), 1);
    EXPECT_TRUE(printed().empty());
}

TEST_F(Dump, EscBetweenBandsStopsButEndsInOrder) {
    // The first key is dropped before band 0; Esc is seen before band 1.
    type("x");
    pc::push_key(pc::machine(), *pc::key_by_name("Esc"));
    ASSERT_EQ(print_graphics_region(0, 0, 639, 349, 1, 1, dot_bright), 0);
    const Bytes out = printed();
    ASSERT_EQ(out.size(), 3 + band_bytes + 3 + 3);
    EXPECT_EQ(slice(out, 3 + band_bytes, 6), (Bytes{0x1B, 0x33, static_cast<uint8_t>(3 * 342), 0x1B, 0x33, 0x24}));
}

TEST_F(Dump, PrinterFailureAbortsTheDump) {
    // The default handler aborts a time-out at once.
    script_status(pc::printer_timeout, 100);
    EXPECT_EQ(print_graphics_region(0, 0, 639, 349, 1, 1, dot_bright), -1);
    EXPECT_EQ(printed().size(), 100u);
    EXPECT_FALSE(printer_output_aborted());
}

TEST_F(Dump, DotPredicates) {
    // Columns 0 to 15 of row 0 hold colour x; the grid points (0, 0) and the off-grid (1, 1) are checked
    // per colour by drawing that colour at both.
    struct Case {
        DotPredicate predicate;
        const char* name;
        const char* on_grid_0;   // per colour 0..15 at (0, 0), which every grid holds
        const char* off_grid;    // at (1, 1)
    };
    const Case cases[] = {
        {dot_bright, "bright", "0000000001111111", "0000000001111111"},
        {dot_colour_match, "match -1", "0000000101111111", "0000000101111111"},
        {dot_dither_a, "dither a", "0111111101111111", "0000000001111111"},
        {dot_dither_b, "dither b", "0011111101111111", "0000000101111111"},
        {dot_dither_c, "dither c", "0010001101111111", "0000000001111111"},
        {dot_dark, "dark", "1000000010000000", "1000000010000000"},
    };
    for (const Case& c : cases) {
        std::string at_origin, at_one;
        for (int colour = 0; colour < 16; ++colour) {
            dot(0, 0, colour);
            dot(1, 1, colour);
            at_origin += c.predicate(0, 0) ? '1' : '0';
            at_one += c.predicate(1, 1) ? '1' : '0';
        }
        EXPECT_EQ(at_origin, c.on_grid_0) << c.name;
        EXPECT_EQ(at_one, c.off_grid) << c.name;
    }
    // Grid sizes: colour 1 of dither a every 6th pixel, 2 every 5th, 4 every 4th; dither c: 2 every 2nd,
    // 6 every 3rd, 7 every 5th.
    const struct {
        DotPredicate predicate;
        int colour, x, y, dot;
    } grid[] = {
        {dot_dither_a, 1, 6, 12, 1}, {dot_dither_a, 1, 4, 4, 0}, {dot_dither_a, 2, 10, 5, 1},
        {dot_dither_a, 2, 6, 6, 0},  {dot_dither_a, 4, 8, 4, 1}, {dot_dither_a, 4, 2, 2, 0},
        {dot_dither_b, 5, 4, 8, 1},  {dot_dither_b, 5, 2, 4, 0}, {dot_dither_c, 2, 2, 4, 1},
        {dot_dither_c, 6, 3, 6, 1},  {dot_dither_c, 6, 2, 2, 0}, {dot_dither_c, 7, 5, 10, 1},
        {dot_dither_c, 7, 4, 4, 0},
    };
    for (const auto& g : grid) {
        dot(g.x, g.y, g.colour);
        EXPECT_EQ(g.predicate(static_cast<int16_t>(g.x), static_cast<int16_t>(g.y)), g.dot)
            << g.colour << " at " << g.x << "," << g.y;
    }

    dot_colour = 4;
    dot(3, 3, 4);
    EXPECT_EQ(dot_colour_match(3, 3), 1);
    EXPECT_EQ(dot_colour_differs(3, 3), 0);
    dot(3, 3, 7);
    EXPECT_EQ(dot_colour_match(3, 3), 0);
    EXPECT_EQ(dot_colour_differs(3, 3), 1);
    dot_colour = -1;
}

TEST_F(Dump, EdgesAndBright) {
    // A blue square (1) on black inside the screen: its border pixels are edges, its inside is not,
    // and no dark pixel next to a bright one prints.
    graph::_setcolor(1);
    graph::_rectangle(graph::_GFILLINTERIOR, 10, 10, 20, 20);
    dot(30, 15, 14);
    const struct {
        int x, y, dot;
    } cases[] = {
        {10, 15, 1}, {9, 15, 1},    // both sides of the square's edge
        {15, 15, 0}, {50, 50, 0},   // inside blue, inside black
        {30, 15, 1},                // bright
        {29, 15, 0}, {31, 15, 0},   // black beside the bright pixel
    };
    for (const auto& c : cases)
        EXPECT_EQ(dot_edges_and_bright(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)), c.dot)
            << c.x << "," << c.y;
}

}  // namespace
