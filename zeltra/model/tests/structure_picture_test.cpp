#include "zeltra/model/structure_picture.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "dos/toolkit/small_digits.h"
#include "dos/toolkit/tests/graph_fixture.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using namespace zeltra;
using pcrun_test::graphics_text_is;

constexpr PictureView start_view{};  // L 220 at (117, 200)

TEST(PictureProjection, EachTermIsTruncatedTowardZeroOnItsOwn) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        PictureView view;
        float scale, x, y, z;
        PicturePoint expected;
    } cases[] = {
        {start_view, 1, 0, 0, 0, {117, 200}},
        // L (1.2 X + 1.3 Y) = -134.64 and L (0.6 X - 0.3 Y) = -67.32: -134 and -67, not -135 and -68.
        {start_view, 1, -0.51f, 0, 0, {-17, 133}},
        // 1.4 z F = -55.44 is taken away as -55.
        {start_view, 1, 0, 0, -0.3f, {117, 255}},
        // -116.6 for x; for y 46.2 and 36.96 apart give 46 - 36, where their difference would give 9.
        {start_view, 1, 0.1f, -0.5f, 0.2f, {1, 210}},
        // X = 0.3, Y = 0.7 for the scale 2; L 150, F = 45: 190.5, -4.5 and -69.3.
        {{150, 300, 150}, 2, 0.6f, 1.4f, -1.1f, {490, 215}},
        // A scale of 0 or one that is not finite draws as 1.
        {start_view, 0, 0.51f, 0, 0, {251, 267}},
        {start_view, nan, 0.51f, 0, 0, {251, 267}},
        {start_view, inf, 0.51f, 0, 0, {251, 267}},
        // Far or damaged coordinates are held within the limit.
        {start_view, 1, 1e6f, 0, 0, {16000, 16000}},
        {start_view, 1e-30f, -1e30f, 0, 1e30f, {-16000, -16000}},
        {start_view, 1, nan, 0, 0, {-16000, -16000}},
    };
    for (const auto& c : cases) {
        const PicturePoint p = project_point(c.view, c.scale, c.x, c.y, c.z);
        EXPECT_EQ(p.x, c.expected.x) << c.x << " " << c.y << " " << c.z << " scale " << c.scale;
        EXPECT_EQ(p.y, c.expected.y) << c.x << " " << c.y << " " << c.z << " scale " << c.scale;
    }
}

// A model of a few nodes in the records' layout (element 0 carries nothing).
struct Picture {
    std::vector<NodeRecord> nodes{NodeRecord{}};
    std::vector<Link> links{Link{}};
    std::vector<float> coordinates{0};
    void node(int16_t code, int16_t load_kind, float x, float y, float z) {
        nodes.push_back({code, load_kind});
        coordinates.insert(coordinates.end(), {x, y, z});
    }
    void link(int16_t a, int16_t b) { links.push_back({a, b, POLYNOMIAL_LINK}); }
    void draw(PictureStyle style = PictureStyle::editor, float scale = 1) const {
        draw_structure(start_view, static_cast<int16_t>(nodes.size() - 1), static_cast<int16_t>(links.size() - 1), nodes,
                       links, scale, coordinates, style);
    }
};

class StructurePicture : public GraphWidgetTest {
protected:
    // The colour-15 pixels of a box, as rows of '#' and '.'.
    static std::vector<std::string> marks(const pc::IndexedImage& im, int x1, int y1, int x2, int y2, int colour = 15) {
        std::vector<std::string> rows;
        for (int y = y1; y <= y2; ++y) {
            std::string row;
            for (int x = x1; x <= x2; ++x) row += im.at(x, y) == colour ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // What draw_small_number alone draws there.
    std::vector<std::string> small_number(int x, int y, int value, int x1, int y1, int x2, int y2) {
        graph::_clearscreen(graph::_GCLEARSCREEN);
        toolkit::draw_small_number(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(value), 15);
        return marks(dump("_reference"), x1, y1, x2, y2);
    }
};

// Node 1 a support at the origin, node 2 a loaded moving node, node 3 an unloaded one; links 1-2 and 2-3.
Picture three_nodes() {
    Picture p;
    p.node(FIXED_SUPPORT, LOAD_NONE, 0, 0, 0);      // (117, 200)
    p.node(MOVING_NODE, LOAD_VIBRATION, 0.5f, 0.2f, 0.3f);  // (306, 197)
    p.node(MOVING_NODE, LOAD_NONE, 0.1f, 0.9f, 0.5f);       // (400, 62)
    p.link(1, 2);
    p.link(2, 3);
    return p;
}

TEST_F(StructurePicture, AxesLinksAndNodesOfAThreeNodeModel) {
    three_nodes().draw();
    const pc::IndexedImage im = dump();
    EXPECT_EQ(graph::_getcolor(), 15);

    // The grey line on the top row, the axes in white with their labels in the 8x8 font.
    EXPECT_EQ(count(im, 8, 1, 0, 639, 0), 639);
    EXPECT_EQ(im.at(0, 0), 0);
    EXPECT_EQ(im.at(381, 332), 15);  // x: (ox + 264, oy + 132)
    EXPECT_EQ(im.at(403, 134), 15);  // y: (ox + 286, oy - 66)
    EXPECT_EQ(im.at(117, 1), 15);    // z: straight up to row 1
    EXPECT_EQ(im.at(117, 100), 15);
    EXPECT_TRUE(graphics_text_is(im, 372, 332, "x", 15));
    EXPECT_TRUE(graphics_text_is(im, 403, 122, "y", 15));
    EXPECT_TRUE(graphics_text_is(im, 108, 1, "z", 15));

    // Links in green with their numbers at the integer midpoints.
    EXPECT_GT(count(im, 10, 170, 198, 170, 200), 0);  // on 1-2, between the node and the number
    EXPECT_GT(count(im, 10, 323, 170, 327, 170), 0);  // on 2-3: (306, 197) to (400, 62)
    EXPECT_EQ(marks(im, 205, 192, 220, 206), small_number(211, 198, 1, 205, 192, 220, 206));
    EXPECT_EQ(marks(im, 347, 123, 362, 137), small_number(353, 129, 2, 347, 123, 362, 137));
}

TEST_F(StructurePicture, NodeShapesOutlinesAndFill) {
    three_nodes().draw();
    const pc::IndexedImage im = dump();
    // The support: rectangle (111, 195)-(123, 204) outlined 11 (no load), blue inside.
    EXPECT_TRUE(outline_is(im, 11, 111, 195, 123, 204));
    EXPECT_EQ(im.at(112, 196), 1);
    EXPECT_EQ(im.at(122, 203), 1);
    EXPECT_EQ(im.at(110, 196), 0);
    // The loaded moving node: an ellipse in (299, 191)-(313, 202) outlined 12, blue inside (the links
    // through it filled over), green outside.
    EXPECT_GT(count(im, 12, 299, 191, 313, 202), 30);
    EXPECT_EQ(count(im, 12, 290, 185, 320, 208), count(im, 12, 299, 191, 313, 202));
    EXPECT_EQ(count(im, 11, 299, 191, 313, 202), 0);
    EXPECT_EQ(im.at(301, 197), 1);
    EXPECT_EQ(im.at(310, 197), 1);
    EXPECT_EQ(im.at(297, 197), 10);
    EXPECT_EQ(im.at(306, 189), 0);
    // The unloaded moving node: outlined 11.
    EXPECT_GT(count(im, 11, 393, 56, 407, 67), 30);
    EXPECT_EQ(count(im, 12, 393, 56, 407, 67), 0);
    EXPECT_EQ(im.at(404, 62), 1);
    // Each number 2 pixels left and 3 up of the node.
    EXPECT_EQ(marks(im, 112, 196, 122, 203), small_number(115, 197, 1, 112, 196, 122, 203));
    EXPECT_EQ(marks(im, 299, 191, 313, 202), small_number(304, 194, 2, 299, 191, 313, 202));
}

TEST_F(StructurePicture, NodesFromTenOnAreNumberedTwoPixelsFurtherLeft) {
    Picture p;
    for (int i = 1; i <= 10; ++i) p.node(MOVING_NODE, LOAD_NONE, 0.12f * static_cast<float>(i), 0.4f, 0.6f);
    p.link(9, 10);
    p.draw();
    const pc::IndexedImage im = dump();
    const auto at = [&](int i) {
        return project_point(start_view, 1, p.coordinates[3 * i - 2], p.coordinates[3 * i - 1], p.coordinates[3 * i]);
    };
    const PicturePoint nine = at(9), ten = at(10);
    ASSERT_GT(ten.x - nine.x, 20);
    EXPECT_EQ(marks(im, nine.x - 7, nine.y - 6, nine.x + 7, nine.y + 5),
              small_number(nine.x - 2, nine.y - 3, 9, nine.x - 7, nine.y - 6, nine.x + 7, nine.y + 5));
    EXPECT_EQ(marks(im, ten.x - 7, ten.y - 6, ten.x + 7, ten.y + 5),
              small_number(ten.x - 4, ten.y - 3, 10, ten.x - 7, ten.y - 6, ten.x + 7, ten.y + 5));
}

TEST_F(StructurePicture, AnimationStyleHasNoGreyLineAndEndsTheZAxisAtRowEleven) {
    three_nodes().draw(PictureStyle::animation);
    const pc::IndexedImage im = dump();
    EXPECT_EQ(count(im, 8, 0, 0, 639, 349), 0);
    EXPECT_EQ(im.at(117, 11), 15);
    EXPECT_EQ(im.at(117, 10), 0);
    EXPECT_EQ(im.at(117, 1), 0);
    EXPECT_TRUE(graphics_text_is(im, 108, 11, "z", 15));
    EXPECT_EQ(im.at(381, 332), 15);  // the other axes as in zeltra1
}

TEST_F(StructurePicture, HiddenNodesAndLinksToMissingNodesAreLeftOut) {
    Picture p = three_nodes();
    p.coordinates[7] = -2e33f;  // node 3's x
    p.link(0, 2);
    p.link(2, 4);
    p.draw();
    const pc::IndexedImage im = dump();
    EXPECT_EQ(count(im, 11, 380, 40, 420, 80), 0);  // node 3 is not drawn
    // Links 3 and 4 draw neither a line nor a number; the picture is that of the three-node model.
    Picture q = three_nodes();
    q.coordinates[7] = -2e33f;
    const std::vector<uint8_t> with_bad_links = screen();
    q.draw();
    EXPECT_EQ(screen(), with_bad_links);
}

// Coordinates beyond the floats (a huge exaggeration of a motion) leave the node and its links out: the
// picture is that of the model without them, with nothing drawn at the screen's edges.
TEST_F(StructurePicture, NodesWithCoordinatesBeyondTheFloatsAreLeftOutWithTheirLinks) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& [axis, value] : {std::pair{0, inf}, std::pair{1, -inf}, std::pair{2, nan}}) {
        Picture p = three_nodes();
        p.coordinates[static_cast<size_t>(7 + axis)] = value;  // node 3
        p.draw(PictureStyle::animation);
        const std::vector<uint8_t> drawn = screen();
        Picture q = three_nodes();
        q.links.pop_back();  // 2-3
        q.coordinates[7] = -2e33f;
        q.draw(PictureStyle::animation);
        EXPECT_EQ(drawn, screen()) << axis;
    }
}

}  // namespace
