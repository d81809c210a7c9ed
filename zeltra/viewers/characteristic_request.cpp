// A link's stiffness or damping characteristic.
#include "zeltra/viewers/characteristic_plots.h"
#include "zeltra/viewers/request_steps.h"
#include "zeltra/viewers/result_requests.h"

namespace zeltra {

RequestEnd characteristic_request(ResultViewer& v) {
    const int16_t link = ask_link_number(v);
    if (link == 0) return RequestEnd::again;
    constexpr int16_t points = 51;
    DataSet d;
    if (!allocate_or_say(d, 2, points)) return RequestEnd::done;
    const bool stiffness = v.quantity == 5;
    const CharacteristicPlot drawn = stiffness ? plot_stiffness_characteristic(v.model, link, v.x0, v.y0, v.x1, v.y1, d)
                                               : plot_damping_characteristic(v.model, link, v.x0, v.y0, v.x1, v.y1, d);
    // A polynomial's points are a data set for the table; a piecewise record's sections are not.
    if (drawn == CharacteristicPlot::polynomial) {
        d.kind = stiffness ? DataKind::stiffness : DataKind::damping;
        d.link = link;
        keep_plot(v, std::move(d));
    }
    return RequestEnd::done;
}

}  // namespace zeltra
