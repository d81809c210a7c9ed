// TFrmSglag, the smoothing-spline run: the iteration limits, start, progress, Stop and the result list.
// While a run is in progress only Stop acts.
#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/rich_lines.h"

namespace kurvola {

class TFrmSglag : public forms::Form {
public:
    TFrmSglag();

    void FormActivate();
    void StartSglagClick();
    void StartSglagBlClick();
    void ExitSglagClick();
    bool FormCloseQuery();
    void ButStopClick();

    bool running() const { return running_; }

    forms::Label *LabelMinIter, *LabelMaxIter;
    forms::Edit *eMinIter, *eMaxIter;
    forms::Button *StartSglag, *ExitSglag, *ButStop, *StartSglagBl;
    forms::ProgressBar* ProgressBar;
    forms::RichLines* RichEdit1;

private:
    // The limits into MinIter and MaxIter; false after the message for the first bad one.
    bool ReadLimits();
    void setRunning(bool running);

    bool running_ = false;
};

// The smoothing result Fsgl belongs to the table it was computed for: remembered when the result is
// taken over (SglReady := 1), compared when a table is accepted.
void RememberSmoothedTable();
bool SmoothingFitsTable();

}  // namespace kurvola
