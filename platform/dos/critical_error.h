// Device errors (the printer's above all) and the jobs they can abort.
//
// A device routine that meets an error asks its own handler (the toolkit's printer error handler) what
// to do: abort the job, ignore the failed byte, or retry it. act_on_answer() turns the answer into what
// the routine does next: ignore and retry come back as return codes; abort unwinds, as an exception, to
// the innermost job started with run_device_job(), which then reports that it was aborted. Destructors
// of the frames in between run as usual. Outside a job an abort also comes back as a return code: the
// routine ends its output in order and tells its caller.
#pragma once

#include <cstdint>
#include <exception>

namespace dos {

enum class DeviceErrorAnswer : int16_t { abort = 0, ignore = 1, retry = 2 };

struct DeviceJobAborted : std::exception {
    const char* what() const noexcept override { return "device job aborted"; }
};

// A handler's answer as the device routine must follow it: an abort inside a job throws
// DeviceJobAborted; otherwise the answer comes back (0 abort, 1 ignore, anything else retry).
DeviceErrorAnswer act_on_answer(int answer);

bool device_job_running();

// Runs `job` as one abortable job; true when it ran to its end, false when an error aborted it.
template <class F>
bool run_device_job(F&& job);

namespace detail {
struct JobDepth {
    JobDepth();
    ~JobDepth();
    JobDepth(const JobDepth&) = delete;
    JobDepth& operator=(const JobDepth&) = delete;
};
}  // namespace detail

template <class F>
bool run_device_job(F&& job) {
    detail::JobDepth depth;
    try {
        job();
    } catch (const DeviceJobAborted&) {
        return false;
    }
    return true;
}

}  // namespace dos
