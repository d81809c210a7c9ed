#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen/testing/virtual_display.h"

namespace {

namespace fs = std::filesystem;
using pcrun_test::cell_colour;
using pcrun_test::Child;
using pcrun_test::read_png;
using pcrun_test::RgbImage;
using pcrun_test::Xvfb;

Child run(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& err_file,
          int timeout_seconds = 60) {
    return pcrun_test::run_program(args, env, err_file, timeout_seconds);
}

fs::path output_dir() {
    const fs::path d = fs::path(TEST_OUTPUT_DIR) / "pcscreen";
    fs::create_directories(d);
    return d;
}

// No inherited machine and no display: one line, and out.
TEST(Pcscreen, ProgramWithoutDisplaySaysSoInOneLine) {
    const Child c = run({DEMO_PROGRAM}, {"DISPLAY=", "WAYLAND_DISPLAY=", "PC_MACHINE_FD="}, output_dir() / "nodisplay.err", 20);
    EXPECT_EQ(c.status, 1);
    EXPECT_NE(c.err.find("no display"), std::string::npos) << c.err;
    EXPECT_EQ(std::count(c.err.begin(), c.err.end(), '\n'), 1) << c.err;
}

void expect_demo_menu(const fs::path& png) {
    RgbImage shot;
    ASSERT_TRUE(read_png(png, shot)) << png;
    // The first size: twice the text screen fits the virtual display's 1280 x 1024.
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 800);
    EXPECT_EQ(cell_colour(shot, 29, 5), 0x0000AAu);  // the selected item's blue bar
    EXPECT_EQ(cell_colour(shot, 29, 6), 0xAAAAAAu);  // the other items on grey
    EXPECT_EQ(cell_colour(shot, 70, 1), 0x0000AAu);  // the title line
    EXPECT_EQ(cell_colour(shot, 70, 15), 0x000000u);
    // The pointer overlay is checked by the frame tests: under a real X server the window may receive a
    // motion event from the server's own pointer, so its position here is not fixed.
}

TEST(Pcscreen, ShowsTheDemoUnderXvfb) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb could not start here";
    const std::vector<std::string> env = {"DISPLAY=" + x.display(), "PC_MACHINE_FD=", "ASAN_OPTIONS=detect_leaks=0",
                                          "SDL_AUDIODRIVER=dummy"};

    // The window's own start form: a new machine running the program.
    const fs::path first = output_dir() / "window.png";
    fs::remove(first);
    const Child screen = run({PROGRAM_DIR "/pcscreen", "--snapshot", first.string(), "--", DEMO_PROGRAM}, env,
                             output_dir() / "window.err");
    EXPECT_EQ(screen.status, 0) << screen.err;
    expect_demo_menu(first);

    // A program started from a shell: it makes its machine and starts the window itself.
    const fs::path second = output_dir() / "from-shell.png";
    fs::remove(second);
    std::vector<std::string> shell_env = env;
    shell_env.push_back("PATH=" PROGRAM_DIR ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : ""));
    shell_env.push_back("PC_SCREEN_SNAPSHOT=" + second.string());
    const Child program = run({DEMO_PROGRAM}, shell_env, output_dir() / "from-shell.err");
    EXPECT_TRUE(program.status == 0 || program.status == 128 + SIGTERM) << program.status << " " << program.err;
    expect_demo_menu(second);
}

// The window shows a change of the screen within one look at the machine: the snapshot, taken 300 ms
// after the program began to wait, shows the mark it made 250 ms after.
TEST(Pcscreen, ShowsAChangeWithinFiftyMilliseconds) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb could not start here";
    const fs::path png = output_dir() / "late.png";
    fs::remove(png);
    const Child screen = run({PROGRAM_DIR "/pcscreen", "--snapshot", png.string(), "--", DEMO_PROGRAM, "late"},
                             {"DISPLAY=" + x.display(), "PC_MACHINE_FD=", "ASAN_OPTIONS=detect_leaks=0"},
                             output_dir() / "late.err");
    EXPECT_EQ(screen.status, 0) << screen.err;
    RgbImage shot;
    ASSERT_TRUE(read_png(png, shot)) << png;
    EXPECT_EQ(cell_colour(shot, 40, 12), 0xAA0000u);
    EXPECT_EQ(cell_colour(shot, 40, 13), 0x000000u);
}

}  // namespace
