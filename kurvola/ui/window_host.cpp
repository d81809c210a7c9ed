/*
 * Answers the numeric routines through the program's forms: questions become yes/no dialogs, and
 * log lines and integration constants go into edits when their form exists. Progress takes two
 * steps: SetProgress stores a number, and ProcessPendingEvents moves the bar and runs the message
 * loop when the pacer allows it.
 */
#include "kurvola/ui/window_host.h"

#include "kurvola/ui/field_input.h"
#include "kurvola/ui/kurvola_windows.h"
#include "kurvola/ui/main_window.h"
#include "kurvola/ui/sglag_form.h"
#include "platform/forms/dialogs.h"

#include <chrono>

namespace kurvola {

void WindowHost::ShowInfo(const std::string& text) { forms::dialogs().information(ToQ(text)); }

bool WindowHost::AskYesNo(const std::string& text) {
    return forms::dialogs().confirm(ToQ(text)) == forms::Reply::Yes;
}

bool WindowHost::AskErrorYesNo(const std::string& text) {
    return forms::dialogs().error(ToQ(text), forms::Buttons::YesNo) == forms::Reply::Yes;
}

void WindowHost::SetIntegrationConstant(int k, double value) {
    // A k other than 1 or 2 changes nothing.
    if (Form1 && (k == 1 || k == 2)) (k == 1 ? Form1->eCI1 : Form1->eCI2)->setText(RealText(value));
}

void WindowHost::ClearSmoothingLog() {
    if (FrmSglag) FrmSglag->RichEdit1->clear();
}

void WindowHost::AppendSmoothingLog(const std::string& line) {
    if (FrmSglag) FrmSglag->RichEdit1->add(ToQ(line));
}

void WindowHost::SetProgress(int percent) { progress_ = percent; }

EventPacer::EventPacer()
    : clock_([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
              .count();
      }) {}

bool EventPacer::Due() {
    const std::int64_t now = clock_();
    // last_ moves only when a pass is granted: after one at 100 ms, asking at 110 is refused and
    // at 116 granted.
    if (started_ && now - last_ < kEventInterval) return false;
    started_ = true;
    last_ = now;
    return true;
}

void WindowHost::ProcessPendingEvents() {
    if (!pacer_.Due()) return;
    if (progress_ >= 0 && FrmSglag) FrmSglag->ProgressBar->setPosition(progress_);
    // Cleared even without the smoothing window, so an old percentage cannot appear in one opened
    // later.
    progress_ = -1;
    forms::ProcessMessages();
}

}  // namespace kurvola
