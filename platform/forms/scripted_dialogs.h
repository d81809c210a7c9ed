// A dialog service for tests: answers from a queue and records every dialog shown.
//
//     forms::ScriptedDialogs script;
//     forms::ScopedDialogService use(script);
//     script.chooseFile("/tmp/a.bmp").answer(forms::Reply::Yes);
//     ... drive the window ...
//     EXPECT_EQ(script.texts(), QStringList{"Файл\n/tmp/a.bmp\nсуществует. Переписать?", ...});
//     EXPECT_TRUE(script.problems().isEmpty());
//
// A box with only an OK button needs no answer. A box with a choice takes the next queued button, a file
// dialog the next queued file (or cancel), the print dialog the next queued print answer. A dialog that
// finds no fitting answer is recorded in problems() and answered with Cancel (a Yes/No box with No).
#pragma once

#include "platform/forms/dialogs.h"

#include <QStringList>

#include <deque>
#include <variant>
#include <vector>

namespace forms {

enum class DialogKind { Information, Confirmation, Error, Open, Save, SavePicture, Print };

struct ShownDialog {
    DialogKind kind;
    QString text;  // the box's text; for a file dialog its title
    Buttons buttons = Buttons::Ok;
    FileDialogOptions options;  // file dialogs only
};

class ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs& answer(Reply button);
    ScriptedDialogs& chooseFile(const QString& path);
    ScriptedDialogs& cancelFile();
    ScriptedDialogs& answerPrint(bool confirm);

    const std::vector<ShownDialog>& shown() const { return shown_; }
    // The texts of the message boxes shown, in order (file and print dialogs left out).
    QStringList texts() const;
    const QStringList& problems() const { return problems_; }
    std::size_t pending() const { return queue_.size(); }
    void clear();

    Reply messageBox(BoxKind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;
    std::optional<QString> savePicture(const FileDialogOptions& options) override;
    bool print(QPrinter& printer) override;

private:
    struct FileAnswer {
        std::optional<QString> path;
    };
    struct PrintAnswer {
        bool confirm;
    };
    using Answer = std::variant<Reply, FileAnswer, PrintAnswer>;

    std::optional<QString> fileDialog(DialogKind kind, const FileDialogOptions& options);

    std::deque<Answer> queue_;
    std::vector<ShownDialog> shown_;
    QStringList problems_;
};

}  // namespace forms
