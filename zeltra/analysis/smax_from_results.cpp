/*
 * Finds, for each link, the largest distance between the displacements of its two nodes over a
 * whole results file. The records are read one at a time into a working copy, which replaces the
 * caller's values only if the run is complete and undamaged.
 */
#include "zeltra/analysis/smax_from_results.h"

#include <cmath>

#include "zeltra/analysis/results_file.h"

namespace zeltra {

int16_t smax_from_results(const std::string& path, const ProgramModel& model, std::vector<float>& smax,
                          const std::function<void()>& opened) {
    const int16_t nodes = model.dimensions.node_count;
    std::FILE* file = open_data_file(path, "rb");
    if (file == nullptr) return SMAX_NOT_FOUND;
    // Called once the file is open, before its header is checked.
    if (opened) opened();
    ResultsFileReader reader;
    if (reader.open(file, nodes) != RESULTS_READ) return SMAX_DAMAGED;
    const size_t count = static_cast<size_t>(nodes) + 1;
    std::vector<float> a(count), v(count), x(count);
    // Starting from the values passed in means they can only grow; links without one start at 0.
    std::vector<float> largest = smax;
    largest.resize(static_cast<size_t>(model.link_count()) + 1, 0.0f);
    const auto in_model = [&](int node) { return node >= 1 && node <= nodes; };
    int16_t read = RESULTS_READ;
    while ((read = reader.read_record(a.data(), v.data(), x.data())) == RESULTS_READ) {
        for (int j = 1; j <= model.link_count(); ++j) {
            const Link& link = model.links[static_cast<size_t>(j)];
            if (!in_model(link.node_a) || !in_model(link.node_b)) continue;
            // Displacements of 0.5 and -0.25 give 0.75: the sign of the difference does not
            // matter.
            const float d = std::fabs(x[static_cast<size_t>(link.node_a)] - x[static_cast<size_t>(link.node_b)]);
            float& m = largest[static_cast<size_t>(j)];
            if (d > m) m = d;
        }
    }
    if (read == RESULTS_DAMAGED || reader.records_read() < results_record_count(reader.header())) return SMAX_DAMAGED;
    smax = std::move(largest);
    return SMAX_TAKEN;
}

}  // namespace zeltra
