/*
 * Builds and tests file names, and repeats the choice of a target until it is new, accepted for
 * overwriting or given up.
 */
#include "kurvola/ui/file_names.h"

#include "platform/forms/dialogs.h"

#include <QFile>

#include <algorithm>

namespace kurvola {

QString WithExtension(const QString& path, const QString& extension) {
    // Only a dot after the last slash or backslash counts: in "a.b\c" the dot is at 1 and
    // nameStart is 4, so the extension is added.
    const qsizetype nameStart = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1;
    const qsizetype dot = path.lastIndexOf('.');
    const QString stem = dot >= nameStart ? path.left(dot) : path;
    return stem + '.' + extension;
}

bool FileExists(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly);
}

std::optional<QString> ChooseFileToWrite(const std::function<std::optional<QString>()>& dialog,
                                         const QString& exists) {
    for (;;) {
        std::optional<QString> chosen = dialog();
        if (!chosen || !FileExists(*chosen)) return chosen;
        const forms::Reply reply =
            forms::dialogs().confirm(QStringLiteral("Файл\n") + *chosen + exists, forms::Buttons::YesNoCancel);
        if (reply == forms::Reply::Yes) return chosen;
        // Any reply other than Yes or No gives up, not Cancel alone.
        if (reply != forms::Reply::No) return std::nullopt;
    }
}

}  // namespace kurvola
