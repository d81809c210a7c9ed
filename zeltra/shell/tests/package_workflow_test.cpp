// The package end to end: a new user's first task from zeltra's menu, every program the real one from
// the build's programs folder. One pcrun script (tests/data/package_workflow.pcrun) runs in an empty
// folder that is drive C:, zeltra started without an argument: plomadu sets up the status file, zeltra1
// takes the first input of a two-mass chain, zeltra2 gives its natural frequencies, zeltra3 its static
// deflection, zeltra4 the run in time, zeltra5, zeltra6 and zeltras show it. The files the programs
// leave are checked against the model library, a closed form, a computation by hand and the engine.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/screen/testing/graphics_text.h"
#include "platform/screen/testing/pcrun_session.h"
#include "platform/screen/testing/virtual_display.h"
#include "zeltra/analysis/initial_conditions_file.h"
#include "zeltra/analysis/tests/engine_records.h"
#include "zeltra/model/input_data_file.h"

namespace {

namespace fs = std::filesystem;
using namespace zeltra;
using pcrun_test::PcrunSession;

// The chain as the script types it: node 1 a fixed support, nodes 2 and 3 masses up the z axis, link 1
// from the support to node 2, link 2 from node 2 to node 3, a harmonic force on node 3.
constexpr double m2 = 100, m3 = 100;  // kg
constexpr double k1 = 200000, k2 = 100000;  // N/m
constexpr double h1 = 50, h2 = 50;  // N s/m
constexpr double force = 100, frequency = 5;  // N, Hz
constexpr int points = 200;
constexpr double step = 0.005;  // s, below zeltra2's dt max

const std::string zeltra = PROGRAM_DIR "/zeltra";

std::string cp(const char* utf8) { return cp866::from_utf8(utf8); }

// zeltra's main-menu item i stands at row 7 + i; the selected one is yellow on red.
std::string menu_item_attribute(const PcrunSession& s, const std::string& dump, int item) {
    return s.attributes(dump, 7 + item).substr(2 * 26, 2);
}

pc::IndexedImage picture(const PcrunSession& s, const std::string& dump) {
    pc::IndexedImage image;
    EXPECT_TRUE(pc::read_indexed_png((s.dir / "dumps" / (dump + ".png")).string(), image)) << dump;
    return image;
}

// How many colours a picture shows: a blank screen has one.
size_t colours_in(const pc::IndexedImage& image) {
    std::vector<uint8_t> seen(image.pixels);
    std::sort(seen.begin(), seen.end());
    return static_cast<size_t>(std::unique(seen.begin(), seen.end()) - seen.begin());
}

EditorModel typed_model() {
    ModelDimensions d;
    d.node_count = 3;
    d.moving_node_count = 2;
    d.polynomial_link_count = 2;
    d.standard_load_count = 1;
    EditorModel m;
    EXPECT_TRUE(create_model_storage(m, d));
    m.nodes[1] = {0, LOAD_NONE};
    m.nodes[2] = {1, LOAD_NONE};
    m.nodes[3] = {1, LOAD_VIBRATION};  // load 1
    m.mass[2] = m2;
    m.mass[3] = m3;
    m.standard_load(1)[SL_AMPLITUDE_1] = force;
    m.standard_load(1)[SL_AMPLITUDE_2] = frequency;
    m.links[1] = {1, 2, POLYNOMIAL_LINK};
    m.links[2] = {2, 3, POLYNOMIAL_LINK};
    m.stiffness_coefficient(1, 0) = k1;
    m.damping_coefficient(1, 0) = h1;
    m.stiffness_coefficient(2, 0) = k2;
    m.damping_coefficient(2, 0) = h2;
    m.coordinate(2, 2) = 1;
    m.coordinate(3, 2) = 2;
    m.picture_scale = 2;  // the coordinate screen's: the farthest node from the origin
    return m;
}

// The natural frequencies of the chain in Hz: det(K - w^2 M) = 0 is a quadratic in w^2.
std::pair<double, double> closed_form_frequencies() {
    const double a = m2 * m3, b = -(m2 * k2 + m3 * (k1 + k2)), c = k1 * k2;
    const double root = std::sqrt(b * b - 4 * a * c);
    const auto hz = [](double w2) { return std::sqrt(w2) / (2 * std::numbers::pi); };
    return {hz((-b - root) / (2 * a)), hz((-b + root) / (2 * a))};
}

std::string formatted(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

struct Workflow : PcrunSession {
    Workflow() : PcrunSession("package_workflow") {
        setenv("PC_DRIVE_C", fs::canonical(dir).c_str(), 1);
        run(pcrun_test::read_text(fs::path(TEST_DATA_DIR) / "package_workflow.pcrun"), zeltra, {});
        unsetenv("PC_DRIVE_C");
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

void expect_run_log(const Workflow& s) {
    EXPECT_EQ(pcrun_test::lines_of(s.file("dumps/programs.log")),
              (std::vector<std::string>{
                  "start 1 run \"" + zeltra + "\"",
                  "start 2 chain \"plomadu\" \"tor\" \"DERFIL.STA\" \"\"",
                  "start 3 chain \"zeltra\" \"DERFIL.STA\"",
                  "start 4 chain \"zeltra1\" \"DERFIL.STA\"",
                  "start 5 chain \"zeltra\" \"DERFIL.STA\"",
                  "start 6 chain \"zeltra2\" \"DERFIL.STA\"",
                  "start 7 chain \"zeltra\" \"DERFIL.STA\"",
                  "start 8 chain \"zeltra3\" \"DERFIL.STA\"",
                  "start 9 chain \"zeltra\" \"DERFIL.STA\"",
                  "start 10 child \"zeltra4\" \"DERFIL.STA\"",
                  "end 10 0",
                  "start 11 child \"zeltra5\" \"DERFIL.STA\"",
                  "end 11 0",
                  "start 12 child \"zeltra6\" \"DERFIL.STA\"",
                  "end 12 0",
                  "start 13 child \"zeltras\"",
                  "end 13 0",
                  "end 1 0",  // the chained programs were the first process all along
              }));
}

void expect_task_files(const Workflow& s) {
    // plomadu's status file: the names in the route offered, the drive root.
    EXPECT_EQ(s.file("DERFIL.STA"), "C:\\MODEL.D\nC:\\START.D\nC:\\RES.D\n0 1 1\n");

    EditorModel model;
    ASSERT_EQ(read_input_data_file(s.path("MODEL.D"), model, [](const char*) {}), READ_OK);
    EXPECT_TRUE(model == typed_model());

    // The static deflection by hand: the spring at the support carries both weights, the other the
    // weight of the last mass. The iteration stops once every velocity is below 1e-5 m/s.
    const double g = 9.81;
    const double x2 = -(m2 + m3) * g / k1, x3 = x2 - m3 * g / k2;
    int16_t gravity = -1;
    double v[4] = {}, x[4] = {};
    ASSERT_EQ(read_initial_conditions(s.path("START.D"), 3, gravity, v, x), INITIAL_CONDITIONS_READ);
    EXPECT_EQ(gravity, 0);  // the weight is in the state: zeltra4 applies gravity without asking
    EXPECT_EQ(std::vector<double>(v + 1, v + 4), std::vector<double>(3, 0.0));
    EXPECT_EQ(x[1], 0.0);
    EXPECT_NEAR(x[2], x2, 1e-4 * std::fabs(x2));
    EXPECT_NEAR(x[3], x3, 1e-4 * std::fabs(x3));

    // zeltra4's results: every step, as the engine itself computes them from the two files.
    const analysis_test::Results r = analysis_test::results_of(s.path("RES.D"), 3);
    EXPECT_EQ(r.header.point_count, points);
    EXPECT_EQ(r.header.time_step, step);
    EXPECT_EQ(r.header.decimation, 1);
    EXPECT_EQ(r.records.size(), static_cast<size_t>(points + 1));
    EXPECT_TRUE(r.records == analysis_test::engine_records(s.path("MODEL.D"), s.path("START.D"), 0, points, step, 1));
}

void expect_frequencies(const Workflow& s) {
    const auto [f1, f2] = closed_form_frequencies();
    // The table labels its rows from 0; each value "%13.4e" from column 7.
    EXPECT_EQ(s.cells("zeltra2", 2, 7, 13), formatted("%13.4e", f1));
    EXPECT_EQ(s.cells("zeltra2", 3, 7, 13), formatted("%13.4e", f2));
    EXPECT_EQ(s.cells("zeltra2", 4, 7, 13), std::string(13, ' '));  // two frequencies only
    EXPECT_CELLS(s, "zeltra2", 7, 38, "Максимальный шаг расчета:");
    double dt_max = 0;
    ASSERT_EQ(std::sscanf(s.cells("zeltra2", 8, 38, 30).c_str(), " dt max = %lf s", &dt_max), 1);
    // Six digits shown; the program divides by 6.2832 for 2 pi and keeps the frequency as a float.
    EXPECT_NEAR(dt_max, 0.08 / f2, 1e-5 * dt_max);
    EXPECT_LT(step, dt_max);
}

void expect_screens(const Workflow& s) {
    // The missing-file dialog, then plomadu in zeltra's place on the same screen.
    EXPECT_CELLS(s, "dialog", 11, 20, " В текущем каталоге нет статус-файла.  ");
    EXPECT_CELLS(s, "dialog", 16, 24, " Запустить программу-установщик");
    EXPECT_CELLS(s, "setup", 2, 22, "= НАЧАЛЬНАЯ УСТАНОВКА СТАТУС-ФАЙЛА =");
    EXPECT_CELLS(s, "setup", 3, 35, " DERFIL.STA ");
    EXPECT_CELLS(s, "setup", 9, 5, "Маршрут на файлы данных: C:\\*.D ");
    EXPECT_CELLS(s, "names", 6, 5, "Файл исходных данных   : MODEL.D ");

    // After each chain the started program's first screen; zeltra, started anew, on its first item.
    for (const char* dump : {"desktop", "after_zeltra1", "after_zeltra2", "after_zeltra3"}) {
        SCOPED_TRACE(dump);
        EXPECT_CELLS(s, dump, 2, 33, "= Z E L T R A =");
        EXPECT_CELLS(s, dump, 7, 27, "      Файлы данных");
        EXPECT_EQ(menu_item_attribute(s, dump, 0), "4E");
    }
    EXPECT_CELLS(s, "zeltra1", 3, 19, "       Формирование  исходных  данных");
    EXPECT_CELLS(s, "zeltra1", 25, 2, "  Начало     Редактирование ");
    EXPECT_CELLS(s, "zeltra2", 3, 36, "        Собственные  частоты, [гц]");
    EXPECT_CELLS(s, "zeltra3", 3, 2, "                            Начальные  условия");
    EXPECT_CELLS(s, "zeltra3", 9, 24, " Статическая деформация по Z");
    EXPECT_CELLS(s, "zeltra4", 10, 15, "На сколько точек будем считать ? :");

    // After each child zeltra's desktop again, the menu on the item chosen.
    const std::pair<const char*, int> after_children[] = {
        {"after_zeltra4", 5}, {"after_zeltra5", 6}, {"after_zeltra6", 7}, {"after_zeltras", 11}};
    for (const auto& [dump, item] : after_children) {
        SCOPED_TRACE(dump);
        EXPECT_CELLS(s, dump, 2, 33, "= Z E L T R A =");
        EXPECT_EQ(menu_item_attribute(s, dump, item), "4E");
        EXPECT_EQ(menu_item_attribute(s, dump, 0), "1E");
    }

    // zeltra5 and zeltra6 draw graphics: their first screens and what the script asked of them.
    for (const char* dump : {"zeltra5", "graph", "zeltra6", "frame"}) {
        SCOPED_TRACE(dump);
        EXPECT_FALSE(s.dumped(dump));  // no text page
        EXPECT_GT(colours_in(picture(s, dump)), 2u);
    }
    const pc::IndexedImage graph = picture(s, "graph");
    EXPECT_TRUE(pcrun_test::find_graphics_text(graph, cp("Перемещение узла 2"), 10));
    // The legend gives the extremes of node 2's displacement over the run.
    const analysis_test::Results r = analysis_test::results_of(s.path("RES.D"), 3);
    float low = r.records[0][7], high = low;
    for (const auto& record : r.records) low = std::min(low, record[7]), high = std::max(high, record[7]);
    const auto legend = pcrun_test::find_graphics_text(graph, "min,max:", 14);
    ASSERT_TRUE(legend);
    EXPECT_TRUE(pcrun_test::graphics_text_is(graph, legend->first + 67, legend->second,
                                             formatted("%10.2e", low) + formatted("%10.2e", high), 14));
    EXPECT_TRUE(pcrun_test::find_graphics_text(picture(s, "zeltra6"), cp("Процесс пошагово"), 14));
    EXPECT_TRUE(pcrun_test::graphics_text_is(picture(s, "frame"), 1, 0, cp("Точка 2, t = 0.01 c"), 15));

    EXPECT_CELLS(s, "zeltras", 2, 28, "С п р а в о ч н и к   п а к е т а");
    EXPECT_CELLS(s, "topic", 2, 29, "НАЗНАЧЕНИЕ ПАКЕТА");
    EXPECT_CELLS(s, "question", 20, 21, " Выходим из пакета ?");
}

TEST(PackageWorkflow, ANewUsersTaskRunsThroughEveryProgramOfTheMenu) {
    const Workflow s;
    EXPECT_EQ(s.status, 0) << s.file("dumps/stderr.txt");
    {
        SCOPED_TRACE("run log");
        expect_run_log(s);
    }
    {
        SCOPED_TRACE("files");
        expect_task_files(s);
    }
    {
        SCOPED_TRACE("frequencies");
        expect_frequencies(s);
    }
    {
        SCOPED_TRACE("screens");
        expect_screens(s);
    }
}

// zeltra started as ./run starts it, from a shell with no machine to inherit, in an empty folder: it
// makes its machine and opens the window, which shows the missing-file dialog.
TEST(PackageWorkflow, TheFirstScreenThroughTheWindowIsTheMissingFileDialog) {
    pcrun_test::Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb could not start here";
    const fs::path out = fs::path(TEST_OUTPUT_DIR) / "package_workflow_window";
    const fs::path task = out / "task";
    fs::remove_all(out);
    fs::create_directories(task);
    const fs::path shot = out / "first_screen.png";
    const pcrun_test::Child c = pcrun_test::run_program(
        {zeltra}, {"DISPLAY=" + x.display(), "WAYLAND_DISPLAY=", "PC_MACHINE_FD=", "PC_DRIVE_C=",
                   "PC_SCREEN_SNAPSHOT=" + shot.string(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"},
        out / "zeltra.err", 60, task);
    // The window ends the program once it has taken the snapshot.
    EXPECT_TRUE(c.status == 0 || c.status == 128 + SIGTERM) << c.status << " " << c.err;
    pcrun_test::RgbImage image;
    ASSERT_TRUE(pcrun_test::read_png(shot, image)) << c.err;
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 800);
    EXPECT_EQ(pcrun_test::cell_colour(image, 5, 5), 0x0000AAu);    // the whole screen a blue window
    EXPECT_EQ(pcrun_test::cell_colour(image, 56, 11), 0xAA00AAu);  // the box, magenta while no name was typed
    EXPECT_EQ(pcrun_test::cell_colour(image, 50, 15), 0x00AA00u);  // " Введу имя статус-файла" selected
    EXPECT_EQ(pcrun_test::cell_colour(image, 55, 16), 0xAA00AAu);  // the other items on the box's colour
    EXPECT_EQ(pcrun_test::cell_colour(image, 45, 19), 0x000000u);  // the menu's shadow
    EXPECT_TRUE(fs::is_empty(task));  // nothing written before the user chose
}

}  // namespace
