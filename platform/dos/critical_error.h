// Device errors (the printer's above all) and the jobs they can abort.
//
// A device routine that meets an error asks the installed handler what to do: abort the job, ignore the
// failed byte, or retry it. handle_device_error() turns the answer into what the routine does next:
// ignore and retry come back as return codes; abort unwinds, as an exception, to the innermost job
// started with run_device_job(), which then reports that it was aborted. Destructors of the frames in
// between run as usual. Outside a job an abort also comes back as a return code: the routine ends its
// output in order and tells its caller.
#pragma once

#include <cstdint>
#include <exception>

namespace dos {

enum class DeviceErrorAnswer : int16_t { abort = 0, ignore = 1, retry = 2 };

// Takes the device's status byte and answers 0 (abort), 1 (ignore) or 2 (retry); other answers retry.
using DeviceErrorHandler = int (*)(uint8_t status);

// Installs the handler (nullptr: every error aborts); returns the previous one.
DeviceErrorHandler set_device_error_handler(DeviceErrorHandler handler);
DeviceErrorHandler device_error_handler();

struct DeviceJobAborted : std::exception {
    const char* what() const noexcept override { return "device job aborted"; }
};

// Asks the installed handler about `status` and acts on its answer as act_on_answer does.
DeviceErrorAnswer handle_device_error(uint8_t status);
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
