/*
 * Checks the dialog layer from two sides: scripted answers standing in for a user, and the real Qt
 * dialogs driven from timers. The scripted tests install a ScriptedDialogs through
 * ScopedDialogService, call forms::dialogs() as program code would, then read back the recorded
 * texts, the problems and the answers left over. The Qt tests call a blocking method of QtDialogs,
 * so whatever acts on the dialog must be armed before that call and runs inside its event loop.
 * Further tests cover the exception guard around handlers and the conversion of old filter
 * strings.
 */
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using forms::Reply;
using forms::Buttons;
using forms::DialogKind;

TEST(ScriptedDialogs, AnswersChoicesFromTheQueueAndRecordsEveryText) {
    forms::ScriptedDialogs script;
    forms::ScopedDialogService use(script);
    // Queued in the order the dialogs below ask. An information box takes no answer from the
    // queue, so Reply::No goes to the first confirm().
    script.answer(Reply::No).answer(Reply::Cancel).chooseFile("/tmp/a.fou").cancelFile().answerPrint(true);

    forms::dialogs().information("Записано в файл:\n/tmp/a.fou");
    EXPECT_EQ(forms::dialogs().confirm("Переписать ?"), Reply::No);
    EXPECT_EQ(forms::dialogs().confirm("Сохранять ?", Buttons::YesNoCancel), Reply::Cancel);
    EXPECT_EQ(forms::dialogs().openFile({.title = "Укажите файл для ввода данных:"}), "/tmp/a.fou");
    EXPECT_EQ(forms::dialogs().saveFile({.title = "Укажите файл для записи данных:"}), std::nullopt);
    QPrinter printer;
    EXPECT_TRUE(forms::dialogs().print(printer));

    // texts() holds the three message boxes, while shown() counts all six dialogs. The title of a
    // file dialog is found in shown()[i].text instead.
    EXPECT_EQ(script.texts(), (QStringList{"Записано в файл:\n/tmp/a.fou", "Переписать ?", "Сохранять ?"}));
    ASSERT_EQ(script.shown().size(), 6u);
    EXPECT_EQ(script.shown()[3].kind, DialogKind::Open);
    EXPECT_EQ(script.shown()[4].text, "Укажите файл для записи данных:");
    EXPECT_EQ(script.shown()[5].kind, DialogKind::Print);
    EXPECT_TRUE(script.problems().isEmpty());
    EXPECT_EQ(script.pending(), 0u);
}

TEST(ScriptedDialogs, ADialogWithoutAFittingAnswerIsAProblemAndCancels) {
    forms::ScriptedDialogs script;
    forms::ScopedDialogService use(script);
    // With nothing queued, a box falls back to the reply that commits to nothing: No for Yes/No,
    // Cancel where Cancel is offered.
    EXPECT_EQ(forms::dialogs().confirm("a ?"), Reply::No);
    EXPECT_EQ(forms::dialogs().confirm("b ?", Buttons::YesNoCancel), Reply::Cancel);
    script.answer(Reply::Cancel);  // not offered by a Yes/No box, and not a file
    EXPECT_EQ(forms::dialogs().confirm("c ?"), Reply::No);
    EXPECT_EQ(forms::dialogs().savePicture({.title = "picture"}), std::nullopt);
    // The two unanswered boxes, the box offered a reply it lacks, and the picture dialog make
    // four. An answer that does not fit stays in the queue, which is why one is still pending
    // afterwards.
    EXPECT_EQ(script.problems().size(), 4);
    EXPECT_EQ(script.pending(), 1u);
}

TEST(ScriptedDialogs, ScopedServiceRestoresThePreviousOne) {
    forms::ScriptedDialogs outer, inner;
    // The scopes must end in reverse order of their creation: the inner one hands the service back
    // to `outer` when its block closes, so the second message lands there.
    forms::ScopedDialogService useOuter(outer);
    {
        forms::ScopedDialogService useInner(inner);
        forms::dialogs().information("inner");
    }
    forms::dialogs().information("outer");
    EXPECT_EQ(inner.texts(), QStringList{"inner"});
    EXPECT_EQ(outer.texts(), QStringList{"outer"});
}

TEST(HandlerGuard, AnEscapingExceptionIsShownInAnErrorBoxAndTheProgramGoesOn) {
    forms::ScriptedDialogs script;
    forms::ScopedDialogService use(script);
    bool after = false;
    forms::runGuarded([] { throw forms::Error("Не удалось прочитать рисунок"); });
    forms::runGuarded([] { throw 42; });
    // The variant with a result returns false when the handler throws, so a caller gets a defined
    // value.
    EXPECT_FALSE(forms::runGuarded(std::function<bool()>([]() -> bool { throw std::runtime_error("query"); })));
    // guarded() only wraps the handler; the trailing call runs it.
    forms::guarded([&] { after = true; })();
    EXPECT_TRUE(after);
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[0].kind, DialogKind::Error);
    // A thrown value that is not an exception has no message, so 42 still brings up a box, but
    // with an empty text.
    EXPECT_EQ(script.texts(), (QStringList{"Не удалось прочитать рисунок", "", "query"}));
}

TEST(FileDialogFilter, OldFiltersBecomeQtNameFiltersWithStarDotStarAsEveryFile) {
    // An old filter alternates descriptions and masks, split by '|'. The mask ends up once in
    // brackets even where the description carries it bare, as in the second row, and a list such
    // as *.txt;*.lst is joined with spaces. An empty filter gives an empty list.
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Файлы данных (*.fou)|*.fou|Все файлы (*.*)|*.*", {"Файлы данных (*.fou)", "Все файлы (*)"}},
        {"Bitmaps (*.bmp)|*.bmp|Все файлы *.*|*.*", {"Bitmaps (*.bmp)", "Все файлы (*)"}},
        {"Текстовые файлы|*.txt;*.lst", {"Текстовые файлы (*.txt *.lst)"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(forms::qtNameFilters(c.filter), c.expected) << c.filter;
}

}  // namespace

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs `act` on the modal dialog once it is up; a dialog still open later is closed so that a failing
// test cannot hang.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        timer_.setInterval(10);
        // The callback holds `this`, so the driver has to outlive the blocking dialog call;
        // destroying it stops the timer.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (act_) {
                // Moved out and cleared before the call: the action may let events run, and a tick
                // arriving meanwhile must not start it again. A moved-from std::function has no
                // specified content, hence the explicit null.
                auto once = std::move(act_);
                act_ = nullptr;
                once(modal);
            } else if (++tries_ > 50) {
                // Ticks are counted only after the action has run and while a modal widget is up,
                // so a stuck dialog is closed after about half a second (51 ticks of 10 ms).
                modal->close();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
    std::function<void(QWidget*)> act_;
    int tries_ = 0;
};

TEST(QtDialogs, MessageBoxesReturnThePressedButton) {
    forms::QtDialogs qt;
    ModalDriver pressNo([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Коридор сглаживания изображать ?");
        // Found by its Russian caption. If no button matched, the driver would close the box later
        // and the reply would be Cancel instead of No, so the test fails without hanging.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Нет") b->click();
    });
    EXPECT_EQ(qt.confirm("Коридор сглаживания изображать ?", Buttons::YesNoCancel), Reply::No);
    ModalDriver closeIt([](QWidget* w) { w->close(); });  // the title bar's close of a Yes/No/Cancel box
    EXPECT_EQ(qt.confirm("?", Buttons::YesNoCancel), Reply::Cancel);
}

TEST(QtDialogs, SaveDialogIsQtsOwnAddsTheExtensionAndAsksNoOverwriteQuestion) {
    const QString dir = QStringLiteral(TEST_OUTPUT_DIR "/dialogs");
    QDir().mkpath(dir);
    // The target exists beforehand, so a dialog that asked about overwriting would have a reason
    // to do so here.
    QFile existing(dir + "/data.fou");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    forms::QtDialogs qt;
    ModalDriver typeAName([](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->windowTitle(), "Укажите файл для записи данных:");
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Файлы данных (*.fou)", "Все файлы (*)"}));
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // Typed without an extension: the "data.fou" expected below can only come from
        // defaultExtension.
        name->setText("data");
        // accept() is protected in QFileDialog, but as a slot it can be reached by name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const auto chosen = qt.saveFile({.title = "Укажите файл для записи данных:",
                                     .filter = "Файлы данных (*.fou)|*.fou|Все файлы (*.*)|*.*",
                                     .defaultExtension = "fou",
                                     .directory = dir});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).absoluteFilePath(), QFileInfo(dir + "/data.fou").absoluteFilePath());
}

}  // namespace

namespace {

// Runs `act` on the dialog that opens next; while it lives, rejects every open dialog after a while, so
// that a dialog that refuses the action cannot hang the test.
template <typename Dialog>
class OnNextDialog {
public:
    // Create this right before the blocking call. The action is posted with zero delay and runs
    // once, on the next pass of the event loop; if events were processed earlier, or the active
    // dialog had another type, it would be spent without effect.
    explicit OnNextDialog(std::function<void(Dialog&)> act) {
        QTimer::singleShot(0, [act] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) act(*dialog);
        });
        rescue_.setSingleShot(true);
        // Loops because dialogs can be stacked, for example a warning above a file dialog:
        // rejecting the top one uncovers the next. The timer is a member, so a test that ends
        // within three seconds cancels it.
        QObject::connect(&rescue_, &QTimer::timeout, [] {
            while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
        });
        rescue_.start(3000);
    }

private:
    QTimer rescue_;
};

TEST(QtDialogs, TheStandardDialogsAndButtonsSpeakRussian) {
    auto* app = dynamic_cast<forms::Application*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(app->translated());
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Отмена");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), "Сохранить");
    QFileDialog files;
    // A native dialog has no Qt child widgets, so findChild() below depends on this option.
    files.setOption(QFileDialog::DontUseNativeDialog, true);
    files.setAcceptMode(QFileDialog::AcceptSave);
    auto* box = files.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QStringList texts;
    // The mnemonic marks are stripped, since "&Save" would otherwise slip past the check for
    // "Save".
    for (QAbstractButton* b : box->buttons()) texts << b->text().remove('&');
    EXPECT_TRUE(texts.contains("Сохранить")) << texts.join(", ").toStdString();
    EXPECT_FALSE(texts.contains("Save"));
}

TEST(QtDialogs, AMessageBoxIsWideEnoughForItsCaption) {
    forms::QtDialogs qt;
    int width = 0;
    OnNextDialog<QMessageBox> act([&](QMessageBox& box) {
        // Measured before the click, while the box is still laid out on screen. The message is
        // short, so the caption is what demands the width.
        width = box.width();
        box.buttons().front()->click();
    });
    EXPECT_EQ(qt.messageBox(forms::BoxKind::Information, " З а п и с а н о ", forms::Buttons::Ok), Reply::Ok);
    EXPECT_GE(width, forms::titleBarWidth("Информация"));
}

TEST(QtDialogs, TheOpenDialogLetsANameThroughThatDoesNotExist) {
    QTemporaryDir folder;
    forms::QtDialogs qt;
    OnNextDialog<QFileDialog> act([](QFileDialog& dialog) {
        // The folder is empty, so the name does not exist. A dialog insisting on an existing file
        // would stay open until the rescue timer rejected it, and no name would be returned.
        dialog.selectFile("a.txt");
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    const std::optional<QString> chosen =
        qt.openFile({.title = "Укажите файл для ввода данных:", .filter = "Файлы данных (*.fou)|*.fou",
                     .defaultExtension = "fou", .directory = folder.path()});
    // The name keeps its own extension: defaultExtension "fou" is not added to "a.txt".
    EXPECT_EQ(chosen, folder.filePath("a.txt"));
}

}  // namespace
