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
    PcrunSession s(name);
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
    run(s, "wait-idle\ndump menu\nDown Enter\nwait-idle\n\"0\" Enter\ndump again\n\"-1\" Enter\nwait-idle\ndump back\n"
           "Down Enter\n\"0.1\" Enter\nwait-idle\ndump intervals\nEnter\n");
    expect_at(s, "menu", 3, 4, "    Система нелинейна, понятие \"собственная частота\" (СЧ) некорректно.");
    expect_at(s, "menu", 9, 4, " раздел.    Для уточнения возможно проделать этот круг несколько раз.");
    EXPECT_EQ(s.attributes("menu", 3).substr(2 * 3, 2), "20");
    const char* const items[] = {"  Pacчeт CЧ по линейной части", "  Bвод единой Smax для всех связей",
                                 "  Bвод  Smax для каждой связи", "  Bзять Smax из расчета", "  В ы х о д"};
    for (int i = 0; i < 5; ++i) expect_at(s, "menu", 12 + i, 21, items[i]);
    EXPECT_EQ(s.attributes("menu", 12).substr(2 * 20, 2), "4E");  // the first item preselected
    expect_at(s, "again", 15, 15, "Максимальная деформация [м] =           ");  // 0: asked again
    expect_at(s, "back", 15, 13, "       │  Bзять Smax из расчета");               // -1: the menu again
    // The title box stands right of the two-column table's frame.
    expect_at(s, "intervals", 1, 35, "╗╔═");
    expect_at(s, "intervals", 2, 36, "║            = Z E L T R A =");
    expect_at(s, "intervals", 3, 36, "║   Интервалы резонансных частот [гц].     ║");
    expect_at(s, "intervals", 2, 1, "║" + table_row(0, {"   3.1831e+00", "   5.9550e+00"}) + "  ║");
    EXPECT_FALSE(shows(s, "intervals", "Система нелинейна"));  // the results stand on a clean screen
    expect_at(s, "intervals", 8, 38, " dt max = 0.013434 s ");
}

}  // namespace
