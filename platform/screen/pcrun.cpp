// pcrun [--script FILE] [--dump DIR] [--timeout S] -- PROGRAM [ARGS]: runs a DOS program of the package
// headless on a virtual PC with a virtual clock, feeding it the script (see script.h), writing the dumps,
// the run log (programs.log) and the printed bytes (printer.out) into DIR. Ends with the program's exit
// status; 3 when the script ran out while the program waits for input, 124 on a timeout, 125 for a bad
// script or usage, 127 when the program cannot be started, 128 + S when pcrun gets signal S.
// pcrun --help prints the command summary.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/screen/runner.h"

namespace {

constexpr const char* usage_line = "usage: pcrun [--script FILE] [--dump DIR] [--timeout SECONDS] -- PROGRAM [ARGS]\n";

int usage() {
    std::fputs(usage_line, stderr);
    return pcrun::status_failed;
}

// The command summary; docs/pcrun.md tells the whole story.
int help() {
    std::fputs(usage_line, stdout);
    std::fputs(R"(Runs a DOS program of the package headless on a virtual PC with a virtual clock, fed by a script.

  --script FILE      the script: one command a line, '#' starts a comment outside quotes
  --dump DIR         where the dumps, the run log programs.log and the printed printer.out go
  --timeout SECONDS  gives up after this long (default 60)

Script commands (the program runs until it is idle after every key and mouse action):
  Enter Down F10 ... named keys, several on a line: Esc Enter Tab Backspace Space Up Down Left Right
                     Home End PgUp PgDn Ins Del F1-F12, one printable character; Shift+ Ctrl+ Alt+ before one
  "text"             types the text (UTF-8, sent as CP866); may stand among keys
  key CHAR SCAN      a raw key: character code and scan code
  typeahead KEYS     keys and texts (1 to 15) put into the keyboard buffer at once, then the program runs
  shift [ctrl] [alt] [shift|lshift] [rshift]   the shift keys held from now on; bare: none
  move X Y           the mouse in driver units; `move cell COLUMN ROW` at a text cell (1-based)
  press|release|click [left|right] X Y   a button (or at cell COLUMN ROW); click: press, release next tick
  wait-idle          until the program polls an empty keyboard
  wait-ticks N       N timer ticks of the program's time
  wait-text "text"   until the text stands on one row of the visible text page
  dump NAME          the visible page: NAME.txt and NAME.attr in text mode, NAME.png in graphics
  printer STATUS [after N]   ready, not-selected, paper-out, timeout or a number; after N bytes in all

Exit status: the program's own (128 + N when signal N ended it); 3 the script ended while the program
waits for input; 124 timeout; 125 bad usage or script, or a command the program could not take; 127 the
program could not be started; 128 + N when pcrun itself got signal N (the program is ended first).
)",
               stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    pcrun::Options options;
    std::string script_file;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return help();
        if (a == "--") {
            ++i;
            break;
        }
        if (a.empty() || a[0] != '-') break;
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (a == "--script") {
            script_file = value;
        } else if (a == "--dump") {
            options.dump_dir = value;
        } else if (a == "--timeout") {
            char* end = nullptr;
            options.timeout_seconds = std::strtod(value.c_str(), &end);
            if (*end != '\0' || !(options.timeout_seconds > 0) || options.timeout_seconds > 1e6) return usage();
        } else {
            return usage();
        }
    }
    if (i >= argc) return usage();
    options.program = argv[i];
    for (++i; i < argc; ++i) options.args.emplace_back(argv[i]);

    if (!script_file.empty()) {
        std::ifstream in(script_file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "pcrun: cannot read the script %s\n", script_file.c_str());
            return pcrun::status_failed;
        }
        std::stringstream text;
        text << in.rdbuf();
        pcrun::ParseResult parsed = pcrun::parse_script(text.str());
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "pcrun: %s: %s\n", script_file.c_str(), parsed.error.c_str());
            return pcrun::status_failed;
        }
        options.script = std::move(parsed.commands);
    }
    return pcrun::run(options);
}
