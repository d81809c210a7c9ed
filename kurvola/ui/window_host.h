// The EngineHost of the windows: the numeric routines' messages go to the dialog service, the
// integration constants to the main window's edits, the smoothing log and progress to the smoothing
// window.
#pragma once

#include "kurvola/engine/engine_host.h"

namespace kurvola {

class WindowHost : public EngineHost {
public:
    void ShowInfo(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool AskErrorYesNo(const std::string& text) override;
    void SetIntegrationConstant(int k, double value) override;
    void ClearSmoothingLog() override;
    void AppendSmoothingLog(const std::string& line) override;
    void SetProgress(int percent) override;
    void ProcessPendingEvents() override;
};

}  // namespace kurvola
