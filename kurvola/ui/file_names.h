// File names as the commands take them from their dialogs.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kurvola {

// The name with its extension replaced by `extension` (without the dot): drive, folder and name are
// kept, and a name without extension gets one. A dot in a folder name is not an extension.
QString WithExtension(const QString& path, const QString& extension);

// True when a file of that name exists: it can be opened for reading.
bool FileExists(const QString& name);

// The name of a file to write, from `dialog`: for an existing file asks "Файл\n" + name + `exists`
// with Yes, No and Cancel, and No shows the dialog again. Nothing when the dialog or the question is
// cancelled.
std::optional<QString> ChooseFileToWrite(const std::function<std::optional<QString>()>& dialog,
                                         const QString& exists);

}  // namespace kurvola
