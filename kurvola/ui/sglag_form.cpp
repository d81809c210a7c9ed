/*
 * Runs the smoothing-spline iterations from a modal window and decides whether their result counts
 * as ready. The limits go from the edits into MinIter and MaxIter, SglSplRun works on the shared
 * table and fills Fsgl, and SglReady records the outcome. Whenever SglReady becomes 1 the table is
 * remembered too, so that SmoothingFitsTable can later tell whether Fsgl still belongs to the
 * current table. The running_ flag guards against a second start and against closing during a run.
 */
#include "kurvola/ui/sglag_form.h"

#include "kurvola/engine/num_text.h"
#include "kurvola/engine/smoothing.h"
#include "kurvola/engine/working_state.h"
#include "kurvola/ui/field_input.h"
#include "kurvola/ui/table_snapshot.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/fonts.h"

#include <algorithm>
#include <climits>

namespace kurvola {

namespace {
// One snapshot serves the whole program, and each accepted result replaces it.
TableSnapshot smoothed;
}  // namespace

void RememberSmoothedTable() { smoothed = TableSnapshot::OfWorkingState(); }

bool SmoothingFitsTable() { return smoothed.MatchesWorkingState(); }

TFrmSglag::TFrmSglag()
    : Form(QStringLiteral("Настройка и запуск процесса построения сглаживающего сплайна"), 620, 520) {
    QWidget* c = client();
    c->setFont(forms::fontOfPixels("MS Sans Serif", 13, true));
    LabelMinIter = new forms::Label(c, "Минимальное число итераций =", 12, 14);
    LabelMaxIter = new forms::Label(c, "Максимальное число итераций =", 12, 42);
    // Both edits align behind the wider label. The labels start at 12, so adding 18 leaves a gap
    // of 6 pixels.
    const int editLeft = std::max(LabelMinIter->width(), LabelMaxIter->width()) + 18;
    eMinIter = new forms::Edit(c, editLeft, 12, 70);
    eMaxIter = new forms::Edit(c, editLeft, 40, 70);
    // Sized for 2147483647, the largest limit an int can hold.
    for (forms::Edit* limit : {eMinIter, eMaxIter}) limit->fitText(QString::number(INT_MAX));
    StartSglag = new forms::Button(c, "Старт процесса", 12, 74, 150);
    StartSglag->onClick([this] { StartSglagClick(); });
    StartSglagBl = new forms::Button(c, "Старт блочного процесса", 170, 74, 190);
    StartSglagBl->onClick([this] { StartSglagBlClick(); });
    StartSglagBl->setVisible(false);
    StartSglagBl->setEnabled(false);
    ExitSglag = new forms::Button(c, "Выход", 500, 74, 100);
    ExitSglag->onClick([this] { ExitSglagClick(); });
    ExitSglag->setCancel(true);  // Esc leaves as "Выход" does (not during a run: the button is disabled then)
    ProgressBar = new forms::ProgressBar(c, 12, 108, 480, 18);
    ButStop = new forms::Button(c, "Cтoп", 500, 104, 100);
    ButStop->onClick([this] { ButStopClick(); });
    RichEdit1 = new forms::RichLines(c, 12, 136, 588, 340);
    RichEdit1->setFont(forms::fontOfPixels("Courier New", 13));
    setMinimumClientSize(controlsExtent());
    onShow([this] { FormActivate(); });
    onCloseQuery([this] { return FormCloseQuery(); });
}

void TFrmSglag::FormActivate() {
    // The edits are refilled from the working state at each show, so text typed earlier but never
    // accepted does not come back.
    eMinIter->setText(QString::number(MinIter));
    eMaxIter->setText(QString::number(MaxIter));
    ButStop->hide();
    ProgressBar->hide();
}

bool TFrmSglag::ReadLimits() {
    int limit = 0;
    if (!TextToInt(FromQ(eMinIter->text()), limit) || limit <= 0)
        return RefuseField(*eMinIter, "Ошибка в значении минимального числа итераций");
    // Stored before the maximum is read because the next check compares against it. With a minimum
    // of 5, a maximum of 5 passes and 4 is refused.
    MinIter = limit;
    if (!TextToInt(FromQ(eMaxIter->text()), limit) || limit < MinIter)
        return RefuseField(*eMaxIter, "Ошибка в значении максимального числа итераций");
    MaxIter = limit;
    return true;
}

void TFrmSglag::setRunning(bool running) {
    running_ = running;
    StartSglag->setEnabled(!running);
    ExitSglag->setEnabled(!running);
    ButStop->setVisible(running);
    ProgressBar->setVisible(running);
}

void TFrmSglag::StartSglagClick() {
    if (running_ || !ReadLimits()) return;
    // "Продолжать итерации ?" goes on from the variances where the run ended.
    SglSplProgress progress;
    bool ordinates = false;  // Fsgl holds ordinates of this table
    for (;;) {
        // Cleared before each pass, otherwise the Stop that ended the previous pass would still be
        // set when the user chooses to continue.
        SglStop = 0;
        // The count carries on from the progress kept outside the loop, so a continued run does
        // not start again at 0.
        SglIter = progress.iterations;
        ProgressBar->setPosition(0);
        setRunning(true);
        const int result = SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, MinIter, MaxIter, progress);
        // Must come before the result is handled, since ExitSglagClick does nothing while running_
        // is set.
        setRunning(false);
        if (result == 0) {
            SglReady = 1;
            RememberSmoothedTable();
            forms::dialogs().information(QStringLiteral("В ы п о л н е н о.\nИтераций = ") + QString::number(SglIter));
            ExitSglagClick();
            return;
        }
        if (result == 1) {
            forms::dialogs().information("Ошибка в значении шага таблицы функции.");
            return;
        }
        // The corridor is tested from iteration MinIter on; each test writes the ordinates.
        ordinates = SglIter > MinIter;
        // Code 3 ends the loop without offering to continue. Any other code left at this point
        // asks, and Yes repeats the loop with the same progress.
        if (result == 3) break;
        if (forms::dialogs().confirm("Продолжать итерации ?") != forms::Reply::Yes) break;
    }
    // Stopped before the first corridor test there is nothing to take over.
    if (!ordinates) {
        // With MinIter = 10, a run that ended at SglIter 10 lands here, and one that ended at 11
        // reaches the question below.
        SglReady = 0;
        return;
    }
    // Declining also clears readiness gained from an earlier run, because Fsgl has been
    // overwritten since.
    SglReady = forms::dialogs().confirm("Запомнить состояние ?") == forms::Reply::Yes ? 1 : 0;
    if (SglReady == 1) RememberSmoothedTable();
}

void TFrmSglag::StartSglagBlClick() { StartSglagClick(); }

void TFrmSglag::ExitSglagClick() {
    if (!running_) setModalResult(forms::mrCancel);
}

bool TFrmSglag::FormCloseQuery() {
    if (running_) return false;
    DataErr = 0;
    // Limits edited without starting a run are taken over on closing, and a bad one keeps the
    // window open with its message.
    return ReadLimits();
}

// Only raises the flag. The buttons and the bar change back when SglSplRun returns.
void TFrmSglag::ButStopClick() { SglStop = 1; }

}  // namespace kurvola
