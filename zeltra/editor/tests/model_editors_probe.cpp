// A DOS program of the tests that runs one of zeltra1's model editors over a model, driven by pcrun:
//
//     model_editors_probe EDITOR MODEL OUT [RESULTS_TO_FILES]
//
// EDITOR is structure, loads, parameters, mass, stiffness, damping or tables. MODEL is an input-data file; the model
// as the editor leaves it is written to OUT, and the editor's result (the tables' change count, or the
// result and link of the coefficients' choice) to editor.out.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dos/toolkit/bios_font.h"
#include "dos/toolkit/graphics_start.h"
#include "platform/graph/graph.h"
#include "platform/pc/program.h"
#include "zeltra/editor/link_structure_editor.h"
#include "zeltra/editor/load_editor.h"
#include "zeltra/editor/model_parameters_editor.h"
#include "zeltra/editor/tables_editor.h"
#include "zeltra/model/input_data_file.h"

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    if (argc < 4) return 2;
    const std::string editor = argv[1];
    const int16_t results_to_files = argc > 4 ? static_cast<int16_t>(std::atoi(argv[4])) : 1;
    const auto sink = [](const char* text) { std::fprintf(stderr, "%s\n", text); };
    zeltra::EditorModel& m = zeltra::editor_model;
    if (zeltra::read_input_data_file(argv[2], m, sink) != zeltra::READ_OK) return 3;
    const zeltra::PictureView view;
    std::string result;
    if (editor == "tables") {
        graph::_setvideomode(graph::_TEXTC80);
        result = std::to_string(zeltra::edit_tables(m, results_to_files));
    } else {
        toolkit::init_graphics_ega43(false);
        zeltra::draw_structure(view, static_cast<int16_t>(m.node_count()), static_cast<int16_t>(m.link_count()), m.nodes,
                               m.links, m.picture_scale, m.coordinates);
        if (editor == "structure") {
            zeltra::edit_link_structure(m, view);
        } else if (editor == "loads") {
            zeltra::edit_loads(m, view);
        } else if (editor == "parameters") {
            zeltra::edit_model_parameters(m, view, results_to_files);
        } else if (editor == "mass") {
            zeltra::edit_node_mass(m);
        } else if (editor == "stiffness" || editor == "damping") {
            int16_t link = 0;
            const int16_t r = zeltra::choose_link_coefficients(
                0, editor == "stiffness" ? zeltra::STIFFNESS_LETTER : zeltra::DAMPING_LETTER, m, link);
            result = std::to_string(r) + " " + std::to_string(link);
        } else {
            return 2;
        }
    }
    if (FILE* out = std::fopen("editor.out", "w")) {
        std::fprintf(out, "%s\n", result.c_str());
        std::fclose(out);
    }
    const int16_t written = zeltra::write_input_data_file(argv[3], m, sink);
    toolkit::restore_bios_font();
    pc::end_program();
    return written == 0 ? 0 : 4;
}
