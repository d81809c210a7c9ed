/*
 * Steps a model from a zeroed NodeState until it rests, fails, is cancelled or runs out of steps;
 * the engine globals it sets stay changed after it returns.
 */
#include "zeltra/analysis/static_deflection.h"

#include <cmath>

namespace zeltra {

namespace {

bool some_node_moves(const NodeState& state, int node_count) {
    for (int i = 1; i <= node_count; ++i)
        if (std::fabs(state.v[static_cast<size_t>(i)]) > AT_REST_SPEED) return true;
    return false;
}

}  // namespace

StaticDeflectionResult iterate_static_deflection(const ProgramModel& model, double dt, NodeState& state,
                                                 const std::function<void(int step)>& step_done,
                                                 const std::function<bool()>& cancel_requested) {
    gravity_flag = 0;
    tension_axis = 2;
    const int nodes = model.node_count();
    state = NodeState(nodes);
    for (int s = 1; s <= STATIC_STEP_LIMIT; ++s) {
        const auto step = static_cast<int16_t>(s);
        // The time is a product, not a running sum, so rounding does not build up over the steps.
        if (rk4_step(model, (s - 1) * dt, dt, state.x.data(), state.v.data(), state.a.data()) != ENGINE_OK)
            return {STATIC_DIVERGED, step};
        step_done(s);
        // Tested before the cancel, so a run that settles on this step ends as STATIC_AT_REST.
        if (!some_node_moves(state, nodes)) return {STATIC_AT_REST, step};
        if (cancel_requested()) return {STATIC_CANCELLED, step};
    }
    return {STATIC_STEP_LIMIT_REACHED, static_cast<int16_t>(STATIC_STEP_LIMIT)};
}

}  // namespace zeltra
