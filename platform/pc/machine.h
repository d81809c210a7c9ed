// The virtual PC: every device's state in one block of fixed size without pointers, so that it can live
// in process memory (unit tests) or in a shared-memory block that a program creates and the programs it
// starts inherit. Each device keeps its state in a record of its own header; this file puts them together.
//
// Fields that the front end and the program both write (keyboard buffer, mouse, clock, host flags) are
// guarded by `lock`; video memory is written by the program only and read by the front end as it is.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/pc/host_state.h"
#include "platform/pc/keyboard_state.h"
#include "platform/pc/mouse_state.h"
#include "platform/pc/printer_state.h"
#include "platform/pc/timer_state.h"
#include "platform/pc/video_state.h"

namespace pc {

inline constexpr uint32_t machine_magic = 0x50434D31;  // "PCM1"
inline constexpr uint32_t machine_version = 1;

struct Machine {
    uint32_t magic;
    uint32_t version;
    uint32_t size;  // sizeof(Machine) of the program that created it
    std::atomic<uint32_t> lock;
    HostState host;
    VideoState video;
    KeyboardState keyboard;
    MouseState mouse;
    TimerState timer;
    PrinterState printer;
};

// Environment variable that carries the descriptor of an inherited shared machine to a started program.
inline constexpr const char* machine_fd_variable = "PC_MACHINE_FD";

// The process's current machine. attach_machine() or one of the create functions must have run;
// until then this aborts with a message.
Machine& machine();
bool machine_attached();

// A machine in process memory, reset to power-on state (unit tests). Replaces any earlier one.
void create_process_machine();
// A machine in a fresh shared-memory block, reset to power-on state; its descriptor is left open without
// close-on-exec and named in PC_MACHINE_FD, so that started programs inherit it. Returns false on failure.
bool create_shared_machine();
// Attaches the machine named by PC_MACHINE_FD; false when there is none or it does not fit this build.
bool attach_inherited_machine();
// Descriptor of the shared block, or -1 for a process machine.
int machine_fd();
// Puts every device back to its power-on state (text mode 3, empty buffers, clock at 0).
void reset_machine(Machine& m);

// Guards the fields shared with the front end; short critical sections only.
class MachineLock {
public:
    explicit MachineLock(Machine& m);
    ~MachineLock();
    MachineLock(const MachineLock&) = delete;
    MachineLock& operator=(const MachineLock&) = delete;

private:
    Machine& m_;
};

}  // namespace pc
