/*
 * Saves rectangles of a 640 by 350 screen in 16 colours as BMP files and checks them twice: by
 * their raw header bytes and by decoding them with Qt and comparing each pixel with the screen.
 * Further tests cover the helpers for width, colours and the place of the progress strip, and what
 * is left on disk when saving fails. The expected picture is read from the live screen after the
 * save, so the comparison relies on the screen being restored and on the colour mode still being
 * the one used for writing.
 */
#include "dos/toolkit/screen_bmp.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dos/toolkit/graph_saved_image.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"

namespace {

using namespace toolkit;

namespace fs = std::filesystem;

class ScreenBmp : public ::testing::Test {
protected:
    void SetUp() override {
        pc::create_process_machine();
        graph::reset_library();
        ASSERT_GT(graph::_setvideomode(graph::_ERESCOLOR), 0);
        // The mode is a global of the toolkit and outlives a test, so it is reset both before and
        // after.
        bmp_colour_mode = 0;
        dir = fs::path(TEST_OUTPUT_DIR) / "screen_bmp" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The tests pass bare file names, which are resolved against the current directory.
        ASSERT_EQ(chdir(dir.c_str()), 0);
        // Every colour somewhere in the picture, in diagonal bands.
        for (short y = 0; y < 350; ++y)
            for (short x = 0; x < 640; ++x) {
                // Bands 7 pixels wide and 5 high shift from row to row, so a flipped or displaced
                // picture does not match: (0, 0) has colour 0, (0, 50) has 10.
                graph::_setcolor(static_cast<short>((x / 7 + y / 5) % 16));
                graph::_setpixel(x, y);
            }
    }
    void TearDown() override { bmp_colour_mode = 0; }

    // Row by row, 640 * 350 = 224000 colours, for comparing the screen before and after a save.
    static std::vector<short> screen() {
        std::vector<short> s;
        for (short y = 0; y < 350; ++y)
            for (short x = 0; x < 640; ++x) s.push_back(graph::_getpixel(x, y));
        return s;
    }
    std::string file_bytes(const char* name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Little-endian. Each byte goes through uint8_t first, because a negative char would spread
    // its sign over the higher bytes.
    static uint32_t u32(const std::string& b, int at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                                     static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint8_t>(b[at + 3]) << 24);
    }
    // Returns 32 bits like u32, so that both can stand in one conditional expression in the field
    // check.
    static uint32_t u16(const std::string& b, int at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
    }
    // The picture decoded by Qt's reader matches the screen rectangle through the colour map.
    static void expect_picture(const QImage& image, ScreenRect r) {
        // An ASSERT here leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.width(), r.x2 - r.x1 + 1);
        ASSERT_EQ(image.height(), r.y2 - r.y1 + 1);
        // Mismatches are counted, so a wrong picture gives one failure and not thousands.
        int wrong = 0;
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) {
                const BmpRgb& c = screen_bmp_palette[static_cast<std::size_t>(bmp_colour_map(graph::_getpixel(static_cast<short>(x), static_cast<short>(y))))];
                wrong += image.pixel(x - r.x1, y - r.y1) != qRgb(c.red, c.green, c.blue);
            }
        EXPECT_EQ(wrong, 0);
    }

    fs::path dir;
};

TEST_F(ScreenBmp, SmallRegionOnEga) {
    ASSERT_EQ(write_screen_bmp("PIC.BMP", true, {0, 0, 100, 50}, 639, 349), BmpWriteResult::written);
    const std::string b = file_bytes("PIC.BMP");
    // 14 + 40 bytes of headers and 16 * 4 of palette make 118. The 101 columns are widened to 128,
    // which is 64 bytes a row at 4 bits a pixel, and 51 rows take 3264: 3382 together.
    ASSERT_EQ(b.size(), 3382u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    const struct {
        int offset, size;
        uint32_t value;
    } fields[] = {
        {2, 4, 3382}, {6, 2, 0}, {8, 2, 0}, {10, 4, 118}, {14, 4, 40}, {18, 4, 128}, {22, 4, 51}, {26, 2, 1},
        {28, 2, 4}, {30, 4, 0}, {34, 4, 0}, {38, 4, 2800}, {42, 4, 2000}, {46, 4, 0}, {50, 4, 0},
    };
    for (const auto& f : fields) EXPECT_EQ(f.size == 4 ? u32(b, f.offset) : u16(b, f.offset), f.value) << f.offset;
    // Palette entries are blue, green, red, 0.
    EXPECT_EQ(u32(b, 54 + 4 * 7), 0x909090u);
    EXPECT_EQ(u32(b, 54 + 4 * 13), 0xF000F0u);
    EXPECT_EQ(u32(b, 54 + 4 * 1), 0x80u);  // dark blue: blue 128 first
    // The bottom row comes first; the left pixel is the high nibble.
    const uint8_t first = static_cast<uint8_t>(b[118]);
    EXPECT_EQ(first >> 4, graph::_getpixel(0, 50));
    EXPECT_EQ(first & 15, graph::_getpixel(1, 50));
    // Compared over the widened rectangle, so the extra columns 101 to 127 must hold real screen
    // pixels and not filler.
    expect_picture(QImage(QString::fromStdString((dir / "PIC.BMP").string())), {0, 0, 127, 50});
}

// The width grows to the right until the screen edge, and what is still lacking is taken on the
// left. For 600 to 635, 36 columns become 64: x2 gains 4 and reaches 639, and x1 gives the other
// 24, down to 576. A width that is already a multiple of 32 stays where it is, even when x1 is not
// a multiple, as with 5 to 36.
TEST_F(ScreenBmp, WidthRoundsToMultiplesOf32) {
    const struct {
        ScreenRect in, out;
    } cases[] = {
        {{0, 0, 100, 50}, {0, 0, 127, 50}},
        {{620, 0, 639, 10}, {608, 0, 639, 10}},  // x2 at the edge: x1 moves left
        {{600, 0, 635, 10}, {576, 0, 639, 10}},  // x2 reaches the edge first
        {{0, 0, 639, 349}, {0, 0, 639, 349}},
        {{5, 0, 36, 1}, {5, 0, 36, 1}},
    };
    for (const auto& c : cases) {
        const ScreenRect r = bmp_round_width(c.in, 639);
        EXPECT_EQ((std::vector<int>{r.x1, r.y1, r.x2, r.y2}), (std::vector<int>{c.out.x1, c.out.y1, c.out.x2, c.out.y2}))
            << c.in.x1 << "-" << c.in.x2;
    }
    ASSERT_EQ(write_screen_bmp("EDGE.BMP", false, {620, 0, 639, 10}, 639, 349), BmpWriteResult::written);
    const std::string b = file_bytes("EDGE.BMP");
    EXPECT_EQ(u32(b, 18), 32u);
    // Vertical pixels per metre. Here the second argument is false; the first test passes true and
    // gets 2000.
    EXPECT_EQ(u32(b, 42), 2800u);
    expect_picture(QImage(QString::fromStdString((dir / "EDGE.BMP").string())), {608, 0, 639, 10});
}

// Mode 2 turns colour c into 15 - c. Mode 3 sends the colours below 7 to 0 and those above 8 to
// 15, keeping both greys; mode 4 is mode 3 inverted, so 7 gives 8 and 9 gives 0. A number without
// a mapping of its own, such as 9, leaves the colours alone.
TEST_F(ScreenBmp, ColourModes) {
    const struct {
        int16_t mode;
        std::vector<int> map;  // of the colours 0 to 15
    } cases[] = {
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {2, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {3, {0, 0, 0, 0, 0, 0, 0, 7, 8, 15, 15, 15, 15, 15, 15, 15}},
        {4, {15, 15, 15, 15, 15, 15, 15, 8, 7, 0, 0, 0, 0, 0, 0, 0}},
        {9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const auto& c : cases) {
        bmp_colour_mode = c.mode;
        std::vector<int> map;
        for (int16_t colour = 0; colour < 16; ++colour) map.push_back(bmp_colour_map(colour));
        EXPECT_EQ(map, c.map) << c.mode;
    }
    bmp_colour_mode = bmp_white_black;
    ASSERT_EQ(write_screen_bmp("WB.BMP", true, {0, 0, 63, 20}, 639, 349), BmpWriteResult::written);
    // The mode stays set until after this comparison, since the expected colours go through the
    // same map.
    expect_picture(QImage(QString::fromStdString((dir / "WB.BMP").string())), {0, 0, 63, 20});
}

// Above or below the picture the strip keeps the picture's own columns and is 3 rows high. A
// picture of full height leaves no such rows, so the strip takes the free columns beside it.
TEST_F(ScreenBmp, ProgressStripPlaces) {
    const struct {
        ScreenRect picture, strip;
    } cases[] = {
        {{10, 10, 200, 100}, {10, 347, 200, 349}},  // bottom rows, below the picture
        {{10, 3, 200, 349}, {10, 347, 200, 349}},   // near the top: bottom rows all the same
        {{10, 50, 200, 349}, {10, 0, 200, 2}},      // reaching the bottom: top rows
        {{10, 0, 200, 349}, {201, 347, 639, 349}},  // full height, left: beside it on the right
        {{300, 0, 639, 349}, {0, 347, 299, 349}},   // full height, right: on the left
        {{0, 0, 639, 349}, {334, 349, 639, 349}},   // full screen: part of the last row
    };
    for (const auto& c : cases) {
        const ScreenRect s = bmp_progress_strip(c.picture, 639, 349);
        EXPECT_EQ((std::vector<int>{s.x1, s.y1, s.x2, s.y2}), (std::vector<int>{c.strip.x1, c.strip.y1, c.strip.x2, c.strip.y2}))
            << c.picture.x1 << "," << c.picture.y1 << "-" << c.picture.x2 << "," << c.picture.y2;
    }
}

TEST_F(ScreenBmp, BarNeverShowsInThePictureAndLeavesNoTrace) {
    // Pictures that the bar's strip overlaps; the screen afterwards is as before.
    const ScreenRect cases[] = {{0, 3, 639, 349}, {0, 0, 639, 349}, {10, 0, 300, 349}, {10, 0, 639, 349}, {0, 0, 100, 340},
                                {0, 100, 300, 110}};
    const std::vector<short> before = screen();
    for (const ScreenRect& r : cases) {
        ASSERT_EQ(write_screen_bmp("OVER.BMP", true, r, 639, 349), BmpWriteResult::written);
        // The expected rectangle is the widened one: 10 to 300 is 291 columns, which become 320,
        // so it runs to 329.
        expect_picture(QImage(QString::fromStdString((dir / "OVER.BMP").string())), bmp_round_width(r, 639));
        // Also supports the check above: with the screen unchanged, a matching picture holds
        // nothing of the bar.
        EXPECT_EQ(screen(), before) << r.x1 << "," << r.y1 << "-" << r.x2 << "," << r.y2;
    }
}

TEST_F(ScreenBmp, NoMemoryForTheStripSavesWithoutABar) {
    const std::vector<short> before = screen();
    graph_image_allocator = [](std::size_t) -> void* { return nullptr; };
    const BmpWriteResult result = write_screen_bmp("NOBAR.BMP", true, {0, 100, 300, 110}, 639, 349);
    // Restored before the ASSERT, which would leave the test with the failing allocator still
    // installed.
    graph_image_allocator = std::malloc;
    ASSERT_EQ(result, BmpWriteResult::written);
    expect_picture(QImage(QString::fromStdString((dir / "NOBAR.BMP").string())), {0, 100, 319, 110});
    EXPECT_EQ(screen(), before);
}

// A wildcard, two DOS device names, one of them with an extension, and a missing directory. The
// host's file system could accept some of these as ordinary names, so they have to be refused by
// DOS rules, and without leaving an empty file.
TEST_F(ScreenBmp, NamesThatCannotBeCreated) {
    for (const char* name : {"A*.BMP", "PRN", "NODIR\\X.BMP", "LPT1.BMP"})
        EXPECT_EQ(write_screen_bmp(name, true, {0, 0, 31, 1}, 639, 349), BmpWriteResult::cannot_create) << name;
    EXPECT_TRUE(fs::is_empty(dir));
}

// Holds the process's file-size limit at `bytes` (writes beyond it fail as on a full disk).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit takes effect, as the signal's default action would end the test
        // process.
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Lowers the soft limit alone, which the destructor may raise again up to the unchanged
        // hard limit.
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // The limit goes first, then the handler, so that the signal cannot arrive with its old action
    // while the limit still holds.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, old_handler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
    bool ok_ = false;
};

TEST_F(ScreenBmp, DiskFullLeavesNoFileAndKeepsTheOldOne) {
    {
        std::ofstream old(dir / "OLD.BMP");
        old << "old picture";
    }
    {
        // A full screen needs 118 + 112000 bytes, so the write breaks off partway. The scope ends
        // before the directory is examined.
        FileSizeLimit limit(20000);
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(write_screen_bmp("NEW.BMP", true, {0, 0, 639, 349}, 639, 349), BmpWriteResult::write_failed);
        EXPECT_EQ(write_screen_bmp("OLD.BMP", true, {0, 0, 639, 349}, 639, 349), BmpWriteResult::write_failed);
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
    // The new name must not appear at all, and no temporary file may stay beside the old picture.
    EXPECT_EQ(left, std::vector<std::string>{"OLD.BMP"});
    EXPECT_EQ(file_bytes("OLD.BMP"), "old picture");
}

}  // namespace
