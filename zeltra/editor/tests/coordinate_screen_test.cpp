#include "zeltra/editor/coordinate_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos/toolkit/tests/graph_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "zeltra/model/input_data_file.h"
#include "platform/screen/testing/graphics_text.h"
#include "platform/screen/testing/pcrun_session.h"

namespace {

using pcrun_test::find_graphics_text;
using pcrun_test::graphics_text_is;
using pcrun_test::PcrunSession;
using pcrun_test::text_cells_are;

const std::string probe = COORDINATE_SCREEN_PROBE;
// Three nodes: a support at the origin, a loaded moving node at (1, 0, 0.5), an unloaded one at
// (0.5, 1.5, 1); links 1-2 and 2-3; scale 2.
const std::string model = std::string(TEST_DATA_DIR) + "/three_nodes.dat";

// The probe in a session of its own; the model is copied in as MODEL.DAT.
struct Screen : PcrunSession {
    explicit Screen(const std::string& name) : PcrunSession("coordinate_screen_" + name) { copy_in(model, "MODEL.DAT"); }
    int run(const std::string& script, const char* flag = "1", const char* results_to_files = "1") {
        return PcrunSession::run(script, probe, {"MODEL.DAT", flag, results_to_files});
    }
    pc::IndexedImage png(const std::string& dump) const {
        pc::IndexedImage image;
        EXPECT_TRUE(pc::read_indexed_png((dir / "dumps" / (dump + ".png")).string(), image)) << dump;
        return image;
    }
    // screen.out: result, view, scale, then one line per node.
    std::vector<std::string> out() const { return pcrun_test::lines_of(file("screen.out")); }
};

int pixels(const pc::IndexedImage& im, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += im.at(x, y) == colour;
    return n;
}

// From the editor item, where the bar starts.
const std::string node_item = "Left Left Left Enter\n";
const std::string scale_item = "Left Left Enter\n";
const std::string print_item = "Left Enter\n";
const std::string exit_item = "Right Right Right Enter\n";

TEST(CoordinateScreen, NodeNumbersOutsideTheModelAreRefusedAndEscKeepsACoordinate) {
    Screen s("node");
    s.run("wait-idle\ndump start\n" + node_item + "\"4\" Enter\ndump four\nEnter\n" + node_item +
          "\"-3\" Enter\ndump minus\nEnter\n" + node_item + "\"0\" Enter\ndump zero\n\"2\" Enter\nEsc\ndump kept\n"
          "\"0.7\" Enter\nEsc\ndump closed\n" + exit_item);
    ASSERT_EQ(s.status, 0);
    const auto start = s.png("start");
    EXPECT_TRUE(text_cells_are(start, 1, 1, "Габарит"_cp866, 14));
    EXPECT_TRUE(text_cells_are(start, 2, 1, "2 м"_cp866, 14));
    // Node 4 of three, and node -3, get the count's message (three: "узла").
    for (const char* dump : {"four", "minus"})
        EXPECT_TRUE(find_graphics_text(s.png(dump), "В системе всего 3 узла !"_cp866, 14)) << dump;
    // 0 is asked again: the panel waits for the number, no coordinate is asked yet.
    const auto zero = s.png("zero");
    EXPECT_TRUE(graphics_text_is(zero, 12, 13, "Номер узла ="_cp866, 14));
    EXPECT_TRUE(graphics_text_is(zero, 12, 65, "<Esc>: отказ"_cp866, 14));
    EXPECT_FALSE(find_graphics_text(zero, "<Esc>:", 8));
    // Esc at X shows the kept value in grey; the Y hint covers only the letter of the X hint.
    const auto kept = s.png("kept");
    EXPECT_TRUE(graphics_text_is(kept, 44, 26, "1", 8));
    EXPECT_TRUE(graphics_text_is(kept, 12, 67, "<Esc>: Y не менять"_cp866, 8));
    EXPECT_EQ(s.out(), (std::vector<std::string>{"0", "220 117 200", "2", "0 0 0", "1 0.7 0.5", "0.5 1.5 1"}));
}

TEST(CoordinateScreen, AnAnswerOfTwoHalvesTheScaleAndDoublesThePicture) {
    Screen s("scale");
    s.run("wait-idle\ndump start\n" + scale_item + "\"0\" Enter\ndump zero\n\"2\" Enter\ndump halved\n" + exit_item);
    ASSERT_EQ(s.status, 0);
    const auto zero = s.png("zero");
    EXPECT_TRUE(text_cells_are(zero, 24, 1, "Во сколько раз увеличить изображение? : "_cp866, 14));
    const auto halved = s.png("halved");
    EXPECT_TRUE(text_cells_are(halved, 2, 1, "1 м"_cp866, 14));
    // The loaded node 2, outlined 12: at (249, 220) for the scale 2, at (381, 240) for 1.
    const auto start = s.png("start");
    EXPECT_GT(pixels(start, 12, 242, 214, 256, 225), 30);
    EXPECT_EQ(pixels(start, 12, 374, 234, 388, 245), 0);
    EXPECT_GT(pixels(halved, 12, 374, 234, 388, 245), 30);
    EXPECT_EQ(pixels(halved, 12, 242, 214, 256, 225), 0);
    EXPECT_EQ(s.out().at(2), "1");
}

TEST(CoordinateScreen, AMagnificationThatTakesTheScaleBeyondTheFloatsIsRefused) {
    Screen s("scale_refused");
    s.run("wait-idle\n" + scale_item + "\"1e-38\" Enter\nwait-idle\n" + scale_item + "\"1e-38\" Enter\nwait-idle\n" +
          exit_item);
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(s.out().at(2), "2e+38");  // once, not twice
}

TEST(CoordinateScreen, TheEditorItemGivesOneAndTheExitOrEscZero) {
    const struct {
        const char* name;
        std::string keys;
        const char* result;
    } cases[] = {{"editor", "Enter\n", "1"}, {"exit", exit_item, "0"}, {"esc", "Esc\n", "0"}};
    for (const auto& c : cases) {
        Screen s(c.name);
        s.run("wait-idle\n" + c.keys);
        ASSERT_EQ(s.status, 0) << c.name;
        EXPECT_EQ(s.out().at(0), c.result) << c.name;
    }
}

TEST(CoordinateScreen, PrintWithOutputToFilesSavesTheWholeScreenWithoutTheBar) {
    Screen s("bmp");
    s.run("wait-idle\n" + print_item + "\"PIC.BMP\" Enter Enter\nwait-idle\n" + exit_item);
    ASSERT_EQ(s.status, 0);
    const std::string bmp = s.file("PIC.BMP");
    ASSERT_EQ(bmp.size(), 118u + 320 * 350);
    const auto word = [&](int at) {
        return static_cast<uint8_t>(bmp[at]) | static_cast<uint8_t>(bmp[at + 1]) << 8 | static_cast<uint8_t>(bmp[at + 2]) << 16;
    };
    EXPECT_EQ(word(2), 118 + 320 * 350);  // the file size
    EXPECT_EQ(word(18), 640);
    EXPECT_EQ(word(22), 350);
    // The bottom 15 rows (the first in the file) are blank: the strip was put back before the save; the
    // picture is there (the row of the origin).
    EXPECT_GE(bmp.find_first_not_of('\0', 118), 118u + 320 * 15);
    EXPECT_NE(bmp.substr(118 + 320 * (349 - 200), 320).find_first_not_of('\0'), std::string::npos);
}

TEST(CoordinateScreen, PrintToThePrinterSendsTheScreenDump) {
    Screen s("printer");
    s.run("wait-idle\n" + print_item + "Left Enter\nwait-idle\n" + exit_item, "1", "0");
    ASSERT_EQ(s.status, 0);
    const std::string out = s.file("dumps/printer.out");
    // 44 bands (the last of 6 rows after its own line spacing), each ESC L with 640 columns and CR LF,
    // after the line feed and line spacing that start the printout and before the spacing put back.
    EXPECT_EQ(out.size(), 1u + 3 + 44 * (4 + 640 + 2) + 3 + 4);
    EXPECT_EQ(out.substr(0, 8), std::string("\n\x1B" "3\x18\x1BL\x80\x02", 8));
}

TEST(CoordinateScreen, TurnAboutZAndShift) {
    Screen s("turn_shift");
    s.run("wait-idle\nRight Enter\ndump axes\nRight Right Enter\n\"90\" Enter\nwait-idle\nRight Right Enter\ndump shift\n"
          "\"1\" Enter \"2\" Enter \"3\" Enter\nwait-idle\n" + exit_item);
    ASSERT_EQ(s.status, 0);
    EXPECT_TRUE(text_cells_are(s.png("axes"), 1, 1, "Повернуть систему вокруг оси :"_cp866, 14));
    EXPECT_TRUE(text_cells_are(s.png("shift"), 1, 1, "Сдвинуть систему вдоль осей [м]:"_cp866, 14));
    // 90 degrees about z takes x to y; then every node moves by (1, 2, 3).
    EXPECT_EQ(s.out(), (std::vector<std::string>{"0", "220 117 200", "2", "1 2 3", "1 3 3.5", "-0.5 2.5 4"}));
}

TEST(CoordinateScreen, ANewModelTypesItsCoordinatesAndGetsTheLargestDistanceAsScale) {
    const struct {
        const char* name;
        std::string keys;
        const char* scale;
    } cases[] = {
        {"new_origin", "Esc\n", "1"},                                   // every node at the origin
        {"new_typed", "\"3\" Enter Up Right \"4\" Enter Esc\n", "5"},  // node 1 at (3, 4, 0)
    };
    for (const auto& c : cases) {
        Screen s(c.name);
        s.run("wait-idle\ndump table\n" + c.keys + "wait-idle\ndump picture\nEsc\n", "0");
        ASSERT_EQ(s.status, 0) << c.name;
        EXPECT_EQ(s.cells("table", 1, 52, 17), "Координаты узлов.") << c.name;
        EXPECT_NE(s.cells("table", 1, 1, 80).find(" X,м ═══════ Y,м ═══════ Z,м "), std::string::npos) << c.name;
        EXPECT_TRUE(text_cells_are(s.png("picture"), 2, 1, std::string(c.scale) + " м"_cp866, 14)) << c.name;
        EXPECT_EQ(s.out().at(2), c.scale) << c.name;
    }
}

// Without memory for the bottom strip the screen says so and works on.
class CoordinateScreenMemory : public GraphWidgetTest {};

TEST_F(CoordinateScreenMemory, AStripThatCannotBeSavedIsReportedAndTheScreenWorksOn) {
    zeltra::EditorModel m;
    ASSERT_EQ(zeltra::read_input_data_file(model, m, [](const char*) {}), zeltra::READ_OK);
    no_memory();
    pc::IndexedImage message, bar;
    play({act([&] {
              message = dump("_message");
              press_now("Enter");
          }),
          act([&] {
              bar = dump("_bar");
              press_now("Esc");
          })});
    zeltra::PictureView view;
    EXPECT_EQ(zeltra::edit_node_coordinates(zeltra::MODEL_COORDINATES, view, m, 1), zeltra::COORDINATES_LEFT);
    EXPECT_TRUE(find_graphics_text(message, " Нехватает оперативной памяти ! "_cp866, 14));
    EXPECT_TRUE(find_graphics_text(bar, "Редактор"_cp866, 0));  // the bar, its editor item selected
    EXPECT_TRUE(text_cells_are(bar, 2, 1, "2 м"_cp866, 14));
}

}  // namespace
