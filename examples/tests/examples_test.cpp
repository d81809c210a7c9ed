// Every example runs as its README line says: zeltra4's and zeltra3's tasks through pcrun with their own
// scripts (zeltra4's is the one docs/pcrun.md shows), zeltra2 on zeltra4's task with its script, Kurvola's
// table through the engine's reader, MUFA with its settings file and script.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "kurvola/engine/fou_file.h"
#include "kurvola/engine/working_state.h"
#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/screen/testing/graphics_text.h"
#include "platform/screen/testing/pcrun_session.h"
#include "zeltra/analysis/initial_conditions_file.h"
#include "zeltra/analysis/results_file.h"

namespace {

namespace fs = std::filesystem;
const fs::path examples = EXAMPLES_DIR;

// The scripts of the programs that zeltra starts in its own place go on into zeltra, which the program
// starts again on the task when it ends, and leave it through its exit question.
void expect_handed_back_to_zeltra(const pcrun_test::PcrunSession& s) {
    const std::vector<std::string> log = pcrun_test::lines_of(s.file("dumps/programs.log"));
    ASSERT_EQ(log.size(), 3u) << s.file("dumps/programs.log");
    EXPECT_EQ(log[1], "start 2 chain \"zeltra\" \"DERFIL.STA\"");
    EXPECT_EQ(log[2], "end 1 0");  // a chain goes on in the process of start 1
}

TEST(Examples, Zeltra4IntegratesTheChainTask) {
    pcrun_test::PcrunSession s("example_zeltra4");
    for (const char* name : {"CHAIN.DAT", "CHAIN.INI", "DERFIL.STA"}) s.copy_in(examples / "zeltra4" / name, name);
    s.run(pcrun_test::read_text(examples / "zeltra4" / "run.pcrun"), PROGRAM_DIR "/zeltra4", {"DERFIL.STA"});
    ASSERT_EQ(s.status, 0) << s.file("dumps/stderr.txt");
    EXPECT_EQ(s.cells("dialog", 13, 15, 50), "Кратность вывода результатов в файл (1,2,...) = 10");

    zeltra::ResultsFileReader reader;
    ASSERT_EQ(reader.open((s.dir / "CHAIN.RES").string(), 4), zeltra::RESULTS_READ);
    EXPECT_EQ(reader.header().point_count, 1000);
    EXPECT_EQ(reader.header().time_step, 0.001);
    EXPECT_EQ(reader.header().decimation, 10);
    std::vector<float> a(5), v(5), x(5);
    std::vector<std::vector<float>> displacements;
    while (reader.read_record(a.data(), v.data(), x.data()) == zeltra::RESULTS_READ) displacements.push_back(x);
    ASSERT_EQ(displacements.size(), 101u);  // steps 0, 10, ..., 1000
    EXPECT_EQ(displacements[0], (std::vector<float>{0, 0, 0.002f, 0, 0}));  // node 2 starts displaced
    for (const auto& rec : displacements) {
        EXPECT_EQ(rec[1], 0.0f);  // the support stays put
        for (int i = 2; i <= 4; ++i) EXPECT_LT(std::fabs(rec[static_cast<size_t>(i)]), 0.01f);  // millimetres, no blow-up
    }
    EXPECT_NE(displacements[100][4], 0.0f);  // the loads have moved the last mass
}

TEST(Examples, Zeltra2GivesTheChainTasksResonanceIntervals) {
    // zeltra2 beside zeltra, which it starts when it ends.
    const fs::path package = fs::path(TEST_OUTPUT_DIR) / "example_zeltra2_package";
    fs::remove_all(package);
    fs::create_directories(package);
    fs::copy_file(PROGRAM_DIR "/zeltra2", package / "zeltra2");
    fs::copy_file(PROGRAM_DIR "/zeltra", package / "zeltra");
    pcrun_test::PcrunSession s("example_zeltra2");
    for (const char* name : {"CHAIN.DAT", "CHAIN.INI", "DERFIL.STA"}) s.copy_in(examples / "zeltra4" / name, name);
    s.run(pcrun_test::read_text(examples / "zeltra4" / "zeltra2.pcrun"), (package / "zeltra2").string(), {"DERFIL.STA"});
    ASSERT_EQ(s.status, 0) << s.file("dumps/stderr.txt");
    EXPECT_EQ(s.cells("intervals", 3, 37, 37), "   Интервалы резонансных частот [гц].");
    // Three masses: three intervals, each from the softest to the stiffest top spring.
    for (int row = 2; row <= 4; ++row) {
        const double lower = std::stod(s.cells("intervals", row, 7, 13));
        const double upper = std::stod(s.cells("intervals", row, 20, 13));
        EXPECT_GT(lower, 1.0) << row;
        EXPECT_LT(lower, upper) << row;
    }
    EXPECT_EQ(s.cells("intervals", 5, 7, 26), std::string(26, ' '));
    EXPECT_EQ(s.cells("intervals", 8, 38, 10), " dt max = ");
    expect_handed_back_to_zeltra(s);
    EXPECT_FALSE(s.exists("$$zlt$$.zlt"));
}

// zeltra1 opens the example's model, shows its picture and its base constants, and writes nothing.
TEST(Examples, Zeltra1ShowsTheChainTasksModel) {
    const fs::path package = fs::path(TEST_OUTPUT_DIR) / "example_zeltra1_package";
    fs::remove_all(package);
    fs::create_directories(package);
    fs::copy_file(PROGRAM_DIR "/zeltra1", package / "zeltra1");
    fs::copy_file(PROGRAM_DIR "/zeltra", package / "zeltra");
    pcrun_test::PcrunSession s("example_zeltra1");
    for (const char* name : {"CHAIN.DAT", "CHAIN.INI", "DERFIL.STA"}) s.copy_in(examples / "zeltra4" / name, name);
    s.run(pcrun_test::read_text(examples / "zeltra4" / "zeltra1.pcrun"), (package / "zeltra1").string(), {"DERFIL.STA"});
    ASSERT_EQ(s.status, 0) << s.file("dumps/stderr.txt");
    pc::IndexedImage picture;
    ASSERT_TRUE(pc::read_indexed_png((s.dir / "dumps" / "picture.png").string(), picture));
    EXPECT_TRUE(pcrun_test::text_cells_are(picture, 1, 1, "Габарит"_cp866, 14));
    EXPECT_EQ(s.cells("constants", 9, 16, 49), "Количество узлов                                4");
    EXPECT_EQ(s.cells("constants", 14, 59, 6), "     2");
    EXPECT_EQ(s.file("CHAIN.DAT"), pcrun_test::read_text(examples / "zeltra4" / "CHAIN.DAT"));
    expect_handed_back_to_zeltra(s);
}

// zeltra5 shows what the example's run wrote, with the script of its README line.
TEST(Examples, Zeltra5ShowsTheChainTasksResults) {
    pcrun_test::PcrunSession s("example_zeltra5");
    for (const char* name : {"CHAIN.DAT", "CHAIN.INI", "DERFIL.STA"}) s.copy_in(examples / "zeltra4" / name, name);
    ASSERT_EQ(s.run(pcrun_test::read_text(examples / "zeltra4" / "run.pcrun"), PROGRAM_DIR "/zeltra4", {"DERFIL.STA"}), 0);
    ASSERT_EQ(s.run(pcrun_test::read_text(examples / "zeltra4" / "graphs.pcrun"), PROGRAM_DIR "/zeltra5", {"DERFIL.STA"}), 0)
        << s.file("dumps/stderr.txt");
    pc::IndexedImage im;
    ASSERT_TRUE(pc::read_indexed_png((s.dir / "dumps" / "graphs.png").string(), im));
    EXPECT_TRUE(pcrun_test::graphics_text_is(im, 5, 2, "Перемещение узлов "_cp866, 10));
    EXPECT_TRUE(pcrun_test::graphics_text_is(im, 326, 2, "Сила в узле 3"_cp866, 10));
}

// zeltra6 animates what the example's run wrote, with the script of its README line.
TEST(Examples, Zeltra6AnimatesTheChainTasksMotion) {
    pcrun_test::PcrunSession s("example_zeltra6");
    for (const char* name : {"CHAIN.DAT", "CHAIN.INI", "DERFIL.STA"}) s.copy_in(examples / "zeltra4" / name, name);
    ASSERT_EQ(s.run(pcrun_test::read_text(examples / "zeltra4" / "run.pcrun"), PROGRAM_DIR "/zeltra4", {"DERFIL.STA"}), 0);
    ASSERT_EQ(s.run(pcrun_test::read_text(examples / "zeltra4" / "animation.pcrun"), PROGRAM_DIR "/zeltra6", {"DERFIL.STA"}), 0)
        << s.file("dumps/stderr.txt");
    pc::IndexedImage im;
    ASSERT_TRUE(pc::read_indexed_png((s.dir / "dumps" / "frame.png").string(), im));
    EXPECT_TRUE(pcrun_test::graphics_text_is(im, 1, 0, "Точка 20, t = 0.02 c"_cp866, 15));
    EXPECT_TRUE(pcrun_test::graphics_text_is(im, 2, 336, "<F1>: печать, <Esc>: стоп"_cp866, 7));
}

// zeltra3's task folder stands beside zeltra4's and takes its model from there. zeltra3 runs from a package
// folder of its own, beside zeltra, which it starts again at its end.
TEST(Examples, Zeltra3FindsTheStaticDeflectionOfTheChain) {
    const fs::path root = fs::path(TEST_OUTPUT_DIR) / "pcrun_sessions" / "example_zeltra3";
    fs::remove_all(root);
    for (const char* dir : {"zeltra4", "package"}) fs::create_directories(root / dir);
    fs::copy_file(examples / "zeltra4" / "CHAIN.DAT", root / "zeltra4" / "CHAIN.DAT");
    fs::copy_file(PROGRAM_DIR "/zeltra3", root / "package" / "zeltra3");
    fs::copy_file(PROGRAM_DIR "/zeltra", root / "package" / "zeltra");
    pcrun_test::PcrunSession s("example_zeltra3/zeltra3");
    s.copy_in(examples / "zeltra3" / "DERFIL.STA", "DERFIL.STA");
    s.run(pcrun_test::read_text(examples / "zeltra3" / "run.pcrun"), (root / "package" / "zeltra3").string(),
          {"DERFIL.STA"});
    ASSERT_EQ(s.status, 0) << s.file("dumps/stderr.txt");
    EXPECT_EQ(s.cells("step", 11, 15, 24), "Шаг решения [c] = 0.0004");
    expect_handed_back_to_zeltra(s);

    int16_t flag = 9;
    std::vector<double> v(5, 1.0), x(5, 1.0);
    ASSERT_EQ(zeltra::read_initial_conditions((s.dir / "CHAIN.INI").string(), 4, flag, v.data(), x.data()),
              zeltra::INITIAL_CONDITIONS_READ);
    EXPECT_EQ(flag, 0);  // a static deflection: gravity acts in zeltra4
    EXPECT_EQ(v, (std::vector<double>{1, 0, 0, 0, 0}));  // at rest; element 0 is not a node
    EXPECT_EQ(x[1], 0.0);
    // The top link (2e5 N/m hardening by 2e7 N/m^2) carries 17 kg: 0.774 mm; the chain hangs further down.
    EXPECT_NEAR(x[2], -0.000774, 0.000005);
    EXPECT_LT(x[3], x[2]);
    EXPECT_LT(x[4], x[3]);
}

// zeltra on the same task: its menu starts zeltra4 as a child, the same script answers it, and zeltra's
// menu comes back on the item chosen.
TEST(Examples, ZeltraStartsZeltra4OnTheTask) {
    pcrun_test::PcrunSession s("example_zeltra");
    for (const char* name : {"CHAIN.DAT", "CHAIN.INI", "DERFIL.STA"}) s.copy_in(examples / "zeltra4" / name, name);
    const std::string to_item_5 = "wait-idle\nDown Down Down Down Down Enter\n";
    const std::string leave = "dump menu\nEsc\nLeft Enter\n";
    s.run(to_item_5 + pcrun_test::read_text(examples / "zeltra4" / "run.pcrun") + leave, PROGRAM_DIR "/zeltra", {});
    ASSERT_EQ(s.status, 0) << s.file("dumps/stderr.txt");
    EXPECT_EQ(s.cells("menu", 12, 27, 22), "   Расчет  во  времени");
    EXPECT_EQ(s.file("dumps/programs.log"), "start 1 run \"" PROGRAM_DIR "/zeltra\"\nstart 2 child \"zeltra4\" \"DERFIL.STA\"\n"
                                             "end 2 0\nend 1 0\n");
    zeltra::ResultsFileReader reader;
    ASSERT_EQ(reader.open((s.dir / "CHAIN.RES").string(), 4), zeltra::RESULTS_READ);
    EXPECT_EQ(reader.header().point_count, 1000);
}

// converter turns the old file of the chain into zeltra4's example file, with the script of its README
// line, which serves a second run too (the output then is there).
TEST(Examples, ConverterTurnsTheOldChainFileIntoTheCurrentOne) {
    pcrun_test::PcrunSession s("example_converter");
    for (const char* name : {"CHAIN.OLD", "run.pcrun"}) s.copy_in(examples / "converter" / name, name);
    const std::string script = pcrun_test::read_text(examples / "converter" / "run.pcrun");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(s.run(script, PROGRAM_DIR "/converter", {}), 0) << s.file("dumps/stderr.txt");
        EXPECT_EQ(s.cells("chooser", 9, 12, 9), "CHAIN.OLD");
        EXPECT_EQ(s.file("NEWCHAIN.DAT"), pcrun_test::read_text(examples / "zeltra4" / "CHAIN.DAT"));
    }
    EXPECT_EQ(s.file("CHAIN.OLD"), pcrun_test::read_text(examples / "converter" / "CHAIN.OLD"));
}

// docs/pcrun.md shows this script as its complete example: the page must show it as it stands.
TEST(Examples, PcrunPageShowsTheZeltra4ScriptAsItIs) {
    const std::string page = pcrun_test::read_text(examples.parent_path() / "docs" / "pcrun.md");
    const std::string script = pcrun_test::read_text(examples / "zeltra4" / "run.pcrun");
    ASSERT_FALSE(script.empty());
    EXPECT_NE(page.find("```\n" + script + "```\n"), std::string::npos);
}

// kalmedra lists its example folder and shows the scheme as the file holds it, in the middle under the bar.
TEST(Examples, KalmedraShowsTheScheme) {
    pcrun_test::PcrunSession s("example_kalmedra");
    for (const char* name : {"SCHEME.BMP", "LINES.BMP"}) s.copy_in(examples / "kalmedra" / name, name);
    s.run(pcrun_test::read_text(examples / "kalmedra" / "run.pcrun"), PROGRAM_DIR "/kalmedra", {"BMP"});
    ASSERT_EQ(s.status, 0) << s.file("dumps/stderr.txt");
    pc::IndexedImage shown;
    ASSERT_TRUE(pc::read_indexed_png((s.dir / "dumps" / "scheme.png").string(), shown));
    const std::string bmp = s.file("SCHEME.BMP");
    ASSERT_EQ(bmp.size(), 118u + 128 * 160);
    int wrong = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 256; ++x) {
            const auto byte = static_cast<uint8_t>(bmp[118 + static_cast<std::size_t>((159 - y) * 128 + x / 2)]);
            wrong += shown.at((639 - 256) / 2 + x, 28 + y) != (x % 2 == 0 ? byte >> 4 : byte & 15);
        }
    EXPECT_EQ(wrong, 0);
}

TEST(Examples, KurvolaReadsTheCamLiftTable) {
    kurvola::ResetWorkingState();
    ASSERT_EQ(kurvola::ReadFouFile((examples / "kurvola" / "cam_lift.fou").string()), 0);
    EXPECT_EQ(kurvola::Ntab, 24);
    EXPECT_EQ(kurvola::F[12], 20.0);  // the full lift at half a turn
    for (int i = 0; i <= kurvola::Ntab; ++i) {
        EXPECT_LE(kurvola::Fmin[i], kurvola::F[i]) << i;
        EXPECT_LE(kurvola::F[i], kurvola::Fmax[i]) << i;
    }
}

// lesmirok on its example's text, with the script of its README line: the file picked in the chooser,
// the search and the end of the file; the line index is gone afterwards.
TEST(Examples, LesmirokShowsAndSearchesTheNotes) {
    pcrun_test::PcrunSession s("example_lesmirok");
    for (const char* name : {"DERFIL.STA", "NOTES.TXT"}) s.copy_in(examples / "lesmirok" / name, name);
    s.run(pcrun_test::read_text(examples / "lesmirok" / "view.pcrun"), PROGRAM_DIR "/lesmirok", {"DERFIL.STA"});
    ASSERT_EQ(s.status, 0) << s.file("dumps/stderr.txt");
    EXPECT_EQ(s.cells("window", 2, 1, 51), "Пример для просмотра: задача о цепочке из трех масс");
    // The second match, "пружины" of line 15 (row 16), marked by Enter.
    const std::string row = s.page("found")[15];
    const size_t at = row.find("пружины"_cp866);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(s.attributes("found", 16).substr(2 * at - 2, 18), "1A5F5F5F5F5F5F5F1A");
    EXPECT_EQ(s.cells("end", 23, 1, 45), "Последняя строка файла: пружины держат массы.");
    EXPECT_FALSE(std::filesystem::exists(s.dir / "$LEN.TMP"));
}

// MUFA starts from the example's settings file: the help pages' scale Mг 4.8, kept as it was.
TEST(Examples, MufaDrawsTheHelpPagesOscillatorWithTheExamplesScale) {
    pcrun_test::PcrunSession s("example_mufa");
    s.copy_in(examples / "mufa" / "MUFA.STA", "MUFA.STA");
    ASSERT_EQ(s.run(pcrun_test::read_text(examples / "mufa" / "run.pcrun"), PROGRAM_DIR "/mufa", {}), 0)
        << s.file("dumps/stderr.txt");
    pc::IndexedImage im;
    ASSERT_TRUE(pc::read_indexed_png((s.dir / "dumps" / "kv.png").string(), im));
    EXPECT_TRUE(pcrun_test::graphics_text_is(im, 379, 3, "Коэффициент виброизоляции"_cp866, 7));
    EXPECT_TRUE(pcrun_test::find_graphics_text(im, "Кв = 0.550425"_cp866, 7, 14));
    ASSERT_TRUE(pc::read_indexed_png((s.dir / "dumps" / "scale.png").string(), im));
    EXPECT_TRUE(pcrun_test::find_graphics_text(im, "Кв: Mг = 4.8"_cp866, 15));
    EXPECT_EQ(s.file("MUFA.STA"), pcrun_test::read_text(examples / "mufa" / "MUFA.STA"));
}

}  // namespace
