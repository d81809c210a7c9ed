/*
 * Checks that a replacing write builds the new content in a temporary file beside the target, puts
 * it in place at commit, and otherwise leaves the old file alone. Refused targets, injected write
 * faults, locked temporaries and forked children that are ended in different ways drive it through
 * its failure paths. The tests compare whole directory listings, because a forgotten temporary
 * shows up there as an extra entry. The injected fault is state of the whole process, so it is
 * cleared after each test of the fixture.
 */
#include "platform/dos/replacing_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/dos/tests/test_files.h"
#include "platform/dos/write_faults.h"

namespace {

namespace fs = std::filesystem;
using dos::HostPath;
using dos::ReplacingFile;
using dos_test::ScratchDir;

// A missing file also gives an empty string, so a check for empty content needs a listing to show
// that the file exists.
std::string content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Directory order is unspecified, so the names are sorted to compare them. A leading dot sorts
// before letters, which puts temporaries ahead of their targets.
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Replacing : public ::testing::Test {
protected:
    void TearDown() override {
        dos::set_write_fault(std::nullopt);
        // Entries in a folder without write permission cannot be deleted, so the owner's rights
        // are added back before the scratch directory goes away.
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    ScratchDir dir;
};

TEST_F(Replacing, TargetsThatCannotBeReplacedAreRefusedBeforeAnyWrite) {
    dir.write("old.res", "old results");
    dir.write("locked/old.res", "locked folder");
    dir.make_dir("m.res");
    fs::permissions(dir / "old.res", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Read and execute let the folder be listed and entered, but no entry can be created or
    // renamed in it. That blocks the replacement even though old.res inside was not itself made
    // read-only.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const struct {
        std::string target;
        int error;
    } cases[] = {
        {dir / "m.res", EISDIR},         // a directory
        {dir / "old.res", EACCES},       // mode 444
        {"/dev/null", EINVAL},           // a device
        {dir / "locked/old.res", EACCES},  // a folder without write permission, old file
        {dir / "locked/new.res", EACCES},  // and new name
        {dir / "no-folder/x.res", ENOENT},
    };
    for (const auto& c : cases) {
        // HostPath marks the target as a path of the host, as opposed to a plain string, which is
        // taken as a DOS name.
        ReplacingFile file(HostPath{c.target});
        EXPECT_EQ(file.stream(), nullptr) << c.target;
        EXPECT_EQ(file.error(), c.error) << c.target;
        // Commit on a writer that never got a stream must report failure and touch nothing.
        EXPECT_FALSE(file.commit()) << c.target;
    }
    EXPECT_EQ(content(dir / "old.res"), "old results");
    EXPECT_EQ(content(dir / "locked/old.res"), "locked folder");
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"locked", "m.res", "old.res"}));
    EXPECT_EQ(entries(dir / "locked"), std::vector<std::string>{"old.res"});
}

TEST_F(Replacing, CommitPutsTheNewFileInPlaceWithTheOldPermissions) {
    dir.write("a.sta", "old");
    // Mode 640 is set explicitly so that the check after commit can tell the old file's
    // permissions from the defaults of a newly created one.
    fs::permissions(dir / "a.sta", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        ReplacingFile file(HostPath{dir / "a.sta"});
        ASSERT_NE(file.stream(), nullptr);
        std::fputs("new", file.stream());
        // While it is written the temporary file stands beside the old one, under a name of its own.
        const auto during = entries(dir.path());
        // The assertion guards the index below; the temporary is entry 0 because its name begins
        // with a dot.
        ASSERT_EQ(during.size(), 2u);
        EXPECT_TRUE(dos::is_replacing_temporary(during[0], "a.sta")) << during[0];
        EXPECT_TRUE(file.commit());
        EXPECT_EQ(file.error(), 0);
    }
    EXPECT_EQ(content(dir / "a.sta"), "new");
    EXPECT_EQ(fs::status(dir / "a.sta").permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"a.sta"});
}

TEST_F(Replacing, AFailingStepKeepsTheOldFileAndLeavesNoTemporary) {
    const struct {
        const char* fault;
        int error;
    } cases[] = {
        {"write:1:ENOSPC", ENOSPC}, {"write:3:EIO", EIO}, {"flush:EIO", EIO},
        {"close:ENOSPC", ENOSPC},   {"rename:EIO", EIO},
    };
    // The old text is 20000 bytes and the new one 5000 times 9, or 45000, so neither a partial nor
    // a complete replacement could pass for the old file.
    const std::string old(20000, 'o');
    for (const auto& c : cases) {
        dir.write("big.res", old);
        dos::set_write_fault(dos::parse_write_fault(c.fault));
        ReplacingFile file(HostPath{dir / "big.res"});
        ASSERT_NE(file.stream(), nullptr) << c.fault;
        // The results of fputs are ignored on purpose: an error met while the buffers are being
        // written has to be remembered and make commit fail.
        for (int i = 0; i < 5000; ++i) std::fputs("new data ", file.stream());  // several buffers' worth
        EXPECT_FALSE(file.commit()) << c.fault;
        EXPECT_EQ(file.error(), c.error) << c.fault;
        EXPECT_EQ(content(dir / "big.res"), old) << c.fault;
        // The writer is still in scope here, so the failed commit itself must have removed the
        // temporary, not the destructor.
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"big.res"}) << c.fault;
    }
    // The count of writes is the process's: the third write fails, the two before went through.
    dos::set_write_fault(dos::parse_write_fault("write:3:ENOSPC"));
    for (const bool replaced : {true, true, false}) {
        ReplacingFile file(HostPath{dir / "big.res"});
        // Five bytes fit in the buffer and go out as one write, so writer number three meets the
        // fault, although each writer is a new object.
        std::fputs("small", file.stream());
        EXPECT_EQ(file.commit(), replaced);
    }
}

TEST(WriteFaults, ParsesEachStepAndRefusesOtherTexts) {
    const auto write = dos::parse_write_fault("write:12:ENOSPC");
    ASSERT_TRUE(write);
    EXPECT_EQ(write->step, dos::WriteStep::write);
    EXPECT_EQ(write->count, 12);
    EXPECT_EQ(write->error, ENOSPC);
    // These steps take no count, unlike write, and the error may be a name or a number, as in
    // "rename:30".
    const struct {
        const char* text;
        dos::WriteStep step;
        int error;
    } steps[] = {{"flush:EIO", dos::WriteStep::flush, EIO},
                 {"close:EDQUOT", dos::WriteStep::close, EDQUOT},
                 {"rename:30", dos::WriteStep::rename, 30}};
    for (const auto& s : steps) {
        const auto fault = dos::parse_write_fault(s.text);
        ASSERT_TRUE(fault) << s.text;
        EXPECT_EQ(fault->step, s.step) << s.text;
        EXPECT_EQ(fault->error, s.error) << s.text;
    }
    // Refused are a write without a count or with one that is zero or no number, a missing,
    // unknown or negative error, an unknown step, and text after the error.
    for (const char* bad : {"", "write", "write:ENOSPC", "write:0:EIO", "write:x:EIO", "flush", "flush:",
                            "flush:EFOO", "flush:-5", "seek:EIO", "close:EIO:1"})
        EXPECT_FALSE(dos::parse_write_fault(bad)) << bad;
}

TEST_F(Replacing, OnlyTemporariesOfTheSameTargetThatNoWriterHoldsAreSwept) {
    dir.write("m.res", "old");
    dir.write(".m.res.Ab12Cd.tmp", "stale");    // left by a killed run
    dir.write(".m.res.held00.tmp", "held");     // another program is writing it
    dir.write(".n.res.Ab12Cd.tmp", "other");    // another target's
    dir.write(".m.res.backup", "user's");       // not a temporary's name
    dir.write(".m.res.Ab12C.tmp", "user's");    // nor this
    // An flock lock belongs to the open file description, so holding it here blocks the writer
    // below even though both are in the same process.
    const int holder = open((dir / ".m.res.held00.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    {
        ReplacingFile file(HostPath{dir / "m.res"});
        ASSERT_NE(file.stream(), nullptr);
        EXPECT_TRUE(file.commit());
    }
    close(holder);
    // Of the six files just the stale one is gone. Six characters before ".tmp" make a temporary's
    // name, so Ab12Cd is swept and Ab12C is not.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{".m.res.Ab12C.tmp", ".m.res.backup", ".m.res.held00.tmp",
                                                             ".n.res.Ab12Cd.tmp", "m.res"}));
}

// A child that starts a replacing write of `target`, says so on the pipe and waits to be ended.
pid_t writer_child(const std::string& target, void (*end)()) {
    // The pipe lets the parent wait until the temporary exists. The function returns the child's
    // pid, or -1 if the pipe failed or the child did not report success.
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        // Allocated and never deleted, so no destructor runs and whatever removes the temporary
        // must act at the program's end.
        ReplacingFile* file = new ReplacingFile(HostPath{target});
        std::fputs("half", file->stream());
        std::fflush(file->stream());
        const char byte = file->stream() ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        if (end) end();
        for (;;) pause();
    }
    // The parent must close its write end before reading; otherwise a child that died early would
    // leave the read waiting for ever instead of giving end of file.
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1 && byte == 'y';
    close(ready[0]);
    return started ? pid : -1;
}

TEST_F(Replacing, TheEndOfTheProgramRemovesItsTemporaries) {
    dir.write("m.res", "old");
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        const pid_t child = writer_child(dir / "m.res", nullptr);
        ASSERT_GT(child, 0);
        // Two entries show that the temporary existed before the signal, so the later listing
        // proves its removal.
        ASSERT_EQ(entries(dir.path()).size(), 2u);
        kill(child, sig);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;  // still ended by the signal
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"m.res"}) << sig;
    }
    // An exit that does not unwind the writer: a program leaving from one of its screens.
    const pid_t child = writer_child(dir / "m.res", [] { std::exit(4); });
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 4);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"m.res"});

    // Killed outright, it leaves its temporary; the next write of the file removes it.
    const pid_t killed = writer_child(dir / "m.res", nullptr);
    ASSERT_GT(killed, 0);
    kill(killed, SIGKILL);
    waitpid(killed, &status, 0);
    EXPECT_EQ(entries(dir.path()).size(), 2u);
    ReplacingFile next(HostPath{dir / "m.res"});
    ASSERT_NE(next.stream(), nullptr);
    // The killed child's lock went with its process, so opening the new writer sweeps the old
    // temporary; three entries would mean it was still there.
    EXPECT_EQ(entries(dir.path()).size(), 2u);  // its own temporary and the old file
    EXPECT_TRUE(next.commit());
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"m.res"});
    // Nothing was written before commit, so an empty file has replaced "old"; the listing above
    // shows that it exists.
    EXPECT_EQ(content(dir / "m.res"), "");
}

TEST_F(Replacing, FilesHeldForTheProgramsEndAreRemovedThenUnlessForgotten) {
    dir.write("scratch.tmp", "x");
    dir.write("kept.tmp", "y");
    // Here 0 stands for a normal exit instead of a signal.
    for (const int sig : {0, SIGTERM}) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            dos::remove_at_program_end(dir / "scratch.tmp");
            // The value returned on registering is what forget_at_program_end takes, so one file
            // can be released while scratch.tmp stays registered.
            dos::forget_at_program_end(dos::remove_at_program_end(dir / "kept.tmp"));
            // Sent after both registrations, so the parent cannot signal the child before they are
            // in place.
            if (write(ready[1], "y", 1) != 1) _exit(3);
            if (sig == 0) std::exit(0);  // an exit that unwinds nothing
            for (;;) pause();
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        if (sig != 0) kill(child, sig);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"kept.tmp"}) << sig;
        // The finished round removed this file, so it is put back for the next one.
        dir.write("scratch.tmp", "x");
    }
}

}  // namespace
