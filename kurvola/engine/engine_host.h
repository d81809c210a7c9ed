// The numeric routines report to the windows through EngineHost and never touch a control. The
// windows install their own host; without one a silent host is used (useful to tests and benchmarks).
#pragma once

#include <string>

namespace kurvola {

class EngineHost {
public:
    virtual ~EngineHost() = default;

    // Modal information box with the text and an OK button.
    virtual void ShowInfo(const std::string& text);
    // Question box with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text);
    // Error box with Yes and No; true for Yes.
    virtual bool AskErrorYesNo(const std::string& text);
    // k = 1 or 2: the engine has just stored `value` in CI1 or CI2; show it in eCI1 or eCI2
    // (FormatGeneral).
    virtual void SetIntegrationConstant(int k, double value);
    // The smoothing window's result list.
    virtual void ClearSmoothingLog();
    virtual void AppendSmoothingLog(const std::string& line);
    // Position 0..100 of the smoothing window's progress bar.
    virtual void SetProgress(int percent);
    // Lets the window system deliver waiting input (the Stop button).
    virtual void ProcessPendingEvents();
    // True while SglStop > 0.
    virtual bool StopRequested();
};

// Installs the host the routines report to; nullptr restores the silent one. The host is not owned.
void SetEngineHost(EngineHost* host);
EngineHost& Host();

}  // namespace kurvola
