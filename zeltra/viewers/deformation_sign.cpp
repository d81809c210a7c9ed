/*
 * Turns the movements of a link's two ends into a signed deformation, record by record: the size
 * is the difference of the two movements, and the engine's own compression test supplies the sign.
 * The axis is settled before the loop, so one answer serves the whole series.
 */
#include "zeltra/viewers/deformation_sign.h"

#include <cmath>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_box.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/screen_extent.h"
#include "platform/pc/cp866.h"
#include "zeltra/analysis/engine.h"

namespace zeltra {

namespace {

int16_t ask_tension_axis() {
    const char* const line[] = {" Определять растянута или сжата связь по координате:"_cp866};
    const char* const axes[] = {"  X  ", "  Y  ", "  Z  "};
    int16_t choice;
    do {
        choice = 1;  // a function key leaves its own code here: the question comes back on "  Y  "
        toolkit::graph_message_box(3, line, 0, 0, &choice, axes, 0, 2, 104, 155, 1, 0, 1, 4, toolkit::use_mouse, 6, 7,
                                   15, 0, toolkit::make_screen_extent(639, 349));
    } while (choice >= toolkit::key_f1 && choice <= toolkit::key_f10);  // the function keys choose nothing
    return choice <= 2 ? choice : 1;  // Esc: Y
}

}  // namespace

void deformation_sign(int32_t last_record, const ProgramModel& model, int16_t node_b, int16_t node_a,
                      std::span<const float> u_b, std::span<const float> u_a, std::span<float> deformation,
                      int16_t& tension_axis) {
    // Any value outside 0..2 counts as unanswered, not only -1.
    if (tension_axis < 0 || tension_axis > 2) tension_axis = ask_tension_axis();
    for (int32_t r = 0; r <= last_record; ++r) {
        const auto j = static_cast<std::size_t>(r);
        const float size = std::fabs(u_a[j] - u_b[j]);
        // Ends moved by 0.5 and 0.2 give about 0.3, or -0.3 when compressed. Nodes and movements
        // go in the same order, a before b, so that each movement stays with its node.
        deformation[j] = link_compressed(model, node_a, node_b, u_a[j], u_b[j], tension_axis) ? -size : size;
    }
}

}  // namespace zeltra
