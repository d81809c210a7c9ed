// The help pictures of the main window, read from the folder the program started in, or else from the
// program's folder, where the build draws them.
#include "output_fixture.h"

#include "kurvola/ui/help_pictures.h"

#include <QTemporaryDir>

#include <cmath>

namespace kurvola::testing {
namespace {

class HelpPicturesTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        programDir = HelpProgramDir();
        HelpProgramDir() = QStringLiteral(PROGRAM_DIR);  // where the build put the pictures
    }
    void TearDown() override {
        HelpProgramDir() = programDir;
        OutputTest::TearDown();
    }
    // The windows made again with `folder` as the current folder, which is then left again: the
    // program started from there.
    void StartIn(const QString& folder) {
        const QString before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder));
        windows.reset();
        windows = std::make_unique<KurvolaWindows>();
        QDir::setCurrent(before);
        Form1->show();  // filling the work area at its first show
        Form1->resize(1280, 900);
        LoadTable(12, 0.5, [](int i) { return std::sin(k2Pi * i / 12); });
    }
    // A placeholder picture whose width tells which file it was.
    static void PutPicture(const QString& path, int width) {
        forms::Surface picture(width, 60);
        picture.fill(Qt::darkCyan);
        picture.saveBmp(path);
    }
    static bool Visible(std::initializer_list<QWidget*> widgets, bool visible) {
        for (QWidget* w : widgets)
            if (w->isVisible() != visible) return false;
        return true;
    }
    QTemporaryDir start;
    QString programDir;
};

TEST_F(HelpPicturesTest, EachItemShowsItsPictureOverTheGraphsAndHidingBringsThemBack) {
    struct Item {
        forms::MenuItem* TForm1::*item;
        const char* file;
    };
    const Item items[] = {
        {&TForm1::M_Hlp_Approx, "Hlp13.bmp"}, {&TForm1::M_Hlp_Prg_Fou, "Hlp1.bmp"},
        {&TForm1::M_Hlp_Prg_Spl, "Hlp1s.bmp"}, {&TForm1::M_Hlp_Prg_MHK, "Hlp1pMHK.bmp"},
        {&TForm1::M_Hlp_Rjad, "Hlp2.bmp"},     {&TForm1::M_Hlp_Obr, "Hlp3.bmp"},
        {&TForm1::M_Hlp_Diff, "Hlp4.bmp"},     {&TForm1::M_Hlp_Integr, "Hlp5.bmp"},
        {&TForm1::M_Hlp_IntSpl, "Hlp8.bmp"},   {&TForm1::M_Hlp_SglSpl, "Hlp9.bmp"},
        {&TForm1::M_Hlp_MHK, "Hlp12.bmp"},     {&TForm1::M_Hlp_Job_F, "Hlp6.bmp"},
        {&TForm1::M_Hlp_Job_S, "Hlp10.bmp"},   {&TForm1::M_Hlp_Job_MHK, "Hlp11.bmp"},
    };
    for (std::size_t i = 0; i < std::size(items); ++i) PutPicture(start.filePath(items[i].file), 200 + 10 * int(i));
    StartIn(start.path());
    EXPECT_EQ(QString::fromStdString(StartDir), start.path() + "/");

    // Three graphs and a table on view.
    ASSERT_TRUE(Form1->M_Grf_F_P12->click());
    ASSERT_TRUE(Form1->M_Tab_Func->click());
    TForm1& w = *Form1;
    const auto graphs = {static_cast<QWidget*>(w.Image1), static_cast<QWidget*>(w.Image2),
                         static_cast<QWidget*>(w.Image3), static_cast<QWidget*>(w.RE_Tab)};
    ASSERT_TRUE(Visible(graphs, true));

    for (std::size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE(items[i].file);
        ASSERT_TRUE((w.*items[i].item)->click());
        EXPECT_TRUE(Visible(graphs, false));
        EXPECT_TRUE(Visible({w.ImageHlp, w.B_HideHelp}, true));
        const int width = 200 + 10 * int(i);
        EXPECT_EQ(w.ImageHlp->geometry(), QRect(40, 104, width, 60));
        EXPECT_EQ(w.B_HideHelp->pos(), QPoint(width + 45, 104));
        EXPECT_EQ(w.B_HideHelp->text(), "Скрыть окно помощи");
        w.B_HideHelp->click();
        EXPECT_TRUE(Visible({w.ImageHlp, w.B_HideHelp}, false));
        EXPECT_TRUE(Visible(graphs, true));
    }
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(HelpPicturesTest, TheBuiltPicturesShowWhenTheStartFolderHasNone) {
    StartIn(start.path());
    ASSERT_TRUE(Form1->M_Grf_F_P1->click());
    TForm1& w = *Form1;
    ASSERT_TRUE(w.M_Hlp_Obr->click());
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(w.ImageHlp->geometry(), QRect(40, 104, kHelpPictureWidth, kHelpPictureHeight));
    EXPECT_TRUE(Visible({w.ImageHlp, w.B_HideHelp}, true));
    EXPECT_TRUE(Visible({w.Image12, w.Image22}, false));
    EXPECT_EQ(w.B_HideHelp->pos(), QPoint(kHelpPictureWidth + 45, 104));
    // A picture with text on it: dark pixels in its title band and its body, the rest light.
    const forms::Surface& shown = w.ImageHlp->surface();
    int dark = 0, darkInTitle = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 1; x < shown.width() - 1; ++x)
            if (shown.pixel(x, y).lightness() < 100) {
                ++dark;
                if (y > 4 && y < 40) ++darkInTitle;
            }
    EXPECT_GT(darkInTitle, 100);
    EXPECT_GT(dark, 2000);
    EXPECT_LT(dark, shown.width() * shown.height() / 5);
    w.B_HideHelp->click();
    EXPECT_TRUE(Visible({w.Image12, w.Image22}, true));
    EXPECT_TRUE(Visible({w.ImageHlp, w.B_HideHelp}, false));

    // The table editor's two pictures come from the program's folder as well, over its graph.
    WhenModal hook([&](forms::Form& form) {
        ASSERT_EQ(&form, DataForm);
        DataForm->MF_Help_S->click();
        EXPECT_TRUE(DataForm->ImageD_Help->isVisible());
        EXPECT_EQ(DataForm->ImageD_Help->geometry(),
                  QRect(DataForm->ImgGrfData->pos(), QSize(kHelpPictureWidth, kHelpPictureHeight)));
        EXPECT_EQ(DataForm->B_HideWHelp->pos(), DataForm->ImageD_Help->geometry().bottomLeft() + QPoint(0, 1));
        DataForm->B_HideWHelp->click();
        EXPECT_FALSE(DataForm->ImageD_Help->isVisible());
        DataForm->M_Data_Exit->click();
    });
    script.answer(forms::Reply::No);  // the end values of the sine differ by rounding: left as they are
    ASSERT_TRUE(Form1->M_Data->click());
    for (const forms::ShownDialog& dialog : script.shown()) EXPECT_NE(dialog.kind, forms::DialogKind::Error);
}

TEST_F(HelpPicturesTest, AMissingPictureIsReportedAndTheGraphsStayOnView) {
    // Only the folder the program started in counts, not the current one, and then the program's own.
    QTemporaryDir elsewhere, noPictures;
    PutPicture(elsewhere.filePath("Hlp3.bmp"), 100);
    HelpProgramDir() = noPictures.path();
    const QString before = QDir::currentPath();
    StartIn(start.path());
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    ASSERT_TRUE(Form1->M_Grf_F_P1->click());
    ASSERT_TRUE(Form1->M_Hlp_Obr->click());
    QDir::setCurrent(before);

    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().front().kind, forms::DialogKind::Error);
    EXPECT_TRUE(script.texts().front().contains(start.filePath("Hlp3.bmp")));
    EXPECT_TRUE(Visible({Form1->Image12, Form1->Image22}, true));
    EXPECT_TRUE(Visible({Form1->ImageHlp, Form1->B_HideHelp}, false));
}

}  // namespace
}  // namespace kurvola::testing
