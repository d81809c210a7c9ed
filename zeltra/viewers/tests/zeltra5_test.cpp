// zeltra5 end to end: the program under pcrun on a small model and results files the tests write.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dos/toolkit/graphics_dump.h"
#include "dos/toolkit/dot_predicates.h"
#include "dos/toolkit/printer.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "platform/pc/printer.h"
#include "platform/pc/video.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/analysis/engine.h"
#include "zeltra/analysis/load_laws.h"
#include "zeltra/viewers/tests/zeltra5_task.h"

namespace {

using namespace zeltra5_test;
using pcrun_test::find_graphics_text;
using pcrun_test::graphics_text_is;

// Whether the text stands on a row of the dumped text page.
bool page_shows(const PcrunSession& s, const std::string& dump, const std::string& utf8_text) {
    const std::string text = cp866::from_utf8(utf8_text);
    for (const std::string& row : s.page(dump))
        if (row.find(text) != std::string::npos) return true;
    return false;
}

struct BmpSize {
    int32_t width = 0, height = 0;
};
BmpSize bmp_size(const PcrunSession& s, const std::string& name) {
    const std::string bytes = s.file(name);
    BmpSize size;
    if (bytes.size() < 26) return size;
    std::memcpy(&size.width, bytes.data() + 18, 4);
    std::memcpy(&size.height, bytes.data() + 22, 4);
    return size;
}

TEST(Zeltra5, WithoutItsArgumentItSaysHowToStartOrEndsSilently) {
    PcrunSession s = task("arguments");
    EXPECT_EQ(s.run("", zeltra5, {}), 2);
    EXPECT_NE(s.file("dumps/stderr.txt").find("usage: zeltra5 STATUS-FILE"), std::string::npos);
    // zeltra passes an empty name when it has none: the program ends at once, the screen untouched.
    EXPECT_EQ(s.run("", zeltra5, {""}), 0);
    EXPECT_EQ(s.file("dumps/stderr.txt"), "");
    EXPECT_NE(s.file("dumps/programs.log").find("end 1 0"), std::string::npos);
}

TEST(Zeltra5, MissingAndDamagedFilesAreNamed) {
    struct Case {
        const char* name;
        std::function<void(PcrunSession&)> prepare;
        const char* status_file;
        const char* message;
    } cases[] = {
        {"no_status", [](PcrunSession&) {}, "NONE.STA", " Статус-Файл 'NONE.STA' не найден "},
        {"no_model", [](PcrunSession& s) { fs::remove(s.dir / "MODEL.DAT"); }, "TASK.STA", " Файл MODEL.DAT не найден "},
        {"damaged_model", [](PcrunSession& s) { s.write("MODEL.DAT", "5 3 3 0 1 0 2 0 0 0\n 0 0"); }, "TASK.STA",
         " Файл MODEL.DAT испорчен "},
        {"no_results", [](PcrunSession&) {}, "TASK.STA", " Файл RESULTS.RES не найден "},
        // A decimation of 0 gives no record count: the header is damaged.
        {"zero_decimation", [](PcrunSession& s) { s.write("RESULTS.RES", std::string("\x0A\x00\0\0\0\0\0\0\xF0\x3F\0\0", 12)); },
         "TASK.STA", " Файл результатов RESULTS.RES испорчен "},
        {"short_header", [](PcrunSession& s) { s.write("RESULTS.RES", std::string("\x0A\x00\0\0", 4)); }, "TASK.STA",
         " Файл результатов RESULTS.RES испорчен "},
        // A name the status file cannot hold leaves every name empty.
        {"name_too_long", [](PcrunSession& s) { s.write("TASK.STA", std::string(90, 'A') + "\n\nRESULTS.RES\n 0 1 1\n"); },
         "TASK.STA", " Файл  не найден "},
    };
    for (const Case& c : cases) {
        PcrunSession s = task(c.name);
        c.prepare(s);
        EXPECT_EQ(s.run("wait-idle\ndump message\nEnter\n", zeltra5, {c.status_file}), 0) << c.name;
        EXPECT_TRUE(page_shows(s, "message", c.message)) << c.name;
    }
}

TEST(Zeltra5, RecordsCutShortShowTheShortResultsBoxAndEnd) {
    PcrunSession s = task("short");
    write_results(s.dir / "RESULTS.RES", {10, 0.01, 1}, 5, 3);  // 3 of the 11 records
    EXPECT_EQ(s.run("wait-idle\nEnter Enter \"1\" Enter \"3\" Enter\ndump short\nEnter\n", zeltra5, {"TASK.STA"}), 0);
    const pc::IndexedImage im = image(s, "short");
    EXPECT_TRUE(find_graphics_text(im, " В файле результатов нехватает данных, "_cp866, 14));
    EXPECT_TRUE(find_graphics_text(im, " Нажмите <Ввод>."_cp866, 14));
}

// n = 10, M = 3: four records at 0, 3dt, 6dt, 9dt. Two requests, each with its table: the lists come
// in ascending order whatever order they were typed in.
TEST(Zeltra5, NodeTablesHoldTheTimesAndTheValuesOfTheirNodes) {
    PcrunSession s = task("node_tables");
    write_results(s.dir / "RESULTS.RES", {10, 0.01, 3}, 5, 4);
    const std::string script = "wait-idle\n"
                               "Enter Enter \"2\" Enter \"5\" Enter \"3\" Enter\n"
                               "dump two_nodes\n"
                               "F1\ndump question\nRight Enter\n" +
                               new_name("T1.TXT") +
                               "Right Enter Down Down Enter \"3\" Enter \"5\" Enter \"3\" Enter \"1\" Enter\n"
                               "F1 Right Enter\n"
                               "Enter\n" +  // " В новый "
                               new_name("T2.TXT", 6) + "Esc\n";
    ASSERT_EQ(s.run(script, zeltra5, {"TASK.STA"}), 0) << s.file("dumps/stderr.txt");

    const pc::IndexedImage plot = image(s, "two_nodes");
    EXPECT_TRUE(graphics_text_is(plot, 5, 2, "Ускорение в узлах "_cp866, 10));
    EXPECT_TRUE(graphics_text_is(plot, 139 + 28, 2, "3", 10));
    EXPECT_TRUE(graphics_text_is(plot, 139 + 56, 2, "5", 10));
    EXPECT_TRUE(find_graphics_text(image(s, "question"), "  Что выводим ?  "_cp866, 0, 14));

    std::vector<std::vector<float>> rows(3);
    for (int r = 0; r < 4; ++r) {
        rows[0].push_back(record_time(r, 0.01, 3));
        rows[1].push_back(static_cast<float>(acceleration_of(r, 3)));
        rows[2].push_back(static_cast<float>(acceleration_of(r, 5)));
    }
    EXPECT_EQ(rows[0], (std::vector<float>{0.0f, 0.03f, 0.06f, 0.09f}));
    EXPECT_EQ(s.file("T1.TXT"), table_text("\n    i       T           U3           U5", rows));

    std::vector<std::vector<float>> displacements(4);
    for (int r = 0; r < 4; ++r) {
        displacements[0].push_back(record_time(r, 0.01, 3));
        for (int k : {1, 2, 3}) displacements[k].push_back(static_cast<float>(displacement_of(r, 2 * k - 1)));
    }
    EXPECT_EQ(s.file("T2.TXT"), table_text("\n    i       T           S1           S3           S5", displacements));
}

// A moving support's prescribed motion: three normalised curves numbered 1 to 3, its table the
// columns T, S, V, U as the load law gives them. Then a phase plot of node 3's acceleration over the
// load at node 2, with its own table heading.
TEST(Zeltra5, MovingSupportLoadAndAPhasePlotOverTheLoad) {
    PcrunSession s = task("load");
    write_results(s.dir / "RESULTS.RES", {20, 0.01, 2}, 5, 11);
    const std::string script = "wait-idle\n"
                               "Enter Down Down Down Down Enter \"2\" Enter\n"
                               "dump load\n"
                               "F1 Right Enter\n" +
                               new_name("LOAD.TXT") +
                               "Right Enter Up Up Up Enter Up Up Up Enter \"3\" Enter \"2\" Enter\n"
                               "dump phase\n"
                               "F1 Right Enter Enter\n" +
                               new_name("PHASE.TXT", 8) + "Esc\n";
    ASSERT_EQ(s.run(script, zeltra5, {"TASK.STA"}), 0) << s.file("dumps/stderr.txt");

    const pc::IndexedImage load = image(s, "load");
    EXPECT_TRUE(graphics_text_is(load, 5, 2, "1 - S,  2 - V,  3 - U  в узле 2"_cp866, 10));
    const zeltra::ProgramModel model = model_of();
    std::vector<std::vector<float>> rows(4);
    for (int r = 0; r <= 10; ++r) {
        const double t = r * 0.01 * 2;
        double value, velocity, acceleration;
        ASSERT_EQ(zeltra::load_value(t, -1, 1, model, value, velocity, acceleration), zeltra::ENGINE_OK);
        rows[0].push_back(static_cast<float>(t));
        rows[1].push_back(static_cast<float>(value));
        rows[2].push_back(static_cast<float>(velocity));
        rows[3].push_back(static_cast<float>(acceleration));
    }
    EXPECT_NE(rows[1][3], 0.0f);
    EXPECT_EQ(s.file("LOAD.TXT"), table_text("\n    i       T            S            V            U", rows));

    EXPECT_TRUE(graphics_text_is(image(s, "phase"), 321 + 5, 2, "   Ускорение   - Сила, узлы 3 2"_cp866, 10));
    std::vector<std::vector<float>> phase = {rows[1], {}};
    for (int r = 0; r <= 10; ++r) phase[1].push_back(static_cast<float>(acceleration_of(r, 3)));
    EXPECT_EQ(s.file("PHASE.TXT"), table_text("\n\n    i      F            U", phase));
}

// The first deformation asks for the tension axis (Esc: Y), the second does not; the signs are the
// engine's, also for a link stored with its higher node first.
TEST(Zeltra5, DeformationAsksTheAxisOnceAndSignsAsTheEngine) {
    PcrunSession s = task("deformation");
    write_results(s.dir / "RESULTS.RES", {10, 0.01, 1}, 5, 11);
    const std::string script = "wait-idle\n"
                               "Enter Down Down Down Enter \"3\" Enter\n"
                               "dump question\nEsc\n"
                               "dump link3\n"
                               "F1 Right Enter\n" +
                               new_name("D3.TXT") +
                               "Right Enter Down Down Down Enter \"1\" Enter\n"
                               "dump link1\n"
                               "F1 Right Enter Enter\n" +
                               new_name("D1.TXT", 6) + "Esc\n";
    ASSERT_EQ(s.run(script, zeltra5, {"TASK.STA"}), 0) << s.file("dumps/stderr.txt");
    EXPECT_TRUE(find_graphics_text(image(s, "question"), " Определять растянута или сжата связь по координате:"_cp866, 0));
    EXPECT_TRUE(graphics_text_is(image(s, "link3"), 5, 2, "Деформация связи 3 между узлами 5 4"_cp866, 10));
    const pc::IndexedImage link1 = image(s, "link1");
    EXPECT_TRUE(graphics_text_is(link1, 321 + 5, 2, "Деформация связи 1 между узлами 2 3"_cp866, 10));
    EXPECT_FALSE(find_graphics_text(link1, " Определять"_cp866, 0));

    const zeltra::ProgramModel model = model_of();
    for (const auto& [file, link, a, b] : {std::tuple{"D3.TXT", 3, 5, 4}, std::tuple{"D1.TXT", 1, 2, 3}}) {
        std::vector<std::vector<float>> rows(2);
        int negative = 0;
        for (int r = 0; r <= 10; ++r) {
            const auto ua = static_cast<float>(displacement_of(r, a)), ub = static_cast<float>(displacement_of(r, b));
            const float size = std::fabs(ua - ub);
            const bool compressed = zeltra::link_compressed(model, a, b, ua, ub, 1);
            negative += compressed;
            rows[0].push_back(record_time(r, 0.01, 1));
            rows[1].push_back(compressed ? -size : size);
        }
        EXPECT_GT(negative, 0) << file;
        EXPECT_LT(negative, 11) << file;
        EXPECT_EQ(s.file(file), table_text("\n    i       T            D" + std::to_string(link), rows)) << file;
    }
}

// Pictures: F1 on a window that holds no data set goes to the BMP name at once, the window from its title
// line down; F2 the screen above the key line; F3 twice comes back to the first page as it was.
TEST(Zeltra5, PicturesOfTheWindowAndTheScreenAndTheSecondPage) {
    PcrunSession s = task("pictures");
    write_results(s.dir / "RESULTS.RES", {10, 0.01, 1}, 5, 11);
    const std::string script = "wait-idle\n"
                               "Enter Enter \"1\" Enter \"4\" Enter\n"
                               "Right\n"  // window 2, empty
                               "F1\ndump name\n" +
                               new_name("W.BMP") + "Enter\n" +  // the colours as on the screen
                               "F2\n" + new_name("S.BMP", 5) + "Enter\n"
                               "dump before\nF3\ndump other\nF3\ndump back\nEsc\n";
    ASSERT_EQ(s.run(script, zeltra5, {"TASK.STA"}), 0) << s.file("dumps/stderr.txt");
    EXPECT_TRUE(find_graphics_text(image(s, "name"), " Каждая \"картинка\" записывается в свой файл. "_cp866, 15, 14));
    EXPECT_EQ(bmp_size(s, "W.BMP").width, 320);
    EXPECT_EQ(bmp_size(s, "W.BMP").height, 170);
    EXPECT_EQ(bmp_size(s, "S.BMP").width, 640);
    EXPECT_EQ(bmp_size(s, "S.BMP").height, 337);

    const pc::IndexedImage before = image(s, "before"), other = image(s, "other"), back = image(s, "back");
    EXPECT_EQ(back.pixels, before.pixels);
    EXPECT_NE(other.pixels, before.pixels);
    EXPECT_TRUE(graphics_text_is(before, 5, 2, "Ускорение в узле 4"_cp866, 10));
    EXPECT_FALSE(graphics_text_is(other, 5, 2, "Ускорение в узле 4"_cp866, 10));
}

// The printer: a window's hardcopy as the toolkit's dump of the screen makes it, then its table.
TEST(Zeltra5, WindowAndTableToThePrinter) {
    PcrunSession s = task("printer", "five_nodes.dat", 0);
    write_results(s.dir / "RESULTS.RES", {3, 0.01, 1}, 5, 4);
    const std::string script = "wait-idle\n"
                               "Enter Enter \"1\" Enter \"3\" Enter\n"
                               "dump before\n"
                               "F1 Enter Left Enter\n"  // the graph, the printer ready
                               "F1 Right Enter Left Enter\n"  // the table
                               "Esc\n";
    ASSERT_EQ(s.run(script, zeltra5, {"TASK.STA"}), 0) << s.file("dumps/stderr.txt");

    // The same hardcopy made here from the dumped screen.
    const pc::IndexedImage before = image(s, "before");
    pc::create_process_machine();
    graph::reset_library();
    ASSERT_GT(graph::_setvideomode(graph::_ERESCOLOR), 0);
    std::memcpy(pc::graphics_page(pc::machine().video, 0), before.pixels.data(), before.pixels.size());
    const fs::path expected_file = s.dir / "expected.out";
    ASSERT_TRUE(pc::set_printer_output(pc::machine(), expected_file.string()));
    toolkit::printer_put_byte('\n');
    ASSERT_EQ(toolkit::print_graphics_region(0, 0, 319, 169, 1, 1, toolkit::dot_bright), 0);
    toolkit::printer_put_byte('\n');
    pc::set_printer_output(pc::machine(), (s.dir / "unused.out").string());
    const std::string hardcopy = s.file("expected.out");
    ASSERT_GT(hardcopy.size(), 1000u);

    const std::string printed = s.file("dumps/printer.out");
    ASSERT_GE(printed.size(), hardcopy.size());
    EXPECT_EQ(printed.substr(0, hardcopy.size()), hardcopy);
    std::vector<std::vector<float>> rows(2);
    for (int r = 0; r < 4; ++r) {
        rows[0].push_back(record_time(r, 0.01, 1));
        rows[1].push_back(static_cast<float>(acceleration_of(r, 3)));
    }
    EXPECT_EQ(printed.substr(hardcopy.size()), table_text("\n    i       T           U3", rows));
}

// A request refused after its start offers no table; a table appended to a file keeps the file's text
// before it; a folder as the name is refused and changes nothing.
TEST(Zeltra5, TablesRefusedAppendedAndToAFolder) {
    PcrunSession s = task("table_files");
    write_results(s.dir / "RESULTS.RES", {3, 0.01, 1}, 5, 4);
    s.write("OLD.TXT", "old text\n");
    fs::create_directories(s.dir / "SUB");
    const std::string script = "wait-idle\n"
                               "Enter Enter \"1\" Enter \"3\" Enter\n"  // drawn
                               "Enter Enter \"2\" Enter \"9\" Enter\n"  // refused: 5 nodes
                               "dump refused\nEsc\n"
                               "F1\ndump no_table\nEsc\n"
                               "Enter Enter \"1\" Enter \"3\" Enter\n"
                               "F1 Right Enter\n" +
                               new_name("OLD.TXT") + "dump exists\nDown Enter\n" +  // " Дополнить "
                               "F1 Right Enter Enter\n" + new_name("SUB", 7) +
                               "dump folder\nEnter Esc\n"  // the key after the panel, then the name left
                               "Esc\n";
    ASSERT_EQ(s.run(script, zeltra5, {"TASK.STA"}), 0) << s.file("dumps/stderr.txt");
    EXPECT_TRUE(find_graphics_text(image(s, "refused"), " Bceгo узлов в системе: 5 !"_cp866, 12));
    EXPECT_TRUE(find_graphics_text(image(s, "no_table"), " Каждая \"картинка\" записывается в свой файл. "_cp866, 15, 14));
    EXPECT_FALSE(find_graphics_text(image(s, "no_table"), "  Что выводим ?  "_cp866, 0, 14));

    std::vector<std::vector<float>> rows(2);
    for (int r = 0; r < 4; ++r) {
        rows[0].push_back(record_time(r, 0.01, 1));
        rows[1].push_back(static_cast<float>(acceleration_of(r, 3)));
    }
    EXPECT_EQ(s.file("OLD.TXT"), "old text\n" + table_text("\n    i       T           U3", rows));
    EXPECT_TRUE(find_graphics_text(image(s, "folder"), " Файл SUB не открылся"_cp866, 14, 14));
    EXPECT_TRUE(fs::is_empty(s.dir / "SUB"));
    EXPECT_FALSE(fs::exists(s.dir / "SUB.TXT"));
}

}  // namespace
