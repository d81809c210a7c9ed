// The commands of the main window's menu "Таблицы", the table-format dialog's call and the text file
// of the table shown. They act on Form1 and the working state.
#pragma once

#include <QString>

namespace kurvola {

// Connects the commands to their menu items of Form1.
void ConnectTableCommands();

// Series tables.
void M_Tab_FuncClick();
void M_Tab_F_P1Click();
void M_Tab_F_P12Click();
void M_Tab_F_I1Click();
void M_Tab_F_I12Click();
void M_Tab_ABClick();
void M_Tab_C_AlfClick();
// Interpolating spline through F.
void M_Tab_Func_InSpClick();
void M_Tab_F_P1_InSpClick();
void M_Tab_F_P12_InSpClick();
void M_Tab_F_I1_InSpClick();
void M_Tab_F_I12_InSpClick();
void M_Tab_Par_InSpClick();
// Interpolating spline through the smoothed ordinates Fsgl.
void M_Tab_Func_SgSpClick();
void M_Tab_F_P1_SgSpClick();
void M_Tab_F_P12_SgSpClick();
void M_Tab_F_I1_SgSpClick();
void M_Tab_F_I12_SgSpClick();
void M_Tab_Par_SgSpClick();
// Least-squares polynomial.
void M_Tab_Func_MHKClick();
void M_Tab_F_P1_MHKClick();
void M_Tab_F_P12_MHKClick();
void M_Tab_F_I1_MHKClick();
void M_Tab_F_I12_MHKClick();
void M_Tab_CoefMHKClick();

// "Формат таблиц": the dialog, modally; the next table uses what it stored.
void M_Tab_FormatClick();
// "Таблицу -> в TXT-файл ...": the name, the overwrite question, the file.
void M_Tab_to_TXTClick();

// The first TabLines lines of RE_Tab into the file as UTF-8 text, one per line; an existing file is
// replaced only once everything is written. False when the file could not be written.
bool WriteTableText(const QString& path);

}  // namespace kurvola
