// Kurvola started where there is no display: one line and status 1, not Qt's abort.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The real executable runs as a child process whose environment holds HOME alone, so a display of
// the machine running the tests cannot reach it. Its stderr goes to a file, which is read after
// waitpid has seen the child end.
TEST(KurvolaStart, WithoutADisplayItSaysSoAndEndsWithStatusOne) {
    const std::filesystem::path dir = std::filesystem::path(TEST_OUTPUT_DIR) / "kurvola_start";
    std::filesystem::create_directories(dir);
    const std::string err = (dir / "stderr.txt").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC drops the text of an earlier run, so the comparison below sees this run's output
    // alone.
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string program = PROGRAM_DIR "/kurvola";
    char* argv[] = {program.data(), nullptr};
    char home[] = "HOME=/nonexistent";
    char* envp[] = {home, nullptr};  // no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);

    // A child killed by a signal, as abort would do, has no exit status, so this must hold before
    // WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(err);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kurvola: no display; set DISPLAY or QT_QPA_PLATFORM\n");
}

}  // namespace
