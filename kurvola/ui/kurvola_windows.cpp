/*
 * Builds the five windows over a freshly reset working state, publishes each through its global
 * pointer, and connects the menu commands once all the windows exist. KurvolaMain holds them for
 * as long as the message loop runs.
 */
#include "kurvola/ui/kurvola_windows.h"

#include "kurvola/engine/working_state.h"
#include "kurvola/ui/about_form.h"
#include "kurvola/ui/data_form.h"
#include "kurvola/ui/format_tab.h"
#include "kurvola/ui/graph_commands.h"
#include "kurvola/ui/help_pictures.h"
#include "kurvola/ui/main_window.h"
#include "kurvola/ui/picture_export.h"
#include "kurvola/ui/sglag_form.h"
#include "kurvola/ui/table_commands.h"
#include "platform/forms/application.h"

namespace kurvola {

TForm1* Form1 = nullptr;
TDataForm* DataForm = nullptr;
TFormat_Tab* Format_Tab = nullptr;
TAbout* About = nullptr;
TFrmSglag* FrmSglag = nullptr;

KurvolaWindows::KurvolaWindows() {
    // The reset comes first because TForm1's constructor already reads the working state, such as
    // Drob, FreqUnit and the integration constants.
    ResetWorkingState();
    DataGraphShown = 0;
    SetEngineHost(&host_);
    form1_ = std::make_unique<TForm1>();
    Form1 = form1_.get();
    dataForm_ = std::make_unique<TDataForm>();
    DataForm = dataForm_.get();
    formatTab_ = std::make_unique<TFormat_Tab>();
    Format_Tab = formatTab_.get();
    about_ = std::make_unique<TAbout>();
    About = about_.get();
    frmSglag_ = std::make_unique<TFrmSglag>();
    FrmSglag = frmSglag_.get();
    ConnectGraphCommands();
    ConnectTableCommands();
    ConnectPictureCommands();
    ConnectHelpPictures();
}

KurvolaWindows::~KurvolaWindows() {
    SetEngineHost(nullptr);
    FrmSglag = nullptr;
    About = nullptr;
    Format_Tab = nullptr;
    DataForm = nullptr;
    Form1 = nullptr;
}

int KurvolaMain(int argc, char** argv) {
    // The application object stands outside the try block, so it is still alive when a handler
    // shows the error, while the windows are already destroyed by then.
    forms::Application app(argc, argv);
    try {
        KurvolaWindows windows;
        Form1->show();
        QApplication::exec();
    } catch (const std::exception& error) {
        forms::showException(error);
    } catch (...) {
        forms::showUnknownException();
    }
    return 0;
}

}  // namespace kurvola
