// zeltra5's requests: each asks its numbers on the prompt strip of the chosen window, reads what it needs
// (the results file again from its start, or the model's load laws), titles the window and plots into
// it; the data set of a drawn plot is kept, marked with its window and page, for the table output.
#pragma once

#include <cstdint>
#include <span>

#include "zeltra/viewers/result_viewer.h"

namespace zeltra {

enum class RequestEnd : int8_t {
    done,           // drawn, or given up after its message: back to the window selector
    again,          // a number left or refused: the quantity menu again
    results_short,  // the results file ends before its records: the program ends
};

// The quantity menu of the chosen window and the request of each choice, until a request is done or
// the menu is left (done). The quantity starts at 0.
RequestEnd window_requests(ResultViewer& v);

// The requests of the quantities (the index of the quantity menu).
// 0 to 2: the acceleration, velocity or displacement of up to 7 nodes (v.quantity).
RequestEnd node_quantity_request(ResultViewer& v);
// The plot of the node quantity v.quantity (0 to 2) of the nodes, in ascending order, into the window.
RequestEnd plot_node_quantity(ResultViewer& v, std::span<const int16_t> nodes);
// 3: the signed deformation of a link.
RequestEnd deformation_request(ResultViewer& v);
// 4: the load at a node.
RequestEnd load_request(ResultViewer& v);
// 5 and 6: the stiffness or damping characteristic of a link (v.quantity).
RequestEnd characteristic_request(ResultViewer& v);
// 7: one quantity of a node over another (the phase menu, then two nodes).
RequestEnd phase_request(ResultViewer& v);
// 8: the amplitude spectrum of one time history.
RequestEnd spectrum_request(ResultViewer& v);

}  // namespace zeltra
