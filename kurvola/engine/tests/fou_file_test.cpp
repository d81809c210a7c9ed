/*
 * Runs ReadFouFile and WriteFouFile on real files and checks the return code, the questions and
 * messages the host recorded, and the bytes or global state left behind. The fixture resets the
 * shared working state and empties a folder of the test's own; a test then sets globals, writes or
 * reads, and compares. A read must take effect completely or not at all, which a Snapshot from
 * before the read shows. A write that fails must keep the old file and leave no second one beside
 * it.
 */
#include "kurvola/engine/fou_file.h"

#include "kurvola/engine/num_text.h"
#include "kurvola/engine/working_state.h"
#include "kurvola/engine/tests/recording_host.h"
#include "platform/dos/testing/write_fault_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. It stands outside the namespaces so that it names
// the C library's variable, which posix_spawnp passes on as the environment of localedef.
extern char** environ;

namespace kurvola {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Everything a read may touch.
struct Snapshot {
    // The state as the writer would print it, so its reals are compared to six digits. The columns
    // below are compared exactly and over their full length, past Ntab too.
    std::string settings;
    Column f, fmax, fmin;
    int sgl_ready;
    bool operator==(const Snapshot&) const = default;
};
Snapshot TakeSnapshot() { return {FouFileText(), F, Fmax, Fmin, SglReady}; }

const char kDefaultSessionFile[] =
    "12 12 1 0 0 0 9 7777\n3 12 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0.1 24 1 20\n"
    "0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n"
    "0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n";

class FouFileTest : public ::testing::Test {
protected:
    // The folder is emptied because files of an earlier run would bring up the overwrite question
    // and spoil the checks that count directory entries.
    void SetUp() override {
        ResetWorkingState();
        dir_ = fs::path(TEST_OUTPUT_DIR) / "kurvola_engine" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // The state after start and the default table accepted in the table editor.
    static void DefaultSession() {
        // Each is half of the 24 steps. The other numbers of kDefaultSessionFile come from
        // ResetWorkingState, so this must run after the reset in SetUp.
        Nfur = 12;
        Ns_MNK = 12;
        StPly = 12;
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    RecordingHost host;
    fs::path dir_;
};

TEST_F(FouFileTest, DefaultSessionIsWrittenByteForByte) {
    DefaultSession();
    const std::string path = Path("fourier.fou");
    ASSERT_EQ(WriteFouFile(path, 1), 0);
    EXPECT_EQ(ReadText(path), kDefaultSessionFile);
    EXPECT_TRUE(host.questions.empty());  // nothing to overwrite
    ASSERT_EQ(host.infos.size(), 1u);
    EXPECT_EQ(host.infos[0], "Записано в файл:\n" + path);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// The values respect the limits the reader enforces (Ns_MNK 5 below N = 17, StPly 6 within 1..17,
// MaxIter above MinIter), so no repair alters them and the text must come back identical.
TEST_F(FouFileTest, WriteThenReadRestoresIntegersAndSixDigitsOfReals) {
    Nfur = 7;
    Ns_MNK = 5;
    Drob = 10;
    CI_MNK = 1;
    CI1 = -1234.56789;
    CI2 = 3.14159265e-7;
    MinIter = 11;
    MaxIter = 123456;
    NtabMin = 4;
    StPly = 6;
    SpectrAo = 1;
    FreqUnit = 1;
    ArgTitle = 2;
    FunTitle = 3;
    FmtCodes = {3, 2, 1, 0, 3, 2, 1, 0, 1};
    dT = 0.0123456789;
    Ntab = 17;
    Delk = 2.5;
    DelkP = 12.3456789;
    for (int i = 0; i <= Ntab; ++i) {
        F[i] = std::sin(i * 0.7) * 1e5 + 1.0 / (i + 3);
        Fmax[i] = F[i] + 0.123456789;
        Fmin[i] = -F[i] * 1e-9;
    }
    const std::string path = Path("round.fou");
    ASSERT_EQ(WriteFouFile(path, 0), 0);
    const std::string written = FouFileText();
    const Column f = F, fmax = Fmax, fmin = Fmin;

    ResetWorkingState();
    // Set to 1 so that the 0 expected below proves that a successful read clears it; a damaged or
    // missing file must leave it alone.
    SglReady = 1;
    ASSERT_EQ(ReadFouFile(path), 0);
    EXPECT_EQ(host.infos.back(), "Введено из файла:\n" + path);
    EXPECT_EQ(FouFileText(), written);  // every integer and every written real comes back
    EXPECT_EQ(Nfur, 7);
    EXPECT_EQ(Drob, 10);
    EXPECT_EQ(MaxIter, 123456);
    EXPECT_EQ(FmtCodes[8], 1);
    EXPECT_EQ(SglReady, 0);
    // Rounding to six significant digits changes a value by at most 5 parts in a million:
    // -1234.56789 written as -1234.57 is off by 0.0021, with 0.0062 allowed.
    auto six_digits = [](double got, double want) { EXPECT_NEAR(got, want, std::fabs(want) * 5e-6) << want; };
    six_digits(CI1, -1234.56789);
    six_digits(CI2, 3.14159265e-7);
    six_digits(dT, 0.0123456789);
    six_digits(DelkP, 12.3456789);
    for (int i = 0; i <= 17; ++i) {
        six_digits(F[i], f[i]);
        six_digits(Fmax[i], fmax[i]);
        six_digits(Fmin[i], fmin[i]);
    }
}

TEST_F(FouFileTest, ItemsMaySpreadOverLinesWithCrLf) {
    ASSERT_EQ(ReadFouFile(TEST_DATA_DIR "/spread.fou"), 0);
    EXPECT_EQ(Nfur, 5);
    EXPECT_EQ(Ns_MNK, 3);
    EXPECT_EQ(CI2, -0.25);
    EXPECT_EQ(StPly, 2);  // 12 > N = 4 becomes N/2
    EXPECT_EQ(FunTitle, 3);
    // The parentheses around the array keep the preprocessor from splitting the braced list at its
    // commas into several macro arguments.
    EXPECT_EQ((FmtCodes), (std::array<int, 9>{1, 2, 3, 0, 1, 2, 3, 1, 1}));
    EXPECT_EQ(Ntab, 4);
    EXPECT_NEAR(F[3], std::sin(3.0), 1e-5);
    EXPECT_NEAR(Fmin[4], std::sin(4.0) - 1, 1e-5);
}

// Readable numbers outside their limits are replaced and the read still returns 0, unlike the
// damage cases of the next test, which refuse the whole file.
TEST_F(FouFileTest, RepairsOfIterationLimitsAndDegrees) {
    struct Case {
        const char* line1;
        const char* line2;
        int min_iter, max_iter, st_ply, ns_mnk;
    };
    // N is 24 throughout. MinIter below 2 becomes 7 first, then a MaxIter below MinIter becomes
    // ten times MinIter, so 1 and 5 give 7 and 70. Ns_MNK may be 0..23 and StPly 1..24; other
    // values become 24/2 = 12. In the last row ten times 300000000 does not fit an int, so MaxIter
    // stops at 2147483647.
    const Case cases[] = {
        {"12 12 1 0 0 0 1 7777", "3 3 0 0 0 0", 7, 7777, 3, 12},
        {"12 12 1 0 0 0 7 5", "3 3 0 0 0 0", 7, 70, 3, 12},
        {"12 12 1 0 0 0 1 5", "3 3 0 0 0 0", 7, 70, 3, 12},
        {"12 12 1 0 0 0 2 2", "3 3 0 0 0 0", 2, 2, 3, 12},
        {"12 24 1 0 0 0 9 7777", "3 30 0 0 0 0", 9, 7777, 12, 12},
        {"12 -1 1 0 0 0 9 7777", "3 0 0 0 0 0", 9, 7777, 12, 12},
        {"12 23 1 0 0 0 9 7777", "3 24 0 0 0 0", 9, 7777, 24, 23},
        {"12 0 1 0 0 0 300000000 1", "3 -5 0 0 0 0", 300000000, 2147483647, 12, 0},
    };
    std::string rows;
    for (int i = 0; i <= 24; ++i) rows += "0 0 0\n";
    for (const Case& c : cases) {
        const std::string path = Path("repair.fou");
        WriteText(path, std::string(c.line1) + "\n" + c.line2 + "\n0 0 0 0 0 0 0 0 0\n0.1 24 1 20\n" + rows);
        ASSERT_EQ(ReadFouFile(path), 0) << c.line1;
        EXPECT_EQ(MinIter, c.min_iter) << c.line1;
        EXPECT_EQ(MaxIter, c.max_iter) << c.line1;
        EXPECT_EQ(StPly, c.st_ply) << c.line2;
        EXPECT_EQ(Ns_MNK, c.ns_mnk) << c.line1;
    }
}

// The number in the message is the header line that failed, 1 to 4, or 5 for the table rows. At
// stage 5 the whole header was already good, so the unchanged snapshot shows that the globals are
// set after the last row is accepted, not along the way.
TEST_F(FouFileTest, DamageAtEachStageIsReportedAndLeavesTheStateAsItWas) {
    const std::string good_rows = [] {
        std::string r;
        for (int i = 0; i <= 24; ++i) r += "1 2 0\n";
        return r;
    }();
    const std::string l1 = "12 12 1 0 0 0 9 7777\n", l2 = "3 12 0 0 0 0\n", l3 = "0 0 0 0 0 0 0 0 0\n",
                      l4 = "0.1 24 1 20\n";
    struct Case {
        std::string text;
        int stage;
    };
    // Where numbers are missing, the text ends there: line breaks do not close a group, so a
    // following line would supply them. The text 1e lacks its exponent digits, and 99999999999
    // does not fit a 32-bit int. For N = 101 five copies of the 25 rows give 125, more than the
    // 102 needed, which leaves the limit on N as the cause.
    const Case cases[] = {
        {"", 1},
        {"12 12 1", 1},
        {"12 12 0 0 0 0 9 7777\n" + l2 + l3 + l4 + good_rows, 1},   // Drob below 1
        {"12 12 11 0 0 0 9 7777\n" + l2 + l3 + l4 + good_rows, 1},  // Drob above 10
        {"12 12 1 0 nan 0 9 7777\n" + l2 + l3 + l4 + good_rows, 1},
        {"12 12 1 0 0 inf 9 7777\n" + l2 + l3 + l4 + good_rows, 1},
        {"12 12 1 0 1e999 0 9 7777\n" + l2 + l3 + l4 + good_rows, 1},
        {"12 12 1 0 0 0 9.5 7777\n" + l2 + l3 + l4 + good_rows, 1},  // a real where an integer stands
        {"12 12 1 0 0 0 9 99999999999\n" + l2 + l3 + l4 + good_rows, 1},
        {"12 12 1 0 1e 0 9 7777\n" + l2 + l3 + l4 + good_rows, 1},
        {l1 + "3 12 0 0 0", 2},
        {l1 + "3 12 0 x 0 0\n" + l3 + l4 + good_rows, 2},
        {l1 + l2 + "0 0 0 0 0 0 0 0", 3},
        {l1 + l2 + l3 + "0.1 24 1", 4},
        {l1 + l2 + l3 + "0 24 1 20\n" + good_rows, 4},
        {l1 + l2 + l3 + "-0.1 24 1 20\n" + good_rows, 4},
        {l1 + l2 + l3 + "nan 24 1 20\n" + good_rows, 4},
        {l1 + l2 + l3 + "0.1 0 1 20\n" + good_rows, 4},
        {l1 + l2 + l3 + "0.1 101 1 20\n" + good_rows + good_rows + good_rows + good_rows + good_rows, 4},
        {l1 + l2 + l3 + "0.1 -3 1 20\n" + good_rows, 4},
        {l1 + l2 + l3 + "0.1 24 -inf 20\n" + good_rows, 4},
        {l1 + l2 + l3 + l4 + "1 2 0\n1 2\n", 5},
        {l1 + l2 + l3 + l4 + "1 2 0\n1 2 nan\n" + good_rows, 5},
        {ReadText(TEST_DATA_DIR "/truncated.fou"), 5},
    };
    // A state that differs from the files in every field.
    Nfur = 3;
    Ns_MNK = 2;
    Drob = 4;
    MinIter = 20;
    MaxIter = 300;
    StPly = 5;
    FmtCodes.fill(2);
    Ntab = 10;
    dT = 0.5;
    // Filled to the full length because the snapshot also compares the columns past Ntab; a row
    // stored before the file is accepted would replace one of these values.
    for (int i = 0; i <= kMaxSteps; ++i) F[i] = Fmax[i] = Fmin[i] = -i;
    SglReady = 1;
    const Snapshot before = TakeSnapshot();
    for (const Case& c : cases) {
        const std::string path = Path("damaged.fou");
        WriteText(path, c.text);
        host.infos.clear();
        EXPECT_EQ(ReadFouFile(path), 2) << c.text;
        ASSERT_EQ(host.infos.size(), 1u);
        EXPECT_EQ(host.infos[0], "Файл\n" + path + "\nиспорчен. " + std::to_string(c.stage)) << c.text;
        EXPECT_TRUE(TakeSnapshot() == before) << c.text;
    }
}

TEST_F(FouFileTest, MissingFileIsReportedAndChangesNothing) {
    SglReady = 1;
    const Snapshot before = TakeSnapshot();
    const std::string path = Path("absent.fou");
    EXPECT_EQ(ReadFouFile(path), 1);
    ASSERT_EQ(host.infos.size(), 1u);
    EXPECT_EQ(host.infos[0], "Файл\n" + path + "\nне найден.");
    EXPECT_TRUE(TakeSnapshot() == before);
}

TEST_F(FouFileTest, OverwriteIsAskedAndNoKeepsTheFile) {
    DefaultSession();
    const std::string path = Path("old.fou");
    WriteText(path, "old contents");
    host.answers = {false};
    EXPECT_EQ(WriteFouFile(path, 1), 1);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "Файл\n" + path + "\nсуществует.\nПереписать его ?");
    EXPECT_EQ(ReadText(path), "old contents");
    EXPECT_TRUE(host.infos.empty());

    host.answers = {true};
    EXPECT_EQ(WriteFouFile(path, 1), 0);
    EXPECT_EQ(ReadText(path), kDefaultSessionFile);
    // Without ask an existing file is replaced silently.
    WriteText(path, "old contents");
    EXPECT_EQ(WriteFouFile(path, 0), 0);
    // Still the two questions from the asking writes above; this write added none.
    EXPECT_EQ(host.questions.size(), 2u);
    EXPECT_EQ(ReadText(path), kDefaultSessionFile);
}

TEST_F(FouFileTest, UnwritableNameAsksForAnotherName) {
    const std::string bad = Path("no/such/dir/x.fou");
    const std::string question = "Не могу открыть указанный файл\n" + bad +
                                 "\nОшибка в имени или маршруте\nПовторить ввод имени ?";
    // The folder does not exist, so opening fails and there is no old file to ask about. Yes to
    // another name returns 2, no returns 3.
    host.answers = {true, false};
    EXPECT_EQ(WriteFouFile(bad, 1), 2);
    EXPECT_EQ(WriteFouFile(bad, 1), 3);
    EXPECT_EQ(host.questions, (std::vector<std::string>{question, question}));
    EXPECT_TRUE(host.infos.empty());
    // A directory of that name is not replaced.
    fs::create_directory(Path("dir.fou"));
    EXPECT_EQ(WriteFouFile(Path("dir.fou"), 0), 3);
    EXPECT_TRUE(fs::is_directory(Path("dir.fou")));
}

TEST_F(FouFileTest, FailedWriteKeepsTheOldFileAndReportsFailure) {
    DefaultSession();
    const std::string path = Path("keep.fou");
    WriteText(path, "old contents");
    // Files may not grow beyond 40 bytes: the write of the new file fails half-way.
    struct sigaction ignore {}, old_action {};
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write call returns an error instead, and that is the path under test.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old_action);
    rlimit old_limit {};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    // Lowering the soft limit alone lets the process raise it again afterwards. The first two
    // lines of the new file take 34 bytes, so 40 falls inside the third.
    small.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Stored, not checked at once: the limit holds for the whole process, so it and the signal
    // action are restored before a check can write its report.
    const int result = WriteFouFile(path, 0);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    sigaction(SIGXFSZ, &old_action, nullptr);

    EXPECT_EQ(result, 3);
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_TRUE(host.infos.empty());  // no success message
    EXPECT_EQ(ReadText(path), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(FouFileTest, EachFailingStepOfTheWriteKeepsTheOldFile) {
    DefaultSession();
    const std::string path = Path("keep.fou");
    const std::string question = "Не могу открыть указанный файл\n" + path +
                                 "\nОшибка в имени или маршруте\nПовторить ввод имени ?";
    for (const std::string& fault : write_fault_test::step_faults) {
        SCOPED_TRACE(fault);
        // Written before the fault is set up, so the old file itself is not affected by it.
        WriteText(path, "old contents");
        host.questions.clear();
        write_fault_test::InjectedFault injected(fault);
        EXPECT_EQ(WriteFouFile(path, 0), 3);
        EXPECT_EQ(host.questions, std::vector<std::string>{question});
        EXPECT_TRUE(host.infos.empty());  // never "Записано в файл"
        EXPECT_EQ(ReadText(path), "old contents");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    }
}

// Makes ru_RU.UTF-8 available, from the system or compiled into the test's output folder.
bool UseRussianLocale() {
    if (std::setlocale(LC_ALL, "ru_RU.UTF-8")) return true;
    const std::string root = std::string(TEST_OUTPUT_DIR) + "/locale";
    fs::create_directories(root);
    const std::string target = root + "/ru_RU.UTF-8";
    if (!fs::exists(target + "/LC_NUMERIC")) {
        const char* argv[] = {"localedef", "-i", "ru_RU", "-f", "UTF-8", target.c_str(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
        int status = 0;
        // The child must finish before its output is loaded. Its exit status is not examined,
        // since the setlocale call at the end shows whether the locale can be used.
        waitpid(pid, &status, 0);
    }
    // glibc searches LOCPATH for compiled locales, so this has to come before the next setlocale.
    setenv("LOCPATH", root.c_str(), 1);
    return std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
}

TEST_F(FouFileTest, NumbersDoNotDependOnTheLocale) {
    ASSERT_TRUE(UseRussianLocale()) << "ru_RU.UTF-8 cannot be made (package locales)";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 0.5);
    // Without a real decimal comma the other checks would say nothing about locales, so this is
    // recorded and required below.
    const bool comma_locale = std::string(buf) == "0,5";
    DefaultSession();
    Delk = 1.5;
    const std::string path = Path("ru.fou");
    // The calls run while the comma locale is active and their results are stored; the checks
    // follow after the return to the C locale.
    const int written = WriteFouFile(path, 0);
    ResetWorkingState();
    const int read = ReadFouFile(path);
    double typed = 0.0;
    const bool typed_ok = TextToReal("2,5", typed);
    const std::string shown = FormatGeneral(-0.125);
    const std::string logged = FormatFixed(1.25, 6, 2);
    std::setlocale(LC_ALL, "C");

    EXPECT_TRUE(comma_locale);  // the locale really uses the decimal comma
    EXPECT_EQ(written, 0);
    std::string expected = kDefaultSessionFile;
    expected.replace(expected.find("0.1 24 1 20"), 11, "0.1 24 1.5 20");
    EXPECT_EQ(ReadText(path), expected);
    EXPECT_EQ(read, 0);
    // Exact equality holds because the text 0.1 converts to the same double as the literal. A
    // conversion bound to the locale would stop at the point and give 0.
    EXPECT_EQ(dT, 0.1);
    EXPECT_EQ(Delk, 1.5);
    EXPECT_TRUE(typed_ok);
    EXPECT_EQ(typed, 2.5);
    // Text shown to the user takes the locale's comma and typed text may contain one, while
    // FormatFixed keeps the point, as the file does.
    EXPECT_EQ(shown, "-0,125");
    EXPECT_EQ(logged, "  1.25");
}

}  // namespace
}  // namespace kurvola
