/*
 * Carries out the table commands of the main window. A building command first calls
 * TakeSeriesSettings, lets a builder from tables.h fill a local list of lines, and passes that
 * list to ShowTable, which puts it into RE_Tab and records its length in TabLines. The export
 * command later reads the text back from RE_Tab, so it writes what is on screen and computes
 * nothing anew. ConnectTableCommands ties the handlers to the menu and needs Form1 and its menu
 * items to exist already.
 */
#include "kurvola/ui/table_commands.h"

#include "kurvola/engine/working_state.h"
#include "kurvola/ui/field_input.h"
#include "kurvola/ui/file_names.h"
#include "kurvola/ui/format_tab.h"
#include "kurvola/ui/graph_commands.h"
#include "kurvola/ui/graph_layouts.h"
#include "kurvola/ui/kurvola_windows.h"
#include "kurvola/ui/main_window.h"
#include "kurvola/ui/tables.h"
#include "platform/dos/replacing_file.h"
#include "platform/forms/dialogs.h"

#include <algorithm>
#include <cstdio>

namespace kurvola {

namespace {

// Replaces the table on screen. This is also what makes the export to a text file available, since
// there is then something to write.
void ShowTable(const TableLines& lines) {
    Form1->M_Tab_to_TXT->setEnabled(true);
    TableShown = 0;
    LayoutTableView();
    Form1->RE_Tab->clear();
    for (const std::string& line : lines) Form1->RE_Tab->add(ToQ(line));
    // The heading counts as a line too: a heading and 101 rows give 102. WriteTableText takes this
    // number as its upper limit.
    TabLines = static_cast<int>(lines.size());
}

// Common path of the function tables; kind 0 to 4 picks the derivative or integral columns. When
// the builder refuses, the function returns before ShowTable, so the previous table and TabLines
// stay as they were. Only the polynomial reports the refusal; the series and the splines end
// silently.
void FunctionTableCommand(int kind, int approx, const Column& nodes) {
    TakeSeriesSettings();
    TableLines lines;
    if (!FunctionTable(kind, approx, nodes, lines)) {
        if (approx == kTabPolynomial) forms::dialogs().information("Не выполнено. Вырождена матрица.");
        return;
    }
    ShowTable(lines);
}

}  // namespace

// The five function commands of each group differ only in the kind they pass. The series does not
// use the node column, so F merely fills the argument here.
void M_Tab_FuncClick() { FunctionTableCommand(0, kTabSeries, F); }
void M_Tab_F_P1Click() { FunctionTableCommand(1, kTabSeries, F); }
void M_Tab_F_P12Click() { FunctionTableCommand(2, kTabSeries, F); }
void M_Tab_F_I1Click() { FunctionTableCommand(3, kTabSeries, F); }
void M_Tab_F_I12Click() { FunctionTableCommand(4, kTabSeries, F); }

void M_Tab_ABClick() {
    TakeSeriesSettings();
    TableLines lines;
    CoefficientTable(lines);
    ShowTable(lines);
}

void M_Tab_C_AlfClick() {
    TakeSeriesSettings();
    TableLines lines;
    AmplitudePhaseTable(lines);
    ShowTable(lines);
}

void M_Tab_Func_InSpClick() { FunctionTableCommand(0, kTabSpline, F); }
void M_Tab_F_P1_InSpClick() { FunctionTableCommand(1, kTabSpline, F); }
void M_Tab_F_P12_InSpClick() { FunctionTableCommand(2, kTabSpline, F); }
void M_Tab_F_I1_InSpClick() { FunctionTableCommand(3, kTabSpline, F); }
void M_Tab_F_I12_InSpClick() { FunctionTableCommand(4, kTabSpline, F); }

// The smoothed ordinates feed the spline only; the function column of these tables still comes
// from F.
void M_Tab_Func_SgSpClick() { FunctionTableCommand(0, kTabSpline, Fsgl); }
void M_Tab_F_P1_SgSpClick() { FunctionTableCommand(1, kTabSpline, Fsgl); }
void M_Tab_F_P12_SgSpClick() { FunctionTableCommand(2, kTabSpline, Fsgl); }
void M_Tab_F_I1_SgSpClick() { FunctionTableCommand(3, kTabSpline, Fsgl); }
void M_Tab_F_I12_SgSpClick() { FunctionTableCommand(4, kTabSpline, Fsgl); }

void M_Tab_Par_InSpClick() {
    TakeSeriesSettings();
    TableLines lines;
    SplineParameterTable(false, lines);
    ShowTable(lines);
}

void M_Tab_Par_SgSpClick() {
    TakeSeriesSettings();
    TableLines lines;
    SplineParameterTable(true, lines);
    ShowTable(lines);
}

void M_Tab_Func_MHKClick() { FunctionTableCommand(0, kTabPolynomial, F); }
void M_Tab_F_P1_MHKClick() { FunctionTableCommand(1, kTabPolynomial, F); }
void M_Tab_F_P12_MHKClick() { FunctionTableCommand(2, kTabPolynomial, F); }
void M_Tab_F_I1_MHKClick() { FunctionTableCommand(3, kTabPolynomial, F); }
void M_Tab_F_I12_MHKClick() { FunctionTableCommand(4, kTabPolynomial, F); }

void M_Tab_CoefMHKClick() {
    TakeSeriesSettings();
    TableLines lines;
    // A failed fit leaves the list empty, so the command must return here or it would wipe the
    // table on screen.
    if (!PolynomialCoefficientTable(lines)) {
        forms::dialogs().information("Вырождена матрица полинома MHK.");
        return;
    }
    ShowTable(lines);
}

// Only opens the dialog; the table already on screen is not rebuilt here.
void M_Tab_FormatClick() { Form1->ShowModalWindow(*Format_Tab); }

// Each early return leaves without commit, which is the step that puts the new file in place.
bool WriteTableText(const QString& path) {
    dos::ReplacingFile file(dos::HostPath{path.toStdString()});
    if (!file.stream()) return false;
    // The text box may hold fewer or more lines than were put there. With TabLines 102 and 100
    // lines in the box, 100 are written; with 105 in the box, 102.
    const int count = std::min(TabLines, Form1->RE_Tab->count());
    for (int i = 0; i < count; ++i) {
        const QByteArray line = Form1->RE_Tab->line(i).toUtf8() + '\n';
        // The size is counted in bytes after the conversion, not in characters: a Cyrillic letter
        // of a heading takes two bytes in UTF-8.
        const auto size = static_cast<std::size_t>(line.size());
        if (std::fwrite(line.constData(), 1, size, file.stream()) != size) return false;
    }
    return file.commit();
}

void M_Tab_to_TXTClick() {
    const std::optional<QString> name = ChooseFileToWrite(
        [] { return forms::dialogs().saveFile(Form1->SaveDialogTXT); }, "\nсуществует. Переписать ?");
    // Without a chosen name the command ends with no message.
    if (!name) return;
    if (!WriteTableText(*name)) {
        forms::dialogs().information(QStringLiteral("Файл\n") + *name + "\nне открылся.");
        return;
    }
    forms::dialogs().information(" З а п и с а н о ");
}

void ConnectTableCommands() {
    TForm1& w = *Form1;
    // Pairs each menu item with a plain function, so the handlers carry no state and reach the
    // window through Form1. A new command needs a row here as well as its handler.
    const std::pair<forms::MenuItem*, void (*)()> commands[] = {
        {w.M_Tab_Func, M_Tab_FuncClick},
        {w.M_Tab_F_P1, M_Tab_F_P1Click},
        {w.M_Tab_F_P12, M_Tab_F_P12Click},
        {w.M_Tab_F_I1, M_Tab_F_I1Click},
        {w.M_Tab_F_I12, M_Tab_F_I12Click},
        {w.M_Tab_AB, M_Tab_ABClick},
        {w.M_Tab_C_Alf, M_Tab_C_AlfClick},
        {w.M_Tab_Func_InSp, M_Tab_Func_InSpClick},
        {w.M_Tab_F_P1_InSp, M_Tab_F_P1_InSpClick},
        {w.M_Tab_F_P12_InSp, M_Tab_F_P12_InSpClick},
        {w.M_Tab_F_I1_InSp, M_Tab_F_I1_InSpClick},
        {w.M_Tab_F_I12_InSp, M_Tab_F_I12_InSpClick},
        {w.M_Tab_Par_InSp, M_Tab_Par_InSpClick},
        {w.M_Tab_Func_SgSp, M_Tab_Func_SgSpClick},
        {w.M_Tab_F_P1_SgSp, M_Tab_F_P1_SgSpClick},
        {w.M_Tab_F_P12_SgSp, M_Tab_F_P12_SgSpClick},
        {w.M_Tab_F_I1_SgSp, M_Tab_F_I1_SgSpClick},
        {w.M_Tab_F_I12_SgSp, M_Tab_F_I12_SgSpClick},
        {w.M_Tab_Par_SgSp, M_Tab_Par_SgSpClick},
        {w.M_Tab_Func_MHK, M_Tab_Func_MHKClick},
        {w.M_Tab_F_P1_MHK, M_Tab_F_P1_MHKClick},
        {w.M_Tab_F_P12_MHK, M_Tab_F_P12_MHKClick},
        {w.M_Tab_F_I1_MHK, M_Tab_F_I1_MHKClick},
        {w.M_Tab_F_I12_MHK, M_Tab_F_I12_MHKClick},
        {w.M_Tab_CoefMHK, M_Tab_CoefMHKClick},
        {w.M_Tab_Format, M_Tab_FormatClick},
        {w.M_Tab_to_TXT, M_Tab_to_TXTClick},
    };
    for (const auto& [item, command] : commands) item->setOnClick(command);
}

}  // namespace kurvola
