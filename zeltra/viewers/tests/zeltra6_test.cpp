// zeltra6 end to end: the program under pcrun on the small models of tests/data and results files the
// tests write; the frames read back from the graphics dumps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/screen/testing/graphics_text.h"
#include "platform/screen/testing/pcrun_session.h"
#include "zeltra/analysis/results_file.h"
#include "zeltra/viewers/tests/zeltra5_task.h"

namespace {

namespace fs = std::filesystem;
using pcrun_test::find_graphics_text;
using pcrun_test::graphics_text_is;
using pcrun_test::PcrunSession;
using zeltra5_test::image;

const std::string zeltra6 = PROGRAM_DIR "/zeltra6";
const fs::path fixtures = TEST_DATA_DIR;

// Node i's displacement in record r: -0.4 to 0.4 mm, different from node to node and record to record.
double displacement_of(int r, int i) { return 0.0002 * ((r * 3 + i * 2) % 5 - 2); }

// The records zeltra6 reads: zeltra5's test values with these displacements.
double record_value(int block, int r, int i) {
    return block == 2 ? displacement_of(r, i) : zeltra5_test::standard_value(block, r, i);
}
void write_results(const fs::path& path, zeltra::ResultsHeader header, int16_t node_count, int records) {
    zeltra5_test::write_results(path, header, node_count, records, record_value);
}

// free_five.dat: five moving nodes, links 1-2, 2-3 and 3-4, node 5 in no link. supported.dat: node 1 a
// fixed support, links 1-2 and 2-3 to two moving nodes.
PcrunSession task(const std::string& name, const std::string& model = "free_five.dat") {
    PcrunSession s("zeltra6_" + name);
    s.copy_in(fixtures / model, "MODEL.DAT");
    s.write("TASK.STA", "MODEL.DAT\n\nRESULTS.RES\n 0 1 1\n");
    return s;
}

bool page_shows(const PcrunSession& s, const std::string& dump, const std::string& utf8_text) {
    const std::string text = cp866::from_utf8(utf8_text);
    for (const std::string& row : s.page(dump))
        if (row.find(text) != std::string::npos) return true;
    return false;
}

// The answers at the bottom line: K, then Kx, Ky and Kz.
std::string factors(const char* k, const char* kx, const char* ky, const char* kz) {
    return std::string("\"") + k + "\" Enter \"" + kx + "\" Enter \"" + ky + "\" Enter \"" + kz + "\" Enter\n";
}
const std::string step_mode = "Right Enter\n";
// Dumps w0..w(count - 1), each at a wait of the step mode, and goes on after each.
std::string step_waits(int count) {
    std::string keys;
    for (int w = 0; w < count; ++w) keys += "dump w" + std::to_string(w) + "\nSpace\n";
    return keys;
}

// The node pictures at rest, 117 + trunc(220 (1.2 x + 1.3 y)) and 200 + trunc(220 (0.6 x - 0.3 y)) -
// trunc(1.4 z 132) for the coordinates of free_five.dat (scale 1).
struct Place {
    int x, y;
};
constexpr Place rest[] = {{181, 129}, {279, 133}, {397, 168}, {499, 155}, {263, 93}};
const float rest_z[] = {0.52f, 0.61f, 0.47f, 0.63f, 0.93f};

struct Box {
    int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Box& b) { return o << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")"; }

// Where the pixels of the colour lie within `reach` of (x, y).
Box colour_box(const pc::IndexedImage& im, int colour, int x, int y, int reach) {
    Box b;
    for (int py = y - reach; py <= y + reach; ++py)
        for (int px = x - reach; px <= x + reach; ++px)
            if (im.at(px, py) == colour) b = {std::min(b.x1, px), std::min(b.y1, py), std::max(b.x2, px), std::max(b.y2, py)};
    return b;
}
// A moving node without load: the ellipse outline in colour 11 in (X - 7, Y - 6)-(X + 7, Y + 5).
Box ellipse_at(Place p) { return {p.x - 7, p.y - 6, p.x + 7, p.y + 5}; }

// The picture of a node at rest: its outline, fill and number, the links under it left out.
std::vector<uint8_t> node_pixels(const pc::IndexedImage& im, Place p) {
    std::vector<uint8_t> pixels;
    for (int y = p.y - 6; y <= p.y + 5; ++y)
        for (int x = p.x - 7; x <= p.x + 7; ++x) pixels.push_back(im.at(x, y) == 10 ? 0 : im.at(x, y));
    return pixels;
}

TEST(Zeltra6, WithoutItsArgumentItSaysHowToStartOrEndsSilently) {
    PcrunSession s = task("arguments");
    EXPECT_EQ(s.run("", zeltra6, {}), 2);
    EXPECT_NE(s.file("dumps/stderr.txt").find("usage: zeltra6 STATUS-FILE"), std::string::npos);
    EXPECT_EQ(s.run("", zeltra6, {""}), 0);
    EXPECT_EQ(s.file("dumps/stderr.txt"), "");
}

TEST(Zeltra6, MissingDamagedAndEmptyFilesAreToldInTextMode) {
    const std::string header_only_decimation_0("\x0A\x00\0\0\0\0\0\0\xF0\x3F\0\0", 12);
    struct Case {
        const char* name;
        std::function<void(PcrunSession&)> prepare;
        const char* status_file;
        const char* message;
    } cases[] = {
        {"no_status", [](PcrunSession&) {}, "NONE.STA", " Статус-Файл 'NONE.STA' не найден "},
        // With the results missing too, the input-data file is named first.
        {"no_model", [](PcrunSession& s) { fs::remove(s.dir / "MODEL.DAT"); }, "TASK.STA", " Файл MODEL.DAT не найден "},
        {"no_results", [](PcrunSession&) {}, "TASK.STA", " Файл RESULTS.RES не найден "},
        {"damaged_model",
         [](PcrunSession& s) {
             s.write("MODEL.DAT", "5 3 3 0 1 0 2 0 0 0\n 0 0");
             write_results(s.dir / "RESULTS.RES", {10, 0.01, 3}, 5, 4);
         },
         "TASK.STA", " Файл MODEL.DAT испорчен "},
        {"shorter_than_its_header", [](PcrunSession& s) { s.write("RESULTS.RES", std::string("\x0A\x00\0\0\0", 5)); },
         "TASK.STA", " Файл результатов 'RESULTS.RES' пуст "},
        {"decimation_0", [&](PcrunSession& s) { s.write("RESULTS.RES", header_only_decimation_0); }, "TASK.STA",
         " Файл результатов 'RESULTS.RES' пуст "},
    };
    for (const Case& c : cases) {
        PcrunSession s = task(c.name);
        c.prepare(s);
        EXPECT_EQ(s.run("wait-idle\ndump message\nEnter\n", zeltra6, {c.status_file}), 0) << c.name;
        EXPECT_TRUE(page_shows(s, "message", c.message)) << c.name;
    }
}

// n = 10, M = 3, dt = 0.01: four records. Each wait stands on the frame shown while the next one is drawn:
// the picture at rest first, then the four frames, the last one too; then the menu again.
TEST(Zeltra6, StepModeWaitsOnThePictureAtRestAndOnEveryFrame) {
    PcrunSession s = task("steps");
    write_results(s.dir / "RESULTS.RES", {10, 0.01, 3}, 5, 4);
    const std::string script = "wait-idle\ndump menu\n" + step_mode + factors("1", "1", "0", "0") + step_waits(5) +
                               "dump menu_again\nEsc\n";
    ASSERT_EQ(s.run(script, zeltra6, {"TASK.STA"}), 0) << s.file("dumps/stderr.txt");

    const pc::IndexedImage menu = image(s, "menu");
    EXPECT_TRUE(find_graphics_text(menu, "Процесс пошагово"_cp866, 14));
    EXPECT_TRUE(find_graphics_text(menu, " 0-узел "_cp866, 14));  // no fixed support: four buttons
    EXPECT_EQ(colour_box(menu, 11, rest[1].x, rest[1].y, 10), ellipse_at(rest[1]));

    const pc::IndexedImage at_rest = image(s, "w0");
    EXPECT_TRUE(graphics_text_is(at_rest, 4, 2, "t = 0", 15));
    EXPECT_EQ(colour_box(at_rest, 11, rest[1].x, rest[1].y, 10), ellipse_at(rest[1]));
    const char* const labels[] = {"Точка 0, t = 0 c", "Точка 3, t = 0.03 c", "Точка 6, t = 0.06 c", "Точка 9, t = 0.09 c"};
    for (int w = 0; w < 5; ++w) {
        const pc::IndexedImage im = image(s, "w" + std::to_string(w));
        EXPECT_TRUE(graphics_text_is(im, 2, 336, "<F1>: печать, <Esc>: стоп"_cp866, 7)) << w;
        if (w > 0) {
            EXPECT_TRUE(graphics_text_is(im, 1, 0, cp866::from_utf8(labels[w - 1]), 15)) << w;
        }
    }
    EXPECT_TRUE(find_graphics_text(image(s, "menu_again"), "Прцесс в движении"_cp866, 0));  // selected again
}

// Kx 0, Ky 0, Kz 1, K 100: each node moves straight up or down, by trunc(1.4 z' 132) - trunc(1.4 z 132)
// pixels with z' = z + 100 u; node 5, in no link, too, and nothing stands at the origin.
TEST(Zeltra6, VerticalFactorMovesEveryNodeUpOrDownByItsProjectedDisplacement) {
    PcrunSession s = task("vertical");
    write_results(s.dir / "RESULTS.RES", {3, 0.01, 1}, 5, 4);
    ASSERT_EQ(s.run("wait-idle\n" + step_mode + factors("100", "0", "0", "1") + step_waits(5) + "Esc\n", zeltra6,
                    {"TASK.STA"}),
              0);
    for (int r = 0; r < 4; ++r) {
        const pc::IndexedImage im = image(s, "w" + std::to_string(r + 1));
        int moved = 0;
        for (int i = 1; i <= 5; ++i) {
            const float z = rest_z[i - 1];
            const float z_moved = z + static_cast<float>(displacement_of(r, i)) * 100.0f * 1.0f;
            const int lift = static_cast<int>(std::trunc(z_moved * 132.0 * 1.4)) - static_cast<int>(std::trunc(z * 132.0 * 1.4));
            const Place p{rest[i - 1].x, rest[i - 1].y - lift};
            moved += lift != 0;
            EXPECT_EQ(colour_box(im, 11, p.x, p.y, 10), ellipse_at(p)) << "record " << r << " node " << i;
        }
        EXPECT_GE(moved, 4) << r;
        EXPECT_EQ(colour_box(im, 11, 117, 200, 12), Box{}) << r;  // no node at the origin
        EXPECT_EQ(colour_box(im, 1, 117, 200, 12), Box{}) << r;
    }
}

// The still node (offered without fixed supports): its picture is the same in every frame while the
// others move; 0 holds none, a number above the node count holds the last node.
TEST(Zeltra6, StillNodeStandsInEveryFrame) {
    const struct {
        const char* typed;
        int still;  // 0 none
    } cases[] = {{"2", 2}, {"0", 0}, {"9", 5}};
    for (const auto& c : cases) {
        PcrunSession s = task(std::string("still_") + c.typed);
        write_results(s.dir / "RESULTS.RES", {3, 0.01, 1}, 5, 4);
        const std::string script = "wait-idle\nLeft Enter\ndump question\n\"" + std::string(c.typed) + "\" Enter\n" +
                                   step_mode + factors("100", "1", "0", "0") + step_waits(5) + "Esc\n";
        ASSERT_EQ(s.run(script, zeltra6, {"TASK.STA"}), 0) << c.typed;
        EXPECT_TRUE(pcrun_test::text_cells_are(image(s, "question"), 25, 1,
                                               "Номер узла, который на экране будет неподвижным ="_cp866, 14))
            << c.typed;
        const pc::IndexedImage at_rest = image(s, "w0");
        for (int i = 1; i <= 5; ++i) {
            int same = 0;
            for (int w = 1; w <= 4; ++w)
                same += node_pixels(image(s, "w" + std::to_string(w)), rest[i - 1]) == node_pixels(at_rest, rest[i - 1]);
            if (i == c.still) {
                EXPECT_EQ(same, 4) << c.typed << " node " << i;
            } else {
                EXPECT_LT(same, 4) << c.typed << " node " << i;
            }
        }
    }
}

TEST(Zeltra6, FixedSupportLeavesTheStillNodeOutOfTheMenu) {
    PcrunSession s = task("supported", "supported.dat");
    write_results(s.dir / "RESULTS.RES", {3, 0.01, 1}, 3, 4);
    // Esc gives the index after the last button, the still node's with four: here it leaves.
    ASSERT_EQ(s.run("wait-idle\ndump menu\nEsc\n", zeltra6, {"TASK.STA"}), 0);
    const pc::IndexedImage menu = image(s, "menu");
    EXPECT_TRUE(find_graphics_text(menu, "  Выход  "_cp866, 14));
    EXPECT_FALSE(find_graphics_text(menu, " 0-узел "_cp866, 14));
    EXPECT_NE(s.file("dumps/programs.log").find("end 1 0"), std::string::npos);
}

// Esc at K or at a direction factor, K not above 0 and a factor below 0 lead back to the menu; so does Esc
// in the step mode. The menu's Esc ends the program.
TEST(Zeltra6, LeavingTheQuestionsOrTheStepsGoesBackToTheMenu) {
    PcrunSession s = task("back_to_menu");
    write_results(s.dir / "RESULTS.RES", {3, 0.01, 1}, 5, 4);
    const std::string script = "wait-idle\nEnter Esc\ndump m1\n"
                               "Enter \"-2\" Enter\ndump m2\n"
                               "Enter \"1\" Enter \"1\" Enter Esc\ndump m3\n"
                               "Enter \"1\" Enter \"1\" Enter \"1\" Enter \"-1\" Enter\ndump m4\n" +
                               step_mode + factors("1", "1", "1", "1") + "Space Esc\ndump m5\nEsc\n";
    ASSERT_EQ(s.run(script, zeltra6, {"TASK.STA"}), 0);
    for (const char* dump : {"m1", "m2", "m3", "m4", "m5"})
        EXPECT_TRUE(find_graphics_text(image(s, dump), "Процесс пошагово"_cp866, 14)) << dump;
    // Esc at the wait on the first frame: page 0 holds that frame under the menu.
    EXPECT_TRUE(graphics_text_is(image(s, "m5"), 1, 0, "Точка 0, t = 0 c"_cp866, 15));
    EXPECT_NE(s.file("dumps/programs.log").find("end 1 0"), std::string::npos);
}

// A file with its header only: the first frame finds no record; the panel stands on the screen until a
// key, then the program ends.
TEST(Zeltra6, HeaderWithoutRecordsShowsTheShortResultsPanelAndEnds) {
    PcrunSession s = task("header_only");
    write_results(s.dir / "RESULTS.RES", {10, 0.01, 3}, 5, 0);
    ASSERT_EQ(s.run("wait-idle\nEnter\n" + factors("1", "1", "1", "1") + "dump short\nEnter\n", zeltra6, {"TASK.STA"}), 0);
    const pc::IndexedImage im = image(s, "short");
    EXPECT_TRUE(find_graphics_text(im, " В файле результатов нехватает данных, "_cp866, 14));
    EXPECT_TRUE(find_graphics_text(im, " Нажмите клавишу"_cp866, 14));
    EXPECT_NE(s.file("dumps/programs.log").find("end 1 0"), std::string::npos);
}

// The colour indices of a 4-bit BMP of the toolkit, top row first.
pc::IndexedImage read_bmp(const std::string& bytes) {
    pc::IndexedImage im;
    if (bytes.size() < 118) return im;
    int32_t offset = 0;
    std::memcpy(&offset, bytes.data() + 10, 4);
    std::memcpy(&im.width, bytes.data() + 18, 4);
    std::memcpy(&im.height, bytes.data() + 22, 4);
    const size_t stride = static_cast<size_t>((im.width + 7) / 8 * 4);
    if (bytes.size() < static_cast<size_t>(offset) + stride * static_cast<size_t>(im.height)) return {};
    for (int y = 0; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) {
            const auto byte = static_cast<uint8_t>(bytes[static_cast<size_t>(offset) + stride * static_cast<size_t>(im.height - 1 - y) +
                                                         static_cast<size_t>(x / 2)]);
            im.pixels.push_back(x % 2 == 0 ? byte >> 4 : byte & 0x0F);
        }
    return im;
}

// F1 at a wait of the step mode, " В файл ": the frame shown goes to the BMP without the hint; the hint
// and the same frame come back, and the next key goes on to the next record.
TEST(Zeltra6, StepModeSavesTheFrameShownWithoutTheHint) {
    PcrunSession s = task("bmp");
    write_results(s.dir / "RESULTS.RES", {10, 0.01, 3}, 5, 4);
    const std::string script = "wait-idle\n" + step_mode + factors("100", "1", "1", "1") +
                               "Space Space\ndump before\nF1\ndump question\nEnter\n" +
                               zeltra5_test::new_name("FRAME.BMP") + "Enter\n"  // the colours as on the screen
                               "dump after\nSpace\ndump next\nEsc\nEsc\n";
    ASSERT_EQ(s.run(script, zeltra6, {"TASK.STA"}), 0) << s.file("dumps/stderr.txt");

    const pc::IndexedImage before = image(s, "before");
    ASSERT_TRUE(graphics_text_is(before, 1, 0, "Точка 3, t = 0.03 c"_cp866, 15));
    EXPECT_TRUE(find_graphics_text(image(s, "question"), " Картинку выводить: "_cp866, 0, 14));
    const pc::IndexedImage bmp = read_bmp(s.file("FRAME.BMP"));
    ASSERT_EQ(bmp.width, 640);
    ASSERT_EQ(bmp.height, 350);
    int hint = 0, differ = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool under_hint = x >= 1 && x <= 250 && y >= 336;
            if (under_hint) {
                hint += before.at(x, y) == 7;
                EXPECT_EQ(bmp.at(x, y), 0) << x << " " << y;
            } else {
                differ += bmp.at(x, y) != before.at(x, y);
            }
        }
    EXPECT_GT(hint, 100);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(image(s, "after").pixels, before.pixels);
    EXPECT_TRUE(graphics_text_is(image(s, "next"), 1, 0, "Точка 6, t = 0.06 c"_cp866, 15));
}

// The motion mode runs until a key: it stops after the frame shown, and the menu stands over the last
// frame drawn on page 0 (an even record).
TEST(Zeltra6, MotionModeStopsOnAKeyWithTheMenuOverPageZerosLastFrame) {
    PcrunSession s = task("motion");
    write_results(s.dir / "RESULTS.RES", {300, 0.01, 1}, 5, 301);
    ASSERT_EQ(s.run("wait-idle\nEnter\n" + factors("100", "1", "1", "1") + "Space\ndump menu\nEsc\n", zeltra6, {"TASK.STA"}), 0);
    const pc::IndexedImage menu = image(s, "menu");
    ASSERT_TRUE(graphics_text_is(menu, 1, 0, "Точка "_cp866, 15));
    const int k = std::stoi(pcrun_test::graphics_text_at(menu, 1 + 6 * 8, 0, 3, 15));
    EXPECT_GT(k, 0);
    EXPECT_LT(k, 300);
    EXPECT_EQ(k % 2, 0);
    EXPECT_TRUE(find_graphics_text(menu, "Процесс пошагово"_cp866, 14));
}

}  // namespace
