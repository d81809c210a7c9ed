// Kurvola's windows in a benchmark process: the application object on the offscreen platform, the five
// windows, and a dialog script that answers what they ask (a question with No).
#pragma once

#include "kurvola/ui/kurvola_windows.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialogs.h"

#include <memory>

struct KurvolaBenchWindows {
    KurvolaBenchWindows() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<forms::Application>(argc, argv);
        windows = std::make_unique<kurvola::KurvolaWindows>();
    }
    int argc = 1;
    char name[8] = "bench";
    char* argv[2] = {name, nullptr};
    forms::ScriptedDialogs script;
    forms::ScopedDialogService use{script};
    std::unique_ptr<forms::Application> app;
    std::unique_ptr<kurvola::KurvolaWindows> windows;
};
