/*
 * Exercises forms as a user would: menus, modal display, closing, keyboard handling and window
 * geometry. Modal tests install a hook before ShowModal(), which blocks; the hook receives the
 * shown form, presses keys or buttons, and has to end the form by a modal result or a close. Tests
 * that depend on real geometry or activation first wait for the window system, because those
 * values settle only after show().
 */
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_dialogs.h"

#include <QAction>
#include <QWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The hook belongs to the class, not to one form, so it is cleared on destruction. Left in place,
// it would run in a later test with references to locals that are gone.
struct ModalHook {
    explicit ModalHook(std::function<void(forms::Form&)> hook) { forms::Form::setModalHook(std::move(hook)); }
    ~ModalHook() { forms::Form::setModalHook({}); }
};

TEST(Menu, ItemsAndWholeSubmenusAreEnabledHiddenAndRenamedAtRunTime) {
    forms::Form form("Главное окно", 400, 300);
    int opened = 0, series = 0, saved = 0;
    forms::MenuItem& files = form.menuBar().addSubmenu("Файлы");
    forms::MenuItem& open = files.addItem("Ввести данные ...", [&] { ++opened; });
    forms::MenuItem& separator = files.addItem("-");
    forms::MenuItem& toBmp = files.addSubmenu("График -> в BMP-файл");
    forms::MenuItem& upper = toBmp.addItem("Верхний ...", [&] { ++saved; });
    forms::MenuItem& command = form.menuBar().addItem("Разложить в ряд", [&] { ++series; });

    EXPECT_TRUE(separator.isSeparator());
    // A line only: the styles would draw a separator's text beside its line.
    EXPECT_EQ(separator.caption(), "-");
    EXPECT_TRUE(separator.action()->text().isEmpty());
    // count() covers direct children only: the item inside the BMP submenu adds nothing to either
    // number, while find() does look into submenus.
    EXPECT_EQ(form.menuBar().count(), 2);
    EXPECT_EQ(files.count(), 3);
    EXPECT_EQ(form.menuBar().find("Верхний ..."), &upper);

    EXPECT_TRUE(open.click());
    EXPECT_TRUE(command.click());
    command.setEnabled(false);
    EXPECT_FALSE(command.click());
    toBmp.setEnabled(false);  // the whole submenu
    // The item itself was not disabled; click() also takes the state of the submenu around it into
    // account.
    EXPECT_FALSE(upper.click());
    // Leaves open which of the two actions carries the disabled state, as long as they are not
    // both enabled.
    EXPECT_FALSE(upper.action()->isEnabled() && toBmp.action()->isEnabled());
    toBmp.setEnabled(true);
    upper.setCaption("Вывести ...");
    EXPECT_EQ(upper.caption(), "Вывести ...");
    EXPECT_TRUE(upper.click());
    upper.setVisible(false);
    EXPECT_FALSE(upper.click());
    EXPECT_FALSE(upper.action()->isVisible());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(series, 1);
    EXPECT_EQ(saved, 1);

    // The Qt menu really carries the state the user sees.
    QMenuBar* bar = form.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), "Файлы");
    // Still off from setEnabled(false) above; the Qt action has to agree with what click()
    // reported.
    EXPECT_FALSE(bar->actions()[1]->isEnabled());
    // A plain command cannot take children; only items made by addSubmenu() and the bar itself do
    // so in this test.
    EXPECT_THROW(command.addItem("x"), forms::Error);
}

TEST(Menu, AHandlerExceptionIsShownAndTheMenuGoesOn) {
    forms::ScriptedDialogs script;
    forms::ScopedDialogService use(script);
    forms::Form form("f", 200, 100);
    forms::MenuItem& bad = form.menuBar().addItem("Помощь", [] { throw forms::Error("Hlp3.bmp не найден"); });
    bad.action()->trigger();  // as a user's click delivers it
    // True means that the handler was run, not that it succeeded. The click and the trigger above
    // each show their own box, which makes two equal texts.
    EXPECT_TRUE(bad.click());
    EXPECT_EQ(script.texts(), (QStringList{"Hlp3.bmp не найден", "Hlp3.bmp не найден"}));
}

TEST(Form, ShowModalReturnsTheModalResultAHandlerSets) {
    forms::Form dialog("Формат таблиц", 300, 200);
    forms::Button store(dialog.client(), "Запомнить изменения", 10, 10, 150);
    store.onClick([&] { dialog.setModalResult(forms::mrOk); });
    int shows = 0;
    dialog.onShow([&] { ++shows; });
    ModalHook hook([&](forms::Form& shown) {
        EXPECT_EQ(&shown, &dialog);
        EXPECT_TRUE(shown.isVisible());
        // The click runs the handler that sets the modal result, and that is what lets ShowModal()
        // return.
        QTest::mouseClick(&store, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.ShowModal(), forms::mrOk);
    EXPECT_FALSE(dialog.isVisible());
    // The hook runs again and clicks again, so mrOk is a fresh result and onShow fires a second
    // time.
    EXPECT_EQ(dialog.ShowModal(), forms::mrOk);  // can be shown again
    EXPECT_EQ(shows, 2);
}

TEST(Form, CloseQueryHoldsForModalResultsTitleBarAndEsc) {
    forms::Form editor("Таблица анализируемой функции", 400, 300);
    forms::Edit step(editor.client(), 10, 10);
    forms::Button leave(editor.client(), "Выход без запоминания", 10, 40, 150);
    leave.setCancel(true);
    leave.onClick([&] { editor.setModalResult(forms::mrCancel); });
    bool valid = false;
    int queries = 0;
    editor.onCloseQuery([&] {
        ++queries;
        return valid;
    });
    std::vector<int> resultsSeen;
    ModalHook hook([&](forms::Form& shown) {
        shown.setModalResult(forms::mrOk);  // refused: the result is taken back
        resultsSeen.push_back(shown.modalResult());
        // Focus goes into the edit first, so that Esc has to find its way from a child control to
        // the cancel button.
        step.setFocus();
        QTest::keyClick(&step, Qt::Key_Escape);  // the cancel button, refused too, even from inside an edit
        EXPECT_FALSE(shown.closeForm());       // and the title bar's close
        resultsSeen.push_back(shown.isVisible() ? 1 : 0);
        valid = true;
        QTest::keyClick(&step, Qt::Key_Escape);
    });
    EXPECT_EQ(editor.ShowModal(), forms::mrCancel);
    // One query per attempt: mrOk, Esc and closeForm() are refused while `valid` is false, then
    // the second Esc is let through.
    EXPECT_EQ(queries, 4);
    EXPECT_EQ(resultsSeen, (std::vector<int>{forms::mrNone, 1}));
}

TEST(Form, EscWithoutACancelButtonLeavesTheFormOpen) {
    forms::Form editor("Таблица анализируемой функции", 400, 300);
    forms::Edit step(editor.client(), 10, 10);
    forms::Button exit(editor.client(), "Выход", 10, 40);  // not a cancel button
    forms::Button hiddenCancel(editor.client(), "Отмена", 10, 70);
    hiddenCancel.setCancel(true);
    hiddenCancel.hide();  // a cancel button out of sight does not count
    int queries = 0;
    editor.onCloseQuery([&] {
        ++queries;
        return true;
    });
    bool openAfterEsc = false;
    ModalHook hook([&](forms::Form& shown) {
        step.setFocus();
        QTest::keyClick(&step, Qt::Key_Escape);
        // Sent to the form as well as to the edit, since the key can arrive by either way; neither
        // may close the form or ask the close query.
        QTest::keyClick(&shown, Qt::Key_Escape);
        openAfterEsc = shown.isVisible() && shown.isModal();
        shown.setModalResult(forms::mrOk);
    });
    EXPECT_EQ(editor.ShowModal(), forms::mrOk);
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(queries, 1);  // only the result's
}

TEST(Form, ShowingAVisibleFormModallyIsAnError) {
    forms::Form form("f", 100, 100);
    form.show();
    EXPECT_THROW(form.ShowModal(), forms::Error);
}

TEST(Form, ControlsArePlacedInTheClientAreaBelowTheMenuBar) {
    forms::Form form("f", 400, 300);
    form.menuBar().addItem("Данные");
    forms::Label label(form.client(), "Файл данных: fourier.fou", 8, 4);
    form.show();
    // The menu bar gets its height during layout, so the client area's offset is read only once
    // the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Relative to the client area, so the menu bar does not shift it.
    EXPECT_EQ(label.pos(), QPoint(8, 4));
    EXPECT_GT(form.client()->y(), 0);
    EXPECT_EQ(form.clientHeight(), form.height() - form.client()->y());
    EXPECT_EQ(form.clientWidth(), 400);
    EXPECT_GT(label.width(), 100);  // sized to its caption
}

}  // namespace

namespace {

TEST(Form, ActivateFiresWhenShownAndOnReturnFromAModalForm) {
    forms::Form main("main", 400, 300);
    forms::Form modal("modal", 200, 100);
    int activations = 0;
    main.onActivate([&] { ++activations; });
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations >= 1; }));
    // Showing may activate the window more than once, so the count reached so far is the baseline
    // rather than an assumed 1.
    const int first = activations;
    ModalHook hook([](forms::Form& shown) { shown.setModalResult(forms::mrCancel); });
    // Closed by the hook at once; the activation of `main` follows through the event loop, hence
    // the wait after it.
    modal.ShowModal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations > first; }));
}

}  // namespace

namespace {

TEST(Form, AltWithALetterOpensTheMarkedMenuAndNeverTypesIt) {
    forms::Form form("f", 400, 300);
    int data = 0, files = 0;
    forms::MenuItem& fileMenu = form.menuBar().addSubmenu("&Graphs");
    fileMenu.addItem("Open", [&] { ++files; });
    form.menuBar().addItem("&Data", [&] { ++data; });
    // Shares the `data` counter, so a disabled command that ran after all would show up as 2.
    forms::MenuItem& off = form.menuBar().addItem("&Off", [&] { ++data; });
    off.setEnabled(false);
    forms::Edit constant(form.client(), 10, 10);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    constant.setFocus();

    // Sent to the focused edit on purpose: the form has to catch Alt with a letter before the edit
    // takes it as text.
    QTest::keyClick(&constant, Qt::Key_D, Qt::AltModifier);  // the command
    EXPECT_EQ(data, 1);
    QTest::keyClick(&constant, Qt::Key_F, Qt::AltModifier);  // no menu marks f
    QTest::keyClick(&constant, Qt::Key_O, Qt::AltModifier);  // a disabled command does not run
    EXPECT_EQ(data, 1);
    EXPECT_EQ(constant.text(), "");
    QTest::keyClicks(&constant, "1,5");  // plain typing still types
    EXPECT_EQ(constant.text(), "1,5");

    QTest::keyClick(&constant, Qt::Key_G, Qt::AltModifier);  // the submenu opens
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileMenu.menu()->isVisible(); }, 1000));
    // An open popup takes the keyboard, so it is closed before the test goes on. Opening the
    // submenu alone runs none of its items.
    fileMenu.menu()->close();
    EXPECT_EQ(files, 0);
    EXPECT_EQ(constant.text(), "1,5");

    // The letter comes back in lower case, so marks compare equal whatever their case.
    EXPECT_EQ(forms::mnemonicOf("&Файлы"), QChar(u'ф'));
    // A doubled ampersand is a literal one and is skipped; the mark is the single one before c.
    EXPECT_EQ(forms::mnemonicOf("A && B &c"), QChar(u'c'));
    EXPECT_TRUE(forms::mnemonicOf("Файлы").isNull());
}

TEST(Form, TheFramedWindowFillsTheWorkArea) {
    const QRect area(0, 0, 1280, 1024);
    // The frame is taken off each side: x = 0 + 1, y = 0 + 24, width 1280 - 1 - 1 = 1278, height
    // 1024 - 24 - 1 = 999.
    EXPECT_EQ(forms::Form::insideFilling(area, QMargins(1, 24, 1, 1)), QRect(1, 24, 1278, 999));

    forms::Form form("Главное окно", 300, 200);
    form.menuBar().addItem("Данные");
    // Called before the window exists, while the real frame margins are known only once it is
    // shown; the checks therefore wait for exposure.
    form.fillArea(area);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.frameGeometry(), area);
    EXPECT_FALSE(form.windowHandle()->frameMargins().isNull());  // the offscreen platform frames its windows
    EXPECT_EQ(form.geometry(), forms::Form::insideFilling(area, form.windowHandle()->frameMargins()));
}

TEST(Form, MinimumSizeHoldsTheControlsTheMenuAndTheCaption) {
    forms::Form form("Настройка и запуск процесса построения сглаживающего сплайна", 600, 400);
    form.menuBar().addItem("Данные");
    forms::Button far(form.client(), "Выход", 300, 200, 100, 25);
    forms::Edit follows(form.client(), 0, 0, 900, 700);  // sized by the form: left out
    // The button ends at 300 + 100 and 200 + 25, and a margin of 8 on both axes gives 408 x 233.
    // Without the exclusion the 900 x 700 edit would set the extent.
    EXPECT_EQ(form.controlsExtent({&follows}), QSize(408, 233));
    // The width asked for is smaller than the caption needs, so the caption decides the minimum
    // width; the height is the client's 233 plus the menu bar.
    form.setMinimumClientSize(QSize(100, 233));
    EXPECT_GE(form.minimumWidth(), forms::titleBarWidth(form.caption()));
    EXPECT_GT(forms::titleBarWidth(form.caption()), 300);
    EXPECT_EQ(form.minimumHeight(), 233 + form.findChild<QMenuBar*>()->sizeHint().height());
    int resizes = 0;
    form.onResize([&] { ++resizes; });
    // Qt holds back the resize event of a hidden widget until it is shown, so the count is checked
    // after show().
    form.resize(700, 500);
    form.show();
    EXPECT_GE(resizes, 1);
}

}  // namespace
