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
#include <memory>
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
constexpr int64_t quit_grace_ns = 500'000'000;
// Virtual time an idle program gets after the script before it counts as waiting for input; an idle
// program's clock goes there at once.
constexpr uint64_t after_script_grace_ns = 60'000'000'000;
constexpr int64_t terminate_grace_ns = 2'000'000'000;

// SIGTERM, SIGINT or SIGHUP to pcrun; the session ends its program and pcrun then ends.
volatile sig_atomic_t stop_signal = 0;
void note_stop_signal(int s) { stop_signal = s; }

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
            // The script is done: the program runs on to its end, unless it waits for input that will
            // never come. An idle program may be in a timed wait that peeks at the keyboard (a notice
            // shown for a while): it gets time, and waits for input when the time changed nothing on
            // the screen.
            std::unique_ptr<pc::VideoState> before;
            while (wait_held() == Wait::held) {
                if (held_reason_ != pc::held_idle) {
                    go_on(true, false, 0);
                } else if (before && same_screen(*before)) {
                    script_ended();
                } else {
                    before = screen();
                    go_on(false, false, after_script_grace_ns);
                }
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
        final_dump("timeout");
        stop_program();
        throw Failure{status_timeout};
    }

    [[noreturn]] void script_ended() {
        std::fprintf(stderr, "pcrun: the script ended while %s waits for input\n", options_.program.c_str());
        final_dump("script-ended");
        stop_program();
        throw Failure{status_script_ended};
    }

    // pcrun itself was told to end: its program ends with it.
    void check_stop_signal() {
        if (const int s = stop_signal) {
            std::fprintf(stderr, "pcrun: ended by signal %d\n", s);
            stop_program();
            throw Failure{128 + s};
        }
    }

    // The screen as the run ended, only into the dump folder: never among the program's files.
    void final_dump(const std::string& name) {
        if (!options_.dump_dir.empty()) pc::dump_visible_page(m_, dump_path(name));
    }

    // Ends the program and everything it started: first as the window does (the quit flag, seen at the
    // next poll), then by SIGTERM, so that each can remove what it leaves behind; SIGKILL only for one
    // that will not end.
    void stop_program() {
        if (ended_) return;
        {
            pc::MachineLock lock(m_);
            m_.host.quit_requested = 1;
            m_.timer.gate.held = 0;
        }
        if (ended_within(quit_grace_ns)) return;
        kill(-child_, SIGTERM);
        kill(child_, SIGTERM);
        if (ended_within(terminate_grace_ns)) return;
        kill(-child_, SIGKILL);
        kill(child_, SIGKILL);
        waitpid(child_, &wait_status_, 0);
        ended_ = true;
    }

    bool ended_within(int64_t ns) {
        for (int64_t waited = 0; waited < ns && !ended_; waited += 1'000'000) reap(1'000'000);
        return ended_;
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
            check_stop_signal();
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

    void perform(const TypeAhead& t) {
        need_program();
        for (const uint16_t key : t.keys) pc::push_key(m_, key);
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

    std::unique_ptr<pc::VideoState> screen() const {
        auto copy = std::make_unique<pc::VideoState>();
        pc::MachineLock lock(m_);
        *copy = m_.video;
        return copy;
    }
    bool same_screen(const pc::VideoState& before) const {
        pc::MachineLock lock(m_);
        const pc::VideoState& v = m_.video;
        return v.mode == before.mode && v.visual_page == before.visual_page && v.text == before.text &&
               v.pixels == before.pixels;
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
        fs::remove(fs::path(options.dump_dir) / "bells.txt", ec);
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
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = note_stop_signal;
        sigemptyset(&action.sa_mask);
        sigaction(s, &action, nullptr);
    }
    Session session(options, child);
    const int status = session.run();
    pc::log_program_end(number, session.wait_status());
    if (!options.dump_dir.empty()) {
        // The bells rung in the run, for the tests of programs that answer with the bell.
        uint32_t bells = 0;
        {
            pc::MachineLock lock(m);
            bells = m.keyboard.bell_count;
        }
        if (FILE* out = std::fopen((fs::path(options.dump_dir) / "bells.txt").c_str(), "w")) {
            std::fprintf(out, "%u\n", bells);
            std::fclose(out);
        }
    }
    return status;
}

}  // namespace pcrun
