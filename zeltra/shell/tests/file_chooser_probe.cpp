// A DOS program of the tests that runs zeltra's file chooser (4 columns, 6 rows, at column 10, row 6,
// shadow 0, zeltra's colours) on a blue screen, driven by pcrun:
//
//     file_chooser_probe MODE TEMPLATE [--table N] [--converter | --lesmirok] [--times N]
//
// --table sets the code table, --converter and --lesmirok take those programs' options, --times runs the
// chooser N times in one run. Each run appends its result code and text ("0 C:\A.D") as a line to dumps/chooser.out,
// a host path beside the test's dumps, so that the file never shows in a listing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dos/toolkit/context.h"
#include "dos/toolkit/low_level.h"
#include "platform/graph/graph.h"
#include "platform/pc/program.h"
#include "zeltra/shell/file_chooser.h"

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    if (argc < 3) return 2;
    const auto mode = static_cast<int16_t>(std::atoi(argv[1]));
    const std::string template_text = argv[2];
    zeltra::ChooserOptions options;
    int times = 1;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--table") == 0 && i + 1 < argc) toolkit::code_table = static_cast<int16_t>(std::atoi(argv[++i]));
        if (std::strcmp(argv[i], "--times") == 0 && i + 1 < argc) times = std::atoi(argv[++i]);
        if (std::strcmp(argv[i], "--converter") == 0) options = zeltra::converter_chooser_options;
        if (std::strcmp(argv[i], "--lesmirok") == 0) options = zeltra::lesmirok_chooser_options;
    }
    graph::_setvideomode(graph::_TEXTC80);
    graph::_setbkcolor(1);
    graph::_clearscreen(graph::_GCLEARSCREEN);
    toolkit::use_mouse = toolkit::pointer_driver_present();
    toolkit::set_cursor_shape(toolkit::cursor_insert);
    for (int run = 0; run < times; ++run) {
        std::string result;
        const int16_t code = zeltra::choose_file(mode, template_text, result, 4, 6, 10, 6, 0, zeltra::ChooserColours{}, options);
        if (FILE* out = std::fopen("dumps/chooser.out", "a")) {
            std::fprintf(out, "%d %s %04X\n", code, result.c_str(), toolkit::get_cursor_shape());
            std::fclose(out);
        }
    }
    pc::end_program();
    return 0;
}
