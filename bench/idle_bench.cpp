// CPU time of a program waiting for input on a machine with the real clock: a text menu polling the
// keyboard and the mouse, and a busy wait on the tick count, each watched for 5 s. The counter
// cpu_percent is the share of one core the program used (the goal: under 2).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/pc/machine.h"
#include "platform/pc/program.h"
#include "platform/pc/timer.h"

extern char** environ;

namespace {

void idle_program(benchmark::State& state, const char* mode) {
    for (auto _ : state) {
        if (!pc::create_shared_machine()) {
            state.SkipWithError("no shared machine");
            return;
        }
        pc::set_virtual_clock(pc::machine(), false);
        const std::string path = pc::program_directory() + "/idle_menu";
        char* argv[] = {const_cast<char*>("idle_menu"), const_cast<char*>(mode), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start idle_menu");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        kill(pid, SIGTERM);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
                           usage.ru_stime.tv_usec * 1e-6;
        state.SetIterationTime(seconds);
        state.counters["cpu_seconds"] = cpu;
        state.counters["cpu_percent"] = 100.0 * cpu / seconds;
    }
}

void BM_IdleTextMenu(benchmark::State& state) { idle_program(state, "menu"); }
void BM_IdleTickWait(benchmark::State& state) { idle_program(state, "ticks"); }

BENCHMARK(BM_IdleTextMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleTickWait)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
