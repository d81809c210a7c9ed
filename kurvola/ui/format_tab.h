// TFormat_Tab, the table-format dialog: the number format of each column kind and the separator lines
// of the text tables, kept in FmtCodes.
#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <array>

namespace kurvola {

class TFormat_Tab : public forms::Form {
public:
    TFormat_Tab();

    // The eight radio groups and the separator check box take FmtCodes.
    void LoadCodes();

    // "Запомнить изменения": the chosen items and the check box into FmtCodes, closed with OK.
    void Button1Click();
    // "Выход без запоминания": closed without storing.
    void Button2Click();

    forms::RadioGroup *RG_Farg, *RG_FFun, *RG_Fpr1, *RG_Fpr2, *RG_FCh_rad, *RG_FCh_Hr, *RG_FInt1, *RG_FInt2;
    forms::CheckBox* CBox_TabSeparat;
    forms::Button *Button1, *Button2;

    // The groups in the order of FmtCodes[0..7].
    std::array<forms::RadioGroup*, 8> groups() const {
        return {RG_Farg, RG_FFun, RG_Fpr1, RG_Fpr2, RG_FCh_rad, RG_FCh_Hr, RG_FInt1, RG_FInt2};
    }
};

}  // namespace kurvola
