// The amplitude spectrum of one time history.
#include "zeltra/viewers/amplitude_spectrum.h"
#include "zeltra/viewers/request_steps.h"
#include "zeltra/viewers/result_requests.h"

namespace zeltra {

RequestEnd spectrum_request(ResultViewer& v) {
    DataSet d;
    if (!allocate_or_say(d, 2, viewer_record_count(v))) return RequestEnd::done;
    const int32_t lines = amplitude_spectrum(v, d);
    // Must precede the general test, which would also catch -2 and return to the menu. Other
    // negative results ask again; zero or more keeps the data set.
    if (lines == -2) return RequestEnd::results_short;
    if (lines < 0) return RequestEnd::again;
    d.kind = DataKind::spectrum;
    keep_plot(v, std::move(d));
    return RequestEnd::done;
}

}  // namespace zeltra
