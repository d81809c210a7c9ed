// zeltra4 end to end: the program under pcrun with small fixture models.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "zeltra/analysis/engine.h"
#include "zeltra/analysis/initial_conditions_file.h"
#include "zeltra/analysis/results_file.h"
#include "platform/dos/testing/write_fault_cases.h"
#include "platform/screen/testing/pcrun_session.h"
#include "zeltra/analysis/tests/engine_records.h"
#include "zeltra/analysis/tests/test_files.h"
#include "zeltra/model/input_data_file.h"

namespace {

using pcrun_test::PcrunSession;
using namespace zeltra;

const std::string zeltra4 = PROGRAM_DIR "/zeltra4";
const std::filesystem::path fixtures = std::filesystem::path(TEST_DATA_DIR) / "zeltra4";

// A task folder: the model and initial conditions given, the status file naming them and RESULTS.RES.
PcrunSession task(const std::string& name, const std::string& model, const std::string& initial) {
    PcrunSession s(name);
    s.copy_in(fixtures / model, "MODEL.DAT");
    // An empty name leaves MODEL.INI out of the folder, while the status file below still names
    // it.
    if (!initial.empty()) s.copy_in(fixtures / initial, "MODEL.INI");
    s.write("TASK.STA", "MODEL.DAT\nMODEL.INI\nRESULTS.RES\n 0 1 1\n");
    return s;
}

using analysis_test::Results;

Results results_of(const PcrunSession& s, int16_t nodes) { return analysis_test::results_of((s.dir / "RESULTS.RES").string(), nodes); }

// The records that the engine itself gives for the fixture, its initial conditions and the settings.
std::vector<std::vector<float>> engine_records(const std::string& model_file, const std::string& initial, int16_t gravity,
                                               int n, double dt, int m) {
    // The setting 0 makes gravity act and 1 leaves it out: the tests pass 1 where the script
    // accepts the preselected " Heт " and 0 where it moves Left to "Учитывать".
    return analysis_test::engine_records((fixtures / model_file).string(), (fixtures / initial).string(), gravity, n, dt, m);
}

TEST(Zeltra4, TwoMassesRunWritesEveryMthStepAsTheEngineComputesIt) {
    PcrunSession s = task("two_masses", "two_masses.dat", "two_masses.ini");
    // Each dump is taken before the answer that follows it, so a screen shows the earlier answers
    // and the open question. The "gravity" dump therefore has 0.001 already typed in row 11.
    s.run("wait-idle\ndump points\n\"10\" Enter\n\"0.001\" Enter\ndump gravity\nEnter\ndump decimation\n\"3\" Enter\n",
          zeltra4, {"TASK.STA"});
    EXPECT_EQ(s.status, 0);
    // The arguments are the dump, the row and column counted from 1, and the number of cells: 25
    // spaces and the 15 characters of the title make 40.
    EXPECT_EQ(s.cells("points", 2, 2, 40), "                         = Z E L T R A =");
    EXPECT_EQ(s.cells("points", 9, 12, 3), "╔══");
    EXPECT_EQ(s.cells("points", 14, 68, 1), "╝");  // no piecewise links: the smaller window
    EXPECT_EQ(s.cells("points", 10, 15, 35), "На сколько точек будем считать ? : ");
    EXPECT_EQ(s.cells("gravity", 11, 15, 28), "С каким шагом [c] ? : 0.001 ");
    EXPECT_EQ(s.cells("gravity", 12, 15, 30), "Силы тяжести:  Учитывать  Heт ");
    // A cell's attribute is two hex digits, and substr counts from 0 where cells counts from 1.
    // The row's text starts in column 15 and " Heт " 25 characters later, in column 40, so its
    // attribute is at 2 * 39. " Учитывать " starts in column 29, hence 2 * 28 below.
    EXPECT_EQ(s.attributes("gravity", 12).substr(2 * 39, 2), "60");  // " Heт " preselected
    EXPECT_EQ(s.attributes("gravity", 12).substr(2 * 28, 2), "20");
    EXPECT_EQ(s.cells("decimation", 13, 15, 48), "Кратность вывода результатов в файл (1,2,...) = ");
    EXPECT_EQ(s.attributes("decimation", 13).substr(2 * 14, 2), "20");  // black on green

    const Results r = results_of(s, 3);
    EXPECT_EQ(r.header.point_count, 10);
    // The comparison is exact, so the typed text has to become the same double as the literal and
    // reach the file without rounding to float.
    EXPECT_EQ(r.header.time_step, 0.001);
    EXPECT_EQ(r.header.decimation, 3);
    // Record zero and steps 3, 6 and 9 make four records; step 10 is no multiple of 3 and is not
    // written.
    EXPECT_EQ(r.records.size(), 4u);
    // The floats are compared without a tolerance. The program has to hand the engine exactly the
    // typed settings, and any change in the arithmetic on one side alone shows here.
    EXPECT_EQ(r.records, engine_records("two_masses.dat", "two_masses.ini", 1, 10, 0.001, 3));
}

TEST(Zeltra4, DecimationBeyondThePointsGivesRecordZeroOnly) {
    PcrunSession s = task("record_zero", "two_masses.dat", "two_masses.ini");
    // Left moves from the preselected "Heт" to "Учитывать". The 0 is no valid decimation, so the
    // question stays open and takes the 7.
    s.run("wait-idle\n\"5\" Enter\n\"0.001\" Enter\nLeft Enter\n\"0\" Enter\n\"7\" Enter\n", zeltra4, {"TASK.STA"});
    EXPECT_EQ(s.status, 0);
    const Results r = results_of(s, 3);
    EXPECT_EQ(r.header.point_count, 5);
    EXPECT_EQ(r.header.decimation, 7);  // the 0 was asked again
    // The gravity argument is 0 here, matching the Left in the script.
    EXPECT_EQ(r.records, engine_records("two_masses.dat", "two_masses.ini", 0, 5, 0.001, 7));
    // The first multiple of 7 lies beyond the 5 points, which leaves the starting state alone.
    EXPECT_EQ(r.records.size(), 1u);
}

TEST(Zeltra4, StaticDeflectionAsksNoGravityQuestionAndGravityActs) {
    PcrunSession s = task("static", "two_masses.dat", "static.ini");
    // No key is sent for gravity between the step and the decimation. If the question did appear,
    // it would receive the "2" and the answers would be out of step.
    s.run("wait-idle\n\"4\" Enter\n\"0.002\" Enter\ndump decimation\n\"2\" Enter\n", zeltra4, {"TASK.STA"});
    EXPECT_EQ(s.status, 0);
    // Row 12 is where the gravity question stands in the other runs; here it has to be blank.
    EXPECT_EQ(s.cells("decimation", 12, 15, 20), std::string(20, ' '));
    const Results r = results_of(s, 3);
    // Gravity is 0, that is acting, although nobody was asked: these initial conditions settle it.
    EXPECT_EQ(r.records, engine_records("two_masses.dat", "static.ini", 0, 4, 0.002, 2));
}

TEST(Zeltra4, DivergenceAtStepFourKeepsRecordsZeroToThree) {
    PcrunSession s = task("divergence", "free_mass.dat", "free_mass.ini");
    // The second wait-idle lets the calculation run until the message waits for a key; the last
    // Enter answers it so that the program can end.
    s.run("wait-idle\n\"10\" Enter\n\"1\" Enter\nEnter\n\"1\" Enter\nwait-idle\ndump diverged\nEnter\n", zeltra4,
          {"TASK.STA"});
    // A failed calculation is reported on the screen, not by the exit status, which stays 0 as
    // after a full run.
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.cells("diverged", 19, 17, 45), " Решение развалилось !  Может быть шаг велик.");
    EXPECT_EQ(s.cells("diverged", 20, 17, 45), " Обратитесь  в раздел  'Собственные частоты'.");
    EXPECT_EQ(s.cells("diverged", 21, 17, 29), " И проверьте исходные данные.");
    EXPECT_EQ(s.cells("diverged", 22, 17, 20), " Нажмите клавишу ...");
    EXPECT_EQ(s.attributes("diverged", 19).substr(2 * 16, 2), "4E");
    const Results r = results_of(s, 2);
    // The header keeps the number of points asked for, though the run stopped early, so the number
    // of records has to be taken from the records themselves.
    EXPECT_EQ(r.header.point_count, 10);
    // This is an ASSERT because the loop below indexes four records and must not run on fewer.
    ASSERT_EQ(r.records.size(), 4u);
    // The mass moves 30 in each step of 1, giving 0, 30, 60 and 90. These are whole numbers that a
    // float holds exactly, so plain equality works.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(r.records[static_cast<size_t>(k)][5], 30.0f * k);  // x of node 2
}

TEST(Zeltra4, FailureAtTimeZeroCreatesNoFile) {
    PcrunSession s = task("failure_at_zero", "stiff.dat", "two_masses.ini");
    s.run("wait-idle\n\"10\" Enter\n\"0.001\" Enter\nEnter\n\"1\" Enter\nwait-idle\ndump failed\nEnter\n", zeltra4,
          {"TASK.STA"});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.cells("failed", 19, 18, 42), " Уже в точке  t = 0  решение развалилось !");
    EXPECT_EQ(s.cells("failed", 20, 18, 27), " Проверьте исходные данные.");
    // A run that fails before record zero has nothing to keep, unlike the divergence at a later
    // step, which leaves its records behind.
    EXPECT_FALSE(s.exists("RESULTS.RES"));
    EXPECT_EQ(analysis_test::entries_in(s.dir), 4u);  // the model, initial conditions, status file and dumps
}

TEST(Zeltra4, PiecewiseLinksAskForTheTensionAxis) {
    PcrunSession s = task("axis", "piecewise.dat", "two_masses.ini");
    // The axis is the last question, after the decimation. Right moves from the preselected X to Y
    // before Enter accepts it.
    s.run("wait-idle\n\"3\" Enter\n\"0.001\" Enter\nEnter\n\"1\" Enter\ndump axis\nRight Enter\nwait-idle\n", zeltra4,
          {"TASK.STA"});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.cells("axis", 15, 68, 1), "╝");  // the window is a row taller
    EXPECT_EQ(s.cells("axis", 17, 12, 1), "╔");
    EXPECT_EQ(s.cells("axis", 18, 13, 44), " Есть связи заданные по участкам. Определять");
    EXPECT_EQ(s.cells("axis", 19, 13, 41), " растянута или сжата связь по координате:");
    EXPECT_EQ(s.cells("axis", 20, 23, 15), "  X    Y    Z  ");
    EXPECT_EQ(s.attributes("axis", 20).substr(2 * 22, 2), "60");  // X preselected
    const Results r = results_of(s, 3);
    // Three points with decimation 1 give records 0 to 3. The engine_records helper takes no axis,
    // so the count is checked and not the values.
    EXPECT_EQ(r.records.size(), 4u);
}

TEST(Zeltra4, EscInTheDialogEndsWithoutAResultsFile) {
    const struct {
        const char* name;
        const char* model;
        const char* script;
        const char* ends_on;  // a text the last screen shows before the Esc
    } cases[] = {
        {"esc_points", "two_masses.dat", "wait-idle\nEsc\n", nullptr},
        {"esc_step", "two_masses.dat", "wait-idle\n\"10\" Enter\nEsc\n", nullptr},
        {"zero_step", "two_masses.dat", "wait-idle\n\"10\" Enter\n\"-1\" Enter\n", nullptr},
        {"esc_gravity", "two_masses.dat", "wait-idle\n\"10\" Enter\n\"0.001\" Enter\nEsc\n", nullptr},
        {"esc_decimation", "two_masses.dat", "wait-idle\n\"10\" Enter\n\"0.001\" Enter\nEnter\nEsc\n", nullptr},
        {"esc_axis", "piecewise.dat", "wait-idle\n\"10\" Enter\n\"0.001\" Enter\nEnter\n\"1\" Enter\nEsc\n", nullptr},
    };
    // The scripts break off one question further each time: points, step, gravity, decimation,
    // axis. In "zero_step" the step of -1 ends the program by itself, without an Esc.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcrunSession s = task(c.name, c.model, "two_masses.ini");
        // With an old file in place, opening the results too early would show as lost content, and
        // not just as an extra file.
        s.write("RESULTS.RES", "old results");
        s.run(c.script, zeltra4, {"TASK.STA"});
        EXPECT_EQ(s.status, 0);
        EXPECT_EQ(s.file("RESULTS.RES"), "old results");
        // The five entries are the model, initial conditions, status file, old results and the
        // dumps folder; a leftover temporary file would make six.
        EXPECT_EQ(analysis_test::entries_in(s.dir), 5u);
    }
}

TEST(Zeltra4, MissingOrBadFilesAreReportedAndEndTheProgram) {
    const struct {
        const char* name;
        const char* model;    // empty: no model file
        const char* initial;  // empty: no initial conditions
        const char* status;   // the status file's text; null: none
        const char* message;
    } cases[] = {
        {"no_status", "two_masses.dat", "two_masses.ini", nullptr, " Статус-Файл TASK.STA не найден "},
        {"no_model", "", "two_masses.ini", "MODEL.DAT\nMODEL.INI\nRESULTS.RES\n", " Файл 'MODEL.DAT' не найден "},
        {"no_initial", "two_masses.dat", "", "MODEL.DAT\nMODEL.INI\nRESULTS.RES\n", " Файл 'MODEL.INI' не найден "},
        {"short_initial", "two_masses.dat", "free_mass.ini", "MODEL.DAT\nMODEL.INI\nRESULTS.RES\n",
         " Файл MODEL.INI испорчен "},
        {"results_folder_missing", "two_masses.dat", "two_masses.ini", "MODEL.DAT\nMODEL.INI\nNO/RESULTS.RES\n",
         " Файл 'NO/RESULTS.RES' не открылся "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcrunSession s(c.name);
        // Testing the first character tells an empty string from a name; the status text uses a
        // null pointer instead, so that an empty file could still be written.
        if (*c.model) s.copy_in(fixtures / c.model, "MODEL.DAT");
        if (*c.initial) s.copy_in(fixtures / c.initial, "MODEL.INI");
        if (c.status) s.write("TASK.STA", c.status);
        // In this case alone the input files are all good, so the dialog comes first and needs its
        // answers before the message can appear. In the others the message is already up at the
        // first wait-idle.
        const bool runs = std::string(c.name) == "results_folder_missing";
        s.run(std::string("wait-idle\n") + (runs ? "\"3\" Enter\n\"0.001\" Enter\nEnter\n\"1\" Enter\nwait-idle\n" : "") +
                  "dump message\nEnter\n",
              zeltra4, {"TASK.STA"});
        EXPECT_EQ(s.status, 0);
        const std::string message = c.message;
        bool shown = false;
        // The messages differ in place, so the whole screen of 25 rows is searched. The page holds
        // CP866 bytes, hence the conversion of the UTF-8 text.
        for (int row = 1; row <= 25; ++row)
            if (s.page("message")[static_cast<size_t>(row - 1)].find(cp866::from_utf8(message)) != std::string::npos) shown = true;
        EXPECT_TRUE(shown) << message;
        EXPECT_FALSE(s.exists("RESULTS.RES"));
    }
}

// A results name that cannot be replaced is reported right after the dialog, before the first step, and
// nothing in the folder changes.
TEST(Zeltra4, AResultsFileThatCannotBeReplacedIsReportedBeforeTheFirstStep) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        const char* results;  // the status file's results name
        // A plain function pointer is enough, as the lambdas below capture nothing and get the
        // session as their argument.
        void (*prepare)(const PcrunSession&);
    } cases[] = {
        {"results_directory", "M.RES", [](const PcrunSession& s) { fs::create_directory(s.dir / "M.RES"); }},
        {"results_read_only", "M.RES",
         [](const PcrunSession& s) {
             s.write("M.RES", "old results");
             // The folder stays writable, so a rename over this file would succeed whatever its
             // mode. The program has to refuse because of the file's own permissions.
             fs::permissions(s.dir / "M.RES", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         }},
        {"results_folder_locked", "OUT/M.RES",
         [](const PcrunSession& s) {
             fs::create_directory(s.dir / "OUT");
             s.write("OUT/M.RES", "old results");
             // The permissions come last, since nothing can be created in the folder afterwards.
             // It can still be listed and entered, and the old file in it read, which the checks
             // below need.
             fs::permissions(s.dir / "OUT", fs::perms::owner_read | fs::perms::owner_exec);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcrunSession s(c.name);
        s.copy_in(fixtures / "two_masses.dat", "MODEL.DAT");
        s.copy_in(fixtures / "two_masses.ini", "MODEL.INI");
        s.write("TASK.STA", std::string("MODEL.DAT\nMODEL.INI\n") + c.results + "\n 0 1 1\n");
        c.prepare(s);
        // Counted after prepare, so that the directory or file it made is included in the number
        // expected after the run.
        const auto before = analysis_test::entries_in(s.dir);
        // With 30000 points, a calculation that did start would have a long way to go and would
        // show its progress line, which is searched for below.
        s.run("wait-idle\n\"30000\" Enter\n\"0.001\" Enter\nEnter\n\"1\" Enter\nwait-idle\ndump message\nEnter\n",
              zeltra4, {"TASK.STA"});
        EXPECT_EQ(s.status, 0);
        const std::string message = cp866::from_utf8(std::string(" Файл '") + c.results + "' не открылся ");
        bool shown = false, stepped = false;
        for (const std::string& row : s.page("message")) {
            shown = shown || row.find(message) != std::string::npos;
            stepped = stepped || row.find(cp866::from_utf8("Расчитана точка")) != std::string::npos;
        }
        EXPECT_TRUE(shown);
        EXPECT_FALSE(stepped);
        EXPECT_EQ(analysis_test::entries_in(s.dir), before);
        const fs::path results = s.dir / c.results;
        // When the results name is itself a directory there is no old content to compare; it has
        // to stay empty, without even a temporary file.
        if (fs::is_directory(results)) {
            EXPECT_EQ(analysis_test::entries_in(results), 0u);
        } else {
            EXPECT_TRUE(s.file(c.results) == "old results");  // (no dump of a whole results file)
            // For M.RES the parent is the task folder, with its count from before the run. For
            // OUT/M.RES the parent is OUT, which holds the old file alone.
            EXPECT_EQ(analysis_test::entries_in(results.parent_path()), results.parent_path() == s.dir ? before : 1u);
        }
        std::error_code ignored;
        // The owner gets write permission back so that the contents of OUT can be deleted later.
        // The other cases have no OUT, and the error code takes up that failure instead of an
        // exception.
        fs::permissions(s.dir / "OUT", fs::perms::owner_all, fs::perm_options::add, ignored);
    }
}

// Rows are searched one by one, so a text that runs over two rows is not found.
bool page_shows(const PcrunSession& s, const std::string& dump, const std::string& utf8) {
    for (const std::string& row : s.page(dump))
        if (row.find(cp866::from_utf8(utf8)) != std::string::npos) return true;
    return false;
}

// Decimation 1 writes a record at each step, and 3000 steps take the run well past the write that
// fails at about step 1100.
const char* const long_run_dialog = "wait-idle\n\"3000\" Enter\n\"0.001\" Enter\nEnter\n\"1\" Enter\n";

// Each step of the replacing write failing in turn (and a full disk in the middle of the run): the
// message, and the old results as they were.
TEST(Zeltra4, AFailingWriteOfTheResultsKeepsTheOldFile) {
    std::vector<std::string> faults = write_fault_test::step_faults;
    faults.push_back("write:5:EIO");  // some 40 KB into the file, at about step 1100
    for (const std::string& fault : faults) {
        SCOPED_TRACE(fault);
        std::string name = "fault_" + fault;
        // The fault's name becomes a folder name, so "write:5:EIO" turns into "fault_write_5_EIO".
        for (char& c : name)
            if (c == ':') c = '_';
        PcrunSession s = task(name, "two_masses.dat", "two_masses.ini");
        s.write("RESULTS.RES", "old results");
        {
            // The block limits the fault to the program's run; it is lifted before the checks
            // below read the folder.
            write_fault_test::FaultForPrograms injected(fault);
            s.run(std::string(long_run_dialog) + "wait-idle\ndump message\nEnter\n", zeltra4, {"TASK.STA"});
        }
        EXPECT_EQ(s.status, 0);
        // A write that fails in the middle of the run gives the same message as a file that cannot
        // be opened.
        EXPECT_TRUE(page_shows(s, "message", " Файл 'RESULTS.RES' не открылся "));
        EXPECT_EQ(s.file("RESULTS.RES"), "old results");
        EXPECT_EQ(analysis_test::entries_in(s.dir), 5u);
        EXPECT_TRUE(write_fault_test::temporaries_in(s.dir).empty());
    }
}

// A chain of 100 masses with 197 links of degree 12: 32767 steps of it take seconds.
std::string long_chain_model() {
    std::ostringstream m;
    // The counts have to agree with the loops below: 100 nodes, 99 lines for nodes 2 to 100, and
    // 197 links.
    m << "100 99  197 0  12 12  0 0 0  0\n 0 0 0\n";
    for (int i = 2; i <= 100; ++i) m << " 1 0 1\n";
    // Neighbours give 99 links and the next-but-one pairs below 98, together 197.
    for (int i = 1; i < 100; ++i) m << " " << i << " " << i + 1 << " -1";
    for (int i = 1; i < 99; ++i) m << " " << i << " " << i + 2 << " -1";
    m << "\n";
    const std::string twelve_zeros = " 0 0 0 0 0 0 0 0 0 0 0 0";  // the terms of degree 1 to 12
    // Each link has two rows of coefficients with 1 + 12 = 13 numbers each, so the zeros have to
    // change along with the two 12s in the first line.
    for (int j = 0; j < 197; ++j) m << " 1000" << twelve_zeros << " 1" << twelve_zeros << "\n";
    m << " 1\n";
    for (int i = 1; i <= 100; ++i) m << " " << i << " 0 0";
    m << "\n";
    return m.str();
}

// Linux lists the children of a thread in this file, and the first one is taken. If the file is
// missing or empty, the read leaves -1 in place.
pid_t child_of(pid_t parent) {
    std::ifstream in("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
    pid_t child = -1;
    in >> child;
    return child;
}

// The window closed, the session ended, pcrun stopped: in mid-run, the old results file stays alone.
TEST(Zeltra4, ARunEndedInMidRunLeavesOnlyTheOldResultsFile) {
    const struct {
        const char* name;
        int signal;
        bool to_pcrun;  // else to zeltra4 itself
    } cases[] = {
        {"sigterm", SIGTERM, false},
        {"sighup", SIGHUP, false},
        {"sigint", SIGINT, false},
        {"pcrun_sigterm", SIGTERM, true},
    };
    std::ostringstream initial;
    initial << " 1\n 0 0.01";
    // Each of the 100 nodes has a pair of numbers; the first has 0 and 0.01, the other 99 have
    // zeros.
    for (int i = 2; i <= 100; ++i) initial << " 0 0";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PcrunSession s(std::string("ended_") + c.name);
        s.write("MODEL.DAT", long_chain_model());
        s.write("MODEL.INI", initial.str() + "\n");
        s.write("TASK.STA", "MODEL.DAT\nMODEL.INI\nRESULTS.RES\n 0 1 1\n");
        s.write("RESULTS.RES", "old results");
        // Unlike run, start returns while the programs are still working, so that the signal can
        // be sent in mid-run; finish below then collects the status.
        const pid_t pcrun = s.start("wait-idle\n\"32767\" Enter\n\"0.0001\" Enter\nEnter\n\"1\" Enter\n", zeltra4,
                                    {"TASK.STA"});
        // The run is under way once the new file has had its first buffer written.
        bool running = false;
        // The wait polls every millisecond for at least a minute before giving up, so a slow
        // machine does not fail the test early.
        for (int i = 0; i < 60'000 && !running; ++i) {
            for (const std::string& t : write_fault_test::temporaries_in(s.dir))
                running = running || std::filesystem::file_size(s.dir / t) > 0;
            if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(running);
        // This has to stand before kill: a pid of -1 would send the signal to every process the
        // user may signal, and 0 to the test's own process group.
        ASSERT_GT(c.to_pcrun ? pcrun : child_of(pcrun), 0);
        kill(c.to_pcrun ? pcrun : child_of(pcrun), c.signal);
        s.finish(pcrun);
        // The status follows the shell's convention, so SIGTERM (15) gives 143, SIGHUP (1) 129 and
        // SIGINT (2) 130. It is the same whether pcrun or zeltra4 was hit.
        EXPECT_EQ(s.status, 128 + c.signal);
        EXPECT_EQ(s.file("RESULTS.RES"), "old results");
        EXPECT_TRUE(write_fault_test::temporaries_in(s.dir).empty())
            << s.file("dumps/programs.log") << s.file("dumps/stderr.txt");
        EXPECT_EQ(analysis_test::entries_in(s.dir), 5u);
    }
}

TEST(Zeltra4, AModelWithAMovingNodeOfMassZeroIsRefused) {
    PcrunSession s = task("zero_mass", "zero_mass.dat", "two_masses.ini");
    // No answers are sent: the model is refused before the first question.
    s.run("wait-idle\ndump refused\nEnter\n", zeltra4, {"TASK.STA"});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.cells("refused", 19, 18, 16), " Нулевая масса !");
    EXPECT_EQ(s.cells("refused", 20, 18, 27), " Проверьте исходные данные.");
    EXPECT_FALSE(s.exists("RESULTS.RES"));
}

// Started from a shell without its argument, it says how to start it; a caller that passes an empty name
// gets the silent end.
TEST(Zeltra4, StartedWithoutAStatusFileItPrintsItsUsage) {
    const std::filesystem::path err = analysis_test::scratch_dir("no_argument") / "stderr.txt";
    const auto run = [&](const std::vector<std::string>& args) {
        // The program is started directly, without pcrun, as a shell would do it.
        const pid_t pid = fork();
        if (pid == 0) {
            // Redirecting in the child leaves the test's own stderr alone. Mode "w" empties the
            // file at each run. The codes 99 and 98 mark a failed redirection or start, apart from
            // the 0 and 2 expected of the program.
            if (!freopen(err.c_str(), "w", stderr)) _exit(99);
            std::vector<char*> argv = {const_cast<char*>(zeltra4.c_str())};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached when execv fails; _exit leaves without running the test program's exit
            // handlers a second time in the child.
            _exit(98);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A program killed by a signal has no exit code and gives -1, which matches neither
        // expected value.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(analysis_test::file_bytes(err), "usage: zeltra4 STATUS-FILE (the task's status file, such as DERFIL.STA)\n");
    // An empty string still counts as an argument, so the usage text is not printed.
    EXPECT_EQ(run({""}), 0);
    EXPECT_EQ(analysis_test::file_bytes(err), "");
}

}  // namespace
