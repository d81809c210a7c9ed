#include "platform/screen/runner.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/pc/dump.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/poll.h"
#include "platform/pc/printer.h"
#include "platform/pc/run_log.h"
#include "platform/pc/timer.h"
#include "platform/screen/launch.h"

namespace pcrun {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Wait { held, ended, timeout };

constexpr uint64_t settle_ns = 1'000'000'000;

struct Failure {
    int status;
};

class Session {
public:
    Session(const Options& o, pid_t child)
        : options_(o), m_(pc::machine()), child_(child),
          deadline_(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.timeout_seconds))) {}

    int run() {
        try {
            for (const Command& c : options_.script) {
                line_ = c.line;
                std::visit([this](const auto& a) { perform(a); }, c.action);
            }
            line_ = 0;
            if (wait_held() == Wait::held) {
                pc::MachineLock lock(m_);
                m_.timer.gate = pc::RunGate{};  // the script is done: the program runs on freely
            }
            while (!ended_) {
                if (Clock::now() > deadline_) timed_out();
                reap(1'000'000);
            }
        } catch (const Failure& f) {
            return f.status;
        }
        return WIFSIGNALED(wait_status_) ? 128 + WTERMSIG(wait_status_) : WEXITSTATUS(wait_status_);
    }

    int wait_status() const { return wait_status_; }

private:
    // Sees whether the program has ended, sleeping up to ns while it runs.
    void reap(long ns) {
        if (ended_) return;
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) == child_) {
            ended_ = true;
            wait_status_ = status;
            return;
        }
        timespec ts{0, ns};
        nanosleep(&ts, nullptr);
    }

    [[noreturn]] void fail(const std::string& message) {
        std::fprintf(stderr, "pcrun: script line %d: %s\n", line_, message.c_str());
        stop_program();
        throw Failure{status_failed};
    }

    [[noreturn]] void timed_out() {
        if (line_ > 0)
            std::fprintf(stderr, "pcrun: timeout after %g s at script line %d\n", options_.timeout_seconds, line_);
        else
            std::fprintf(stderr, "pcrun: timeout after %g s waiting for the program to end\n", options_.timeout_seconds);
        pc::dump_visible_page(m_, dump_path("timeout"));
        stop_program();
        throw Failure{status_timeout};
    }

    void stop_program() {
        if (ended_) return;
        kill(-child_, SIGKILL);
        kill(child_, SIGKILL);
        waitpid(child_, &wait_status_, 0);
        ended_ = true;
    }

    std::string dump_path(const std::string& name) const {
        return options_.dump_dir.empty() ? name : (fs::path(options_.dump_dir) / name).string();
    }

    // Waits until the program is held at its gate, or has ended.
    Wait wait_held() {
        for (;;) {
            {
                pc::MachineLock lock(m_);
                if (m_.timer.gate.held) {
                    held_reason_ = m_.timer.gate.held_reason;
                    return Wait::held;
                }
            }
            if (ended_) return Wait::ended;
            if (Clock::now() > deadline_) timed_out();
            reap(50'000);
        }
    }

    // Waits for the hold and fails when the program has ended: the command needs a running program.
    void need_program() {
        if (wait_held() == Wait::ended) fail("the program has ended");
    }

    // Lets the held program go on until the gate given.
    void go_on(bool when_idle, bool after_press, uint64_t for_ns) {
        pc::MachineLock lock(m_);
        pc::RunGate& g = m_.timer.gate;
        g.active = 1;
        g.hold_when_idle = when_idle ? 1 : 0;
        g.hold_after_press = after_press ? 1 : 0;
        g.press_seen = 0;
        m_.timer.next_event_ns = for_ns ? m_.timer.virtual_ns + for_ns : 0;
        g.held = 0;
    }
    // After an input: until the program is idle again, or has run a while without going idle (a busy
    // loop of polls), so that the script goes on either way.
    void settle() { go_on(true, false, settle_ns); }

    void perform(const KeyInput& k) {
        need_program();
        pc::push_key(m_, k.key);
        settle();
    }

    void perform(const ShiftInput& s) {
        wait_held();
        pc::set_shift_state(m_, s.flags);
    }

    void perform(const MouseInput& in) {
        need_program();
        pc::mouse_moved(m_, in.x, in.y);
        if (in.action == MouseAction::press || in.action == MouseAction::click) pc::mouse_button(m_, in.button, true);
        if (in.action == MouseAction::release) pc::mouse_button(m_, in.button, false);
        if (in.action == MouseAction::click) {
            go_on(true, true, pc::ns_per_tick);
            need_program();
            pc::mouse_button(m_, in.button, false);
        }
        settle();
    }

    void perform(const WaitIdle&) {
        if (wait_held() == Wait::held && held_reason_ != pc::held_idle) {
            go_on(true, false, 0);
            wait_held();
        }
    }

    void perform(const WaitTicks& w) {
        if (wait_held() == Wait::held && w.ticks > 0) go_on(false, false, w.ticks * pc::ns_per_tick);
    }

    void perform(const WaitText& w) {
        for (;;) {
            const Wait state = wait_held();
            if (visible_text_has(w.cp866)) return;
            if (state == Wait::ended) fail("the program ended without showing the text");
            go_on(false, false, pc::ns_per_tick);
        }
    }

    void perform(const Dump& d) {
        wait_held();
        if (!pc::dump_visible_page(m_, dump_path(d.name))) fail("cannot write the dump " + d.name);
    }

    void perform(const PrinterStatus& p) {
        wait_held();
        pc::script_printer_status(m_, p.status, p.after_bytes);
    }

    bool visible_text_has(const std::string& text) const {
        const pc::VideoState& v = m_.video;
        if (v.mode != pc::mode_text_80x25) return false;
        const std::size_t page = static_cast<std::size_t>(v.visual_page % pc::text_page_count) * pc::text_page_bytes;
        for (int row = 0; row < v.text_rows && row < pc::text_page_rows; ++row) {
            std::string cells;
            for (int col = 0; col < pc::text_columns; ++col)
                cells += static_cast<char>(v.text[page + static_cast<std::size_t>(row * 160 + col * 2)]);
            if (cells.find(text) != std::string::npos) return true;
        }
        return false;
    }

    const Options& options_;
    pc::Machine& m_;
    pid_t child_;
    Clock::time_point deadline_;
    bool ended_ = false;
    int wait_status_ = 0;
    int line_ = 0;
    uint8_t held_reason_ = 0;
};

}  // namespace

int run(const Options& options) {
    const fs::path printed = fs::path(options.dump_dir) / pc::default_printer_file;
    if (!options.dump_dir.empty()) {
        std::error_code ec;
        fs::create_directories(options.dump_dir, ec);
        const fs::path log = fs::path(options.dump_dir) / "programs.log";
        fs::remove(log, ec);
        fs::remove(printed, ec);
        setenv(pc::run_log_variable, log.c_str(), 1);
    }
    if (!pc::create_shared_machine() ||
        (!options.dump_dir.empty() && !pc::set_printer_output(pc::machine(), printed.string()))) {
        std::fprintf(stderr, "pcrun: cannot set up the machine\n");
        return status_failed;
    }
    pc::Machine& m = pc::machine();
    pc::set_virtual_clock(m, true);
    {
        pc::MachineLock lock(m);
        m.host.front_end_pid = getpid();
        m.timer.gate.active = 1;
        m.timer.gate.hold_when_idle = 1;
    }

    std::vector<std::string> args = {options.program};
    args.insert(args.end(), options.args.begin(), options.args.end());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    const int number = pc::log_program_start("run", options.program, options.args);
    pid_t child = 0;
    const int error = screen::start_program(args, &attr, child);
    posix_spawnattr_destroy(&attr);
    if (error != 0) {
        pc::log_program_failed(number, std::strerror(error));
        std::fprintf(stderr, "pcrun: cannot start %s: %s\n", options.program.c_str(), std::strerror(error));
        return status_not_started;
    }
    Session session(options, child);
    const int status = session.run();
    pc::log_program_end(number, session.wait_status());
    return status;
}

}  // namespace pcrun
