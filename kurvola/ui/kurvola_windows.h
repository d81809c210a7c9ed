// Kurvola's start: the five windows, created in the order main window, table editor, table formats,
// about box, smoothing run, each reachable by its form name while they live. Only the main window is
// shown; the others are shown modally by its commands.
#pragma once

#include "kurvola/ui/window_host.h"

#include <memory>

namespace kurvola {

class TForm1;
class TDataForm;
class TFormat_Tab;
class TAbout;
class TFrmSglag;

extern TForm1* Form1;
extern TDataForm* DataForm;
extern TFormat_Tab* Format_Tab;
extern TAbout* About;
extern TFrmSglag* FrmSglag;

// Owns the windows. Making it sets the working state to its start values, creates the windows in
// their order and installs the windows' EngineHost; destroying it removes them again.
class KurvolaWindows {
public:
    KurvolaWindows();
    ~KurvolaWindows();
    KurvolaWindows(const KurvolaWindows&) = delete;
    KurvolaWindows& operator=(const KurvolaWindows&) = delete;

private:
    WindowHost host_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TDataForm> dataForm_;
    std::unique_ptr<TFormat_Tab> formatTab_;
    std::unique_ptr<TAbout> about_;
    std::unique_ptr<TFrmSglag> frmSglag_;
};

// The start routine: the application object, the windows, the message loop. Returns 0.
int KurvolaMain(int argc, char** argv);

}  // namespace kurvola
