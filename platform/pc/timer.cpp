#include "platform/pc/timer.h"

#include <time.h>

#include "platform/pc/poll.h"

namespace pc {

namespace {

// Tick count of the real time of day, and the local date as a day number.
void real_clock(uint32_t& ticks, int64_t& day) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    const int64_t seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const uint64_t ns = static_cast<uint64_t>(seconds) * 1'000'000'000u + static_cast<uint64_t>(ts.tv_nsec);
    ticks = static_cast<uint32_t>(ns / ns_per_tick);
    if (ticks >= ticks_per_day) ticks = ticks_per_day - 1;  // a leap second
    day = static_cast<int64_t>(local.tm_year) * 400 + local.tm_yday;
}

// The tick count and day of the machine's clock now, virtual or real.
void clock_now(const TimerState& t, uint32_t& ticks, int64_t& day) {
    if (t.virtual_clock) {
        ticks = ticks_at(t.virtual_ns);
        day = days_at(t.virtual_ns);
    } else {
        real_clock(ticks, day);
    }
}

}  // namespace

uint32_t ticks_at(uint64_t virtual_ns) { return static_cast<uint32_t>((virtual_ns / ns_per_tick) % ticks_per_day); }

int64_t days_at(uint64_t virtual_ns) { return static_cast<int64_t>(virtual_ns / ns_per_tick / ticks_per_day); }

void set_virtual_clock(Machine& m, bool on) {
    MachineLock lock(m);
    m.timer.virtual_clock = on ? 1 : 0;
    uint32_t ticks = 0;
    clock_now(m.timer, ticks, m.timer.day);  // no midnight flag for the switch itself
}

}  // namespace pc

namespace bios {

uint32_t read_clock(uint8_t* midnight) {
    pc::Machine& m = pc::machine();
    uint32_t ticks = 0;
    bool passed = false;
    bool moved = false;
    {
        pc::MachineLock lock(m);
        pc::TimerState& t = m.timer;
        int64_t day = 0;
        pc::clock_now(t, ticks, day);
        passed = day != t.day;
        t.day = day;
        moved = ticks != t.ticks;
        t.ticks = ticks;
    }
    if (midnight) *midnight = passed ? 1 : 0;
    pc::poll_point(moved ? pc::PollKind::clock_moved : pc::PollKind::clock_same);
    return ticks;
}

}  // namespace bios
