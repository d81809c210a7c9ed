// The table's text file, the table-format dialog, pictures of graphs and windows, and printing.
#include "kurvola/ui/format_tab.h"
#include "kurvola/ui/picture_export.h"
#include "output_fixture.h"
#include "platform/dos/testing/write_fault_cases.h"
#include "platform/forms/printing.h"

#include <QDir>
#include <QImageReader>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace kurvola::testing {
namespace {

using forms::Reply;

// A file that cannot be read as a picture gives QSize(), which is -1 x -1, so it never equals the
// size of a widget in a comparison.
QSize BmpSize(const QString& path) {
    QImageReader reader(path, "BMP");
    return reader.canRead() ? reader.size() : QSize();
}

// WriteOnly empties a file that is already there. The file is closed when `file` goes out of
// scope, so the bytes are on disk before the caller clicks a command. A failed ASSERT here leaves
// this helper only, and the calling test runs on.
void PutFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// `dir` is made anew for every test and deleted with the fixture, so file names can repeat between
// tests without raising the question about an existing file.
class CommandsTest : public OutputTest {
protected:
    // One full period in 8 steps, F[0] to F[8]. The cosine is 1 at both ends, so LoadTable has no
    // question about unequal end values to answer.
    void LoadCosine() { LoadTable(8, 0.25, [](int i) { return std::cos(k2Pi * i / 8); }); }
    QTemporaryDir dir;
};

TEST_F(CommandsTest, TheTextFileHoldsTheTableLinesExactly) {
    LoadCosine();
    // Four table steps per interval: 8 intervals give 32 steps and so 33 rows, which with the
    // heading make the 8 * 4 + 2 = 34 lines counted below.
    Form1->UD_Drob->setPosition(4);
    ASSERT_TRUE(Form1->M_Tab_F_P1->click());
    const QString name = dir.filePath("table.txt");
    // Replies are queued before the click, because the command runs its dialogs to the end inside
    // click().
    script.chooseFile(name);
    ASSERT_TRUE(Form1->M_Tab_to_TXT->click());
    EXPECT_EQ(script.texts(), QStringList{" З а п и с а н о "});
    EXPECT_EQ(script.shown().front().options.defaultExtension, "txt");
    const QByteArray text = FileBytes(name);
    EXPECT_EQ(text.count('\n'), 8 * 4 + 2);
    // The lines are joined by newlines and the last one gets its own, so the file ends with a
    // newline. The comparison is in UTF-8 bytes, which also fixes the encoding of the Cyrillic
    // heading.
    EXPECT_EQ(text, (Form1->RE_Tab->lines().join('\n') + '\n').toUtf8());
    EXPECT_TRUE(text.startsWith(QStringLiteral("  i     t, c       S, м        Ряд    Произв-я 1\n").toUtf8()));
}

TEST_F(CommandsTest, AnExistingTextFileIsReplacedOnlyAfterYes) {
    LoadCosine();
    ASSERT_TRUE(Form1->M_Tab_Func->click());
    const QString old = dir.filePath("old.txt");
    const QString other = dir.filePath("other.txt");
    PutFile(old, "old\n");
    const QString question = QStringLiteral("Файл\n") + old + "\nсуществует. Переписать ?";

    // No asks for another name; a cancelled dialog then ends the command.
    script.chooseFile(old).answer(Reply::No).chooseFile(other).answer(Reply::Cancel);
    // The second name must exist before the click, or the command would write it without asking
    // and the Cancel would stay unused in the script.
    PutFile(other, "other\n");
    ASSERT_TRUE(Form1->M_Tab_to_TXT->click());
    EXPECT_EQ(script.texts(), (QStringList{question, QStringLiteral("Файл\n") + other + "\nсуществует. Переписать ?"}));
    EXPECT_EQ(FileBytes(old), "old\n");
    EXPECT_EQ(FileBytes(other), "other\n");

    // The script collects texts over several commands, so it is cleared to leave just those of the
    // next click.
    script.clear();
    script.chooseFile(old).answer(Reply::Yes);
    ASSERT_TRUE(Form1->M_Tab_to_TXT->click());
    EXPECT_EQ(script.texts(), (QStringList{question, " З а п и с а н о "}));
    // With one step per interval there are 9 rows and the heading, 10 lines.
    EXPECT_EQ(FileBytes(old).count('\n'), 8 + 2);

    // A file that cannot be made: the message, nothing written.
    script.clear();
    // The parent folder does not exist, so the file cannot be created. As there is no old file
    // either, no question comes before the message.
    const QString missing = dir.filePath("no/such/folder.txt");
    script.chooseFile(missing);
    ASSERT_TRUE(Form1->M_Tab_to_TXT->click());
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Файл\n") + missing + "\nне открылся."});
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(CommandsTest, FormatDialogStoresOnOkOnlyAndTheNextTableUsesIt) {
    LoadCosine();
    ASSERT_TRUE(Form1->M_Tab_Func->click());
    const QStringList plain = Form1->RE_Tab->lines();
    // The hook is returned as a prvalue, built directly in the caller's variable. That matters
    // because the destructor of WhenModal clears the hook: a temporary copy would clear it before
    // the dialog opens. `button` is captured by value, since the body runs after this lambda has
    // returned.
    const auto choose = [](forms::Button* button) {
        return WhenModal([button](forms::Form& form) {
            ASSERT_EQ(&form, Format_Tab);
            Format_Tab->RG_FFun->setItemIndex(3);
            Format_Tab->CBox_TabSeparat->setChecked(true);
            button->click();
        });
    };
    {
        // Button2 cancels and Button1 below accepts. The braces end each hook before the next is
        // set, as the destructor clears whichever hook is in force.
        const auto hook = choose(Format_Tab->Button2);
        ASSERT_TRUE(Form1->M_Tab_Format->click());
    }
    // Entries 1 and 8 are where the radio group's index and the check box end up after OK, so
    // these two would show a cancel that stored something.
    EXPECT_EQ(FmtCodes[1], 0);
    EXPECT_EQ(FmtCodes[8], 0);
    {
        // The dialog opens with what is stored, not with the choice left by the cancel.
        WhenModal hook([](forms::Form&) {
            EXPECT_EQ(Format_Tab->RG_FFun->itemIndex(), 0);
            EXPECT_FALSE(Format_Tab->CBox_TabSeparat->isChecked());
            Format_Tab->Button2->click();
        });
        ASSERT_TRUE(Form1->M_Tab_Format->click());
    }
    {
        const auto hook = choose(Format_Tab->Button1);
        ASSERT_TRUE(Form1->M_Tab_Format->click());
    }
    EXPECT_EQ(Format_Tab->modalResult(), forms::mrOk);
    // Index 3 of the radio group lands in entry 1 and the checked box as 1 in entry 8. Comparing
    // the whole array also shows that the other entries keep their 0.
    EXPECT_EQ(FmtCodes, (std::array<int, 9>{0, 3, 0, 0, 0, 0, 0, 0, 1}));
    // The table shown stays as it was; the next one takes the new formats.
    EXPECT_EQ(Form1->RE_Tab->lines(), plain);
    ASSERT_TRUE(Form1->M_Tab_Func->click());
    char row[100];
    std::snprintf(row, sizeof row, "%4d |%11.3e |%11.4f |%11.4f", 0, 0.0, F[0], F[0]);
    EXPECT_EQ(Form1->RE_Tab->line(1), row);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(CommandsTest, AWindowPictureHasTheWindowsSizeAndIsWrittenOnlyAfterYes) {
    LoadCosine();
    const QString name = dir.filePath("window.bmp");
    script.chooseFile(name);
    ASSERT_TRUE(Form1->M_Form_to_BMP->click());
    EXPECT_EQ(script.texts(), QStringList{" З а п и с а н о "});
    EXPECT_EQ(script.shown().front().kind, forms::DialogKind::SavePicture);
    EXPECT_EQ(BmpSize(name), Form1->size());
    // The client area lies at the top left of the picture.
    const QImage picture(name);
    const QImage client = Form1->client()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(5, 5), client.pixelColor(5, 5));

    const QByteArray before = FileBytes(name);
    // No goes first, while the file still holds the first picture. The bytes must then equal
    // `before` after No and differ from it after Yes.
    for (const Reply answer : {Reply::No, Reply::Yes}) {
        script.clear();
        script.chooseFile(name).answer(answer);
        Form1->UD_Drob->setPosition(Drob == 1 ? 2 : 1);  // something else to see
        ASSERT_TRUE(Form1->M_Form_to_BMP->click());
        QStringList texts{QStringLiteral("Файл\n") + name + "\nсуществует. Переписать?"};
        if (answer == Reply::Yes) texts << " З а п и с а н о ";
        EXPECT_EQ(script.texts(), texts);
        EXPECT_EQ(FileBytes(name) == before, answer == Reply::No);
    }

    // The table editor's window, through its own dialog; a cancelled dialog writes nothing.
    script.clear();
    const QString editorName = dir.filePath("editor.bmp");
    // A fixed size, to be found again in the picture's 1000 x 700.
    DataForm->resize(1000, 700);
    DataForm->show();
    script.cancelFile();
    ASSERT_TRUE(DataForm->M_Frm_to_BMP->click());
    EXPECT_FALSE(QFile::exists(editorName));
    script.chooseFile(editorName);
    ASSERT_TRUE(DataForm->M_Frm_to_BMP->click());
    EXPECT_EQ(BmpSize(editorName), QSize(1000, 700));
    EXPECT_EQ(script.shown().front().options.filter, "Bitmaps (*.bmp)|*.bmp|Все файлы (*.*)|*.*");
}

TEST_F(CommandsTest, EachGraphOfTheLayoutIsSavedAtItsSize) {
    LoadCosine();
    TForm1& w = *Form1;
    struct Case {
        forms::MenuItem* TForm1::*graphs;
        forms::MenuItem* TForm1::*picture;
        forms::Image* TForm1::*image;
    };
    // The same picture command saves a different image in each layout: the upper one writes
    // Image11, Image12 or Image1 for one, two or three graphs. Each row therefore sets the layout
    // first and then names the image expected in the file.
    const Case cases[] = {
        {&TForm1::M_Grf_Func, &TForm1::M_upGrf_to_BMP, &TForm1::Image11},
        {&TForm1::M_Grf_F_P1, &TForm1::M_upGrf_to_BMP, &TForm1::Image12},
        {&TForm1::M_Grf_F_P1, &TForm1::M_downGrf_to_BMP, &TForm1::Image22},
        {&TForm1::M_Grf_F_P12, &TForm1::M_upGrf_to_BMP, &TForm1::Image1},
        {&TForm1::M_Grf_F_P12, &TForm1::M_midlGrf_to_BMP, &TForm1::Image2},
        {&TForm1::M_Grf_F_P12, &TForm1::M_downGrf_to_BMP, &TForm1::Image3},
    };
    int n = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE((w.*c.graphs)->click());
        // A new name for each case keeps the question about an existing file out of the expected
        // texts.
        const QString name = dir.filePath(QString("graph%1.bmp").arg(++n));
        script.clear();
        script.chooseFile(name);
        ASSERT_TRUE((w.*c.picture)->click());
        EXPECT_EQ(script.texts(), QStringList{" З а п и с а н о "});
        EXPECT_EQ(script.shown().front().options.defaultExtension, "bmp");
        forms::Image& image = *(w.*c.image);
        EXPECT_EQ(BmpSize(name), image.size()) << name.toStdString();
        // Both sides are brought to RGB32 because QImage's comparison also looks at the format,
        // and a picture loaded from a BMP need not have that of the surface.
        EXPECT_EQ(QImage(name).convertToFormat(QImage::Format_RGB32),
                  image.surface().image().convertToFormat(QImage::Format_RGB32));
    }
    // Two graphs: the derivative is the lower one, half the height of the single graph.
    ASSERT_TRUE(w.M_Grf_F_P1->click());
    EXPECT_EQ(w.M_upGrf_to_BMP->caption(), "Верхний ...");
    EXPECT_FALSE(w.M_midlGrf_to_BMP->visible());
    EXPECT_EQ(w.Image22->height(), w.Image11->height() / 2);
}

TEST_F(CommandsTest, TheEditorsGraphPictureAsksBeforeReplacingAFile) {
    LoadCosine();
    DataForm->resize(1000, 700);
    DataForm->show();
    ASSERT_TRUE(DataForm->M_Data_Grf_F->click());
    const QString name = dir.filePath("graph.bmp");
    PutFile(name, "kept");
    const QString question = QStringLiteral("Файл\n") + name + "существует. Переписать ?";

    // No: the dialog again; Cancel: the end. Nothing is written either way.
    script.chooseFile(name).answer(Reply::No).cancelFile();
    ASSERT_TRUE(DataForm->M_Grf_to_BMP->click());
    script.chooseFile(name).answer(Reply::Cancel);
    ASSERT_TRUE(DataForm->M_Grf_to_BMP->click());
    // The script was not cleared between the two clicks, so this is one question from each.
    EXPECT_EQ(script.texts(), (QStringList{question, question}));
    EXPECT_EQ(FileBytes(name), "kept");

    script.clear();
    script.chooseFile(name).answer(Reply::Yes);
    ASSERT_TRUE(DataForm->M_Grf_to_BMP->click());
    EXPECT_EQ(script.texts(), (QStringList{question, " З а п и с а н о "}));
    EXPECT_EQ(BmpSize(name), DataForm->ImgGrfData->size());
    EXPECT_EQ(QImage(name).convertToFormat(QImage::Format_RGB32),
              DataForm->ImgGrfData->surface().image().convertToFormat(QImage::Format_RGB32));

    // A picture that cannot be written: the error is shown, " З а п и с а н о " is not.
    script.clear();
    script.chooseFile(dir.filePath("no/such/graph.bmp"));
    ASSERT_TRUE(DataForm->M_Grf_to_BMP->click());
    // The file dialog counts as shown too: it comes first and the error second.
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown().back().kind, forms::DialogKind::Error);
}

// Each failing step of the write: the table's text file and the graph's picture keep the old file, the
// failure is shown and " З а п и с а н о " is not.
TEST_F(CommandsTest, EachFailingStepOfAWriteKeepsTheOldFile) {
    LoadCosine();
    ASSERT_TRUE(Form1->M_Tab_Func->click());
    DataForm->resize(1000, 700);
    DataForm->show();
    ASSERT_TRUE(DataForm->M_Data_Grf_F->click());
    const QString table = dir.filePath("old.txt");
    const QString picture = dir.filePath("old.bmp");
    for (const std::string& fault : write_fault_test::step_faults) {
        SCOPED_TRACE(fault);
        // Both files are put back in every round, before the fault is set. The fault then lasts to
        // the end of the round and covers both commands.
        PutFile(table, "old\n");
        PutFile(picture, "kept");
        write_fault_test::InjectedFault injected(fault);

        script.clear();
        script.chooseFile(table).answer(Reply::Yes);
        ASSERT_TRUE(Form1->M_Tab_to_TXT->click());
        EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("Файл\n") + table + "\nсуществует. Переписать ?",
                                               QStringLiteral("Файл\n") + table + "\nне открылся."}));
        EXPECT_EQ(FileBytes(table), "old\n");

        script.clear();
        script.chooseFile(picture).answer(Reply::Yes);
        ASSERT_TRUE(DataForm->M_Grf_to_BMP->click());
        // The file dialog, the question about the old file, and the error.
        ASSERT_EQ(script.shown().size(), 3u);
        EXPECT_EQ(script.shown().back().kind, forms::DialogKind::Error);
        EXPECT_EQ(script.texts().back(), QStringLiteral("Не удалось записать рисунок в файл\n") + picture);
        EXPECT_EQ(FileBytes(picture), "kept");
        // Hidden entries are listed as well, so a temporary file left behind by either write would
        // show up here. QDir sorts by name, which puts old.bmp first.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"old.bmp", "old.txt"}));
    }
}

// Counts the page objects in the raw PDF. The lookahead skips the page tree node, "/Type /Pages",
// so a file with that node and one "/Type /Page" gives 1. A missing file reads as empty and gives
// -1, as does one without the PDF signature. Latin-1 turns each byte into one character, so binary
// data cannot upset the search.
int PdfPages(const QString& path) {
    const QByteArray pdf = FileBytes(path);
    if (!pdf.startsWith("%PDF")) return -1;
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

TEST_F(CommandsTest, PrintingAWindowGivesOnePage) {
    LoadCosine();
    ASSERT_TRUE(Form1->M_Tab_Func->click());
    const QString pdf = dir.filePath("main.pdf");
    // The shared printer writes to a PDF file, so the result can be read back without a device.
    forms::printer().setOutputFormat(QPrinter::PdfFormat);
    forms::printer().setOutputFileName(pdf);
    // A refused print dialog must leave no file. The accepted one after it uses the same name, so
    // the page counted there comes from the second click.
    script.answerPrint(false);
    ASSERT_TRUE(Form1->M_Form_Print->click());
    EXPECT_FALSE(QFile::exists(pdf));
    script.answerPrint(true);
    ASSERT_TRUE(Form1->M_Form_Print->click());
    EXPECT_EQ(PdfPages(pdf), 1);

    const QString editorPdf = dir.filePath("editor.pdf");
    forms::printer().setOutputFileName(editorPdf);
    DataForm->show();
    script.answerPrint(true);
    ASSERT_TRUE(DataForm->M_Frm_to_PRN->click());
    EXPECT_EQ(PdfPages(editorPdf), 1);
    EXPECT_TRUE(script.texts().isEmpty());
}

}  // namespace
}  // namespace kurvola::testing
