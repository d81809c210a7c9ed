// The EngineHost of the windows: the numeric routines' messages go to the dialog service, the
// integration constants to the main window's edits, the smoothing log and progress to the smoothing
// window.
#pragma once

#include "kurvola/engine/engine_host.h"

#include <cstdint>
#include <functional>

namespace kurvola {

// Paces the event passes of a long computation: a pass is due at the first asking and then once
// kEventInterval milliseconds have gone by since the last one. Often enough for Stop and the progress
// bar, rarely enough that a run is not spent in the event loop.
class EventPacer {
public:
    static constexpr std::int64_t kEventInterval = 16;
    using Clock = std::function<std::int64_t()>;  // milliseconds, never going back

    EventPacer();  // the steady clock
    explicit EventPacer(Clock clock) : clock_(std::move(clock)) {}
    bool Due();

private:
    Clock clock_;
    bool started_ = false;
    std::int64_t last_ = 0;
};

class WindowHost : public EngineHost {
public:
    void ShowInfo(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool AskErrorYesNo(const std::string& text) override;
    void SetIntegrationConstant(int k, double value) override;
    void ClearSmoothingLog() override;
    void AppendSmoothingLog(const std::string& line) override;
    // The bar shows the position at the next event pass: a bar repaints itself on each change.
    void SetProgress(int percent) override;
    // The window system runs at most every EventPacer::kEventInterval milliseconds.
    void ProcessPendingEvents() override;

private:
    EventPacer pacer_;
    int progress_ = -1;  // not yet shown
};

}  // namespace kurvola
