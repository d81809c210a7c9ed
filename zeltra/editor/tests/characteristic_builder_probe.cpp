// A DOS program of the tests that runs zeltra1's characteristic builder over one link of a model,
// driven by pcrun:
//
//     characteristic_builder_probe MODEL LINK RESULTS_TO_FILES [KIND]
//
// Without KIND it builds the link's whole set; with KIND (1..4) it edits that record of the set. Then
// it writes the model to OUT.DAT and the builder's result (the section count, or "set") to builder.out.
#include <cstdio>
#include <cstdlib>

#include "dos/toolkit/bios_font.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/low_level.h"
#include "platform/pc/program.h"
#include "zeltra/editor/characteristic_builder.h"
#include "zeltra/model/input_data_file.h"

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    if (argc < 4) return 2;
    const auto sink = [](const char* text) { std::fprintf(stderr, "%s\n", text); };
    zeltra::EditorModel& m = zeltra::editor_model;
    if (zeltra::read_input_data_file(argv[1], m, sink) != zeltra::READ_OK) return 3;
    toolkit::use_mouse = toolkit::pointer_driver_present();
    const auto link = static_cast<int16_t>(std::atoi(argv[2]));
    const auto to_files = static_cast<int16_t>(std::atoi(argv[3]));
    int result = -1;
    if (argc > 4) {
        const auto kind = static_cast<int16_t>(std::atoi(argv[4]));
        const auto record = static_cast<int16_t>(m.links[static_cast<size_t>(link)].link_kind + kind - 1);
        result = zeltra::build_characteristic(zeltra::EDIT_CHARACTERISTIC, link, kind, record, m, to_files);
    } else {
        zeltra::build_characteristic_set(link, m, to_files);
    }
    if (zeltra::write_input_data_file("OUT.DAT", m, sink) != 0) return 4;
    if (FILE* out = std::fopen("builder.out", "w")) {
        if (result < 0)
            std::fputs("set\n", out);
        else
            std::fprintf(out, "%d\n", result);
        std::fclose(out);
    }
    toolkit::restore_bios_font();
    pc::end_program();
    return 0;
}
