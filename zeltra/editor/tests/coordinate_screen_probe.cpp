// A DOS program of the tests that runs zeltra1's coordinate screen over one model, driven by pcrun:
//
//     coordinate_screen_probe MODEL FLAG RESULTS_TO_FILES
//
// MODEL is an input-data file; with FLAG 0 (a new model) its coordinates and scale are cleared first, as
// in fresh storage. Afterwards it writes to screen.out the result, the view, the scale and every node's
// coordinates ("%g").
#include <cstdio>
#include <cstdlib>

#include "dos/toolkit/bios_font.h"
#include "platform/pc/program.h"
#include "zeltra/editor/coordinate_screen.h"
#include "zeltra/model/input_data_file.h"

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    if (argc < 4) return 2;
    zeltra::EditorModel& m = zeltra::editor_model;
    if (zeltra::read_input_data_file(argv[1], m, [](const char* text) { std::fprintf(stderr, "%s\n", text); }) !=
        zeltra::READ_OK)
        return 3;
    const auto flag = static_cast<int16_t>(std::atoi(argv[2]));
    if (flag == zeltra::NEW_MODEL_COORDINATES) {
        m.coordinates.fill(0);
        m.picture_scale = 0;
    }
    zeltra::PictureView view;
    const int16_t result = zeltra::edit_node_coordinates(flag, view, m, static_cast<int16_t>(std::atoi(argv[3])));
    if (FILE* out = std::fopen("screen.out", "w")) {
        std::fprintf(out, "%d\n%d %d %d\n%g\n", result, view.axis_length, view.origin_x, view.origin_y,
                     static_cast<double>(m.picture_scale));
        for (int i = 1; i <= m.node_count(); ++i)
            std::fprintf(out, "%g %g %g\n", static_cast<double>(m.coordinate(i, 0)), static_cast<double>(m.coordinate(i, 1)),
                         static_cast<double>(m.coordinate(i, 2)));
        std::fclose(out);
    }
    toolkit::restore_bios_font();
    pc::end_program();
    return 0;
}
