/*
 * Finds a help picture on disk and lays it over the graphs, with a button beside it that takes it
 * away. Hiding the graphs leaves GraphsShown and TableShown as they are, and from these the
 * button's handler restores the same view. Form1 must exist before the items are connected.
 */
#include "kurvola/ui/help_pictures.h"

#include "kurvola/engine/working_state.h"
#include "kurvola/ui/field_input.h"
#include "kurvola/ui/graph_layouts.h"
#include "kurvola/ui/kurvola_windows.h"
#include "kurvola/ui/main_window.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace kurvola {

namespace {
constexpr int kHelpLeft = 40;
constexpr int kHelpTop = 104;
}  // namespace

QString& HelpProgramDir() {
    // Read once, at the first call, which has to come after the application object is made;
    // assigning to the returned reference redirects later lookups.
    static QString folder = QCoreApplication::applicationDirPath();
    return folder;
}

QString HelpPicturePath(const QString& file) {
    // StartDir already ends with a slash, the program's folder does not.
    const QString started = ToQ(StartDir) + file;
    if (QFileInfo(started).isFile()) return started;
    const QString beside = HelpProgramDir() + QStringLiteral("/") + file;
    return QFileInfo(beside).isFile() ? beside : started;
}

void ShowHelpPicture(const QString& file) {
    TForm1& w = *Form1;
    w.ImageHlp->loadPicture(HelpPicturePath(file));  // a picture that cannot be read ends the command here
    ShowGraphs(false);
    w.ImageHlp->move(kHelpLeft, kHelpTop);
    w.ImageHlp->show();
    w.ImageHlp->raise();
    // The picture starts at 40, so a width of 560 puts the button at 605, 5 pixels past its right
    // edge.
    w.B_HideHelp->move(w.ImageHlp->width() + 45, kHelpTop);
    w.B_HideHelp->show();
    w.B_HideHelp->raise();
}

void B_HideHelpClick() {
    Form1->ImageHlp->hide();
    Form1->B_HideHelp->hide();
    ShowGraphs(true);
}

void ConnectHelpPictures() {
    TForm1& w = *Form1;
    const std::pair<forms::MenuItem*, const char*> items[] = {
        {w.M_Hlp_Approx, "Hlp13.bmp"}, {w.M_Hlp_Prg_Fou, "Hlp1.bmp"},   {w.M_Hlp_Prg_Spl, "Hlp1s.bmp"},
        {w.M_Hlp_Prg_MHK, "Hlp1pMHK.bmp"}, {w.M_Hlp_Rjad, "Hlp2.bmp"}, {w.M_Hlp_Obr, "Hlp3.bmp"},
        {w.M_Hlp_Diff, "Hlp4.bmp"},    {w.M_Hlp_Integr, "Hlp5.bmp"},  {w.M_Hlp_IntSpl, "Hlp8.bmp"},
        {w.M_Hlp_SglSpl, "Hlp9.bmp"},  {w.M_Hlp_MHK, "Hlp12.bmp"},    {w.M_Hlp_Job_F, "Hlp6.bmp"},
        {w.M_Hlp_Job_S, "Hlp10.bmp"},  {w.M_Hlp_Job_MHK, "Hlp11.bmp"},
    };
    for (const auto& [item, file] : items) item->setOnClick([name = QString::fromLatin1(file)] { ShowHelpPicture(name); });
    w.B_HideHelp->onClick(B_HideHelpClick);
}

}  // namespace kurvola
