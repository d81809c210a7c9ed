// BIOS timer service (int 1Ah function 0) and the clock settings of the machine.
#pragma once

#include <cstdint>

#include "platform/pc/machine.h"

namespace bios {

// Ticks since midnight (about 18.2065 per second, 0 to 1,573,039). *midnight, when given, gets the flag
// that the count passed midnight since the last read; every read clears it, as the BIOS does.
// Each read is a poll (virtual clock, idle sleep).
uint32_t read_clock(uint8_t* midnight = nullptr);
inline uint32_t tick_count() { return read_clock(nullptr); }

}  // namespace bios

namespace pc {

// Ticks since midnight and whole days passed at a virtual time.
uint32_t ticks_at(uint64_t virtual_ns);
int64_t days_at(uint64_t virtual_ns);

// Switches the machine to the virtual clock (true) or the real time of day (false).
void set_virtual_clock(Machine& m, bool on);

}  // namespace pc
