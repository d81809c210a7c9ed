#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/screen/window_fit.h"

namespace {

namespace fs = std::filesystem;

struct Child {
    int status = -1;
    std::string err;
};

// Runs a program with extra environment settings (NAME=VALUE, or NAME= to remove), up to the timeout.
Child run(std::vector<std::string> args, const std::vector<std::string>& env, const fs::path& err_file,
          int timeout_seconds = 60) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& e : env) {
            const auto eq = e.find('=');
            if (eq + 1 == e.size())
                unsetenv(e.substr(0, eq).c_str());
            else
                setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        if (!freopen(err_file.c_str(), "w", stderr)) _exit(99);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(98);
    }
    Child c;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    c.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(err_file);
    std::stringstream s;
    s << in.rdbuf();
    c.err = s.str();
    return c;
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

// A virtual X server for the window tests.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return;
        }
        // The server writes its display number once it accepts clients.
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        char buffer[16];
        while (poll(&p, 1, 15000) > 0) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, static_cast<std::size_t>(n));
            if (number.find('\n') != std::string::npos) break;
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
        if (!number.empty()) display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return static_cast<uint32_t>(rgb[i]) << 16 | static_cast<uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
    }
};

bool read_png(const fs::path& path, RgbImage& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

// The colour in the middle of a text cell's right half (1-based) of the 640 x 400 screen, placed in the
// window as the window places it.
uint32_t cell_colour(const RgbImage& shot, int column, int row) {
    const screen::Placement p = screen::place_picture({shot.width, shot.height}, {640, 400});
    const double scale = p.width / 640.0;
    return shot.at(static_cast<int>(p.x + ((column - 1) * 8 + 7.5) * scale), static_cast<int>(p.y + ((row - 1) * 16 + 8) * scale));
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
