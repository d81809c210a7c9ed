/*
 * Runs the requests for one window: the quantity menu picks a number, run_request hands the viewer
 * to the matching handler, and its answer decides whether the menu comes back.
 */
#include "zeltra/viewers/result_menus.h"
#include "zeltra/viewers/result_requests.h"

namespace zeltra {

namespace {

RequestEnd run_request(ResultViewer& v) {
    switch (v.quantity) {
        case 0:
        case 1:
        case 2:
            return node_quantity_request(v);
        case 3:
            return deformation_request(v);
        case 4:
            return load_request(v);
        case 5:
        case 6:
            return characteristic_request(v);
        case 7:
            return phase_request(v);
        case 8:
            return spectrum_request(v);
        default:
            return RequestEnd::again;
    }
}

}  // namespace

RequestEnd window_requests(ResultViewer& v) {
    // Each call starts at quantity 0; inside the loop the menu reopens on the last choice.
    v.quantity = 0;
    for (;;) {
        const int16_t q = quantity_menu(v.quantity, v.x0, v.y0);
        if (q < 0) return RequestEnd::done;
        v.quantity = q;
        const RequestEnd end = run_request(v);
        // Ends other than again, such as results_short, go up to the caller.
        if (end != RequestEnd::again) return end;
    }
}

}  // namespace zeltra
