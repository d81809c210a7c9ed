// The dialog service: message boxes that return the button pressed, and the open, save, save-picture and
// print dialogs.
//
// Windows never create dialogs themselves; they ask dialogs(), the service in force. The program runs with
// QtDialogs; tests install a ScriptedDialogs (scripted_dialogs.h) with ScopedDialogService, so that every
// dialog is answered from a script and every text shown is recorded.
#pragma once

#include <QString>

#include <optional>

class QPrinter;

namespace forms {

enum class Reply { Ok, Yes, No, Cancel };  // the button pressed
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class BoxKind { Information, Confirmation, Error };

struct FileDialogOptions {
    QString title{};
    // Filter in the old library's form: pairs "description|patterns" joined by "|", patterns separated by
    // ";", e.g. "Файлы данных (*.fou)|*.fou|Все файлы (*.*)|*.*". "*.*" means every file.
    QString filter{};
    QString defaultExtension{};  // without the dot; added to a name typed without extension
    QString fileName{};  // starts the name field
    QString directory{};  // starts the folder; empty: the folder of fileName or the current one
};

class DialogService {
public:
    virtual ~DialogService() = default;

    virtual Reply messageBox(BoxKind kind, const QString& text, Buttons buttons) = 0;
    // Each returns the chosen file name, or nothing when the dialog was cancelled. The save dialogs ask
    // no overwrite question of their own: the commands ask it in their own words.
    virtual std::optional<QString> openFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> saveFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> savePicture(const FileDialogOptions& options) = 0;
    // The print dialog for the printer; true when the user confirmed it.
    virtual bool print(QPrinter& printer) = 0;

    void information(const QString& text) { messageBox(BoxKind::Information, text, Buttons::Ok); }
    Reply confirm(const QString& text, Buttons buttons = Buttons::YesNo) {
        return messageBox(BoxKind::Confirmation, text, buttons);
    }
    Reply error(const QString& text, Buttons buttons = Buttons::Ok) {
        return messageBox(BoxKind::Error, text, buttons);
    }
};

// The service in force: the one installed last by ScopedDialogService, else the process's QtDialogs.
DialogService& dialogs();

// Installs a service for its lifetime and puts the previous one back afterwards.
class ScopedDialogService {
public:
    explicit ScopedDialogService(DialogService& service);
    ~ScopedDialogService();
    ScopedDialogService(const ScopedDialogService&) = delete;
    ScopedDialogService& operator=(const ScopedDialogService&) = delete;

private:
    DialogService* previous_;
};

// Qt's own dialogs (never the desktop's native ones), with Russian button captions.
class QtDialogs : public DialogService {
public:
    Reply messageBox(BoxKind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;
    std::optional<QString> savePicture(const FileDialogOptions& options) override;
    bool print(QPrinter& printer) override;
};

// The old filter form turned into Qt's name filters; "*.*" becomes "*" so that it matches every file,
// names without a dot included.
QStringList qtNameFilters(const QString& filter);

}  // namespace forms
