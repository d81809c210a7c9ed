// TForm1, the main window: the settings every computation reads, the graph images, the table view,
// the help picture and the whole menu. Its own commands are the table editor call, the series, the
// two smoothing commands, reading and writing the data file, the about box and exit; the menu states
// follow the work (commands that need data are disabled, never refused).
//
// The graph, spectrum, table, picture and help items are made here with their captions and names;
// their commands connect to them with setOnClick. The main window's own commands that end in a graph
// call the graph commands through GraphCommands.
#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/rich_lines.h"
#include "platform/forms/up_down.h"

#include <functional>

namespace kurvola {

class TForm1 : public forms::Form {
public:
    TForm1();

    // The graph commands the main window's own commands end with.
    struct GraphCommands {
        forms::Handler seriesGraphs;            // after a series: the four graphs of the series command
        forms::Handler smoothingApproximation;  // after a smoothing run with a result
        forms::Handler mnkApproximation;        // "Полиномом MHK": the polynomial graph with its report
    };
    // "Полиномом MHK" is enabled only while its command is connected.
    void setGraphCommands(GraphCommands commands);

    // Each time the main window becomes the active form again (at its first show and on return from a
    // modal window): the three-graph images take half the window width and are hidden, the step
    // subdivision and the constants check box show the working state.
    void FormActivate();
    // Shows one of the other windows modally, then FormActivate. Returns the modal result.
    int ShowModalWindow(forms::Form& window);

    // The integration constants from their edits into CI1, CI2: 0 read; 1 or 2 the bad constant (its
    // message shown, the focus on its edit).
    int ReadIntConstants();

    void M_DataClick();
    void M_SeriesClick();
    void M_SglagSplClick();
    void M_SglagMHKClick();
    void M_OpenDataClick();
    void M_SaveDataClick();
    void CB_CI_MNKClick();
    void N8Click();
    void ExitProgram();

    // What the exit commands do: end the message loop with status 0 (tests record it instead).
    std::function<void()> onExit;

    // Controls.
    forms::Label* LabelFile;
    forms::Label *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    forms::Edit* eNfur;
    forms::UpDown* UD_Nfur;
    forms::Edit *eCI1, *eCI2;
    forms::CheckBox *CB_CI_MNK, *CB_SpectrAo;
    forms::Edit* eDrob;
    forms::UpDown* UD_Drob;
    forms::ComboBox* CoBox_Freq;
    forms::Edit* eNs_MNK;
    forms::UpDown* UD_Ns_MNK;
    forms::Image *Image1, *Image2, *Image3;  // three-graph layout
    forms::Image *Image12, *Image22;         // two-graph layout
    forms::Image* Image11;                   // one-graph layout
    forms::Image* ImageHlp;
    forms::Button* B_HideHelp;
    forms::RichLines* RE_Tab;

    // Dialogs.
    forms::FileDialogOptions OpenDataDialog, SaveDataDialog, SaveDialog_Gr, SaveDialogTXT;

    // Menu "Файлы".
    forms::MenuItem *M_Files, *M_OpenData, *M_SaveData, *M_Grf_to_BMP, *M_upGrf_to_BMP, *M_midlGrf_to_BMP,
        *M_downGrf_to_BMP, *M_Tab_to_TXT, *M_Form_to_BMP, *M_Form_Print, *M_Grf_Print, *MF_ExitProgr;
    forms::MenuItem *M_Data, *M_Series;
    forms::MenuItem *M_Sglag, *M_SglagSpl, *M_SglagMHK;
    // Menu "Графики".
    forms::MenuItem *M_Grf, *M_Grf_Func, *M_Grf_F_P1, *M_Grf_F_P12, *M_Grf_F_I1, *M_Grf_F_I12, *M_Grf_ASpectr,
        *M_Grf_PhSpectr, *M_Grf_APhSpectr;
    forms::MenuItem *N14, *M_Grf_Func_InSp, *M_Grf_F_P1_InSp, *M_Grf_F_P12_InSp, *M_Grf_F_I1_InSp,
        *M_Grf_F_I12_InSp;
    forms::MenuItem *N15, *M_Grf_Func_SgSp, *M_Grf_F_P1_SgSp, *M_Grf_F_P12_SgSp, *M_Grf_F_I1_SgSp,
        *M_Grf_F_I12_SgSp;
    forms::MenuItem *MHK, *M_Grf_Func_MHK, *M_Grf_Func_1pr_MHK, *M_Grf_Func_12pr_MHK, *M_Grf_Func_1int_MHK,
        *M_Grf_Func_12int_MHK;
    forms::MenuItem *N16, *M_Grf_Func_Srav, *M_Grf_F_P1_Srav, *M_Grf_F_P12_Srav, *M_Grf_F_I1_Srav,
        *M_Grf_F_I12_Srav;
    // Menu "Таблицы".
    forms::MenuItem *M_Tab, *M_Tab_Func, *M_Tab_F_P1, *M_Tab_F_P12, *M_Tab_F_I1, *M_Tab_F_I12, *M_Tab_AB,
        *M_Tab_C_Alf;
    forms::MenuItem *M_Tab_InSp, *M_Tab_Func_InSp, *M_Tab_F_P1_InSp, *M_Tab_F_P12_InSp, *M_Tab_F_I1_InSp,
        *M_Tab_F_I12_InSp, *M_Tab_Par_InSp;
    forms::MenuItem *N17, *M_Tab_Func_SgSp, *M_Tab_F_P1_SgSp, *M_Tab_F_P12_SgSp, *M_Tab_F_I1_SgSp,
        *M_Tab_F_I12_SgSp, *M_Tab_Par_SgSp;
    forms::MenuItem *M_Tab_MHK, *M_Tab_Func_MHK, *M_Tab_F_P1_MHK, *M_Tab_F_P12_MHK, *M_Tab_F_I1_MHK,
        *M_Tab_F_I12_MHK, *M_Tab_CoefMHK;
    forms::MenuItem* M_Tab_Format;
    // Menu "Помощь".
    forms::MenuItem *N7, *M_Hlp_Approx, *M_Hlp_Prg, *M_Hlp_Prg_Fou, *M_Hlp_Prg_Spl, *M_Hlp_Prg_MHK, *M_Hlp_Rjad,
        *M_Hlp_Obr, *M_Hlp_Diff, *M_Hlp_Integr, *M_Hlp_IntSpl, *M_Hlp_SglSpl, *M_Hlp_MHK, *M_Hlp_Job,
        *M_Hlp_Job_F, *M_Hlp_Job_S, *M_Hlp_Job_MHK;
    forms::MenuItem *N8, *M_Exit;

private:
    void makeControls();
    void makeMenu();
    void setTermEditsEnabled(bool enabled);
    // Ranges and texts of the term edits after a table change or a read.
    void showTermRanges();
    // What was made of a previous table: its graphs, its table view and the smoothing listing.
    void clearResults();

    GraphCommands graphs_;
};

}  // namespace kurvola
