/*
 * Checks the machine block itself: how another process reaches it, what it holds at power-on, and
 * how its process table names the running program. Tests that use a machine create their own
 * first, as it is global to the process.
 */
#include "platform/pc/machine.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/pc/program.h"

namespace {

TEST(Machine, SharedBlockIsSeenBySecondProcess) {
    ASSERT_TRUE(pc::create_shared_machine());
    // A cell is two bytes, character then attribute, so offsets 0 and 2 are the characters of the
    // first two cells.
    pc::machine().video.text[0] = 'Q';
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child attaches by the inherited descriptor, as a started program does.
        const bool ok = pc::attach_inherited_machine() && pc::machine().video.text[0] == 'Q';
        if (ok) pc::machine().video.text[2] = 'R';
        // _exit skips the exit handlers and the rest of the test run in the child; the parent gets
        // the result as exit status.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(pc::machine().video.text[2], 'R');
}

TEST(Machine, AttachRefusesGarbageDescriptor) {
    // The whole value must be a number: "12x" is not read as 12.
    setenv(pc::machine_fd_variable, "12x", 1);
    EXPECT_FALSE(pc::attach_inherited_machine());
    unsetenv(pc::machine_fd_variable);
    EXPECT_FALSE(pc::attach_inherited_machine());
}

TEST(Machine, PowerOnState) {
    pc::create_process_machine();
    const pc::Machine& m = pc::machine();
    EXPECT_EQ(m.video.mode, pc::mode_text_80x25);
    EXPECT_EQ(m.video.text[0], ' ');
    EXPECT_EQ(m.video.text[1], 0x07);
    EXPECT_EQ(m.mouse.visible_counter, -1);
    // 0x90 is selected (0x10) plus not busy (0x80), the ready status.
    EXPECT_EQ(m.printer.status, 0x90);
    EXPECT_EQ(m.timer.virtual_clock, 1);
}

TEST(Machine, RunningProgramIsTheNewestStillRegistered) {
    pc::create_process_machine();
    pc::Machine& m = pc::machine();
    EXPECT_EQ(pc::running_program_name(m), "");
    pc::register_program_process(100, "zeltra");
    pc::register_program_process(200, "zeltra4");  // a waited child
    EXPECT_EQ(pc::running_program_name(m), "zeltra4");
    pc::unregister_program_process(200);
    EXPECT_EQ(pc::running_program_name(m), "zeltra");
    pc::register_program_process(100, "a-program-named-at-length");  // started in its place
    // Fifteen characters are kept, since the 16-byte field needs its terminator.
    EXPECT_EQ(pc::running_program_name(m), "a-program-named");
    // Process 100 kept its slot when it registered again, so it counts once.
    EXPECT_EQ(m.host.programs_attached, 1);
}

}  // namespace
