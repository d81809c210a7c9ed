#include <vector>

#include "platform/graph/tests/graph_fixture.h"

using namespace graph;

namespace {

class Images : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        ASSERT_EQ(_setvideomode(_ERESCOLOR), 25);
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) page(0)[y * 640 + x] = static_cast<uint8_t>((x * 7 + y * 3) % 16);
    }
    static std::vector<uint8_t> screen() { return {page(0), page(0) + 640 * 350}; }
};

TEST_F(Images, SizeCoversTheWholeRectangle) {
    EXPECT_EQ(_imagesize(0, 0, 639, 479), 4 + 640L * 480);
    EXPECT_EQ(_imagesize(10, 20, 5, 2), _imagesize(5, 2, 10, 20));
    EXPECT_EQ(_imagesize(3, 3, 3, 3), 5);
}

TEST_F(Images, RegionAcrossTheRightAndTopEdgesIsRestoredExactly) {
    std::vector<char> image(static_cast<std::size_t>(_imagesize(600, -10, 679, 30)));
    _getimage(679, 30, 600, -10, image.data());  // corners in any order
    const std::vector<uint8_t> original = screen();
    // Overwrite the visible part of the box, then put the image back at its top left.
    _setcolor(1);
    _rectangle(_GFILLINTERIOR, 600, 0, 639, 30);
    _putimage(600, -10, image.data(), _GPSET);
    EXPECT_EQ(screen(), original);
    // The same image placed elsewhere is clipped and shifts by the off-screen rows it holds.
    _putimage(0, 300, image.data(), _GPSET);
    EXPECT_EQ(pixel(0, 310), original[0 * 640 + 600]);
    EXPECT_EQ(pixel(39, 339), original[29 * 640 + 639]);
    EXPECT_EQ(pixel(40, 310), 0);  // the box's off-screen columns hold 0
}

TEST_F(Images, ActionsCombineImageAndScreen) {
    struct Case {
        short action;
        uint8_t result;
    } cases[] = {{_GPSET, 6}, {_GPRESET, 9}, {_GAND, 2}, {_GOR, 14}, {_GXOR, 12}};
    _setcolor(6);
    _rectangle(_GFILLINTERIOR, 0, 0, 3, 3);
    std::vector<char> image(static_cast<std::size_t>(_imagesize(0, 0, 3, 3)));
    _getimage(0, 0, 3, 3, image.data());
    for (const Case& c : cases) {
        _setcolor(10);
        _rectangle(_GFILLINTERIOR, 100, 100, 103, 103);
        _putimage(100, 100, image.data(), c.action);
        EXPECT_EQ(pixel(100, 100), c.result) << c.action;
        EXPECT_EQ(pixel(103, 103), c.result) << c.action;
        EXPECT_EQ(pixel(104, 103), (104 * 7 + 103 * 3) % 16) << c.action;
    }
}

}  // namespace
