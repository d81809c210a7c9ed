/*
 * Shows message boxes, file dialogs and the print dialog, and lets another service take their
 * place. Callers go through dialogs(), which returns the service installed by a
 * ScopedDialogService or, without one, a shared QtDialogs. The three file requests all end in
 * runFileDialog, which differs for them only in the accept mode and turns the filter text into
 * Qt's form with qtNameFilters. Each dialog takes the active window as its parent and blocks until
 * the user answers.
 */
#include "platform/forms/dialogs.h"

#include "platform/forms/form.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QStringList>

namespace forms {

namespace {

// Returns a reference to the one pointer, so the scope class can change it. Null means the Qt
// dialogs. The service is not owned here.
DialogService*& installedService() {
    static DialogService* service = nullptr;
    return service;
}

QString boxCaption(BoxKind kind) {
    switch (kind) {
        case BoxKind::Information: return QStringLiteral("Информация");
        case BoxKind::Confirmation: return QStringLiteral("Подтверждение");
        case BoxKind::Error: return QStringLiteral("Ошибка");
    }
    return {};
}

QMessageBox::Icon boxIcon(BoxKind kind) {
    switch (kind) {
        case BoxKind::Information: return QMessageBox::Information;
        case BoxKind::Confirmation: return QMessageBox::Question;
        case BoxKind::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

std::optional<QString> runFileDialog(const FileDialogOptions& options, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow(), options.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The dialog does not ask before an existing file is chosen for saving, so that question is
    // left to the caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setAcceptMode(mode);
    // Any name passes, also in the open dialog: the commands put their own extension to the name and
    // report a missing file in their own words.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = qtNameFilters(options.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!options.defaultExtension.isEmpty()) dialog.setDefaultSuffix(options.defaultExtension);
    QString directory = options.directory;
    // A directory given in the options wins over the one in the file name. Without it,
    // "/work/a.dat" opens in "/work", while a bare "a.dat" has the path "." and leaves the
    // dialog's own starting directory.
    if (directory.isEmpty() && !options.fileName.isEmpty()) {
        const QFileInfo info(options.fileName);
        if (info.path() != QStringLiteral(".")) directory = info.path();
    }
    if (!directory.isEmpty()) dialog.setDirectory(directory);
    // Only the last component is selected, since the directory has been set apart from it.
    if (!options.fileName.isEmpty()) dialog.selectFile(QFileInfo(options.fileName).fileName());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.front();
}

}  // namespace

// The service is looked up on every call, so a caller that keeps the reference misses a later
// change.
DialogService& dialogs() {
    if (DialogService* service = installedService()) return *service;
    static QtDialogs qtDialogs;
    return qtDialogs;
}

// Remembering the previous service lets scopes nest, provided they end in the reverse order of
// their start. The service must outlive the scope.
ScopedDialogService::ScopedDialogService(DialogService& service) : previous_(installedService()) {
    installedService() = &service;
}

ScopedDialogService::~ScopedDialogService() {
    installedService() = previous_;
}

// The filter is a list of description and pattern pairs split by "|". "Text (*.txt)|*.txt|All|*.*"
// gives "Text (*.txt)" and "All (*)". A last part without a partner is dropped.
QStringList qtNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        // The description usually repeats the patterns; Qt reads patterns from a trailing bracket, so
        // drop the repeated ones and give Qt the translated list.
        for (const QString& tail : {QStringLiteral("(") + patterns + QStringLiteral(")"), patterns}) {
            // A description that does not end with exactly these patterns is kept whole.
            if (description.endsWith(tail)) {
                description.chop(tail.size());
                description = description.trimmed();
                break;
            }
        }
        QStringList qtPatterns;
        for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString p = pattern.trimmed();
            // For Qt "*.*" would demand a dot in the name, while "*" also matches names without an
            // extension. Patterns split by ";" are joined with spaces, as Qt expects.
            qtPatterns << (p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
        }
        result << description + QStringLiteral(" (") + qtPatterns.join(QLatin1Char(' ')) + QStringLiteral(")");
    }
    return result;
}

Reply QtDialogs::messageBox(BoxKind kind, const QString& text, Buttons buttons) {
    QMessageBox box(boxIcon(kind), boxCaption(kind), text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* ok = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    if (buttons == Buttons::Ok) {
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        // The escape button is the one Esc or closing the window stands for: OK here, Cancel in a
        // box with three buttons, No in one with two.
        box.setEscapeButton(ok);
    } else {
        yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        if (buttons == Buttons::YesNoCancel) {
            cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
            box.setEscapeButton(cancel);
        } else {
            box.setEscapeButton(no);
        }
        box.setDefaultButton(yes);
    }
    // Wide enough for its caption in the title bar.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    const QAbstractButton* pressed = box.clickedButton();
    // Buttons that were not added stay null, and clickedButton() can be null as well. The second
    // test keeps two nulls from matching, which would turn an unanswered box into Yes.
    if (pressed == yes && yes) return Reply::Yes;
    if (pressed == no && no) return Reply::No;
    if (pressed == ok && ok) return Reply::Ok;
    // Reached when no known button was pressed; the reply is then the same as for Esc.
    if (buttons == Buttons::Ok) return Reply::Ok;
    return buttons == Buttons::YesNoCancel ? Reply::Cancel : Reply::No;
}

std::optional<QString> QtDialogs::openFile(const FileDialogOptions& options) {
    return runFileDialog(options, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(const FileDialogOptions& options) {
    return runFileDialog(options, QFileDialog::AcceptSave);
}

std::optional<QString> QtDialogs::savePicture(const FileDialogOptions& options) {
    return runFileDialog(options, QFileDialog::AcceptSave);
}

bool QtDialogs::print(QPrinter& printer) {
    // The dialog writes the user's choices into the caller's printer. False means the user
    // cancelled, and nothing should be printed.
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace forms
