/*
 * Runs ReportOutput through its ways of opening, by file name, through the dialogs or straight to
 * the printer, and checks what write and close leave behind. A report counts only once close()
 * returns true; until then the old file has to survive. Failures come from injected write faults,
 * a file-size limit, file permissions or a scripted printer status. Where a failure message is
 * expected, the scripted user is built before the output is opened, because the message waits for
 * a key, and finish() is called after it.
 */
#include "dos/toolkit/report_output.h"

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "dos/toolkit/context.h"
#include "dos/toolkit/output_dialogs.h"
#include "dos/toolkit/tests/dialog_fixture.h"
#include "platform/dos/testing/write_fault_cases.h"
#include "platform/dos/write_faults.h"
#include "platform/pc/cp866.h"

using namespace toolkit;

namespace {

class ReportOutputTest : public DialogTest {
protected:
    // Clears the fault here as well, because a failed ASSERT leaves the test before its own reset
    // and the fault would hit the next test.
    void TearDown() override {
        dos::set_write_fault(std::nullopt);
        DialogTest::TearDown();
    }
    // Whether a row of the screen shows the text (UTF-8).
    static bool screen_shows(const std::string& text) {
        // Each row is searched by itself, so a text running over two rows is not found.
        for (int row = 1; row <= 25; ++row)
            if (cells(row, 1, 80).find(text) != std::string::npos) return true;
        return false;
    }
    // The failure message, seen while it waits for a key, then a key to close it.
    static std::vector<toolkit_test::UserStep> failure_message(const std::string& name) {
        // The name is captured by value, as the step runs long after this function has returned.
        return {look([name] { EXPECT_TRUE(screen_shows(" Файл " + name + " не открылся ")) << name; }), key("Esc")};
    }
};

// A limit on the size of the files this process writes: a write beyond it fails (EFBIG), as on a full
// disk, until the limit is lifted at the end of the scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Must come before the limit: by default this signal ends the process, while ignored it
        // lets the write return the error.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order, so that no write can meet the limit with the signal back at its
    // default action.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit old_{};
};

TEST_F(ReportOutputTest, AFileIsReplacedOrAppendedToOnlyWhenEveryWriteSucceeded) {
    write("OLD.TXT", "old text\n");
    {
        ReportOutput out;
        ASSERT_EQ(out.open_file("OLD.TXT", false, 1), ReportOpen::opened);
        out.write("new ");
        out.print("%d %s\n", 42, "lines");
        EXPECT_TRUE(out.close());
    }
    EXPECT_EQ(file("OLD.TXT"), "new 42 lines\n");
    {
        ReportOutput out;
        ASSERT_EQ(out.open_file("OLD.TXT", true, 1), ReportOpen::opened);
        out.write("more\n");
        EXPECT_TRUE(out.close());
    }
    EXPECT_EQ(file("OLD.TXT"), "new 42 lines\nmore\n");
    // No temporary file may remain beside the report.
    EXPECT_EQ(files(), std::vector<std::string>{"OLD.TXT"});
}

TEST_F(ReportOutputTest, AFailedWriteKeepsTheOldFileAndIsReported) {
    write("OLD.TXT", "old text\n");
    // The overwritten file: the first write fails, the old file stays and no temporary is left.
    dos::set_write_fault(dos::WriteFault{dos::WriteStep::write, 1, ENOSPC});
    {
        ScriptedUser user(failure_message("OLD.TXT"));
        ReportOutput out;
        ASSERT_EQ(out.open_file("OLD.TXT", false, 1), ReportOpen::opened);
        out.write(std::string(10000, 'x'));
        EXPECT_FALSE(out.close());
        user.finish();
    }
    dos::set_write_fault(std::nullopt);
    EXPECT_EQ(file("OLD.TXT"), "old text\n");
    EXPECT_EQ(files(), std::vector<std::string>{"OLD.TXT"});
    // The appended file: a write beyond the room left fails; the file is cut back to its text.
    {
        ScriptedUser user(failure_message("OLD.TXT"));
        ReportOutput out;
        ASSERT_EQ(out.open_file("OLD.TXT", true, 1), ReportOpen::opened);
        {
            // The old text is 9 bytes long, so 3 of the 10000 fit before the write fails, and the
            // file has to be cut back from 12 to 9. The limit also covers close(), where buffered
            // text may first reach the disk.
            const FileSizeLimit limit(12);
            out.write(std::string(10000, 'y'));
            EXPECT_FALSE(out.close());
        }
        user.finish();
    }
    EXPECT_EQ(file("OLD.TXT"), "old text\n");
}

// Opening still succeeds with every one of these faults, so the failure has to come out by close()
// at the latest. The file, fault, user and output are set up anew for each step.
TEST_F(ReportOutputTest, EachFailingStepOfAnOverwriteIsReportedAndKeepsTheOldFile) {
    for (const std::string& fault : write_fault_test::step_faults) {
        SCOPED_TRACE(fault);
        write("OLD.TXT", "old text\n");
        write_fault_test::InjectedFault injected(fault);
        ScriptedUser user(failure_message("OLD.TXT"));
        ReportOutput out;
        ASSERT_EQ(out.open_file("OLD.TXT", false, 1), ReportOpen::opened);
        out.print("%s\n", "a table line");
        EXPECT_FALSE(out.close());
        user.finish();
        EXPECT_EQ(file("OLD.TXT"), "old text\n");
        EXPECT_EQ(files(), std::vector<std::string>{"OLD.TXT"});
    }
}

// On POSIX systems a rename over a read-only file needs rights to the directory alone, so
// replacing the file would not be stopped by its mode. The refusal therefore has to come from
// open_file, for overwriting as well as for appending.
TEST_F(ReportOutputTest, AReadOnlyFileIsRefusedBeforeAnyWrite) {
    write("OLD.TXT", "old text\n");
    std::filesystem::permissions(dir / "OLD.TXT", std::filesystem::perms::owner_read);
    for (const bool append : {false, true}) {
        ScriptedUser user(failure_message("OLD.TXT"));
        ReportOutput out;
        EXPECT_EQ(out.open_file("OLD.TXT", append, 1), ReportOpen::not_opened) << append;
        user.finish();
    }
    // Adds to the mode instead of replacing it: the read permission must stay for file() to work.
    std::filesystem::permissions(dir / "OLD.TXT", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(file("OLD.TXT"), "old text\n");
    EXPECT_EQ(files(), std::vector<std::string>{"OLD.TXT"});
}

// The directory does not exist, so neither mode can create the file. An output that never opened
// ignores writes, and its close() returns false.
TEST_F(ReportOutputTest, AFileThatCannotBeOpenedIsReported) {
    for (const bool append : {false, true}) {
        ScriptedUser user(failure_message("NOSUCH\\R.TXT"));
        ReportOutput out;
        EXPECT_EQ(out.open_file("NOSUCH\\R.TXT", append, 1), ReportOpen::not_opened);
        user.finish();
        EXPECT_FALSE(out.is_open());
        out.write("lost");  // nothing happens
        EXPECT_FALSE(out.close());
    }
    EXPECT_TRUE(files().empty());
}

// Leaving the scope without close() drops the text, whether it was meant to extend the old file or
// to replace it.
TEST_F(ReportOutputTest, AnOutputNotClosedIsAbandoned) {
    write("OLD.TXT", "old text\n");
    {
        ReportOutput out;
        ASSERT_EQ(out.open_file("OLD.TXT", true, 1), ReportOpen::opened);
        out.write("half a report");
    }
    {
        ReportOutput out;
        ASSERT_EQ(out.open_file("OLD.TXT", false, 1), ReportOpen::opened);
        out.write("half a report");
    }
    EXPECT_EQ(file("OLD.TXT"), "old text\n");
    EXPECT_EQ(files(), std::vector<std::string>{"OLD.TXT"});
}

TEST_F(ReportOutputTest, TheDialogsChooseTheFileOrThePrinter) {
    // No name yet: the name dialog; the typed name is written.
    type("REP.TXT");
    // The typed name and the Enter are both queued before open(), which reads them in its dialog.
    keys({"Enter"});
    {
        ReportOutput out;
        ASSERT_EQ(out.open(1, 1), ReportOpen::opened);
        EXPECT_EQ(out.dialog_answer(), output_write);
        EXPECT_TRUE(out.to_file());
        out.write("report\n");
        EXPECT_TRUE(out.close());
    }
    EXPECT_EQ(file("REP.TXT"), "report\n");
    // The same name again: " Этот дополнить ".
    keys({"Down", "Down", "Enter"});
    {
        // The name outlives the first ReportOutput, so a new object gets the dialog for a known
        // file instead of the name dialog.
        ReportOutput out;
        ASSERT_EQ(out.open(1, 1), ReportOpen::opened);
        EXPECT_EQ(out.dialog_answer(), output_append);
        out.write("more\n");
        EXPECT_TRUE(out.close());
    }
    EXPECT_EQ(file("REP.TXT"), "report\nmore\n");
    // Esc in the dialog: nothing.
    keys({"Esc"});
    {
        ReportOutput out;
        EXPECT_EQ(out.open(1, 1), ReportOpen::declined);
        EXPECT_EQ(out.dialog_answer(), output_cancelled);
    }
    // The printer: " Принтер готов ? " answered "  Нет  " (the first selection), then "  Да  ".
    keys({"Enter"});
    {
        ReportOutput out;
        EXPECT_EQ(out.open(0, 1), ReportOpen::declined);
        // For the printer the answer is that of the readiness question, where 1 means no.
        EXPECT_EQ(out.dialog_answer(), 1);
    }
    keys({"Left", "Enter"});
    {
        ReportOutput out;
        ASSERT_EQ(out.open(0, 1), ReportOpen::opened);
        EXPECT_FALSE(out.to_file());
        // The report text is in code page 866 and has to reach the printer byte for byte, without
        // conversion.
        out.write("Отчет\n"_cp866);
        EXPECT_TRUE(out.close());
    }
    EXPECT_EQ(file("printer.out"), "Отчет\n"_cp866);
}

int handler_calls = 0;
// An answer of 0 means abort. Counting the calls shows whether later output asks again.
int16_t abort_handler(uint8_t) {
    ++handler_calls;
    return 0;
}

// open_printer() installs the handler and close() puts the default one back, even after an abort.
// The time-out strikes at c, the handler is asked once, and d, e and f are dropped without another
// question, so close() returns false.
TEST_F(ReportOutputTest, ThePrinterTakesTheCallersHandlerWhileTheOutputIsOpen) {
    handler_calls = 0;
    ReportOutput out;
    out.open_printer(abort_handler);
    EXPECT_EQ(printer_error_handler, &abort_handler);
    out.write("ab");
    pc::script_printer_status(m(), pc::printer_timeout, 0);
    out.write("cd");  // aborted: the rest of the report is dropped
    out.write("ef");
    EXPECT_FALSE(out.close());
    EXPECT_EQ(handler_calls, 1);
    EXPECT_EQ(file("printer.out"), "ab");
    EXPECT_EQ(printer_error_handler, &printer_default_error_handler);
}

}  // namespace
