/*
 * Counts the running device jobs through the lifetime of JobDepth objects, so that an abort throws
 * only while a run_device_job() is there to catch it.
 */
#include "platform/dos/critical_error.h"

namespace dos {

namespace {

int job_depth = 0;

}  // namespace

DeviceErrorAnswer act_on_answer(int answer) {
    if (answer == 0) {
        if (job_depth > 0) throw DeviceJobAborted();
        return DeviceErrorAnswer::abort;
    }
    return answer == 1 ? DeviceErrorAnswer::ignore : DeviceErrorAnswer::retry;
}

bool device_job_running() { return job_depth > 0; }

namespace detail {
JobDepth::JobDepth() { ++job_depth; }
JobDepth::~JobDepth() { --job_depth; }
}  // namespace detail

}  // namespace dos
