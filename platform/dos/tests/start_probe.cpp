// A program the program-start tests run. It starts as the package's programs do and, by its first argument:
//   child             records its arguments and the first screen cell, writes 'C' at cell 1, takes a key
//   chain NAME ARGS   writes 'A' at cell 2, records its pid and starts NAME ARGS in its own place
//   report            records pid, arguments and cell 2, takes a key, writes 'B' at cell 3
//   setmode           switches the machine to mode 12h, page 1, and ends normally
//   crash             does the same and is killed
//   exit N            ends with code N
// Records go, one "key value" line each, to the file named by START_PROBE_OUT.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/program_start.h"
#include "platform/pc/machine.h"
#include "platform/pc/program.h"

namespace {

void record(const std::string& key, const std::string& value) {
    const char* out = std::getenv("START_PROBE_OUT");
    if (!out) return;
    if (std::FILE* f = std::fopen(out, "a")) {
        std::fprintf(f, "%s %s\n", key.c_str(), value.c_str());
        std::fclose(f);
    }
}

void record_arguments(int argc, char** argv) {
    record("pid", std::to_string(getpid()));
    record("argv0", argv[0]);
    for (int i = 1; i < argc; ++i) record("arg", argv[i]);
}

void take_key() {
    pc::Machine& m = pc::machine();
    pc::MachineLock lock(m);
    pc::KeyboardState& k = m.keyboard;
    if (k.head == k.tail) {
        record("key", "none");
        return;
    }
    char text[8];
    std::snprintf(text, sizeof text, "%04x", k.buffer[k.head]);
    k.head = static_cast<uint8_t>((k.head + 1) % pc::keyboard_buffer_size);
    record("key", text);
}

char cell(int index) { return static_cast<char>(pc::machine().video.text[static_cast<std::size_t>(index) * 2]); }
void set_cell(int index, char c) { pc::machine().video.text[static_cast<std::size_t>(index) * 2] = static_cast<uint8_t>(c); }

void set_graphics_mode() {
    pc::machine().video.mode = pc::mode_vga_640x480;
    pc::machine().video.visual_page = 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 64;
    pc::start_program(argc, argv);
    const std::string mode = argv[1];
    if (mode == "child") {
        record_arguments(argc, argv);
        record("cell0", std::string(1, cell(0)));
        set_cell(1, 'C');
        take_key();
        return 0;
    }
    if (mode == "chain" && argc >= 3) {
        set_cell(2, 'A');
        record("before", std::to_string(getpid()));
        const std::vector<std::string> arguments(argv + 3, argv + argc);
        const dos::StartResult result = dos::chain_program(argv[2], false, arguments);
        record("chain-returned", std::to_string(static_cast<int>(result)));
        return 3;
    }
    if (mode == "report") {
        record_arguments(argc, argv);
        record("cell2", std::string(1, cell(2)));
        take_key();
        set_cell(3, 'B');
        return 0;
    }
    if (mode == "setmode" || mode == "crash") {
        set_graphics_mode();
        if (mode == "crash") raise(SIGKILL);
        return 0;
    }
    if (mode == "exit" && argc >= 3) return std::atoi(argv[2]);
    return 64;
}
