// Forms: top-level windows with a menu bar and absolutely placed controls.
//
//     class TDataForm : public forms::Form {
//     public:
//         TDataForm() : Form("Таблица анализируемой функции", 1024, 740) {
//             eTd = new forms::Edit(client(), 100, 300, 80);
//             onCloseQuery([this] { return FormCloseQuery(); });
//         }
//     };
//     int result = dataForm.ShowModal();   // forms::mrOk, forms::mrCancel, ...
//
// Controls take client() as their parent; their positions are pixels from the client area's top left,
// below the menu bar. Width and height of the form are its outer size as Qt knows it (menu bar included).
// A modal form ends when a handler sets a modal result or the user closes it (title bar, or Esc when the
// form has a cancel button, which Esc clicks); the close query is asked in every case and may keep the
// form open. As in the old form library, Alt with a letter opens the menu whose caption marks the letter
// with "&" and never types the letter into the focused control.
#pragma once

#include "platform/forms/application.h"
#include "platform/forms/menu.h"

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QEventLoop;
class QKeyEvent;
class QMenuBar;

namespace forms {

enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class Form : public QWidget {
public:
    Form(const QString& caption, int width, int height);
    ~Form() override;

    QWidget* client() const { return client_; }
    int clientWidth() const;
    int clientHeight() const;
    // The menu bar, made on first use.
    MenuItem& menuBar();
    // The height the menu bar takes above the client area (0 without one).
    int menuBarHeight() const;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Shows the form modally and returns its modal result (mrCancel when closed without one).
    int ShowModal();
    bool isModal() const { return modalLoop_ != nullptr; }
    int modalResult() const { return modalResult_; }
    // A non-zero result ends a modal form, unless the close query refuses.
    void setModalResult(int result);
    // Asks the close query and closes; false when the form stays open.
    bool closeForm();

    void onShow(Handler handler) { onShow_ = std::move(handler); }
    void onActivate(Handler handler) { onActivate_ = std::move(handler); }
    void onCloseQuery(std::function<bool()> query) { onCloseQuery_ = std::move(query); }
    // After every change of the form's size.
    void onResize(Handler handler) { onResize_ = std::move(handler); }

    // The framed window fills `area` (the desktop's work area) when it is first shown: its inside is the
    // area less the frame that the window manager draws around it.
    void fillArea(const QRect& area);
    // The inside (menu bar and client) of a window whose frame fills `area`.
    static QRect insideFilling(const QRect& area, const QMargins& frame);

    // The bounding box of the client's controls, leaving out `following` (those that take their size
    // from the form's), with a margin of 8 pixels right and below.
    QSize controlsExtent(std::initializer_list<const QWidget*> following = {}) const;
    // The smallest size the form can be given: a client area of `client`, the menu bar above it, and
    // room for the caption in the title bar.
    void setMinimumClientSize(const QSize& client);

    // Alt with a letter: the menu bar's item whose caption marks that letter with "&" opens (a submenu)
    // or runs (a command). The letter is never typed into the focused control. True when the key was
    // taken; the application object routes every key press of the form's controls here first.
    bool altKey(const QKeyEvent& event);

    // For tests: called, through the event loop, each time any form enters its modal loop, so that a test
    // can drive the modal form and end it.
    static void setModalHook(std::function<void(Form&)> hook);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void endModal();
    void applyFillArea();

    QWidget* client_;
    QMenuBar* bar_ = nullptr;
    std::unique_ptr<MenuItem> menu_;
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = mrNone;
    Handler onShow_;
    Handler onActivate_;
    Handler onResize_;
    std::function<bool()> onCloseQuery_;
    std::optional<QRect> fillArea_;  // to be filled at the first show
    QRect fillAreaApplied_;
};

// The width a window needs for its caption: the caption in the title bar's font and the title bar's
// buttons beside it.
int titleBarWidth(const QString& caption);

// The letter a caption marks with "&" as its mnemonic, in lower case ("&&" is a plain "&"); a null
// character when it marks none.
QChar mnemonicOf(const QString& caption);

}  // namespace forms
