// Mouse set-up shared by the graphics menus and button bars.
#pragma once

#include <cstdint>

namespace toolkit {

// The double-arrow pointer of the graphics menus and bars.
void use_graph_pointer_shape();
// The end of a graphics menu or bar with the mouse: pointer hidden, the driver reset when the widget set
// its shape (pointer flag above 0), the pointer free over the whole screen (x 0 to 639, y 0 to max_y).
void leave_graph_mouse(int16_t pointer_flag, int16_t max_y);

}  // namespace toolkit
