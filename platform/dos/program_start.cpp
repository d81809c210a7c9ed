/*
 * Finds a program by its DOS name and either replaces this process with it or runs it as a child
 * and waits. Both ways log the attempt, look the program up, then flush output and make the shared
 * machine descriptor inheritable before the start. A successful chain does not return, so its last
 * lines handle failure only. A child started while the machine is attached has the video settings
 * saved beforehand, and they are put back if a signal killed it.
 */
#include "platform/dos/program_start.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/names.h"
#include "platform/dos/replacing_file.h"
#include "platform/pc/machine.h"
#include "platform/pc/printer.h"
#include "platform/pc/program.h"
#include "platform/pc/run_log.h"
#include "platform/pc/video.h"

extern char** environ;

namespace dos {

namespace {

bool is_executable(const std::string& path) {
    struct stat st;
    // Directories usually carry execute permission too, so the regular-file test is needed beside
    // access.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> program_in_directory(const std::string& dir, std::string_view name) {
    std::string stem(name);
    // The ending is cut so that EDIT and EDIT.EXE are searched alike: first EDIT, then EDIT.exe,
    // each without regard to case. A name that is only ".exe" is left whole.
    if (stem.size() > 4 && same_name(std::string_view(stem).substr(stem.size() - 4), ".exe")) stem.resize(stem.size() - 4);
    for (const std::string& candidate : {stem, stem + ".exe"}) {
        const auto found = find_in_directory(dir, candidate);
        if (!found) continue;
        const std::string path = host_join(dir, *found);
        // A match that cannot be run, such as a directory called EDIT, does not end the search;
        // the next candidate is tried.
        if (is_executable(path)) return path;
    }
    return std::nullopt;
}

// Makes sure the machine's block passes to the started program and that everything written so far is out.
void prepare_start() {
    // Replacing the process discards unwritten stdio buffers, and with a child the earlier output
    // has to come out first.
    std::fflush(nullptr);
    pc::flush_printer_output();
    if (!pc::machine_attached() || pc::machine_fd() < 0) return;
    const int fd = pc::machine_fd();
    const int flags = fcntl(fd, F_GETFD);
    // A descriptor marked close-on-exec would be gone in the new program, and the number passed in
    // the environment would then name nothing.
    if (flags >= 0 && (flags & FD_CLOEXEC)) fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC);
    setenv(pc::machine_fd_variable, std::to_string(fd).c_str(), 1);
}

// The pointers lead into path and arguments, so both must outlive the result and stay unchanged
// until the start. The closing null pointer marks the end for exec.
std::vector<char*> argument_vector(std::string& path, std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(path.data());
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

// The video settings a program changes when it switches modes; put back after a child that crashed.
struct VideoSettings {
    uint8_t mode, text_rows, active_page, visual_page, char_height;
    uint16_t cursor_shape;
    std::array<uint8_t, 16> palette;
};

VideoSettings save_video(const pc::VideoState& v) {
    // The values are matched by position, and the first five share one type, so a changed order of
    // fields would still compile.
    return {v.mode, v.text_rows, v.active_page, v.visual_page, v.char_height, v.cursor_shape, v.palette};
}

void restore_video(pc::Machine& m, const VideoSettings& s) {
    pc::VideoState& v = m.video;
    v.mode = s.mode;
    v.text_rows = s.text_rows;
    v.active_page = s.active_page;
    v.visual_page = s.visual_page;
    v.char_height = s.char_height;
    v.cursor_shape = s.cursor_shape;
    v.palette = s.palette;
    // Comes last, when all the fields hold their restored values.
    pc::note_video_change(v);
}

}  // namespace

std::optional<std::string> find_program(std::string_view program, bool search_path) {
    const NameParts parts = split_name(program);
    const std::string name = parts.name + parts.ext;
    if (name.empty()) return std::nullopt;
    // A name with a drive or directory is looked for only there, whatever search_path says.
    if (!parts.drive.empty() || !parts.dir.empty()) {
        const auto dir = existing_host_path(parts.drive + parts.dir);
        return dir ? program_in_directory(*dir, name) : std::nullopt;
    }
    // The program's own directory comes first and is tried even without search_path; the current
    // directory and PATH follow only with it.
    if (auto found = program_in_directory(pc::program_directory(), name)) return found;
    if (!search_path) return std::nullopt;
    if (const auto cwd = existing_host_path(".")) {
        if (auto found = program_in_directory(*cwd, name)) return found;
    }
    const char* path_variable = std::getenv("PATH");
    std::string_view rest = path_variable ? path_variable : "";
    while (path_variable) {
        const std::size_t colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        // An empty entry in PATH stands for the current directory, as in "/bin::/usr/bin".
        if (auto found = program_in_directory(dir.empty() ? "." : dir, name)) return found;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

StartResult chain_program(std::string_view program, bool search_path, const std::vector<std::string>& arguments) {
    const int number = pc::log_program_start("chain", program, arguments);
    auto path = find_program(program, search_path);
    if (!path) {
        pc::log_program_failed(number, "not found");
        return StartResult::not_found;
    }
    prepare_start();
    std::vector<std::string> args = arguments;
    const std::vector<char*> argv = argument_vector(*path, args);
    // Has to happen before execv, since a successful call runs no destructors or exit handlers of
    // this program.
    remove_replacing_temporaries();  // the writes of this program end with it
    execv(path->c_str(), argv.data());
    pc::log_program_failed(number, std::strerror(errno));
    return StartResult::start_failed;
}

StartResult run_child(std::string_view program, bool search_path, const std::vector<std::string>& arguments) {
    const int number = pc::log_program_start("child", program, arguments);
    auto path = find_program(program, search_path);
    if (!path) {
        pc::log_program_failed(number, "not found");
        return StartResult::not_found;
    }
    prepare_start();
    const bool attached = pc::machine_attached();
    // Taken before the start, as the child works on the same video state and may change it at
    // once.
    const VideoSettings before = attached ? save_video(pc::machine().video) : VideoSettings{};
    std::vector<std::string> args = arguments;
    const std::vector<char*> argv = argument_vector(*path, args);
    pid_t child = 0;
    // posix_spawn returns its error number instead of setting errno, so that value goes to the
    // log.
    if (const int error = posix_spawn(&child, path->c_str(), nullptr, nullptr, argv.data(), environ); error != 0) {
        pc::log_program_failed(number, std::strerror(error));
        return StartResult::start_failed;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        // A signal arriving here merely interrupts the wait, which is taken up again; on other
        // errors no exit status is known and none is logged.
        if (errno != EINTR) return StartResult::ran;
    }
    pc::log_program_end(number, status);
    // A child that exits by itself, with whatever code, leaves the screen as it set it.
    if (attached && WIFSIGNALED(status)) {
        // It could not take itself off the machine nor put the screen back.
        pc::unregister_program_process(child);
        restore_video(pc::machine(), before);
    }
    return StartResult::ran;
}

}  // namespace dos
