// Start and end of every DOS program:
//
//     int main(int argc, char** argv) {
//         pc::start_program(argc, argv);
//         ...
//         pc::end_program();   // also runs at exit
//     }
#pragma once

#include <string>
#include <string_view>

#include "platform/pc/machine.h"

namespace pc {

// Attaches the machine the program inherited (from its starter or from pcrun). Started from a shell
// without one, it creates a machine and starts the window `pcscreen` for it; with no display it says so
// in one line on stderr and exits with status 1.
void start_program(int argc, char** argv);
// Started without the argument it needs, a program says how to start it in one line on stderr,
// "usage: PROGRAM " + arguments, and ends with status 2 before touching the machine.
[[noreturn]] void exit_with_usage(const char* arguments);
// Detaches the program from its machine; the window closes when the last program has ended.
void end_program();

// Directory of the running executable, where the package's programs and pcscreen stand.
std::string program_directory();

// Registers and unregisters a process of the machine (start_program and end_program use them). A process
// registered again (a program started in its place) takes the new name.
void register_program_process(int pid, std::string_view name = {});
void unregister_program_process(int pid);
// The name of the program that runs now: the last registered of those still registered; empty for none.
std::string running_program_name(Machine& m);

inline constexpr const char* window_program = "pcscreen";

}  // namespace pc
