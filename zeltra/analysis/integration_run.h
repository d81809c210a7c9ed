// zeltra4's time integration: the model's motion from its initial state, step by step with the engine,
// written to the results file every decimation-th step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zeltra/analysis/engine.h"
#include "zeltra/model/model_storage.h"

namespace zeltra {

struct IntegrationSettings {
    int16_t point_count = 1;  // n, the steps asked for
    double time_step = 0.0;   // dt (s)
    int16_t decimation = 1;   // M: a record after every M-th step
};

enum IntegrationOutcome : int16_t {
    INTEGRATION_DONE = 0,
    INTEGRATION_FAILED_AT_START = 1,  // the accelerations at t = 0 failed; no results file was made
    INTEGRATION_NOT_CREATED = 2,      // the results file could not be created
    INTEGRATION_DIVERGED = 3,         // step failed_step failed; the records before it are kept
    INTEGRATION_NOT_WRITTEN = 4,      // a write or the close failed; an old results file stays as it was
};

struct IntegrationResult {
    IntegrationOutcome outcome = INTEGRATION_DONE;
    int16_t failed_step = 0;
    int32_t records = 0;  // records in the results file
};

// Runs the integration from `state` (x and v of the initial conditions). The results file replaces
// `results_name` when the run completed or stopped on divergence, never before, so that a failed write
// leaves no half file under that name. `progress` is called with 0 once record 0 is written, then with
// every step done.
IntegrationResult integrate_motion(const ProgramModel& model, const IntegrationSettings& settings, NodeState& state,
                                   const std::string& results_name, const std::function<void(int)>& progress);

}  // namespace zeltra
