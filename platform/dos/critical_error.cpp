#include "platform/dos/critical_error.h"

namespace dos {

namespace {

DeviceErrorHandler handler = nullptr;
int job_depth = 0;

}  // namespace

DeviceErrorHandler set_device_error_handler(DeviceErrorHandler new_handler) {
    const DeviceErrorHandler previous = handler;
    handler = new_handler;
    return previous;
}

DeviceErrorHandler device_error_handler() { return handler; }

DeviceErrorAnswer handle_device_error(uint8_t status) { return act_on_answer(handler ? handler(status) : 0); }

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
