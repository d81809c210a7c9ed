#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/scripted_dialogs.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using forms::Reply;
using forms::Buttons;
using forms::DialogKind;

TEST(ScriptedDialogs, AnswersChoicesFromTheQueueAndRecordsEveryText) {
    forms::ScriptedDialogs script;
    forms::ScopedDialogService use(script);
    script.answer(Reply::No).answer(Reply::Cancel).chooseFile("/tmp/a.fou").cancelFile().answerPrint(true);

    forms::dialogs().information("Записано в файл:\n/tmp/a.fou");
    EXPECT_EQ(forms::dialogs().confirm("Переписать ?"), Reply::No);
    EXPECT_EQ(forms::dialogs().confirm("Сохранять ?", Buttons::YesNoCancel), Reply::Cancel);
    EXPECT_EQ(forms::dialogs().openFile({.title = "Укажите файл для ввода данных:"}), "/tmp/a.fou");
    EXPECT_EQ(forms::dialogs().saveFile({.title = "Укажите файл для записи данных:"}), std::nullopt);
    QPrinter printer;
    EXPECT_TRUE(forms::dialogs().print(printer));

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
    EXPECT_EQ(forms::dialogs().confirm("a ?"), Reply::No);
    EXPECT_EQ(forms::dialogs().confirm("b ?", Buttons::YesNoCancel), Reply::Cancel);
    script.answer(Reply::Cancel);  // not offered by a Yes/No box, and not a file
    EXPECT_EQ(forms::dialogs().confirm("c ?"), Reply::No);
    EXPECT_EQ(forms::dialogs().savePicture({.title = "picture"}), std::nullopt);
    EXPECT_EQ(script.problems().size(), 4);
    EXPECT_EQ(script.pending(), 1u);
}

TEST(ScriptedDialogs, ScopedServiceRestoresThePreviousOne) {
    forms::ScriptedDialogs outer, inner;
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
    EXPECT_FALSE(forms::runGuarded(std::function<bool()>([]() -> bool { throw std::runtime_error("query"); })));
    forms::guarded([&] { after = true; })();
    EXPECT_TRUE(after);
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[0].kind, DialogKind::Error);
    EXPECT_EQ(script.texts(), (QStringList{"Не удалось прочитать рисунок", "", "query"}));
}

TEST(FileDialogFilter, OldFiltersBecomeQtNameFiltersWithStarDotStarAsEveryFile) {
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
