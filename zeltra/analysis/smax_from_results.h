// zeltra2's Smax from a results file: the largest deformation of every link over a run of zeltra4.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zeltra/model/model_storage.h"

namespace zeltra {

enum SmaxFromResults : int16_t {
    SMAX_TAKEN = 0,
    SMAX_NOT_FOUND = 1,  // the file cannot be opened
    SMAX_DAMAGED = 2,    // a damaged header, a value that is not finite, fewer records than the run holds
};

// Reads the results file once: each link's deformation |x_a - x_b| comes from both ends' displacements
// of the same record, and smax (1-based, one value a link) grows to the largest of them. A link with an
// end outside the model is passed over. Anything but SMAX_TAKEN leaves smax as it was. `opened` is
// called once the file is open, before anything is read from it.
int16_t smax_from_results(const std::string& path, const ProgramModel& model, std::vector<float>& smax,
                          const std::function<void()>& opened = {});

}  // namespace zeltra
