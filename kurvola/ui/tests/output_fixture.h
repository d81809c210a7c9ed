// The windows offscreen with every dialog answered from a script, and a table loaded the way a user
// loads one: through the table editor and the series command.
#pragma once

#include "kurvola/engine/working_state.h"
#include "kurvola/ui/data_form.h"
#include "kurvola/ui/kurvola_windows.h"
#include "kurvola/ui/main_window.h"
#include "platform/forms/scripted_dialogs.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kurvola::testing {

// Runs `body` each time a form enters its modal loop; the body must end it.
class WhenModal {
public:
    explicit WhenModal(std::function<void(forms::Form&)> body) { forms::Form::setModalHook(std::move(body)); }
    ~WhenModal() { forms::Form::setModalHook({}); }
};

inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        windows = std::make_unique<KurvolaWindows>();
        Form1->onExit = [] {};
        Form1->show();  // filling the work area at its first show
        Form1->resize(1280, 900);
    }
    void TearDown() override {
        DataForm->hide();
        EXPECT_TRUE(script.problems().isEmpty()) << script.problems().join("; ").toStdString();
        windows.reset();
    }

    // The table f(0..n) with step `step` accepted in the editor (unequal end values kept), then the
    // series; the dialogs it shows are cleared from the script.
    void LoadTable(int n, double step, const std::function<double(int)>& f) {
        Ntab = n;
        dT = step;
        for (int i = 0; i <= n; ++i) {
            F[i] = f(i);
            Fmax[i] = F[i] + 1;
            Fmin[i] = F[i] - 1;
        }
        if (F[0] != F[n]) script.answer(forms::Reply::No);
        {
            WhenModal hook([](forms::Form& form) {
                ASSERT_EQ(&form, DataForm);
                DataForm->M_Data_Exit->click();
            });
            ASSERT_TRUE(Form1->M_Data->click());
        }
        ASSERT_TRUE(Form1->M_Series->click());
        ASSERT_TRUE(script.problems().isEmpty());
        script.clear();
    }

    forms::ScriptedDialogs script;
    forms::ScopedDialogService use{script};
    std::unique_ptr<KurvolaWindows> windows;
};

}  // namespace kurvola::testing
