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
// A modal form ends when a handler sets a modal result or the user closes it (title bar or Esc); the close
// query is asked in every case and may keep the form open.
#pragma once

#include "platform/forms/application.h"
#include "platform/forms/menu.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QEventLoop;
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

    // For tests: called, through the event loop, each time any form enters its modal loop, so that a test
    // can drive the modal form and end it.
    static void setModalHook(std::function<void(Form&)> hook);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void endModal();

    QWidget* client_;
    QMenuBar* bar_ = nullptr;
    std::unique_ptr<MenuItem> menu_;
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = mrNone;
    Handler onShow_;
    Handler onActivate_;
    std::function<bool()> onCloseQuery_;
};

}  // namespace forms
