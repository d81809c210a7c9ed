// zeltra3's static deflection: the model, read with heavy damping and without loads, let go from rest
// under its own weight and stepped with the engine until it has come to rest.
#pragma once

#include <cstdint>
#include <functional>

#include "zeltra/analysis/engine.h"
#include "zeltra/model/model_storage.h"

namespace zeltra {

inline constexpr int STATIC_STEP_LIMIT = 1000;
// m/s: the deflection is reached when no node moves faster.
inline constexpr double AT_REST_SPEED = 0.00001;

enum StaticOutcome : int16_t {
    STATIC_AT_REST = 0,      // no node moves faster than AT_REST_SPEED after `steps` steps
    STATIC_STEP_LIMIT_REACHED = 1,  // still moving after STATIC_STEP_LIMIT steps: their state is the result
    STATIC_DIVERGED = 2,     // step `steps` failed (a displacement or a force beyond the engine's limits)
    STATIC_CANCELLED = 3,    // the user left after step `steps`
};

struct StaticDeflectionResult {
    StaticOutcome outcome = STATIC_AT_REST;
    int16_t steps = 0;
};

// Sets the engine's gravity_flag to 0 (the weight acts) and tension_axis to 2 (Z), puts every node at rest
// at 0 and steps from t = (s - 1) dt with dt. After each step that succeeded, `step_done(s)` is called;
// while some node still moves, `cancel_requested()` is asked whether to stop there.
StaticDeflectionResult iterate_static_deflection(const ProgramModel& model, double dt, NodeState& state,
                                                 const std::function<void(int step)>& step_done,
                                                 const std::function<bool()>& cancel_requested);

}  // namespace zeltra
