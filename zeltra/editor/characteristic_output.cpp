/*
 * Carries out the builder's print item: asks what to put out, then sends the graph, the parameters
 * or both to the printer or to files. The graph is copied from the screen as it stands, while the
 * parameters are written as text from the record itself. When both are wanted the graph goes
 * first.
 */
#include <algorithm>

#include "dos/toolkit/bmp_save.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_box.h"
#include "dos/toolkit/printer_dialogs.h"
#include "platform/pc/cp866.h"
#include "zeltra/editor/characteristic_builder.h"

namespace zeltra {

namespace {

enum Answer : int16_t { GRAPH = 1, PARAMETERS = 2, BOTH = 3, LEAVE = 4, ESC = 5 };
// The graph's part of the screen.
constexpr int16_t GRAPH_BOTTOM = 200;

}  // namespace

int16_t ask_characteristic_output(int16_t results_to_files) {
    const char* const line[] = {results_to_files != 0 ? " Что выводить в файлы ? "_cp866 : " Что печатать ? "_cp866};
    // The empty slot 0 makes the button positions agree with Answer, the graph being 1 and the
    // exit 4.
    const char* const buttons[] = {nullptr, " График "_cp866, " Параметры связи "_cp866, "И то и другое "_cp866,
                                   " Выход "_cp866};
    int16_t sel = GRAPH;
    // Without memory for the background nothing was asked: as Esc.
    if (toolkit::graph_message_box(3, line, 0, 0, &sel, buttons, GRAPH, LEAVE, 123, 100, 1, 0, 2, 0, toolkit::use_mouse,
                                   6, 7, 15, 0, toolkit::current_screen_extent()) != 0)
        return ESC;
    return sel;
}

void output_characteristic(const PiecewiseCharacteristic& record, const CharacteristicLabels& labels,
                           int16_t results_to_files) {
    const int16_t answer = ask_characteristic_output(results_to_files);
    // Leave and Esc both end here, before anything is put out.
    if (answer < GRAPH || answer > BOTH) return;
    if (answer != PARAMETERS) {
        // The result of saving the BMP is not looked at, so the parameters still follow it; a 0
        // from the printing ends the item, even when both were asked for.
        if (results_to_files != 0)
            toolkit::save_screen_bmp(1, 0, 0, toolkit::screen_max_x, GRAPH_BOTTOM);
        else if (toolkit::print_screen_region(0, 0, toolkit::screen_max_x, GRAPH_BOTTOM) == 0)
            return;
        if (answer == GRAPH) return;
    }
    toolkit::ReportOutput out;
    if (out.open(results_to_files, 0) != toolkit::ReportOpen::opened) return;
    write_characteristic_parameters(record, labels, out);
    out.close();
}

void write_characteristic_parameters(const PiecewiseCharacteristic& record, const CharacteristicLabels& labels,
                                     toolkit::ReportOutput& out) {
    out.write("\n\n   Параметры связи:\n"_cp866);
    // The stored count is clamped before it drives the loop, so a negative one lists no sections.
    const int count = std::clamp(record.section_count(), 0, MAX_SECTIONS);
    for (int s = 1; s <= count; ++s) {
        const CharacteristicSection section = record.section(s);
        out.print("\n   Участок %d:"_cp866, s);
        out.print("\n  %s%g", labels.start_label, static_cast<double>(section.start));
        out.print("\n  %s%g", labels.end_label, static_cast<double>(section.end));
        // The degree bounds the index p into the coefficients and y, so it is clamped as well.
        const int degree = std::clamp<int>(section.degree, 0, MAX_SECTION_DEGREE);
        if (degree == 0) {
            out.print("\n   %s %g", labels.degree0_label, static_cast<double>(section.c[0]));
            continue;
        }
        out.write("\n   Заданные точки и коэффициенты полинома:"_cp866);
        // sample_section_points fills both arrays, but only y is printed; the abscissas follow
        // from the bounds above, as 0, 0.1 and 0.2 for degree 2 on 0..0.2.
        std::array<double, 4> x{}, y{};
        sample_section_points(record, s, x, y);
        // A row pairs the value at point p with coefficient p merely to save space: degree 2 gives
        // three rows, 0 to 2.
        for (int p = 0; p <= degree; ++p)
            out.print("\n   %s%12.4e   Kп%d = %12.4e"_cp866, point_label(labels, p).c_str(), y[static_cast<size_t>(p)], p,
                      static_cast<double>(section.c[static_cast<size_t>(p)]));
    }
    out.write("\n");
}

}  // namespace zeltra
