/*
 * Advances the model from its starting state in fixed time steps and stores every decimation-th
 * state. The accelerations at t = 0 come first, then the writer and record 0, then the loop, which
 * updates x, v and a in place, so the caller's state moves along with the run. A return before
 * close() drops the writer and keeps the old results file; divergence leaves the loop by break
 * instead, so close() still runs and the earlier records are kept.
 */
#include "zeltra/analysis/integration_run.h"

#include "zeltra/analysis/engine.h"
#include "zeltra/analysis/results_file.h"

namespace zeltra {

IntegrationResult integrate_motion(const ProgramModel& model, const IntegrationSettings& settings, NodeState& state,
                                   const std::string& results_name, const std::function<void(int)>& progress) {
    IntegrationResult result;
    double* const x = state.x.data();
    double* const v = state.v.data();
    double* const a = state.a.data();
    if (node_accelerations(0.0, model, x, v, a) != ENGINE_OK) {
        result.outcome = INTEGRATION_FAILED_AT_START;
        return result;
    }

    ResultsFileWriter writer;
    const ResultsHeader header{settings.point_count, settings.time_step, settings.decimation};
    if (writer.create(results_name, header, model.dimensions.node_count) != RESULTS_WRITTEN) {
        result.outcome = INTEGRATION_NOT_CREATED;
        return result;
    }
    switch (writer.write_record(a, v, x)) {
        case RESULTS_WRITTEN:
            break;
        case RESULTS_OUT_OF_RANGE:  // the initial state itself cannot be stored: as a failure at t = 0
            result.outcome = INTEGRATION_FAILED_AT_START;
            return result;  // the writer is dropped: nothing replaces the old file
        default:
            result.outcome = INTEGRATION_NOT_WRITTEN;
            return result;
    }
    result.records = 1;
    if (progress) progress(0);

    int since_record = 0;
    for (int s = 1; s <= settings.point_count; ++s) {
        // Multiplied out rather than summed, so rounding errors do not pile up over a long run.
        const double t = (s - 1) * settings.time_step;
        int16_t written = RESULTS_WRITTEN;
        const bool stepped = rk4_step(model, t, settings.time_step, x, v, a) == ENGINE_OK;
        // With 10 steps and a decimation of 3, records follow steps 3, 6 and 9; with record 0 that
        // makes 4, and step 10 is not stored. A failed step is not counted.
        if (stepped && ++since_record == settings.decimation) {
            since_record = 0;
            written = writer.write_record(a, v, x);
            if (written == RESULTS_WRITTEN) ++result.records;
        }
        if (!stepped || written == RESULTS_OUT_OF_RANGE) {
            // A state that float32 cannot hold has diverged as surely as one beyond the engine's limits.
            result.outcome = INTEGRATION_DIVERGED;
            result.failed_step = static_cast<int16_t>(s);
            break;
        }
        if (written != RESULTS_WRITTEN) {
            result.outcome = INTEGRATION_NOT_WRITTEN;
            return result;
        }
        if (progress) progress(s);
    }
    // A failed close replaces even a divergence outcome, and the record count returns to 0 because
    // no new file took the name.
    if (writer.close() != RESULTS_WRITTEN) {
        result.outcome = INTEGRATION_NOT_WRITTEN;
        result.records = 0;
    }
    return result;
}

}  // namespace zeltra
