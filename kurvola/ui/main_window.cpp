/*
 * Builds the main window's controls and menu and runs the path from a table to its results.
 * Opening a file leads into the table editor; an accepted table enables the series command, and
 * the series in turn enables graphs, tables and smoothing. What is enabled thus tells how far the
 * present table has been processed, and each step back disables the later ones again. Settings and
 * data live in the shared working state, which the handlers copy to and from the controls. Drawing
 * is left to the callbacks given to setGraphCommands.
 */
#include "kurvola/ui/main_window.h"

#include "kurvola/engine/fou_file.h"
#include "kurvola/engine/fourier.h"
#include "kurvola/engine/spline.h"
#include "kurvola/engine/working_state.h"
#include "kurvola/ui/about_form.h"
#include "kurvola/ui/data_form.h"
#include "kurvola/ui/field_input.h"
#include "kurvola/ui/file_names.h"
#include "kurvola/ui/format_tab.h"
#include "kurvola/ui/graph_commands.h"
#include "kurvola/ui/graph_layouts.h"
#include "kurvola/ui/help_pictures.h"
#include "kurvola/ui/kurvola_windows.h"
#include "kurvola/ui/sglag_form.h"
#include "kurvola/ui/table_snapshot.h"
#include "platform/forms/fonts.h"
#include "platform/forms/printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <initializer_list>

namespace kurvola {

namespace {

const QString kDataFilter = QStringLiteral("Файлы данных (*.fou)|*.fou|Все файлы (*.*)|*.*");
const QString kFileLabel = QStringLiteral("Файл данных: ");
// The settings rows start at 28, 52 and 76, so the graphs begin below the third. PlaceGraphImages
// later reads this corner back from Image1, so it fixes the place of every layout.
constexpr int kImageTop = 104;
constexpr int kImageLeft = 8;
constexpr int kConstantWidth = 170;  // the integration constants' edits

QRect DesktopWorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the pointer is null, and a 1024 by 768 area stands in so that the
    // window still gets a size.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void SetEnabled(std::initializer_list<forms::MenuItem*> items, bool enabled) {
    for (forms::MenuItem* item : items) item->setEnabled(enabled);
}

}  // namespace

// The start state below touches both controls and menu items, so both are made first. FileName,
// Drob, FreqUnit and the constants are read here and must already hold their start values.
TForm1::TForm1()
    : Form(QStringLiteral("Фурье-анализ и сплайн-аппроксимация функций, заданных таблично"), DesktopWorkArea().width(),
           DesktopWorkArea().height()) {
    fillArea(DesktopWorkArea());
    onExit = [] { QCoreApplication::exit(0); };
    makeControls();
    makeMenu();

    // Start state.
    LabelFile->setCaption(kFileLabel + ToQ(FileName));
    setTermEditsEnabled(false);
    // Nothing can be computed, drawn or saved before a table is accepted. N15, N16 and N17 are
    // listed apart from their parent menus because they follow the smoothing result and can stay
    // disabled when M_Grf and M_Tab are enabled.
    SetEnabled({M_Series, M_Grf, M_Tab, M_SaveData, M_Grf_Print, N15, N16, N17, M_Sglag, M_Grf_to_BMP, M_Tab_to_TXT},
               false);
    M_Grf_Print->setVisible(false);
    RE_Tab->hide();
    ImageHlp->hide();
    B_HideHelp->hide();
    // The tables, coefficients and grid hold their start values (zero) from the start routine.
    eCI1->setText(RealText(CI1));
    eCI2->setText(RealText(CI2));
    // The folder is taken once, so a later change of the current folder does not move it. The
    // closing slash lets file names be appended directly, as HelpPicturePath does.
    StartDir = FromQ(QDir::currentPath()) + "/";

    // Never so small that a control, the help picture or its button is cut off; the graphs and the
    // table take what is left.
    setMinimumClientSize(controlsExtent({Image1, Image2, Image3, Image12, Image22, Image11, RE_Tab}));
    onShow([this] { FormActivate(); });
}

void TForm1::makeControls() {
    QWidget* c = client();
    // The font is set before any label is made, because the measured label widths decide where the
    // columns stand.
    c->setFont(forms::fontOfPixels("MS Sans Serif", 13, true));

    // Three columns of settings above the graphs; each edit stands right of the longest label of its
    // column.
    const auto column = [c](int left, std::initializer_list<std::pair<forms::Label**, QString>> labels, int top) {
        // Labels sit 2 pixels below the top of their row and rows are 24 apart, so the edits
        // placed by hand at 28, 52 and 76 line up with them. A change of the row step has to be
        // made in both places.
        int width = 0;
        int row = top;
        for (const auto& [label, caption] : labels) {
            *label = new forms::Label(c, caption, left, row + 2);
            width = std::max(width, (*label)->width());
            row += 24;
        }
        // The left edge for the column's edits: with the longest label 250 wide at left 8 it is 8
        // + 250 + 6 = 264.
        return left + width + 6;
    };
    LabelFile = new forms::Label(c, kFileLabel, kImageLeft, 4);
    const int col1 = column(kImageLeft,
                            {{&Label1, "Число учитываемых членов ряда Фурье ="},
                             {&Label2, "Константа 1-го интегрирования ="},
                             {&Label3, "Константа 2-го интегрирования ="}},
                            28);
    // Every edit holds its longest value whole: the most harmonics, any constant the fit can show (in a
    // smaller font than the labels', so that the window fits a screen 1280 pixels wide).
    eNfur = new forms::Edit(c, col1, 28, 40);
    eNfur->setReadOnly(true);
    eNfur->fitText(QString::number(kMaxHarmonics));
    // The range is 0 to 0 until a table gives the number of harmonics a meaning; showTermRanges or
    // opening a file widens it.
    UD_Nfur = new forms::UpDown(c, eNfur, 0, 0, true);
    eCI1 = new forms::Edit(c, col1, 52, 120);
    eCI1->fitText(kLongestRealText, kConstantWidth);
    eCI2 = new forms::Edit(c, col1, 76, 120);
    eCI2->fitText(kLongestRealText, kConstantWidth);

    // The next column starts behind the wider of the constants' edit and the harmonics edit with
    // its up-down, so neither is covered.
    const int left2 = col1 + std::max(eCI1->width(), eNfur->width() + UD_Nfur->width()) + 16;
    const int col2 = column(left2,
                            {{&Label4, "Дробление шага при построении графиков"},
                             {&Label6, "Число членов полинома МНК ="}},
                            28);
    eDrob = new forms::Edit(c, col2, 28, 40);
    eDrob->setReadOnly(true);
    eDrob->fitText(QString::number(kMaxDrob));
    UD_Drob = new forms::UpDown(c, eDrob, 1, 10, true);
    UD_Drob->setPosition(Drob);
    eNs_MNK = new forms::Edit(c, col2, 52, 40);
    eNs_MNK->setReadOnly(true);
    eNs_MNK->fitText(QString::number(kMaxSteps));
    UD_Ns_MNK = new forms::UpDown(c, eNs_MNK, 0, 0, true);
    CB_CI_MNK = new forms::CheckBox(c, "Константы интегрирования вычислять по МНК", left2, 78);
    CB_CI_MNK->onClick([this] { CB_CI_MNKClick(); });

    const int left3 = col2 + std::max(eDrob->width(), eNs_MNK->width()) + UD_Drob->width() + 16;
    Label5 = new forms::Label(c, "Частота на графиках спектров в:", left3, 30);
    CoBox_Freq = new forms::ComboBox(c, {"1/c", "Гц"}, left3 + Label5->width() + 6, 28, 60);
    // The item order is the code itself: index 0 is 1/c and 1 is Гц, as kept in FreqUnit.
    CoBox_Freq->setItemIndex(FreqUnit);
    CB_SpectrAo = new forms::CheckBox(c, "Амплитудный спектр с Ao/2", left3, 54);

    // The same formulas as in ImageWidth and PlaceGraphImages; they have to agree, or the graphs
    // would jump at the first layout.
    const int imageWidth = width() / 2 - 14;
    const int h = height() - (kImageTop + 55);
    Image1 = new forms::Image(c, kImageLeft, kImageTop, imageWidth, h / 3);
    Image2 = new forms::Image(c, kImageLeft, kImageTop + h / 3, imageWidth, h / 3);
    Image3 = new forms::Image(c, kImageLeft, kImageTop + 2 * (h / 3), imageWidth, h / 3);
    Image12 = new forms::Image(c, kImageLeft, kImageTop, imageWidth, h / 2);
    Image22 = new forms::Image(c, kImageLeft, kImageTop + h / 2, imageWidth, h / 2);
    Image11 = new forms::Image(c, kImageLeft, kImageTop, imageWidth, h);
    // Empty images show nothing until a graph command fills and shows them.
    for (forms::Image* image : {Image1, Image2, Image3, Image12, Image22, Image11}) image->hide();
    // The help picture's place holds the pictures the build draws.
    ImageHlp = new forms::Image(c, 40, kImageTop, kHelpPictureWidth, kHelpPictureHeight);
    ImageHlp->setAutoSize(true);
    B_HideHelp = new forms::Button(c, "Скрыть окно помощи", kHelpPictureWidth + 45, kImageTop, 175);
    RE_Tab = new forms::RichLines(c, kImageLeft + imageWidth + 5, kImageTop, imageWidth, h);
    // A fixed-pitch font keeps the columns of a table aligned.
    RE_Tab->setFont(forms::fontOfPixels("Courier New", 13));

    OpenDataDialog = {.title = "Укажите файл для ввода данных:", .filter = kDataFilter, .defaultExtension = "fou"};
    SaveDataDialog = {.title = "Укажите файл для записи данных:", .filter = kDataFilter, .defaultExtension = "fou"};
    SaveDialog_Gr = {.filter = "Bitmaps (*.bmp)|*.bmp|Все файлы *.*|*.*", .defaultExtension = "bmp"};
    SaveDialogTXT = {.filter = "Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*", .defaultExtension = "txt"};
}

// Items added here without a handler are stored in members so that the Connect functions can
// attach their commands later. The captions are only text: code elsewhere reaches an item through
// its member.
void TForm1::makeMenu() {
    forms::MenuItem& bar = menuBar();

    M_Files = &bar.addSubmenu("Файлы");
    M_OpenData = &M_Files->addItem("Ввести данные ...", [this] { M_OpenDataClick(); });
    M_SaveData = &M_Files->addItem("Сохранить данные ...", [this] { M_SaveDataClick(); });
    M_Files->addItem("-");
    M_Grf_to_BMP = &M_Files->addSubmenu("График -> в BMP-файл");
    // The three items stand in the order of LayoutImage's positions 0, 1 and 2. SetPictureCommands
    // renames the first and hides those the layout does not have.
    M_upGrf_to_BMP = &M_Grf_to_BMP->addItem("Верхний ...");
    M_midlGrf_to_BMP = &M_Grf_to_BMP->addItem("Средний ...");
    M_downGrf_to_BMP = &M_Grf_to_BMP->addItem("Нижний ...");
    M_Tab_to_TXT = &M_Files->addItem("Таблицу -> в TXT-файл ...");
    M_Form_to_BMP = &M_Files->addItem("Форму -> в BMP-файл ...");
    M_Form_Print = &M_Files->addItem("Печать формы ...", [this] { forms::printWindow(*this); });
    M_Grf_Print = &M_Files->addItem("Печать графика ...");
    M_Files->addItem("-");
    MF_ExitProgr = &M_Files->addItem("В ы х о д", [this] { ExitProgram(); });

    M_Data = &bar.addItem("Данные", [this] { M_DataClick(); });
    M_Series = &bar.addItem("Разложить в ряд", [this] { M_SeriesClick(); });

    M_Sglag = &bar.addSubmenu("Сглаживание");
    M_SglagSpl = &M_Sglag->addItem("Сплайном ...", [this] { M_SglagSplClick(); });
    M_SglagMHK = &M_Sglag->addItem("Полиномом MHK", [this] { M_SglagMHKClick(); });
    M_SglagMHK->setEnabled(false);  // until the polynomial graph is connected

    M_Grf = &bar.addSubmenu("Графики");
    M_Grf_Func = &M_Grf->addItem("Фурье-аппроксимация");
    M_Grf_F_P1 = &M_Grf->addItem("Функция и 1-я производная");
    M_Grf_F_P12 = &M_Grf->addItem("Функция, 1-я и 2-я производные");
    M_Grf_F_I1 = &M_Grf->addItem("Функция и 1-й интеграл");
    M_Grf_F_I12 = &M_Grf->addItem("Функция, 1-й и 2-й интегралы");
    M_Grf_ASpectr = &M_Grf->addItem("Амплитудный спектр");
    M_Grf_PhSpectr = &M_Grf->addItem("Фазовый спектр");
    M_Grf_APhSpectr = &M_Grf->addItem("Оба спектра");
    // Adds the same five items to a submenu and stores them through references to the member
    // pointers, so that both splines and the polynomial share one set of captions and one order.
    const auto splineGraphs = [](forms::MenuItem& menu, forms::MenuItem*& func, forms::MenuItem*& p1,
                                 forms::MenuItem*& p12, forms::MenuItem*& i1, forms::MenuItem*& i12) {
        func = &menu.addItem("Аппроксимация");
        p1 = &menu.addItem("Функция и 1-я производная");
        p12 = &menu.addItem("Функция, 1-я и 2-я производные");
        i1 = &menu.addItem("Функция и 1-й интеграл");
        i12 = &menu.addItem("Функция, 1-й и 2-й интегралы");
    };
    N14 = &M_Grf->addSubmenu("Интерполяционный сплайн");
    splineGraphs(*N14, M_Grf_Func_InSp, M_Grf_F_P1_InSp, M_Grf_F_P12_InSp, M_Grf_F_I1_InSp, M_Grf_F_I12_InSp);
    N15 = &M_Grf->addSubmenu("Сглаживающий сплайн");
    splineGraphs(*N15, M_Grf_Func_SgSp, M_Grf_F_P1_SgSp, M_Grf_F_P12_SgSp, M_Grf_F_I1_SgSp, M_Grf_F_I12_SgSp);
    MHK = &M_Grf->addSubmenu("Полином MHK");
    splineGraphs(*MHK, M_Grf_Func_MHK, M_Grf_Func_1pr_MHK, M_Grf_Func_12pr_MHK, M_Grf_Func_1int_MHK,
                 M_Grf_Func_12int_MHK);
    N16 = &M_Grf->addSubmenu("Сравнение аппроксимаций");
    M_Grf_Func_Srav = &N16->addItem("Функция");
    M_Grf_F_P1_Srav = &N16->addItem("1-я производная");
    M_Grf_F_P12_Srav = &N16->addItem("2-я производная");
    M_Grf_F_I1_Srav = &N16->addItem("1-й интеграл");
    M_Grf_F_I12_Srav = &N16->addItem("2-й интеграл");

    M_Tab = &bar.addSubmenu("Таблицы");
    M_Tab_Func = &M_Tab->addItem("Функция и ряд Фурье");
    M_Tab_F_P1 = &M_Tab->addItem("Функция, ряд и 1-я производная");
    M_Tab_F_P12 = &M_Tab->addItem("Функция, ряд, 1-я и 2-я производные");
    M_Tab_F_I1 = &M_Tab->addItem("Функция, ряд и 1-й интеграл");
    M_Tab_F_I12 = &M_Tab->addItem("Функция, ряд, 1-й и 2-й интегралы");
    M_Tab_AB = &M_Tab->addItem("Коэффициенты ряда: Ai, Bi");
    M_Tab_C_Alf = &M_Tab->addItem("Амплитуды и фазы");
    // Like splineGraphs, with a sixth item for the spline's parameters. The polynomial's tables
    // have captions of their own and are added one by one further down.
    const auto splineTables = [](forms::MenuItem& menu, forms::MenuItem*& func, forms::MenuItem*& p1,
                                 forms::MenuItem*& p12, forms::MenuItem*& i1, forms::MenuItem*& i12,
                                 forms::MenuItem*& par) {
        func = &menu.addItem("Функция и сплайн");
        p1 = &menu.addItem("Функция, сплайн и 1-я производная");
        p12 = &menu.addItem("Функция, сплайн, 1-я и 2-я производные");
        i1 = &menu.addItem("Функция, сплайн и 1-й интеграл");
        i12 = &menu.addItem("Функция, сплайн, 1-й и 2-й интегралы");
        par = &menu.addItem("Параметры сплайна");
    };
    M_Tab_InSp = &M_Tab->addSubmenu("Интерполяционный сплайн");
    splineTables(*M_Tab_InSp, M_Tab_Func_InSp, M_Tab_F_P1_InSp, M_Tab_F_P12_InSp, M_Tab_F_I1_InSp, M_Tab_F_I12_InSp,
                 M_Tab_Par_InSp);
    N17 = &M_Tab->addSubmenu("Сглаживающий сплайн");
    splineTables(*N17, M_Tab_Func_SgSp, M_Tab_F_P1_SgSp, M_Tab_F_P12_SgSp, M_Tab_F_I1_SgSp, M_Tab_F_I12_SgSp,
                 M_Tab_Par_SgSp);
    M_Tab_MHK = &M_Tab->addSubmenu("Полином MHK");
    M_Tab_Func_MHK = &M_Tab_MHK->addItem("Функция и полином");
    M_Tab_F_P1_MHK = &M_Tab_MHK->addItem("Функция, полином и 1-я производная");
    M_Tab_F_P12_MHK = &M_Tab_MHK->addItem("Функция, полином, 1-я и 2-я производные");
    M_Tab_F_I1_MHK = &M_Tab_MHK->addItem("Функция, полином и 1-й интеграл");
    M_Tab_F_I12_MHK = &M_Tab_MHK->addItem("Функция, полином, 1-й и 2-й интегралы");
    M_Tab_CoefMHK = &M_Tab_MHK->addItem("Коэффициенты полинома");
    M_Tab_Format = &M_Tab->addItem("Формат таблиц");

    N7 = &bar.addSubmenu("Помощь");
    M_Hlp_Approx = &N7->addItem("Об аппроксимации");
    M_Hlp_Prg = &N7->addSubmenu("Возможности");
    M_Hlp_Prg_Fou = &M_Hlp_Prg->addItem("Фурье-анализ");
    M_Hlp_Prg_Spl = &M_Hlp_Prg->addItem("Сплайн-аппроксимация");
    M_Hlp_Prg_MHK = &M_Hlp_Prg->addItem("Полиномы МНК");
    N7->addItem("-");
    M_Hlp_Rjad = &N7->addItem("Ряд Фурье");
    M_Hlp_Obr = &N7->addItem("Сглаживание");
    M_Hlp_Diff = &N7->addItem("Дифференцирование");
    M_Hlp_Integr = &N7->addItem("Интегрирование");
    N7->addItem("-");
    M_Hlp_IntSpl = &N7->addItem("Интерполяционный сплайн");
    M_Hlp_SglSpl = &N7->addItem("Сглаживающий сплайн");
    M_Hlp_MHK = &N7->addItem("Полиномы МНК");
    N7->addItem("-");
    M_Hlp_Job = &N7->addSubmenu("Порядок работы");
    M_Hlp_Job_F = &M_Hlp_Job->addItem("Фурье-анализ");
    M_Hlp_Job_S = &M_Hlp_Job->addItem("Сплайн-аппроксимация");
    M_Hlp_Job_MHK = &M_Hlp_Job->addItem("Полиномы МНК");

    N8 = &bar.addItem("О программе", [this] { N8Click(); });
    M_Exit = &bar.addItem("Выход", [this] { ExitProgram(); });
}

// The polynomial smoothing item has no work of its own beyond this callback, so it is enabled
// exactly when the callback is set.
void TForm1::setGraphCommands(GraphCommands commands) {
    graphs_ = std::move(commands);
    M_SglagMHK->setEnabled(static_cast<bool>(graphs_.mnkApproximation));
}

void TForm1::setTermEditsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{eNfur, UD_Nfur, eNs_MNK, UD_Ns_MNK}) w->setEnabled(enabled);
}

// For Ntab = 21 the harmonics run from 0 to 10 and the polynomial setting from 0 to 21, starting
// at 10. The harmonics position is left to the caller, which first brings Nfur into the range.
void TForm1::showTermRanges() {
    UD_Nfur->setRange(0, Ntab / 2);
    UD_Ns_MNK->setRange(0, Ntab);
    // The polynomial degree starts at half the table length after every table change.
    UD_Ns_MNK->setPosition(Ntab / 2);
}

// Runs when the window is shown and after every modal window opened through ShowModalWindow. It
// refits and hides the images of the three-graph layout and sets the controls for Drob and CI_MNK
// from the working state.
void TForm1::FormActivate() {
    for (forms::Image* image : {Image1, Image2, Image3}) {
        image->resize(width() / 2 - 14, image->height());
        image->hide();
    }
    UD_Drob->setPosition(Drob);
    CB_CI_MNK->setChecked(CI_MNK == 1);
}

int TForm1::ShowModalWindow(forms::Form& window) {
    const int result = window.ShowModal();
    FormActivate();
    return result;
}

// Returns 0 when both constants are good, otherwise the number of the first bad one. The second
// field is not looked at after a failure in the first; when 2 is returned, the first has already
// been read.
int TForm1::ReadIntConstants() {
    if (!ReadRealField(*eCI1, "Ошибка в константе 1-го интегрирования", CI1)) return 1;
    if (!ReadRealField(*eCI2, "Ошибка в константе 2-го интегрирования", CI2)) return 2;
    return 0;
}

void TForm1::M_DataClick() {
    // The table is captured before the editor opens, so that afterwards a real change can be told
    // from a mere look.
    const TableSnapshot before = TableSnapshot::OfWorkingState();
    DataForm->resize(width(), height());
    ShowModalWindow(*DataForm);
    DataModified = 1;
    // DataErr = 1 means there is no accepted table, so everything that would compute from it or
    // save it is disabled. The flag is cleared at the end, ready for the next visit.
    if (DataErr == 1) {
        setTermEditsEnabled(false);
        SetEnabled({M_SaveData, M_Series, M_Grf, M_Tab, M_Sglag}, false);
    } else {
        setTermEditsEnabled(true);
        showTermRanges();
        // A harmonics count outside the new table's range becomes the largest one: with Ntab = 20,
        // 15 turns into 10, while 7 is kept.
        if (Nfur < 0 || Nfur > Ntab / 2) Nfur = Ntab / 2;
        UD_Nfur->setPosition(Nfur);
        SetEnabled({M_SaveData, M_Series}, true);
        // Graphs, tables and smoothing wait for the next series.
        SetEnabled({M_Grf, M_Tab, M_Sglag}, false);
        // A smoothing result belongs to the table it was made for.
        if (SglReady > 0 && !SmoothingFitsTable()) {
            SglReady = 0;
            SetEnabled({N15, N17}, false);
        }
        // An unchanged table keeps its graphs, its table view and the smoothing report; otherwise
        // they would describe data that is gone.
        if (!before.MatchesWorkingState()) clearResults();
    }
    DataErr = 0;
}

void TForm1::clearResults() {
    ClearGraphsAndTable();
    FrmSglag->RichEdit1->clear();
}

// Computes the Fourier coefficients for the full Ntab / 2 harmonics, not for the chosen Nfur, and
// then the interpolating spline's parameters. The two results are independent, which gives the
// four messages; the commands are enabled in each case. The graph callback comes last, when the
// coefficients are ready.
void TForm1::M_SeriesClick() {
    int terms = Ntab / 2;
    const bool reduced = FourCoef(Ntab, terms, F, FourA, FourB) != 0;
    const bool fewPoints = SplBuild(Ntab, dT, F, SplB, SplC, SplD) != 0;
    QString text;
    if (!reduced && !fewPoints)
        text = QStringLiteral("Выполнено. Вычислены коэффициенты ряда Фурье,\n") +
               "параметры интерполяционного сплайна\nи коэффициенты" + " полинома МНК для текущего числа членов ряда.";
    else if (!reduced)
        text = QStringLiteral("Вычислены коэффициенты ряда Фурье.\n") +
               "Для построения интерполяционного сплайна мало точек.";
    else if (!fewPoints)
        text = QStringLiteral("Выполнено. Вычислены коэффициенты ряда Фурье\n") +
               "и параметры интерполяционного сплайна.\n" + "Исправлено число членов ряда.";
    else
        text = QStringLiteral("Вычислены коэффициенты ряда Фурье\n") +
               "Для построения интерполяционного сплайна мало точек.\n" + "Исправлено число членов ряда.";
    forms::dialogs().information(text);
    SetEnabled({M_Grf, M_Tab, M_SaveData, M_Sglag, N16}, true);
    if (graphs_.seriesGraphs) graphs_.seriesGraphs();
}

void TForm1::M_SglagSplClick() {
    ShowModalWindow(*FrmSglag);
    // Without a smoothing result its graphs, its tables and the comparisons have nothing to show.
    // This also withdraws the comparisons that M_SeriesClick had enabled.
    if (SglReady <= 0) {
        SetEnabled({N15, N16, N17}, false);
        return;
    }
    SetEnabled({N15, N16, N17, M_Sglag, M_Grf}, true);
    // Drawing comes after ShowModalWindow has returned, since FormActivate inside it hides Image1,
    // Image2 and Image3.
    if (graphs_.smoothingApproximation) graphs_.smoothingApproximation();
}

void TForm1::M_SglagMHKClick() {
    if (graphs_.mnkApproximation) graphs_.mnkApproximation();
}

void TForm1::M_OpenDataClick() {
    // Yes does not save: it points to the save command and stops, so the user can save and then
    // open again. Only No goes on to the file dialog; Cancel leaves everything as it was.
    if (DataModified > 0) {
        const forms::Reply reply =
            forms::dialogs().confirm("Текущие данные сохранять надо ?", forms::Buttons::YesNoCancel);
        if (reply == forms::Reply::Yes) {
            forms::dialogs().information(QStringLiteral("Дайте команду <Сохранить данные>\n") + "в меню <Файлы>.");
            return;
        }
        if (reply != forms::Reply::No) return;
    }
    const std::optional<QString> chosen = forms::dialogs().openFile(OpenDataDialog);
    if (!chosen) return;
    const QString name = WithExtension(*chosen, "fou");
    // A file that fails to read ends the command here, before the window's controls, name and
    // results are touched.
    if (ReadFouFile(FromQ(name)) != 0) return;

    ClearBeyondTable();
    // The results are cleared here because M_DataClick, called at the end, takes its snapshot from
    // the newly read table and would see no change.
    clearResults();
    SetEnabled({N15, N16, N17}, false);
    FileName = FromQ(name);
    LabelFile->setCaption(kFileLabel + name);
    // The maximum is raised or lowered before the position is set, so that the position is judged
    // by the new table. With Ntab = 20 and Nfur = 15 the edit still shows 15; M_DataClick reduces
    // it to 10 once the table is accepted.
    UD_Nfur->setMax(Ntab / 2);
    UD_Drob->setPosition(Drob);
    UD_Nfur->setPosition(Nfur);
    eNfur->setText(QString::number(Nfur));  // as read, also outside the up-down's range
    UD_Ns_MNK->setRange(0, Ntab);
    UD_Ns_MNK->setPosition(Ntab / 2);
    eCI1->setText(RealText(CI1));
    eCI2->setText(RealText(CI2));
    CB_CI_MNK->setChecked(CI_MNK == 1);
    CB_SpectrAo->setChecked(SpectrAo == 1);
    CoBox_Freq->setItemIndex(FreqUnit);
    Format_Tab->LoadCodes();
    DataModified = 0;
    FileNameKnown = 1;
    // The table just read counts as not accepted: unless the editor clears the flag, M_DataClick
    // leaves the series and all that follows disabled.
    DataErr = 1;
    GraphsShown = 0;
    TableShown = -1;
    TabLines = 0;
    SetEnabled({M_Grf_to_BMP, M_Tab_to_TXT}, false);
    M_DataClick();
}

void TForm1::M_SaveDataClick() {
    // The settings are brought from the controls into the working state before the file is written
    // from it. A bad integration constant stops the command before a file name is asked for.
    CI_MNK = CB_CI_MNK->isChecked() ? 1 : 0;
    TakeSeriesSettings();
    if (ReadIntConstants() != 0) return;
    // The options are copied so that the proposed name does not stay in the shared SaveDataDialog.
    forms::FileDialogOptions options = SaveDataDialog;
    options.fileName = FileNameKnown ? ToQ(FileName) : QString();
    for (;;) {
        const std::optional<QString> chosen = forms::dialogs().saveFile(options);
        if (!chosen) return;
        const int result = WriteFouFile(FromQ(WithExtension(*chosen, "fou")), 1);
        // Result 2 opens the dialog again, and only 0 clears DataModified. After any other result
        // the data still count as unsaved, so the next open command asks about them.
        if (result == 2) continue;  // another name
        if (result == 0) DataModified = 0;
        return;
    }
}

// Keeps CI_MNK in step with each click; FormActivate carries the value the other way.
void TForm1::CB_CI_MNKClick() { CI_MNK = CB_CI_MNK->isChecked() ? 1 : 0; }

void TForm1::N8Click() { ShowModalWindow(*About); }

void TForm1::ExitProgram() {
    // Serves both exit items; with onExit empty they do nothing.
    if (onExit) onExit();
}

}  // namespace kurvola
