// Stands in for a program that the tests' programs start (a calculator, a package program): writes the
// arguments it was started with to NAME.args in the current directory, one a line, NAME being the name
// it was started under, and ends. As zeltra1, zeltra2 or zeltra3 it then starts zeltra in its place from
// its own folder with its first argument (none when it had none), as those programs do when they end.
// With STUB_LEAVES_GRAPHICS in its environment it first leaves the screen in the 640 x 350 graphics mode,
// as a program that ends without putting the text mode back.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos/program_start.h"
#include "platform/pc/bios_video.h"
#include "platform/pc/program.h"

int main(int argc, char** argv) {
    std::string name = argc > 0 ? argv[0] : "stub";
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    FILE* out = std::fopen((name + ".args").c_str(), "w");
    if (!out) return 1;
    for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
    if (std::fclose(out) != 0) return 1;
    const bool leaves_graphics = std::getenv("STUB_LEAVES_GRAPHICS") != nullptr;
    const bool chains = name == "zeltra1" || name == "zeltra2" || name == "zeltra3";
    if (!leaves_graphics && !chains) return 0;
    pc::start_program(argc, argv);
    if (leaves_graphics) bios::set_video_mode(0x10);
    if (!chains) {
        pc::end_program();
        return 0;
    }
    std::vector<std::string> arguments;
    if (argc > 1) arguments.emplace_back(argv[1]);
    dos::chain_program("zeltra", false, arguments);
    return 1;  // zeltra could not be started
}
