/*
 * Gives the mouse its graphics shape while a widget runs and hands it back hidden, with its range
 * set, at the end.
 */
#include "dos/toolkit/graph_mouse.h"

#include "dos/toolkit/graph_pointer_shape.h"
#include "dos/toolkit/low_level.h"

namespace toolkit {

void use_graph_pointer_shape() {
    pointer_set_graphics_shape(graph_pointer_hot_x, graph_pointer_hot_y, graph_pointer_shape.data());
}

void leave_graph_mouse(int16_t pointer_flag, int16_t max_y) {
    pointer_hide();
    if (pointer_flag > 0) pointer_reset();
    // Set after the reset, so that these limits are the ones left in force.
    pointer_set_range(0, 639, 0, max_y);
}

}  // namespace toolkit
