// CPU time of a program waiting for input on a machine with the real clock: a text menu polling the
// keyboard and the mouse, a busy wait on the tick count, and MUFA at its main menu (past its title, in a
// scratch folder for its settings file), each watched for 5 s. The counter cpu_percent is the share of
// one core the program used (the goal: under 2).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/program.h"
#include "platform/pc/timer.h"

extern char** environ;

namespace {

// The processor time a process has used so far (from /proc, in clock ticks), 0 when it cannot be read.
double cpu_seconds_so_far(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto end_of_name = stat.rfind(')');
    if (end_of_name == std::string::npos) return 0.0;
    std::istringstream fields(stat.substr(end_of_name + 2));
    std::string field;
    double ticks = 0.0;
    for (int k = 3; k <= 15 && fields >> field; ++k)
        if (k >= 14) ticks += std::stod(field);  // utime and stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Runs the program (argv[0] its name, found beside the benchmark or in the package's folder) on a fresh
// machine with the real clock; a key is typed after the first second, when `key` is given.
void idle_program(benchmark::State& state, const std::string& path, char** argv, const char* folder = nullptr,
                  const char* key = nullptr) {
    for (auto _ : state) {
        if (!pc::create_shared_machine()) {
            state.SkipWithError("no shared machine");
            return;
        }
        pc::set_virtual_clock(pc::machine(), false);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (folder != nullptr) posix_spawn_file_actions_addchdir_np(&actions, folder);
        pid_t pid = 0;
        const int started = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) {
            state.SkipWithError(("cannot start " + path).c_str());
            return;
        }
        if (key != nullptr) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            pc::push_key(pc::machine(), *pc::key_by_name(key));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        // What the start and the first screen cost is not waiting.
        const double cpu_before = cpu_seconds_so_far(pid);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        kill(pid, SIGTERM);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
                           usage.ru_stime.tv_usec * 1e-6 - cpu_before;
        state.SetIterationTime(seconds);
        state.counters["cpu_seconds"] = cpu;
        state.counters["cpu_percent"] = 100.0 * cpu / seconds;
    }
}

void idle_menu(benchmark::State& state, const char* mode) {
    char* argv[] = {const_cast<char*>("idle_menu"), const_cast<char*>(mode), nullptr};
    idle_program(state, pc::program_directory() + "/idle_menu", argv);
}

void BM_IdleTextMenu(benchmark::State& state) { idle_menu(state, "menu"); }
void BM_IdleTickWait(benchmark::State& state) { idle_menu(state, "ticks"); }

// MUFA's main menu: Enter passes its title.
void BM_IdleMufaMainMenu(benchmark::State& state) {
    char folder[] = "/tmp/mufa_idle_XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no scratch folder");
        return;
    }
    char* argv[] = {const_cast<char*>("mufa"), nullptr};
    idle_program(state, pc::program_directory() + "/../bin/mufa", argv, folder, "Enter");
    const std::string settings = std::string(folder) + "/MUFA.STA";
    unlink(settings.c_str());
    rmdir(folder);
}

BENCHMARK(BM_IdleTextMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleTickWait)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleMufaMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
