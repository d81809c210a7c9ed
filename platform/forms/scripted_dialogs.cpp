/*
 * Plays the user's part: the answers for boxes, file dialogs and the print dialog wait in one
 * shared queue, so they must be queued in the order in which the dialogs come up. A dialog is
 * recorded first, then looks only at the front of the queue and takes the entry when its type
 * fits. An entry that does not fit stays there and blocks those behind it until a dialog it fits
 * comes up or clear() is called.
 */
#include "platform/forms/scripted_dialogs.h"

namespace forms {

namespace {

DialogKind kindOfBox(BoxKind kind) {
    switch (kind) {
        case BoxKind::Information: return DialogKind::Information;
        case BoxKind::Confirmation: return DialogKind::Confirmation;
        case BoxKind::Error: return DialogKind::Error;
    }
    return DialogKind::Information;
}

// Tells whether the box has this button, so that a queued Cancel is not handed to a Yes/No box,
// which no user could answer that way.
bool offers(Buttons buttons, Reply button) {
    switch (buttons) {
        case Buttons::Ok: return button == Reply::Ok;
        case Buttons::YesNo: return button == Reply::Yes || button == Reply::No;
        case Buttons::YesNoCancel: return button == Reply::Yes || button == Reply::No || button == Reply::Cancel;
    }
    return false;
}

}  // namespace

ScriptedDialogs& ScriptedDialogs::answer(Reply button) {
    queue_.emplace_back(button);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::chooseFile(const QString& path) {
    queue_.emplace_back(FileAnswer{path});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelFile() {
    // No path is kept apart from an empty path: the dialog then returns nullopt, not an empty
    // text.
    queue_.emplace_back(FileAnswer{std::nullopt});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerPrint(bool confirm) {
    queue_.emplace_back(PrintAnswer{confirm});
    return *this;
}

QStringList ScriptedDialogs::texts() const {
    QStringList result;
    for (const ShownDialog& dialog : shown_) {
        if (dialog.kind == DialogKind::Information || dialog.kind == DialogKind::Confirmation ||
            dialog.kind == DialogKind::Error)
            result << dialog.text;
    }
    return result;
}

// Unused answers go along with the records, so the next script starts from nothing.
void ScriptedDialogs::clear() {
    queue_.clear();
    shown_.clear();
    problems_.clear();
}

Reply ScriptedDialogs::messageBox(BoxKind kind, const QString& text, Buttons buttons) {
    shown_.push_back({kindOfBox(kind), text, buttons, {}});
    // Returns before the queue is looked at, so an OK box never uses up an answer meant for a
    // later choice.
    if (buttons == Buttons::Ok) return Reply::Ok;
    if (!queue_.empty()) {
        // get_if gives null when the front holds a file or print answer. In that case, as for a
        // button the box lacks, nothing is popped.
        if (const Reply* button = std::get_if<Reply>(&queue_.front()); button && offers(buttons, *button)) {
            // Copied before pop_front destroys the element that button points to.
            const Reply chosen = *button;
            queue_.pop_front();
            return chosen;
        }
    }
    problems_ << QStringLiteral("no fitting answer for the box: ") + text;
    return buttons == Buttons::YesNoCancel ? Reply::Cancel : Reply::No;
}

std::optional<QString> ScriptedDialogs::fileDialog(DialogKind kind, const FileDialogOptions& options) {
    shown_.push_back({kind, options.title, Buttons::Ok, options});
    if (!queue_.empty()) {
        if (const FileAnswer* file = std::get_if<FileAnswer>(&queue_.front())) {
            // A cancelled dialog is queued as no path.
            const bool cancelled = !file->path.has_value();
            const QString path = cancelled ? QString() : *file->path;
            queue_.pop_front();
            if (cancelled) return std::nullopt;
            return path;
        }
    }
    problems_ << QStringLiteral("no file queued for the dialog: ") + options.title;
    return std::nullopt;
}

std::optional<QString> ScriptedDialogs::openFile(const FileDialogOptions& options) {
    return fileDialog(DialogKind::Open, options);
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogOptions& options) {
    return fileDialog(DialogKind::Save, options);
}

std::optional<QString> ScriptedDialogs::savePicture(const FileDialogOptions& options) {
    return fileDialog(DialogKind::SavePicture, options);
}

bool ScriptedDialogs::print(QPrinter&) {
    shown_.push_back({DialogKind::Print, QString(), Buttons::Ok, {}});
    if (!queue_.empty()) {
        if (const PrintAnswer* answer = std::get_if<PrintAnswer>(&queue_.front())) {
            const bool confirm = answer->confirm;
            queue_.pop_front();
            return confirm;
        }
    }
    problems_ << QStringLiteral("no answer queued for the print dialog");
    return false;
}

}  // namespace forms
