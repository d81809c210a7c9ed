// zeltra2 end to end: the program under pcrun with small models. Each run starts a copy of zeltra2 from a
// package folder of its own, where a stub stands in for zeltra: the chain at its end shows in the run
// log and in the arguments the stub writes down.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/screen/testing/pcrun_session.h"
#include "zeltra/analysis/results_file.h"

namespace {

namespace fs = std::filesystem;
using pcrun_test::PcrunSession;
using namespace zeltra;

const fs::path data = TEST_DATA_DIR;

// zeltra2 beside a stub named zeltra, made once for each test (the tests run side by side).
const std::string& zeltra2() {
    static const std::string program = [] {
        const fs::path dir = fs::path(TEST_OUTPUT_DIR) / "zeltra2_packages" /
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(PROGRAM_DIR "/zeltra2", dir / "zeltra2");
        fs::copy_file(STUB_PROGRAM, dir / "zeltra");
        return (dir / "zeltra2").string();
    }();
    return program;
}

// A task folder with the model (a file below tests/data, or the text of one) and the status file naming
// it and RESULTS.RES, output to files (1) or to the printer (0).
PcrunSession task(const std::string& name, const std::string& model, int to_files = 1) {
    PcrunSession s("zeltra2_" + name);
    if (model.find('\n') == std::string::npos)
        s.copy_in(data / model, "MODEL.DAT");
    else
        s.write("MODEL.DAT", model);
    s.write("TASK.STA", "MODEL.DAT\nMODEL.INI\nRESULTS.RES\n 0 1 " + std::to_string(to_files) + "\n");
    return s;
}

// The run ended as every run must: status 0, the scratch file gone, zeltra started in zeltra2's place
// with the status-file name.
void expect_ended(const PcrunSession& s, const std::string& argument = "TASK.STA") {
    EXPECT_EQ(s.status, 0) << s.file("dumps/stderr.txt");
    EXPECT_FALSE(s.exists("$$zlt$$.zlt"));
    const auto log = pcrun_test::lines_of(s.file("dumps/programs.log"));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], "start 2 chain \"zeltra\" \"" + argument + "\"");
    EXPECT_EQ(s.file("zeltra.args"), argument + "\n");
}

void run(PcrunSession& s, const std::string& script) {
    s.run(script, zeltra2(), {"TASK.STA"});
    expect_ended(s);
}

// Whether the text stands on some row of the dump.
bool shows(const PcrunSession& s, const std::string& dump, const std::string& text) {
    for (const std::string& row : s.page(dump))
        if (row.find(cp866::from_utf8(text)) != std::string::npos) return true;
    return false;
}

// The cells from (row, column) as long as the text, which they must show.
void expect_at(const PcrunSession& s, const std::string& dump, int row, int column, const std::string& text) {
    EXPECT_EQ(s.cells(dump, row, column, static_cast<int>(cp866::from_utf8(text).size())), text)
        << dump << " row " << row << " column " << column;
}

// A table row as it stands from column 2: its label and cells.
std::string table_row(int label, std::initializer_list<const char*> cells) {
    char text[8];
    std::snprintf(text, sizeof text, "%4d.", label);
    std::string row = text;
    for (const char* c : cells) row += c;
    return row;
}

// A chain of `moving` nodes of 1 kg joined by springs of 1000 N/m, hung from a support unless it has
// none; `stiffness` 0 gives springs of no stiffness.
std::string chain_model(int moving, bool support, double stiffness = 1000) {
    const int nodes = moving + (support ? 1 : 0);
    std::ostringstream m;
    m << nodes << " " << moving << "  " << nodes - 1 << " 0  0 0  0 0 0  0\n";
    if (support) m << " 0 0 0\n";
    for (int i = 0; i < moving; ++i) m << " 1 0 1\n";
    for (int i = 1; i < nodes; ++i) m << " " << i << " " << i + 1 << " -1";
    m << "\n";
    for (int i = 1; i < nodes; ++i) m << " " << stiffness << " 0\n";
    m << " 1\n";
    for (int i = 0; i < 3 * nodes; ++i) m << " 0";
    m << "\n";
    return m.str();
}

// The report's name dialog: the proposed ".TXT" becomes REPORT.TXT.
const char* const REPORT_TO_FILE =
    "Left Enter\nwait-idle\nEnd Backspace Backspace Backspace Backspace Del\n\"REPORT.TXT\" Enter\nwait-idle\n";

TEST(Zeltra2, LinearModelGivesNaturalFrequenciesAndTheirReport) {
    PcrunSession s = task("two_masses", "zeltra4/two_masses.dat");
    run(s, std::string("wait-idle\ndump table\n") + REPORT_TO_FILE + "Enter\n");
    // No menu, one pass: the title as it started, one column.
    expect_at(s, "table", 3, 36, "        Собственные  частоты, [гц]    ");
    expect_at(s, "table", 2, 1, "║" + table_row(0, {"   2.3565e+00"}));
    expect_at(s, "table", 3, 1, "║" + table_row(1, {"   7.6008e+00"}));
    expect_at(s, "table", 4, 1, "║                    ║");
    expect_at(s, "table", 25, 1, "╚════════════════════╝");  // drawn once: no exit on its frame
    expect_at(s, "table", 7, 38, "Максимальный шаг расчета:");
    expect_at(s, "table", 8, 38, " dt max = 0.0105252 s ");
    expect_at(s, "table", 17, 29, std::string(25, ' '));  // the busy box is gone
    // 22 rows or fewer: the table is drawn once and the bar offers no "  Таблица  ".
    expect_at(s, "table", 25, 50, "  Печать    Выход   ");
    EXPECT_EQ(s.attributes("table", 25).substr(2 * 59, 2), "5E");  // "  Выход  " preselected
    EXPECT_EQ(s.file("REPORT.TXT"), pcrun_test::read_text(data / "zeltra2" / "two_masses_report.txt"));
}

TEST(Zeltra2, OneSmaxForAllLinksGivesIntervals) {
    // One mass on a spring 400 + 1e5 s^2: up to Smax 0.1 from 400 to 1400 N/m.
    PcrunSession s = task("spring", "zeltra2/spring.dat");
    run(s, "wait-idle\ndump menu\nDown Enter\nwait-idle\n\"0\" Enter\ndump again\n\"1e39\" Enter\ndump huge\n"
           "\"-1\" Enter\nwait-idle\ndump back\n"
           "Down Enter\n\"0.1\" Enter\nwait-idle\ndump intervals\nEnter\n");
    expect_at(s, "menu", 3, 4, "    Система нелинейна, понятие \"собственная частота\" (СЧ) некорректно.");
    expect_at(s, "menu", 9, 4, " раздел.    Для уточнения возможно проделать этот круг несколько раз.");
    EXPECT_EQ(s.attributes("menu", 3).substr(2 * 3, 2), "20");
    const char* const items[] = {"  Pacчeт CЧ по линейной части", "  Bвод единой Smax для всех связей",
                                 "  Bвод  Smax для каждой связи", "  Bзять Smax из расчета", "  В ы х о д"};
    for (int i = 0; i < 5; ++i) expect_at(s, "menu", 12 + i, 21, items[i]);
    EXPECT_EQ(s.attributes("menu", 12).substr(2 * 20, 2), "4E");  // the first item preselected
    expect_at(s, "again", 15, 15, "Максимальная деформация [м] =           ");  // 0: asked again
    expect_at(s, "huge", 15, 15, "Максимальная деформация [м] =           ");   // beyond a float: again
    expect_at(s, "back", 15, 13, "       │  Bзять Smax из расчета");               // -1: the menu again
    // The title box stands right of the two-column table's frame.
    expect_at(s, "intervals", 1, 35, "╗╔═");
    expect_at(s, "intervals", 2, 36, "║            = Z E L T R A =");
    expect_at(s, "intervals", 3, 36, "║   Интервалы резонансных частот [гц].     ║");
    expect_at(s, "intervals", 2, 1, "║" + table_row(0, {"   3.1831e+00", "   5.9550e+00"}) + "  ║");
    EXPECT_FALSE(shows(s, "intervals", "Система нелинейна"));  // the results stand on a clean screen
    expect_at(s, "intervals", 8, 38, " dt max = 0.013434 s ");
}

TEST(Zeltra2, PassesWithDifferentZerosArePairedRankByRank) {
    // support - 1000 N/m - 1 kg - 1e6 s^3 - 2 kg: no stiffness at rest in the cubic link. Its Smax, typed
    // negative in the table, counts by its size.
    PcrunSession s = task("pairing", "zeltra2/pairing.dat");
    run(s, "wait-idle\nDown Down Enter\nwait-idle\ndump smax\n\"1\" Enter\n\"-0.1\" Enter\nEsc\nwait-idle\n"
           "dump intervals\nEnter\n");
    expect_at(s, "smax", 1, 1, "╔═══════ Smax ═══════╗");
    expect_at(s, "smax", 2, 1, "║   1." + std::string("      0.     "));
    expect_at(s, "intervals", 2, 2, table_row(0, {"      0.     ", "   2.3565e+00"}));
    expect_at(s, "intervals", 3, 2, table_row(1, {"   5.0329e+00", "   7.6008e+00"}));
    expect_at(s, "intervals", 4, 2, std::string(31, ' '));

    // The linear part alone: one pass of the stiffnesses at rest.
    PcrunSession linear = task("linear_part", "zeltra2/pairing.dat");
    run(linear, "wait-idle\nEnter\nwait-idle\ndump table\nEnter\n");
    expect_at(linear, "table", 3, 35, "║        Собственные  частоты, [гц]    ");
    expect_at(linear, "table", 2, 2, table_row(0, {"   5.0329e+00"}));
    expect_at(linear, "table", 3, 2, std::string(18, ' '));
    expect_at(linear, "table", 8, 38, " dt max = 0.0158954 s");
}

TEST(Zeltra2, PiecewiseOnlyModelTakesWholeCharacteristics) {
    // Tension 1000 + 1e5 s up to 0.02 (1000..3000 N/m), compression 500 N/m up to 0.005 only: the
    // interval runs from 500 to 3000 N/m on 1 kg.
    PcrunSession s = task("piecewise", "zeltra2/piecewise_only.dat");
    run(s, "wait-idle\ndump menu\nEnter\nwait-idle\ndump intervals\nEnter\n");
    expect_at(s, "menu", 12, 21, "  Smax, заданные в характеристике ");
    expect_at(s, "intervals", 3, 36, "║   Интервалы резонансных частот [Гц].");
    expect_at(s, "intervals", 2, 2, table_row(0, {"   3.5588e+00", "   8.7173e+00"}));
}

// Link 1 from the support 1 to node 2 (1000 N/m), link 2 from node 3 to node 2 (1000 + 1e4 s N/m), in a
// run where link 2 is stretched 0.02 in record 1 only.
void write_two_links_run(const PcrunSession& s) {
    ResultsFileWriter w;
    ASSERT_EQ(w.create((s.dir / "RESULTS.RES").string(), {3, 0.001, 1}, 3), RESULTS_WRITTEN);
    for (const auto& [x2, x3] : std::vector<std::pair<double, double>>{{0, 0}, {0.01, 0.03}, {0.03, 0.03}, {0, 0}}) {
        const double zero[4] = {}, x[4] = {0, 0, x2, x3};
        ASSERT_EQ(w.write_record(zero, zero, x), RESULTS_WRITTEN);
    }
    ASSERT_EQ(w.close(), RESULTS_WRITTEN);
}

TEST(Zeltra2, SmaxFromTheResultsOfARun) {
    PcrunSession s = task("smax_results", "zeltra2/two_links.dat");
    write_two_links_run(s);
    run(s, "wait-idle\nDown Down Down Enter\nwait-idle\ndump intervals\nEnter\n");
    // The upper bound of 1000 and 1200 N/m: 2.4336 and 8.0624 Hz (1100 N/m, a deformation of 0.01,
    // would give 2.3979 and 7.8342).
    expect_at(s, "intervals", 2, 2, table_row(0, {"   2.3565e+00", "   2.4336e+00"}));
    expect_at(s, "intervals", 3, 2, table_row(1, {"   7.6008e+00", "   8.0624e+00"}));

    // Cut short: the message, the menu, and every Smax as it was (the table shows them).
    PcrunSession cut = task("smax_results_cut", "zeltra2/two_links.dat");
    write_two_links_run(cut);
    const std::string bytes = cut.file("RESULTS.RES");
    cut.write("RESULTS.RES", bytes.substr(0, bytes.size() - 5));
    run(cut, "wait-idle\nDown Down Down Enter\nwait-idle\ndump damaged\nEnter\nwait-idle\ndump menu\n"
             "Down Down Enter\nwait-idle\ndump smax\nEsc\nwait-idle\nEsc\n");
    EXPECT_TRUE(shows(cut, "damaged", " Файл 'RESULTS.RES' испорчен "));
    expect_at(cut, "menu", 15, 21, "  Bзять Smax из расчета");
    expect_at(cut, "smax", 2, 2, table_row(1, {"      0.     "}));
    expect_at(cut, "smax", 3, 2, table_row(2, {"      0.     "}));

    PcrunSession missing = task("smax_results_missing", "zeltra2/two_links.dat");
    run(missing, "wait-idle\nDown Down Down Enter\nwait-idle\ndump missing\nEnter\nwait-idle\ndump menu\nEsc\n");
    EXPECT_TRUE(shows(missing, "missing", " Файл 'RESULTS.RES' не найден "));
    expect_at(missing, "menu", 12, 21, "  Pacчeт CЧ по линейной части");
}

TEST(Zeltra2, TableIsInteractiveFrom23Rows) {
    PcrunSession rows22 = task("chain_22", chain_model(22, true));
    run(rows22, "wait-idle\ndump table\nEnter\n");
    expect_at(rows22, "table", 23, 2, table_row(21, {}));
    expect_at(rows22, "table", 25, 50, "  Печать    Выход   ");

    // 23 rows: the table scrolls until Esc, then the bar offers it again.
    PcrunSession rows23 = task("chain_23", chain_model(23, true));
    run(rows23, "wait-idle\ndump view\nEsc\nwait-idle\ndump bar\nLeft Left Enter\nwait-idle\ndump again\nEsc\n"
                "wait-idle\nEnter\n");
    expect_at(rows23, "view", 25, 5, " <Ecs> - выход ");
    expect_at(rows23, "view", 2, 2, table_row(0, {}));
    expect_at(rows23, "view", 24, 2, table_row(22, {}));
    expect_at(rows23, "bar", 25, 50, "  Таблица    Печать    Выход  ");
    expect_at(rows23, "again", 2, 2, table_row(0, {}));
}

TEST(Zeltra2, HundredMovingNodesGetAllTheirFrequencies) {
    // A free chain of 100 masses: one rigid motion at 0 Hz and 99 frequencies
    // 2 sqrt(k/m) sin(j pi / 200) / 6.2832, all in the report.
    PcrunSession s = task("chain_100", chain_model(100, false));
    run(s, std::string("wait-idle\nEsc\nwait-idle\n") + REPORT_TO_FILE + "Enter\n");
    const auto lines = pcrun_test::lines_of(s.file("REPORT.TXT"));
    ASSERT_EQ(lines.size(), 104u);  // blank, heading, blank, 99 rows, blank, the step
    for (int j = 1; j <= 99; ++j) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%5d. %12.3e", j,
                      2 * std::sqrt(1000.0) * std::sin(j * 3.14159265358979 / 200) / 6.2832);
        EXPECT_EQ(lines[static_cast<size_t>(2 + j)], expected);
    }
}

TEST(Zeltra2, WithoutStiffnessNoStepIsFormed) {
    PcrunSession s = task("no_stiffness", chain_model(2, true, 0));
    run(s, std::string("wait-idle\ndump table\n") + REPORT_TO_FILE + "Enter\n");
    expect_at(s, "table", 2, 2, std::string(18, ' '));
    expect_at(s, "table", 7, 38, std::string(25, ' '));
    expect_at(s, "table", 8, 38, std::string(25, ' '));
    EXPECT_EQ(s.file("REPORT.TXT"), "\n         Собственные частоты [гц]:\n"_cp866);
}

TEST(Zeltra2, EndsAfterItsMessages) {
    const struct {
        const char* name;
        std::string model;
        std::string status;  // empty: the task's
        std::vector<std::string> texts;
    } cases[] = {
        {"zero_mass", "zeltra4/zero_mass.dat", "", {" Нулевая масса !", " Проверьте исходные данные.", " Нажмите клавишу ..."}},
        {"zero_masses", "3 2  2 0  0 0  0 0 0  0\n 1 0 0\n 1 0 -2\n 0 0 0\n 1 2 -1 2 3 -1\n 1 0 1 0\n 1\n 0 0 0 0 0 0 0 0 0\n",
         "", {" Hулевыx масс 2 !"}},
        {"bad_index", "2 2  1 0  0 0  0 0 0  0\n 1 0 1\n 1 0 1\n 0 2 -1\n 1 0\n 1\n 0 0 0 0 0 0\n", "",
         {" Hедопустимый индекс:  ll = -1, pp = 1 "}},
        {"no_moving_node", "2 0  1 0  0 0  0 0 0  0\n 0 0 0\n -1 0 0\n 1 2 -1\n 1 0\n 1\n 0 0 0 0 0 0\n", "",
         {" Нулевая размерность ! Проверьте данные."}},
        {"no_model", "zeltra4/two_masses.dat", "NONE.DAT\n\n\n 0 1 1\n", {" Файл 'NONE.DAT' не найден "}},
        {"damaged_model", "3 2  2 0\n", "", {" Файл 'MODEL.DAT' испорчен "}},
    };
    for (const auto& c : cases) {
        PcrunSession s = task(c.name, c.model);
        if (!c.status.empty()) s.write("TASK.STA", c.status);
        run(s, "wait-idle\ndump end\nEnter\n");
        for (const std::string& text : c.texts) EXPECT_TRUE(shows(s, "end", text)) << c.name << ": " << text;
    }

    PcrunSession no_status("zeltra2_no_status");
    no_status.run("wait-idle\ndump end\nEnter\n", zeltra2(), {"NONE.STA"});
    expect_ended(no_status, "NONE.STA");
    EXPECT_TRUE(shows(no_status, "end", " Статус-Файл 'NONE.STA' не найден "));
}

TEST(Zeltra2, ScratchFileThatCannotBeMadeEndsTheRun) {
    // Something of the user's under the scratch file's name is neither used nor removed.
    PcrunSession s = task("scratch_taken", "zeltra4/two_masses.dat");
    fs::create_directory(s.dir / "$$zlt$$.zlt");
    s.run("wait-idle\ndump end\nEnter\n", zeltra2(), {"TASK.STA"});
    EXPECT_EQ(s.status, 0);
    EXPECT_TRUE(shows(s, "end", " Файл '$$zlt$$.zlt' не открылся "));
    EXPECT_TRUE(fs::is_directory(s.dir / "$$zlt$$.zlt"));
    EXPECT_EQ(s.file("zeltra.args"), "TASK.STA\n");
}

TEST(Zeltra2, ReportToThePrinterWithItsOwnPrompt) {
    PcrunSession s = task("printer", "zeltra4/two_masses.dat", 0);
    // The printer runs out of paper after 20 bytes; the user loads it and retries.
    run(s, "printer paper-out after 20\nwait-idle\nLeft Enter\nwait-idle\ndump ready\nLeft Enter\nwait-idle\n"
           "dump prompt\nprinter ready\nr\nwait-idle\ndump done\nEnter\n");
    EXPECT_TRUE(shows(s, "ready", " Принтер готов ? "));
    expect_at(s, "prompt", 25, 42, " Принтер не готов: (A)bort, (R)etry ");
    EXPECT_EQ(s.attributes("prompt", 25).substr(2 * 42, 2), "1C");
    expect_at(s, "done", 25, 42, std::string(8, ' '));
    EXPECT_EQ(s.file("dumps/printer.out"), pcrun_test::read_text(data / "zeltra2" / "two_masses_report.txt"));
}

TEST(Zeltra2, StartedWithoutAStatusFile) {
    // From a shell without the argument: the usage line and status 2, the machine untouched.
    const fs::path out = fs::path(TEST_OUTPUT_DIR) / "zeltra2_usage.txt";
    const std::string command = zeltra2() + " 2>" + out.string();
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(pcrun_test::read_text(out).find("usage: zeltra2 STATUS-FILE"), std::string::npos);
    // With an empty one, as plomadu may hand back: zeltra again at once, with it.
    PcrunSession s("zeltra2_empty_argument");
    s.run("", zeltra2(), {""});
    expect_ended(s, "");
}

}  // namespace
