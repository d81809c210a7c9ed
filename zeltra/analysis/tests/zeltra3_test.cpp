// zeltra3 end to end: the program under pcrun with small fixture models. Each run starts a copy of
// zeltra3 from a package folder of its own, where a stub stands in for zeltra: the chain at its end is
// seen in the run log and in the arguments the stub writes down.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen/testing/pcrun_session.h"
#include "zeltra/analysis/results_file.h"
#include "zeltra/analysis/tests/test_files.h"

namespace {

namespace fs = std::filesystem;
using pcrun_test::PcrunSession;
using namespace zeltra;

const fs::path data = TEST_DATA_DIR;

// zeltra3 beside a stub named zeltra, made once for each test (the tests run side by side).
const std::string& zeltra3() {
    static const std::string program = [] {
        const fs::path dir = fs::path(TEST_OUTPUT_DIR) / "zeltra3_packages" /
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(PROGRAM_DIR "/zeltra3", dir / "zeltra3");
        fs::copy_file(STUB_PROGRAM, dir / "zeltra");
        return (dir / "zeltra3").string();
    }();
    return program;
}

// A session of its own (the sessions of every test program share one folder).
PcrunSession session(const std::string& name) { return PcrunSession("zeltra3_" + name); }

// A task folder: the model given (a path below tests/data), the status file naming it, MODEL.INI and
// RESULTS.RES.
PcrunSession task(const std::string& name, const std::string& model) {
    PcrunSession s = session(name);
    s.copy_in(data / model, "MODEL.DAT");
    s.write("TASK.STA", "MODEL.DAT\nMODEL.INI\nRESULTS.RES\n 0 1 1\n");
    return s;
}

void run(PcrunSession& s, const std::string& script) {
    s.run(script, zeltra3(), {"TASK.STA"});
    EXPECT_EQ(s.status, 0) << s.file("dumps/stderr.txt");
}

// Whether the text stands on some row of the dump.
bool shows(const PcrunSession& s, const std::string& dump, const std::string& text) {
    for (const std::string& row : s.page(dump))
        if (row.find(cp866::from_utf8(text)) != std::string::npos) return true;
    return false;
}

// zeltra was started in zeltra3's place with the status-file name.
void expect_zeltra_chained(const PcrunSession& s, const std::string& argument = "TASK.STA") {
    const auto log = pcrun_test::lines_of(s.file("dumps/programs.log"));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], "start 2 chain \"zeltra\" \"" + argument + "\"");
    EXPECT_EQ(s.file("zeltra.args"), argument + "\n");
}

TEST(Zeltra3, ZeroModeWritesZerosFromTheTitleScreenMenu) {
    PcrunSession s = task("zero", "zeltra4/two_masses.dat");
    run(s, "wait-idle\ndump menu\nEnter\nwait-text \"ЗАПИСАНО\"\ndump written\n");
    EXPECT_EQ(s.cells("menu", 2, 2, 44), "                             = Z E L T R A =");
    EXPECT_EQ(s.cells("menu", 3, 2, 46), "                            Начальные  условия");
    EXPECT_EQ(s.attributes("menu", 2).substr(2, 2), "1A");
    EXPECT_EQ(s.cells("menu", 5, 1, 3), "░░░");  // the shade from row 5 down, black on grey
    EXPECT_EQ(s.attributes("menu", 22).substr(0, 2), "70");
    EXPECT_EQ(s.cells("menu", 23, 1, 1), "╔");
    EXPECT_EQ(s.cells("menu", 25, 29, 15), " <Esc> - выход ");
    EXPECT_EQ(s.attributes("menu", 25).substr(2 * 28, 2), "30");
    const char* const items[] = {"  Начальные условия нулевые", "  Взять  конец  предыдущего",
                                 " Статическая деформация по Z", "       Задаем вручную",
                                 "       Редактирование",       "         B ы x o д"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.cells("menu", 7 + i, 24, 29).substr(0, std::string(items[i]).size()), items[i]);
    EXPECT_EQ(s.attributes("menu", 7).substr(2 * 23, 2), "5E");  // the first item preselected
    EXPECT_EQ(s.attributes("menu", 8).substr(2 * 23, 2), "1E");

    EXPECT_TRUE(shows(s, "written", " ЗАПИСАНО в 'MODEL.INI' "));
    EXPECT_EQ(s.file("MODEL.INI"), " 1\n 0 0 0\n 0 0 0\n");
    expect_zeltra_chained(s);
}

// A results file of three nodes: records of a, v, x made distinct, each record r giving v = r + i / 10 and
// x = -r - i / 100.
void write_results(const PcrunSession& s, int16_t points, int16_t decimation, int records) {
    ResultsFileWriter w;
    ASSERT_EQ(w.create((s.dir / "RESULTS.RES").string(), {points, 0.001, decimation}, 3), RESULTS_WRITTEN);
    for (int r = 0; r < records; ++r) {
        std::vector<double> a(4, 9.0), v(4), x(4);
        for (int i = 1; i <= 3; ++i) {
            v[static_cast<size_t>(i)] = r + i / 10.0;
            x[static_cast<size_t>(i)] = -r - i / 100.0;
        }
        ASSERT_EQ(w.write_record(a.data(), v.data(), x.data()), RESULTS_WRITTEN);
    }
    ASSERT_EQ(w.close(), RESULTS_WRITTEN);
}

TEST(Zeltra3, PreviousRunTakesTheLastRecordAfterTheQuestion) {
    PcrunSession s = task("previous", "zeltra4/two_masses.dat");
    write_results(s, 10, 4, 3);  // records after steps 0, 4 and 8
    run(s, "wait-idle\nDown Enter\ndump question\nLeft Enter\nwait-text \"ЗАПИСАНО\"\n");
    // The box centred at row 19, the bar after the question, " Нет " preselected.
    EXPECT_EQ(s.cells("question", 19, 15, 1), "╔");
    EXPECT_EQ(s.cells("question", 20, 16, 38), " Записать в файл начальных условий ?  ");
    EXPECT_EQ(s.cells("question", 21, 54, 9), " Да  Нет ");
    EXPECT_EQ(s.attributes("question", 21).substr(2 * 57, 2), "4E");
    EXPECT_EQ(s.attributes("question", 21).substr(2 * 53, 2), "70");
    EXPECT_EQ(s.file("MODEL.INI"), " 1\n 2.1 -2.01 2.2 -2.02 2.3 -2.03\n");
    expect_zeltra_chained(s);
}

TEST(Zeltra3, PreviousRunRefusesAShortOrDamagedResultsFile) {
    // Cut inside the last record: the four-line message and its prompt, and no file.
    PcrunSession cut = task("previous_cut", "zeltra4/two_masses.dat");
    write_results(cut, 10, 4, 3);
    const std::string bytes = cut.file("RESULTS.RES");
    cut.write("RESULTS.RES", bytes.substr(0, bytes.size() - 5));
    run(cut, "wait-idle\nDown Enter\nwait-idle\ndump short\nEnter\n");
    EXPECT_EQ(cut.cells("short", 13, 17, 1), "╔");
    EXPECT_EQ(cut.cells("short", 14, 18, 39), " B файле результатов нехватает данных. ");
    EXPECT_EQ(cut.cells("short", 15, 18, 32), " Bозможно:  неверное имя файла, ");
    EXPECT_EQ(cut.cells("short", 16, 18, 39), "            аврийно закончился расчет, ");
    EXPECT_EQ(cut.cells("short", 17, 18, 32), "            нет места на диске. ");
    EXPECT_EQ(cut.attributes("short", 14).substr(2 * 17, 2), "4E");
    EXPECT_EQ(cut.cells("short", 18, 29, 17), " Нажмите клавишу ");
    EXPECT_EQ(cut.attributes("short", 18).substr(2 * 28, 2), "47");
    EXPECT_FALSE(cut.exists("MODEL.INI"));
    expect_zeltra_chained(cut);

    const struct {
        const char* name;
        const char* bytes;  // null: no results file
        const char* message;
    } cases[] = {
        {"previous_header", "\x0A\x00\x00\x00", " Файл 'RESULTS.RES' испорчен "},
        {"previous_missing", nullptr, " Файл 'RESULTS.RES' не найден "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcrunSession s = task(c.name, "zeltra4/two_masses.dat");
        if (c.bytes) s.write("RESULTS.RES", std::string(c.bytes, 4));
        run(s, "wait-idle\nDown Enter\nwait-idle\ndump message\nEnter\n");
        EXPECT_TRUE(shows(s, "message", c.message));
        EXPECT_FALSE(s.exists("MODEL.INI"));
        expect_zeltra_chained(s);
    }
}

// 100 kg on 1e5 N/m from a support: the figures the engine gives (m g / k = 0.00981 m).
TEST(Zeltra3, StaticDeflectionWritesTheDisplacementsReached) {
    const struct {
        const char* name;
        const char* step;
        const char* file;
    } cases[] = {
        {"static_settles", "0.01", " 0\n 0 0 0 -0.00980944\n"},
        {"static_step_limit", "0.0001", " 0\n 0 0 0 -0.00719366\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcrunSession s = task(c.name, "zeltra3/one_mass.dat");
        run(s, std::string("wait-idle\nDown Down Enter\ndump step\n\"") + c.step +
                   "\" Enter\nwait-idle\nLeft Enter\nwait-text \"ЗАПИСАНО\"\n");
        EXPECT_EQ(s.cells("step", 10, 12, 1), "╔");
        EXPECT_EQ(s.cells("step", 12, 68, 1), "╝");
        EXPECT_EQ(s.cells("step", 11, 15, 18), "Шаг решения [c] = ");
        EXPECT_EQ(s.attributes("step", 11).substr(2 * 14, 2), "70");
        EXPECT_EQ(s.file("MODEL.INI"), c.file);
        expect_zeltra_chained(s);
    }
}

TEST(Zeltra3, StaticDeflectionLeavesTheOldFileOnEscAndGoesBackOnANegativeStep) {
    // Esc typed ahead of the iteration ends it after its first step; other keys are passed over.
    PcrunSession esc = task("static_esc", "zeltra3/one_mass.dat");
    esc.write("MODEL.INI", "old conditions");
    run(esc, "wait-idle\nDown Down Enter\n\"0.0001\"\ntypeahead Enter x Esc\n");
    EXPECT_EQ(esc.file("MODEL.INI"), "old conditions");
    expect_zeltra_chained(esc);

    // A step of -1 (or Esc in the field) returns to the menu; " Нет " after a run does too.
    PcrunSession back = task("static_back", "zeltra3/one_mass.dat");
    back.write("MODEL.INI", "old conditions");
    run(back, "wait-idle\nDown Down Enter\n\"-1\" Enter\nwait-idle\ndump menu\nDown Down Enter\n\"0.01\" Enter\n"
              "wait-idle\ndump question\nEnter\nwait-idle\ndump menu_again\nEsc\n");
    EXPECT_EQ(back.cells("menu", 3, 2, 46), "                            Начальные  условия");
    EXPECT_EQ(back.attributes("menu", 7).substr(2 * 23, 2), "5E");  // the first item preselected again
    EXPECT_TRUE(shows(back, "question", " Записать в файл начальных условий ?  "));
    EXPECT_EQ(back.cells("menu_again", 3, 2, 46), "                            Начальные  условия");
    EXPECT_EQ(back.file("MODEL.INI"), "old conditions");
    expect_zeltra_chained(back);
}

TEST(Zeltra3, StaticDeflectionRefusesAZeroMassAndEndsOnAFailedStep) {
    PcrunSession zero = task("static_zero_mass", "zeltra4/zero_mass.dat");
    run(zero, "wait-idle\nDown Down Enter\nwait-idle\ndump refused\nEnter\n");
    EXPECT_EQ(zero.cells("refused", 19, 14, 16), " Нулевая масса !");
    EXPECT_EQ(zero.cells("refused", 20, 14, 27), " Проверьте исходные данные.");
    EXPECT_EQ(zero.cells("refused", 21, 27, 17), " Нажмите клавишу ");
    EXPECT_FALSE(shows(zero, "refused", "Шаг решения"));  // refused before any question or step
    EXPECT_FALSE(zero.exists("MODEL.INI"));
    expect_zeltra_chained(zero);

    PcrunSession failed = task("static_failed", "zeltra3/one_mass.dat");
    failed.write("MODEL.INI", "old conditions");
    run(failed, "wait-idle\nDown Down Enter\n\"5\" Enter\nwait-idle\ndump failed\nEnter\n");
    EXPECT_EQ(failed.cells("failed", 19, 14, 46), "  Решение развалилось !  Может быть шаг велик.");
    EXPECT_EQ(failed.cells("failed", 20, 14, 46), "  Обратитесь  в раздел  'Собственные частоты'.");
    EXPECT_EQ(failed.cells("failed", 21, 14, 30), "  И проверьте исходные данные.");
    EXPECT_EQ(failed.attributes("failed", 19).substr(2 * 13, 2), "4E");
    EXPECT_EQ(failed.cells("failed", 22, 27, 17), " Нажмите клавишу ");
    EXPECT_EQ(failed.file("MODEL.INI"), "old conditions");
    expect_zeltra_chained(failed);
}

TEST(Zeltra3, ManualEntryFillsTheTableAndWritesMovingNodesOnly) {
    PcrunSession s = task("manual", "zeltra4/two_masses.dat");
    run(s, "wait-idle\nDown Down Down Enter\ndump submenu\nEnter\ndump speed\n\"0.5\" Enter\ndump table\n"
           "Right \"7\" Enter \"-0.001\" Enter Esc\nLeft Enter\nwait-text \"ЗАПИСАНО\"\n");
    EXPECT_EQ(s.cells("submenu", 16, 24, 24), "   Скорости    одинаковы");
    EXPECT_EQ(s.cells("submenu", 19, 24, 15), "          Выход");
    EXPECT_EQ(s.attributes("submenu", 16).substr(2 * 23, 2), "4E");
    EXPECT_EQ(s.cells("speed", 2, 1, 44), " Начальная скорость подвижных узлов [м/c] = ");
    EXPECT_EQ(s.attributes("speed", 2).substr(0, 2), "1E");
    EXPECT_EQ(s.cells("table", 2, 2, 5), "   1.");
    EXPECT_EQ(s.cells("table", 2, 7, 13), "    О п о р а");  // the support's Vo
    EXPECT_EQ(s.cells("table", 3, 7, 13), "   5.0000e-01");
    EXPECT_EQ(s.cells("table", 4, 7, 26), "   5.0000e-01      0.     ");
    EXPECT_TRUE(shows(s, "table", " Vo ═════════ So "));
    // The support's So took 7, node 2's -0.001; the support is written as " 0 0".
    EXPECT_EQ(s.file("MODEL.INI"), " 1\n 0 0 0.5 -0.001 0.5 0\n");
    expect_zeltra_chained(s);

    // " Нет " after the table: back to the menu, nothing written.
    PcrunSession no = task("manual_no", "zeltra4/two_masses.dat");
    run(no, "wait-idle\nDown Down Down Enter\nDown Down Enter\nEsc\nEnter\nwait-idle\ndump menu\nEsc\n");
    EXPECT_EQ(no.cells("menu", 3, 2, 46), "                            Начальные  условия");
    EXPECT_FALSE(no.exists("MODEL.INI"));
    expect_zeltra_chained(no);
}

TEST(Zeltra3, EditingShowsTheFileAndKeepsItsFlag) {
    PcrunSession s = task("editing", "zeltra4/two_masses.dat");
    s.write("MODEL.INI", " 0\n 0 0 0.25 -0.5 1 2\n");
    run(s, "wait-idle\nDown Down Down Down Enter\ndump table\nDown \"3\" Enter Esc\nLeft Enter\nwait-text \"ЗАПИСАНО\"\n");
    EXPECT_EQ(s.cells("table", 3, 7, 26), "   2.5000e-01  -5.0000e-01");
    EXPECT_EQ(s.file("MODEL.INI"), " 0\n 0 0 3 -0.5 1 2\n");  // node 2's Vo changed
    expect_zeltra_chained(s);
}

TEST(Zeltra3, EditingRefusesShortAndDamagedFilesAndReturnsWhenThereIsNone) {
    const struct {
        const char* name;
        const char* text;  // null: no file
        const char* message;
        bool ends;
    } cases[] = {
        {"edit_short", " 1\n 0 0 1 2\n", " Файл MODEL.INI: мало данных ", true},
        {"edit_damaged", " 1\n 0 0 1 x 3 4\n", " Файл 'MODEL.INI' испорчен ", true},
        {"edit_beyond_float", " 1\n 0 0 1 1e39 3 4\n", " Файл 'MODEL.INI' испорчен ", true},
        {"edit_missing", nullptr, " Файл 'MODEL.INI' не найден ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcrunSession s = task(c.name, "zeltra4/two_masses.dat");
        if (c.text) s.write("MODEL.INI", c.text);
        run(s, "wait-idle\nDown Down Down Down Enter\nwait-idle\ndump message\nEnter\nwait-idle\ndump after\n" +
                   std::string(c.ends ? "" : "Esc\n"));
        EXPECT_TRUE(shows(s, "message", c.message));
        if (c.text) {
            EXPECT_EQ(s.file("MODEL.INI"), c.text);
        }
        EXPECT_EQ(s.dumped("after") && shows(s, "after", "Начальные  условия"), !c.ends);
        expect_zeltra_chained(s);
    }
}

TEST(Zeltra3, MissingFilesAndFailedWritesAreReportedAndEndTheProgram) {
    const struct {
        const char* name;
        const char* status;  // null: no status file
        bool model;
        const char* script;
        const char* message;
    } cases[] = {
        {"no_status", nullptr, true, "wait-idle\ndump message\nEnter\n", " Статус-Файл 'TASK.STA' не найден "},
        {"no_model", "MODEL.DAT\nMODEL.INI\nRESULTS.RES\n", false, "wait-idle\ndump message\nEnter\n",
         " Файл 'MODEL.DAT' не найден "},
        {"not_written", "MODEL.DAT\nNO/MODEL.INI\nRESULTS.RES\n", true, "wait-idle\nEnter\nwait-idle\ndump message\nEnter\n",
         " Файл 'NO/MODEL.INI' не открылся "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcrunSession s = session(c.name);
        if (c.model) s.copy_in(data / "zeltra4/two_masses.dat", "MODEL.DAT");
        if (c.status) s.write("TASK.STA", c.status);
        run(s, c.script);
        EXPECT_TRUE(shows(s, "message", c.message));
        EXPECT_EQ(analysis_test::entries_in(s.dir), (c.model ? 1u : 0u) + (c.status ? 1u : 0u) + 2u);  // dumps, zeltra.args
        expect_zeltra_chained(s);
    }
}

// Started from a shell without its argument it says how to start it; an empty name starts zeltra again at
// once, with that name.
TEST(Zeltra3, WithoutAStatusFileItPrintsItsUsageAndAnEmptyOneChainsAtOnce) {
    const fs::path err = analysis_test::scratch_dir("zeltra3_no_argument") / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(err.c_str(), "w", stderr)) _exit(99);
        execl(zeltra3().c_str(), zeltra3().c_str(), static_cast<char*>(nullptr));
        _exit(98);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_EQ(analysis_test::file_bytes(err), "usage: zeltra3 STATUS-FILE (the task's status file, such as DERFIL.STA)\n");

    PcrunSession s = session("empty_argument");
    s.run("", zeltra3(), {""});
    EXPECT_EQ(s.status, 0);
    expect_zeltra_chained(s, "");
    EXPECT_EQ(pcrun_test::lines_of(s.file("dumps/programs.log")).size(), 3u);  // the start, the chain, the end
}

}  // namespace
