// TDataForm, the table editor: the grid of the table's points (argument, function, upper and lower
// corridor bound), the table length and step, the corridor tools, the designations of argument and
// function and a graph of the data. When it closes the table is validated and stored in the working
// state, and DataErr tells the main window whether it was accepted.
#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/string_grid.h"
#include "platform/forms/up_down.h"

#include "kurvola/ui/table_snapshot.h"

namespace kurvola {

// Set once a data graph has been drawn; until then opening the editor disables its picture command.
extern int DataGraphShown;

class TDataForm : public forms::Form {
public:
    TDataForm();

    // 0 when the table is valid (after the end-value question) and stored; -1 bad step, -2 bad corridor
    // constant, -3 bad percent constant or degree; i + 1 for a bad cell in the row of point i.
    int ValidateTable();
    // Asks whether to leave with an invalid table: 1 (stay) unless the answer is Yes.
    int AskLeaveWithError();

    void FormShow();
    void eNtabChange();
    void But_dT_to_TabClick();
    void CB_TitlArgChange();
    void CB_TitlFunChange();
    void M_Data_Grf_FClick();
    void M_Data_Grf_F3Click();
    void M_Del_to_TabClick();
    void M_DelP_to_TabClick();
    void But_SgladKorClick();
    void M_F_Gr_to_radClick();
    void M_F_rad_to_GrClick();
    void M_Data_ExitClick();
    void M_DF_ExitClick();
    bool FormCloseQuery();
    void MF_Help_FClick();
    void MF_Help_SClick();
    void B_HideWHelpClick();

    forms::StringGrid* StringGrid_Tab;
    forms::Label *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    forms::Edit *eNtab, *eTd, *eDelk, *eDelkP, *eStPly;
    forms::UpDown* UD_Ntab;
    forms::Button *But_dT_to_Tab, *But_SgladKor;
    forms::ComboBox *CB_TitlArg, *CB_TitlFun;
    forms::Image* ImgGrfData;
    forms::Image* ImageD_Help;
    forms::Button* B_HideWHelp;
    forms::FileDialogOptions SavePictureDialog_D;

    forms::MenuItem *M_Files, *M_Grf_to_BMP, *M_Frm_to_BMP, *M_Frm_to_PRN, *M_Grf_to_PRN, *M_DF_Exit;
    forms::MenuItem *M_Graph, *M_Data_Grf_F, *M_Data_Grf_F3;
    forms::MenuItem *M_Corridor, *M_Del_to_Tab, *M_DelP_to_Tab;
    forms::MenuItem *M_Convert, *M_F_Gr_to_rad, *M_F_rad_to_Gr;
    forms::MenuItem *M_Help, *MF_Help_F, *MF_Help_S;
    forms::MenuItem* M_Data_Exit;

private:
    void makeControls();
    void makeMenu();
    void placeControls();
    // Point numbers and arguments i*dT in rows 1..Ntab+1.
    void fillArgument();
    void showHeadings();
    // The step edit: false (message, focus) unless it holds a positive real.
    bool readStep(double& step);
    // A corridor constant: its absolute value, written back when negative.
    bool readConstant(forms::Edit& edit, const QString& message, double& value);
    // Every function cell must hold a number; false after the message for the first that does not.
    bool checkFunctionColumn();
    bool cellValue(int col, int point, const QString& message, double& value);
    // Step 1 of both exits: false when the user stays with an invalid table.
    bool mayLeave();
    void leave(int modalResult);
    void drawDataGraph(bool withCorridor);
    // Every function value x becomes x * multiplier / divisor, once all of them are numbers.
    void convertFunction(double multiplier, double divisor);
    void showHelp(const QString& file);

    TableSnapshot graphed_;       // the table of the data graph on view
    bool filled_ = false;         // eNtab changes act only once the window has filled itself
    bool closePermitted_ = false;  // set by the exit commands after their validation
};

}  // namespace kurvola
