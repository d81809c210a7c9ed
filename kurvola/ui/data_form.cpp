/*
 * Runs the table editor as a round trip between the working state and a grid of text cells.
 * Opening copies the length, step, function and bounds into the controls; corridor fills and unit
 * conversions then change cells, and ValidateTable parses them back into F, Fmax, Fmin and T.
 * Graphing, smoothing and the ways out go through ValidateTable first. The step, constants and
 * designations are shared state too, stored as soon as their own controls are read. DataErr works
 * both ways: 1 on opening marks a table just read from a file, 1 on closing a table not accepted.
 */
#include "kurvola/ui/data_form.h"

#include "kurvola/engine/least_squares.h"
#include "kurvola/engine/num_text.h"
#include "kurvola/engine/working_state.h"
#include "kurvola/ui/axis_titles.h"
#include "kurvola/ui/field_input.h"
#include "kurvola/ui/graph03.h"
#include "kurvola/ui/help_pictures.h"
#include "platform/forms/fonts.h"
#include "platform/forms/printing.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

namespace kurvola {

int DataGraphShown = 0;

namespace {

const QString kStepError = QStringLiteral("Ошибка в значении шага");
const QString kConstantError = QStringLiteral("Ошибка в значении константы");
const QString kPercentError = QStringLiteral("Ошибка в значении константы %");
// cellValue appends the number of the point, so the text has to end ready for it.
const QString kFunctionError = QStringLiteral("Ошибка в значении функции, i = ");
constexpr int kGridLeft = 8;
constexpr int kLowerRight = kGridLeft + 397;  // the controls under the grid end before the data graph
// The 17 is the row height makeControls gives the grid; the sum is 121 pixels.
constexpr int kMinGridHeight = 19 + 6 * 17;   // the heading and six rows

QString IntText(int value) { return QString::number(value); }

}  // namespace

// Controls and menu are made before the minimum size is worked out, which needs the graph's left
// edge and the menu bar's height. The handlers are attached last, since placeControls moves
// controls that must already exist.
TDataForm::TDataForm() : Form(QStringLiteral("Таблица анализируемой функции"), 1024, 740) {
    makeControls();
    makeMenu();
    // Room for the controls under a grid of some rows, a data graph and the help picture over it.
    const int bar = menuBarHeight();
    // The 265 is the strip placeControls keeps free of the grid, so the smallest window still
    // leaves the grid about kMinGridHeight. The two numbers must change together.
    setMinimumClientSize(QSize(std::max(kLowerRight, ImgGrfData->x() + kHelpPictureWidth) + 8,
                               std::max(265 + kMinGridHeight - bar, 5 + kHelpPictureHeight + 25 + 8)));
    onResize([this] { placeControls(); });
    onShow([this] { FormShow(); });
    onCloseQuery([this] { return FormCloseQuery(); });
}

void TDataForm::makeControls() {
    QWidget* c = client();
    c->setFont(forms::fontOfPixels("MS Sans Serif", 13, true));

    // Two rows more than steps: one for the heading and one because points run from 0 to Ntab. 24
    // steps take 26 rows.
    StringGrid_Tab = new forms::StringGrid(c, kGridLeft, 8, 390, 400, 5, Ntab + 2);
    const int widths[] = {41, 87, 90, 76, 73};
    for (int col = 0; col < 5; ++col) StringGrid_Tab->setColWidth(col, widths[col]);
    StringGrid_Tab->setDefaultRowHeight(17);

    // Tops are set each time the window fills itself; the left edges stay. Each edit holds its longest
    // value whole: the longest table, and the step and constants as the data file keeps them.
    Label3 = new forms::Label(c, "Длина таблицы=", kGridLeft, 0);
    Label4 = new forms::Label(c, "Шаг аргумента= ", kGridLeft, 0);
    const int editLeft = kGridLeft + std::max(Label3->width(), Label4->width()) + 4;
    eNtab = new forms::Edit(c, editLeft, 0, 45);
    eNtab->setReadOnly(true);
    eNtab->fitText(IntText(kMaxSteps));
    // eNtab is read-only, so the user changes the length through these arrows, and the changed
    // text leads to eNtabChange. FormShow replaces the range once the table to edit is known.
    UD_Ntab = new forms::UpDown(c, eNtab, NtabMin, kMaxSteps, true);
    eNtab->onChange([this] { eNtabChange(); });
    But_dT_to_Tab = new forms::Button(c, "Заполнить аргумент", kGridLeft, 0, 160);
    But_dT_to_Tab->onClick([this] { But_dT_to_TabClick(); });
    Label6 = new forms::Label(c, "Cтeпeнь полинома ", kGridLeft, 0);
    Label8 = new forms::Label(c, "для сглаживания", kGridLeft, 0);
    Label9 = new forms::Label(c, "коридора", kGridLeft, 0);
    eStPly = new forms::Edit(c, kGridLeft + Label8->width() + 8, 0, 45);
    eStPly->fitText(IntText(kMaxSteps));

    // The corridor column ends where the data graph begins.
    Label5 = new forms::Label(c, "Константа для коридора:", 0, 0);
    Label7 = new forms::Label(c, "Константа коридора в %", 0, 0);
    But_SgladKor = new forms::Button(c, "Сгладить коридор", 0, 0, 160);
    But_SgladKor->onClick([this] { But_SgladKorClick(); });
    const int columnWidth = std::max({Label5->width(), Label7->width(), But_SgladKor->width(), 90});
    // The corridor column starts where its widest member still ends at kLowerRight, but further
    // right if it would run into the length arrows or the fill button, with 8 pixels kept between.
    const int right = std::max({kLowerRight - columnWidth, UD_Ntab->x() + UD_Ntab->width() + 8,
                                But_dT_to_Tab->x() + But_dT_to_Tab->width() + 8});
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, Label7, But_SgladKor}) w->move(right, 0);
    // The constants' edits stand at the column's right edge, which leaves the step's edit its room.
    eDelk = new forms::Edit(c, right, 0, 90);
    // The fitted width decides where eDelk starts, and eTd is then given the room up to 8 pixels
    // before it. Fitting eTd earlier would rest on a position that is not final.
    eDelk->fitText(kLongestFileRealText, columnWidth);
    eDelk->move(kLowerRight - eDelk->width(), 0);
    eDelkP = new forms::Edit(c, eDelk->x(), 0, eDelk->width());
    eDelkP->fitText(kLongestFileRealText, columnWidth);
    eTd = new forms::Edit(c, editLeft, 0, 60);
    eTd->fitText(kLongestFileRealText, eDelk->x() - 8 - editLeft);

    Label1 = new forms::Label(c, "Обозначение аргумента:", kGridLeft, 0);
    CB_TitlArg = new forms::ComboBox(c, {"t, c", "Fi, рад.", "Арг."}, kGridLeft + Label1->width() + 6, 0, 110);
    CB_TitlArg->onChange([this] { CB_TitlArgChange(); });
    Label2 = new forms::Label(c, "Обозначение функции:", kGridLeft, 0);
    CB_TitlFun = new forms::ComboBox(c, {"S, м", "S, мм", "Psi, рад.", "F"}, CB_TitlArg->x(), 0, 110);
    CB_TitlFun->onChange([this] { CB_TitlFunChange(); });

    ImgGrfData = new forms::Image(c, kGridLeft + 405, 5, 400, 400);
    ImageD_Help = new forms::Image(c, ImgGrfData->x(), 5, 100, 100);
    ImageD_Help->setAutoSize(true);
    ImageD_Help->hide();
    B_HideWHelp = new forms::Button(c, "Скрыть окно помощи", ImgGrfData->x(), 110, 175);  // wide enough for its bold caption
    B_HideWHelp->onClick([this] { B_HideWHelpClick(); });
    B_HideWHelp->hide();

    SavePictureDialog_D = {.filter = "Bitmaps (*.bmp)|*.bmp|Все файлы (*.*)|*.*", .defaultExtension = "bmp"};
}

void TDataForm::makeMenu() {
    forms::MenuItem& bar = menuBar();
    M_Files = &bar.addSubmenu("Файлы");
    M_Grf_to_BMP = &M_Files->addItem("График -> в BMP-файл ...");
    M_Frm_to_BMP = &M_Files->addItem("Форму -> в BMP-файл ...");
    M_Frm_to_PRN = &M_Files->addItem("Печатать форму ...", [this] { forms::printWindow(*this); });
    M_Grf_to_PRN = &M_Files->addItem("Печатать график ...");
    M_Grf_to_PRN->setVisible(false);
    M_Files->addItem("-");
    M_DF_Exit = &M_Files->addItem("В ы х о д", [this] { M_DF_ExitClick(); });

    M_Graph = &bar.addSubmenu("График");
    M_Data_Grf_F = &M_Graph->addItem("Без коридора", [this] { M_Data_Grf_FClick(); });
    M_Data_Grf_F3 = &M_Graph->addItem("С коридором", [this] { M_Data_Grf_F3Click(); });
    M_Corridor = &bar.addSubmenu("Заполнить коридор");
    M_Del_to_Tab = &M_Corridor->addItem("Константой", [this] { M_Del_to_TabClick(); });
    M_DelP_to_Tab = &M_Corridor->addItem("Константой в %", [this] { M_DelP_to_TabClick(); });
    M_Convert = &bar.addSubmenu("Преобразовать функцию");
    M_F_Gr_to_rad = &M_Convert->addItem("Градусы -> Радианы", [this] { M_F_Gr_to_radClick(); });
    M_F_rad_to_Gr = &M_Convert->addItem("Радианы -> Градусы", [this] { M_F_rad_to_GrClick(); });
    M_Help = &bar.addSubmenu("Помощь");
    MF_Help_F = &M_Help->addItem("Фурье-анализ и МНК", [this] { MF_Help_FClick(); });
    MF_Help_S = &M_Help->addItem("Сплайн-аппроксимация", [this] { MF_Help_SClick(); });
    M_Data_Exit = &bar.addItem("Выход", [this] { M_Data_ExitClick(); });
}

// Stretches the graph in both directions and the grid in height only, then hangs the lower
// controls from the grid's bottom edge. The tops are chained, many reckoned from a control placed
// just before, so the order of the calls matters. With width() 1024 and height() 740 the graph
// starts at x 413 and measures 591 by 685, and the grid is 475 high.
void TDataForm::placeControls() {
    ImgGrfData->setGeometry(StringGrid_Tab->x() + 405, 5, width() - (StringGrid_Tab->x() + 405) - 20, height() - 55);
    StringGrid_Tab->resize(StringGrid_Tab->width(), height() - 265);
    const int gridBottom = StringGrid_Tab->y() + StringGrid_Tab->height();
    const auto top = [](QWidget* w, int y) { w->move(w->x(), y); };
    const auto bottom = [](const QWidget* w) { return w->y() + w->height(); };
    top(Label3, gridBottom + 7);
    top(Label5, gridBottom + 7);
    top(eNtab, Label3->y() - 2);
    top(UD_Ntab, Label3->y() - 2);
    top(Label4, Label3->y() + 30);
    top(eTd, Label4->y() - 2);
    top(eDelk, eTd->y() - 4);
    top(But_dT_to_Tab, Label4->y() + 24);
    top(Label7, bottom(eDelk) + 4);
    top(eDelkP, bottom(Label7) + 4);
    top(But_SgladKor, bottom(eDelkP) + 4);
    top(Label1, bottom(But_SgladKor) + 10);
    top(CB_TitlArg, Label1->y() - 2);
    top(Label2, Label1->y() + 23);
    top(CB_TitlFun, Label2->y() - 2);
    top(Label6, But_dT_to_Tab->y() + 32);
    top(Label8, Label6->y() + 14);
    top(Label9, Label8->y() + 14);
    top(eStPly, Label8->y() - 1);
}

void TDataForm::fillArgument() {
    // Point i stands in row i + 1, below the heading. Multiplying by i instead of adding dT
    // repeatedly keeps rounding errors from piling up. Function and bound cells are not touched.
    for (int i = 0; i <= Ntab; ++i) {
        StringGrid_Tab->setCell(0, i + 1, IntText(i));
        StringGrid_Tab->setCell(1, i + 1, RealText(i * dT));
    }
}

// Sets both combo boxes as well as the heading cells from ArgTitle and FunTitle, so the two agree
// however the table came into the working state.
void TDataForm::showHeadings() {
    StringGrid_Tab->setCell(0, 0, "i");
    StringGrid_Tab->setCell(1, 0, CB_TitlArg->itemText(ArgTitle));
    StringGrid_Tab->setCell(2, 0, CB_TitlFun->itemText(FunTitle));
    StringGrid_Tab->setCell(3, 0, "max");
    StringGrid_Tab->setCell(4, 0, "min");
    CB_TitlArg->setItemIndex(ArgTitle);
    CB_TitlFun->setItemIndex(FunTitle);
}

void TDataForm::FormShow() {
    // While this is false eNtabChange returns at once, so setting the range and position below
    // cannot write a half-filled window back into Ntab and dT.
    filled_ = false;
    placeControls();
    eDelk->setText(RealText(Delk));
    eDelkP->setText(RealText(DelkP));
    ImageD_Help->hide();
    B_HideWHelp->hide();

    // The lowest length comes from the data file; the arrays hold 100 steps at most. A table read from a
    // file that is shorter than that lowest length is shown as it is, never lengthened with rows it does
    // not have.
    if (Ntab < 1 || Ntab > kMaxSteps) Ntab = 24;
    // With NtabMin 12, a table of 24 steps may shrink to 12, while one of 8 steps opens with 8 as
    // its lowest length.
    const int lowest = std::min(std::clamp(NtabMin, 1, kMaxSteps), Ntab);
    UD_Ntab->setRange(lowest, kMaxSteps);
    eStPly->setText(IntText(Ntab / 2));  // of the length the editor opens with
    UD_Ntab->setPosition(Ntab);
    StringGrid_Tab->setRowCount(Ntab + 2);  // no rows kept from an earlier opening
    // A data graph of another table is not this one's.
    if (DataGraphShown != 0 && !graphed_.MatchesWorkingState()) {
        ClearGraph03Image(*ImgGrfData);
        DataGraphShown = 0;
    }
    if (DataGraphShown == 0) M_Grf_to_BMP->setEnabled(false);
    showHeadings();
    fillArgument();
    eTd->setText(RealText(dT));
    // Messages still waiting are handled here, while eNtabChange is held off.
    forms::ProcessMessages();
    filled_ = true;
    for (int i = 0; i <= Ntab; ++i) {
        StringGrid_Tab->setCell(2, i + 1, RealText(F[i]));
        StringGrid_Tab->setCell(3, i + 1, RealText(Fmax[i]));
        StringGrid_Tab->setCell(4, i + 1, RealText(Fmin[i]));
    }
    // Any other value means the editor reopens a table already in the working state, for which the
    // degree starts at half the length, 12 for 24 steps. A table from a file keeps its own StPly.
    if (DataErr != 1) {
        StPly = Ntab / 2;
        return;
    }
    // Just read from a file: the file's table in full, with its graph.
    showHeadings();
    eNtab->setText(IntText(Ntab));
    StringGrid_Tab->setRowCount(Ntab + 2);
    eTd->setText(RealText(dT));
    eStPly->setText(IntText(StPly));
    // Drawing validates the cells first, so it comes after they have been filled. A file whose
    // first and last function values differ therefore brings up the end-value question on opening.
    M_Data_Grf_FClick();
}

bool TDataForm::readStep(double& step) {
    // A step that is not positive makes no table: refused like a malformed one.
    double value = 0.0;
    // The negated comparison also turns away NaN, which a test for value <= 0.0 would let through.
    // On refusal step stays untouched, so callers keep the old dT.
    if (!TypedReal(eTd->text(), value) || !(value > 0.0)) return RefuseField(*eTd, kStepError);
    step = value;
    return true;
}

bool TDataForm::readConstant(forms::Edit& edit, const QString& message, double& value) {
    double typed = 0.0;
    // Callers pass Delk or DelkP itself as value, so it is written only after the text has parsed.
    // Typing -0.5 stores 0.5 and shows it in the edit.
    if (!ReadRealField(edit, message, typed)) return false;
    if (typed < 0.0) {
        typed = -typed;
        edit.setText(RealText(typed));
    }
    value = typed;
    return true;
}

bool TDataForm::cellValue(int col, int point, const QString& message, double& value) {
    // Point 0 is in grid row 1; the message names the point, not the row.
    if (TypedReal(StringGrid_Tab->cell(col, point + 1), value)) return true;
    forms::dialogs().information(message + IntText(point));
    StringGrid_Tab->setCurrentCell(point, col);
    StringGrid_Tab->setFocus();
    return false;
}

void TDataForm::eNtabChange() {
    if (!filled_) return;
    bool ok = false;
    const int length = eNtab->text().toInt(&ok);
    // Text that is no number or lies outside 1 to kMaxSteps is passed over without a message, and
    // Ntab keeps its last value.
    if (!ok || length < 1 || length > kMaxSteps) return;
    Ntab = length;
    double step = 0.0;
    if (!readStep(step)) return;  // the grid keeps its size
    dT = step;
    // A shorter table hides its last rows without erasing them until the table is accepted.
    StringGrid_Tab->setRowCountKeepingCells(Ntab + 2);
    fillArgument();
}

// Also called on the ways out, to set the argument column back to i * dT whatever was typed into
// it.
void TDataForm::But_dT_to_TabClick() {
    double step = 0.0;
    if (!readStep(step)) return;
    dT = step;
    fillArgument();
}

void TDataForm::CB_TitlArgChange() {
    // A designation goes into the working state at once, without waiting for ValidateTable, and
    // the change is counted in DataModified.
    ArgTitle = CB_TitlArg->itemIndex();
    StringGrid_Tab->setCell(1, 0, CB_TitlArg->currentText());
    ++DataModified;
}

void TDataForm::CB_TitlFunChange() {
    FunTitle = CB_TitlFun->itemIndex();
    StringGrid_Tab->setCell(2, 0, CB_TitlFun->currentText());
    ++DataModified;
}

// Stops at the first bad entry. The step, constants and degree are stored as they pass, but
// function and bounds are gathered in local columns and copied only when all cells have parsed, so
// a bad cell leaves F, Fmax and Fmin as they were.
int TDataForm::ValidateTable() {
    double step = 0.0;
    if (!readStep(step)) return -1;
    dT = step;
    if (!readConstant(*eDelk, kConstantError, Delk)) return -2;
    if (!readConstant(*eDelkP, kPercentError, DelkP)) return -3;
    int degree = 0;
    if (!ReadIntField(*eStPly, "Ошибка в значении cтепени", degree)) return -3;
    // A degree outside 1 to Ntab is replaced without a message: 30 typed for 24 steps becomes 12.
    if (degree < 1 || degree > Ntab) {
        degree = Ntab / 2;
        eStPly->setText(IntText(degree));
    }
    StPly = degree;

    Column f{}, upper{}, lower{};
    double argument = 0.0;
    for (int i = 0; i <= Ntab; ++i) {
        StringGrid_Tab->setCell(0, i + 1, IntText(i));
        // The argument cells only have to hold numbers. T is computed from the step below, so a
        // value typed here does not reach it.
        if (!cellValue(1, i, "Ошибка в значении аргумента, i = ", argument)) return i + 1;
    }
    for (int i = 0; i <= Ntab; ++i)
        if (!cellValue(2, i, kFunctionError, f[i])) return i + 1;
    for (int i = 0; i <= Ntab; ++i) {
        const QString message = QStringLiteral("Ошибка в значении коридора, i = ");
        if (!cellValue(3, i, message, upper[i]) || !cellValue(4, i, message, lower[i])) return i + 1;
    }
    for (int i = 0; i <= Ntab; ++i) {
        F[i] = f[i];
        Fmax[i] = upper[i];
        Fmin[i] = lower[i];
        T[i] = i * dT;
    }
    ClearBeyondTable();

    // The end values must match for the function to repeat with the table's span. A difference is
    // no error: after either reply the result is 0, and Yes changes both F[Ntab] and its cell.
    if (F[0] != F[Ntab]) {
        const QString last = IntText(Ntab);
        forms::dialogs().information(QStringLiteral("Начальное значение функции не равно конечному:\nF[0] = ") +
                                     RealText(F[0]) + "\nF[" + last + "] = " + RealText(F[Ntab]));
        if (forms::dialogs().confirm(QStringLiteral("Присвоить F[") + last + "] = " + "F[0] ?") == forms::Reply::Yes) {
            F[Ntab] = F[0];
            StringGrid_Tab->setCell(2, Ntab + 1, RealText(F[0]));
        }
    }
    return 0;
}

int TDataForm::AskLeaveWithError() {
    const forms::Reply reply = forms::dialogs().confirm(
        QStringLiteral("Обнаружена ошибка. Данные запомнены не будут.\n") + "Выйти из раздела ?");
    return reply == forms::Reply::Yes ? 0 : 1;
}

bool TDataForm::mayLeave() {
    // Cleared first and set again on failure, so when the user chooses to leave with a bad table
    // DataErr is still 1 for the code that follows.
    DataErr = 0;
    if (ValidateTable() != 0) {
        DataErr = 1;
        if (AskLeaveWithError() == 1) return false;
    }
    return true;
}

void TDataForm::leave(int modalResult) {
    But_dT_to_TabClick();
    if (DataErr == 0) StringGrid_Tab->forgetCutRows();  // the table is accepted as it stands
    // Set before the modal result, so that a close query following it lets the window go without
    // validating and asking a second time.
    closePermitted_ = true;
    setModalResult(modalResult);
}

// Both exit commands validate and store alike; they differ in the modal result they hand back.
void TDataForm::M_Data_ExitClick() {
    if (mayLeave()) leave(forms::mrOk);
}

void TDataForm::M_DF_ExitClick() {
    if (mayLeave()) leave(forms::mrCancel);
}

// A close that did not come through an exit command gets the same validation and question here.
// After leave the flag is already set and both are skipped.
bool TDataForm::FormCloseQuery() {
    bool allow = true;
    if (!closePermitted_) {
        allow = mayLeave();
        if (allow) But_dT_to_TabClick();
        if (allow && DataErr == 0) StringGrid_Tab->forgetCutRows();
    }
    // The permission holds for one close; the next time the window is open it must be earned
    // again.
    closePermitted_ = false;
    return allow;
}

void TDataForm::drawDataGraph(bool withCorridor) {
    // The curves are drawn from the stored columns, not from the cells, so the cells have to be
    // stored first. When one is bad, the graph on view stays.
    if (ValidateTable() != 0) return;
    DataGraphShown = 1;
    // Kept so that FormShow can tell at the next opening whether the picture still belongs to the
    // table being edited.
    graphed_ = TableSnapshot::OfWorkingState();
    M_Grf_to_BMP->setEnabled(true);
    const AxisTitles axes = AxisStepAndTitles(dT, CB_TitlArg->itemIndex(), CB_TitlFun->itemIndex());
    const int b = Ntab + 1;
    const std::span<const double> X(T.data(), b);
    if (!withCorridor) {
        Graph03OnImage(*ImgGrfData, 1, X, std::span<const double>(F.data(), b), b, 0, 0, 0, Ntab, axes.stepX, 0, 1,
                       2, 0, 1, 0, axes.argument.letter, axes.argument.font, axes.function.letter, axes.function.font,
                       10, "Обрабатываемая функция", 0, 3, 1);
        return;
    }
    // The three curves lie end to end in GrfVal, b values each. With Ntab 24, b is 25: the
    // function starts at 0, the lower bound at 25 and the upper at 50.
    std::copy_n(F.begin(), b, GrfVal.begin());
    std::copy_n(Fmin.begin(), b, GrfVal.begin() + b);
    std::copy_n(Fmax.begin(), b, GrfVal.begin() + 2 * b);
    Graph03OnImage(*ImgGrfData, 1, X, GrfVal, b, 0, 2, 0, Ntab, axes.stepX, 0, 1, 2, 1, 1, 0, axes.argument.letter,
                   axes.argument.font, axes.function.letter, axes.function.font, 10,
                   "Обрабатываемая функция и коридор сглаживания сплайном", 0, 3, 1);
}

void TDataForm::M_Data_Grf_FClick() { drawDataGraph(false); }

void TDataForm::M_Data_Grf_F3Click() { drawDataGraph(true); }

void TDataForm::M_Del_to_TabClick() {
    double step = 0.0;
    if (!readStep(step)) return;  // checked, though the corridor does not use it
    if (!readConstant(*eDelk, kConstantError, Delk)) return;
    // F 2 with Delk 0.5 gives the cells 2.5 and 1.5. Only cells change here; Fmax and Fmin take
    // them over at the next ValidateTable.
    for (int i = 0; i <= Ntab; ++i) {
        StringGrid_Tab->setCell(0, i + 1, IntText(i));
        StringGrid_Tab->setCell(3, i + 1, RealText(F[i] + Delk));
        StringGrid_Tab->setCell(4, i + 1, RealText(F[i] - Delk));
    }
}

void TDataForm::M_DelP_to_TabClick() {
    double step = 0.0;
    if (!readStep(step)) return;
    if (!readConstant(*eDelkP, kPercentError, DelkP)) return;
    // With x -10 and DelkP 5 the bounds become -9.5 and -10.5. A bad function cell ends the loop,
    // and the rows above it are already filled.
    for (int i = 0; i <= Ntab; ++i) {
        StringGrid_Tab->setCell(0, i + 1, IntText(i));
        double x = 0.0;
        if (!cellValue(2, i, kFunctionError, x)) return;
        // Around |x|, so that a negative value gets its upper bound above it.
        StringGrid_Tab->setCell(3, i + 1, RealText(x + DelkP * 0.01 * std::fabs(x)));
        StringGrid_Tab->setCell(4, i + 1, RealText(x - std::fabs(x) * (DelkP * 0.01)));
    }
}

// Replaces each bound by a least-squares polynomial of degree StPly fitted to its own points and
// evaluated at the same arguments. ValidateTable comes first because the fit reads T, Fmax, Fmin
// and StPly from the working state.
void TDataForm::But_SgladKorClick() {
    if (ValidateTable() != 0) return;
    const int last = Ntab;
    const std::span<const double> X(T.data(), last + 1);
    // Both fits share CoefKor, so a bound is evaluated right after its fit, before the next one
    // overwrites the coefficients.
    const auto fit = [&](Column& bound) {
        if (MnkFit(StPly, 0, last, X, bound, CoefKor) != 0) return false;
        for (int i = 0; i <= last; ++i) bound[i] = MnkVal(T[i], StPly, CoefKor);
        return true;
    };
    if (!fit(Fmax) || !fit(Fmin)) return;
    const auto showBounds = [&] {
        for (int i = 0; i <= last; ++i) {
            StringGrid_Tab->setCell(3, i + 1, RealText(Fmax[i]));
            StringGrid_Tab->setCell(4, i + 1, RealText(Fmin[i]));
        }
    };
    showBounds();
    // A fitted bound on the wrong side of the function moves 1 % of |F| beyond it.
    for (int i = 0; i <= last; ++i) {
        // With F 2, a fitted upper bound of 1.9 becomes 2.02 and a fitted lower bound of 2.1
        // becomes 1.98. A bound equal to F counts as being on the wrong side too.
        if (Fmax[i] <= F[i]) Fmax[i] = F[i] + 0.01 * std::fabs(F[i]);
        if (F[i] <= Fmin[i]) Fmin[i] = F[i] - 0.01 * std::fabs(F[i]);
    }
    showBounds();
}

// Reads the whole column before writing any result, so a bad cell cannot leave degrees and radians
// mixed. With multiplier kPi and divisor 180, a cell of 180 becomes about 3.14159. The corridor
// cells keep their values, and F follows at the next ValidateTable.
void TDataForm::convertFunction(double multiplier, double divisor) {
    Column values{};
    for (int i = 0; i <= Ntab; ++i) {
        StringGrid_Tab->setCell(0, i + 1, IntText(i));
        if (!cellValue(2, i, kFunctionError, values[i])) return;
    }
    for (int i = 0; i <= Ntab; ++i) StringGrid_Tab->setCell(2, i + 1, RealText(values[i] * multiplier / divisor));
}

void TDataForm::M_F_Gr_to_radClick() { convertFunction(kPi, 180.0); }

void TDataForm::M_F_rad_to_GrClick() { convertFunction(180.0, kPi); }

void TDataForm::showHelp(const QString& file) {
    ImageD_Help->move(ImgGrfData->pos());
    ImageD_Help->loadPicture(HelpPicturePath(file));  // a picture that cannot be read ends the command here
    ImageD_Help->show();
    ImageD_Help->raise();
    // Placed after loading, because the image sizes itself to the picture and the button hangs
    // from its lower edge.
    B_HideWHelp->move(ImageD_Help->x(), ImageD_Help->y() + ImageD_Help->height());
    B_HideWHelp->show();
    B_HideWHelp->raise();
}

void TDataForm::MF_Help_FClick() { showHelp("Hlp7.bmp"); }

void TDataForm::MF_Help_SClick() { showHelp("Hlp7s.bmp"); }

void TDataForm::B_HideWHelpClick() {
    ImageD_Help->hide();
    B_HideWHelp->hide();
}

}  // namespace kurvola
